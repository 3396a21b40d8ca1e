// One line of the old text plan on any bytes: ParseWaypointLine either gives a waypoint,
// says the line is none, or throws ParseError with a readable message; and the whole-plan
// parser reads the same line to the same point or the same error on its line.
#include "core/cp1251.h"
#include "core/plans/fs9.h"

#include "fuzz_util.h"

#include <cstdint>

using namespace rsbn;
using fuzz::Check;

namespace {

// Signed decimal degrees of an axis: degrees and minutes, negative for flag 1.
double Degrees(const Fs9Axis& a) {
  const double degrees = a.Deg + a.Min / 60.0;
  return a.Hemi == 1 ? -degrees : degrees;
}

bool Possible(const Fs9Axis& a, double max) {
  return a.Deg >= 0 && a.Min >= 0 && a.Min < 60 && a.Deg + a.Min / 60.0 <= max;
}

std::string Trimmed(std::string s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && blank(s[start])) ++start;
  return s.substr(start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  WaypointLine w;
  bool waypoint = false;
  std::string error;
  try {
    waypoint = ParseWaypointLine(line, w);
  } catch (const ParseError& e) {
    error = e.what();
    Check(!error.empty() && error.size() < 300 && fuzz::IsUtf8(error), "a short readable message",
          error);
  }
  if (waypoint) {
    Check((w.Lat.Hemi == 0 || w.Lat.Hemi == 1) && (w.Lon.Hemi == 0 || w.Lon.Hemi == 1),
          "hemispheres are 0 or 1");
    Check(w.Name.find(',') == std::string::npos && w.Name.size() < line.size(),
          "the identifier is a piece of the line");
    Check(Fs9Degrees(w.Lat) == Degrees(w.Lat) && Fs9Degrees(w.Lon) == Degrees(w.Lon),
          "an axis is its degrees and minutes");
  }
  if (line.find('\n') != std::string_view::npos) return 0;

  Route route;
  const FileReport report =
      ParseFlightPlan(std::string(kFlightPlanFirstLine) + "\n" + std::string(line), "p.pln", route);
  if (!error.empty()) {
    Check(!report.Ok() && report.Errors[0].Line == 2 && report.Errors[0].Message == error,
          "the plan reports the line's error on line 2", report.Text());
  } else if (!waypoint) {
    Check(!report.Ok() && report.Errors.size() == 1 && report.Errors[0].Line == 0 &&
              route.Points.empty(),
          "a line that is no waypoint adds nothing: a plan without waypoints", report.Text());
  } else if (!Possible(w.Lat, 90) || !Possible(w.Lon, 180)) {
    Check(!report.Ok() && report.Errors[0].Line == 2 &&
              report.Errors[0].Message.find("has an impossible position: ") != std::string::npos,
          "the plan refuses a waypoint at an impossible position on its line", report.Text());
  } else {
    Check(report.Ok() && route.Points.size() == 1, "a waypoint line adds one point", report.Text());
    const Waypoint& p = route.Points[0];
    Check(p.Name == Trimmed(Cp1251ToUtf8(w.Name)) && p.Position &&
              *p.Position == LatLonDeg{Degrees(w.Lat), Degrees(w.Lon)},
          "the plan gives the point the line gives");
  }
  return 0;
}
