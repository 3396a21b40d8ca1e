// One flight plan line on any bytes: ParseWaypointLine either gives a waypoint, says the
// line is none, or throws ParseError with a readable message; and the whole-plan parser
// reads the same line to the same point or the same error on its line.
#include "core/flightplan.h"

#include "fuzz_util.h"

#include <algorithm>
#include <bit>
#include <cstdint>

using namespace rsbn;
using fuzz::Check;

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
    Check((w.Pos.Lat.Hemi == 0 || w.Pos.Lat.Hemi == 1) &&
              (w.Pos.Lon.Hemi == 0 || w.Pos.Lon.Hemi == 1),
          "hemispheres are 0 or 1");
    Check(w.Name.find(',') == std::string::npos && w.Name.size() < line.size(),
          "the identifier is a piece of the line");
  }
  if (line.find('\n') != std::string_view::npos) return 0;

  RouteList route;
  const FileReport report =
      ParseFlightPlan(std::string(kFlightPlanFirstLine) + "\n" + std::string(line), "p.pln", route);
  if (!error.empty()) {
    Check(!report.Ok() && report.Errors[0].Line == 2 && report.Errors[0].Message == error,
          "the plan reports the line's error on line 2", report.Text());
  } else if (!waypoint) {
    Check(report.Ok() && route.Points.empty(), "a line that is no waypoint adds nothing",
          report.Text());
  } else if (const std::string fault = PositionFault(w.Pos); !fault.empty()) {
    Check(!report.Ok() && report.Errors[0].Line == 2 &&
              report.Errors[0].Message.ends_with("has an impossible position: " + fault),
          "the plan refuses a waypoint at an impossible position on its line", report.Text());
  } else {
    Check(report.Ok() && route.Points.size() == 1, "a waypoint line adds one point", report.Text());
    const RoutePoint& p = route.Points[0];
    const std::string_view name =
        std::string_view(w.Name).substr(0, std::min(w.Name.find('\0'), kMaxNameLength));
    const GeoPos at = p.WayPos();
    auto same = [](GeoCoord a, GeoCoord b) {
      return a.Hemi == b.Hemi && a.Deg == b.Deg &&
             std::bit_cast<std::uint32_t>(a.Min) == std::bit_cast<std::uint32_t>(b.Min);
    };
    Check(NameText(p.WayName) == name && same(at.Lat, w.Pos.Lat) && same(at.Lon, w.Pos.Lon),
          "the plan gives the point the line gives");
  }
  return 0;
}
