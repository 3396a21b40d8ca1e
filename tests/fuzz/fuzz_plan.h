// What the fuzz targets of the plan readers check on any bytes: the import is all or
// nothing with one message that names the file and a line of it; a plan it reads gives
// points that hold a name, a possible position and perhaps an altitude only; and those
// points, written in every format, read back as the very same positions (and names and
// altitudes, where the format carries them unchanged).
#pragma once

#include "core/cp1251.h"
#include "core/plans/detect.h"
#include "core/plans/xml.h"

#include "fuzz_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace rsbn::fuzz {

inline std::string Text(LatLonDeg pos) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g %.17g", pos.Lat, pos.Lon);
  return text;
}

inline bool IsPlanBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline void CheckPlanPoint(const Waypoint& p) {
  Waypoint bare;
  bare.Name = p.Name;
  bare.Position = p.Position;
  bare.AltitudeM = p.AltitudeM;
  Check(p == bare, "an imported point holds a name, a position and an altitude only", p.Name);
  Check(IsUtf8(p.Name), "a name is UTF-8", p.Name);
  Check(p.Name.empty() || (!IsPlanBlank(p.Name.front()) && !IsPlanBlank(p.Name.back())),
        "a name is read without blanks at its ends", p.Name);
  Check(p.Position.has_value() && PositionFault(*p.Position).empty(), "a possible position");
  Check(!p.AltitudeM || std::isfinite(*p.AltitudeM), "an altitude is a number");
}

// Whether a format gives back `altitudeM` as `back`: the old text plan and the route file
// carry none; the feet formats say "none" by 0 feet, and not every number of metres has
// an exact number of feet, so they give it back to within a micrometre (and one within a
// micrometre of 0 may come back as none).
inline bool AltitudeReadBack(PlanFormat format, std::optional<double> altitudeM,
                             std::optional<double> back) {
  constexpr double kToleranceM = 1e-6;
  switch (format) {
    case PlanFormat::kFs9:
    case PlanFormat::kRoute:
      return !back;
    case PlanFormat::kMsfs:
    case PlanFormat::kXPlane:
    case PlanFormat::kLnm:
      if (!altitudeM || *altitudeM == 0) return !back;
      if (!back) return std::fabs(*altitudeM) <= kToleranceM;
      return std::fabs(*back - *altitudeM) <= kToleranceM;
    case PlanFormat::kGpx:
    case PlanFormat::kRsbn:
      return back == altitudeM;
  }
  return false;
}

inline void CheckRoundTrips(const Route& route) {
  for (const PlanFormatInfo& f : PlanFormats()) {
    const std::string key(f.Key);
    FileReport written;
    const std::string bytes = EncodePlan(route, f.Format, "out", written);
    Check(written.Ok(), "an imported route can be written", key + ": " + written.Text());
    Route back;
    const PlanRead read = ParsePlanOrRoute(bytes, "in", back);
    Check(read.Report.Ok() && read.Format == f.Format, "a written plan reads back",
          key + ": " + read.Report.Text());
    if (f.Format == PlanFormat::kRsbn) {
      Check(back == route, "the route document keeps everything", key);
      continue;
    }
    Check(back.Points.size() == route.Points.size(), "the same number of points", key);
    for (std::size_t i = 0; i < route.Points.size(); ++i) {
      const Waypoint& a = route.Points[i];
      const Waypoint& b = back.Points[i];
      // The route file keeps positions as degrees and float minutes: exactly those.
      const LatLonDeg kept =
          f.Format == PlanFormat::kRoute ? PosDegrees(PosFromDegrees(*a.Position)) : *a.Position;
      Check(b.Position == kept, "a written position reads back as the same one",
            key + ": " + Text(kept) + " read back as " + (b.Position ? Text(*b.Position) : "none"));
      Check(std::fabs(kept.Lat - a.Position->Lat) < 1e-6 &&
                std::fabs(kept.Lon - a.Position->Lon) < 1e-6,
            "the route file keeps a position to within a tenth of a metre", key);
      Check(AltitudeReadBack(f.Format, a.AltitudeM, b.AltitudeM),
            "a written altitude reads back as the same one", key);
      // The route file says what it loses of names in its own words: a name it keeps is
      // one of code page 1251 and at most 99 bytes.
      const bool nameKept =
          f.Format == PlanFormat::kRoute
              ? Cp1251ToUtf8(Utf8ToCp1251(a.Name)) == a.Name &&
                    Utf8ToCp1251(a.Name).size() <= 99 &&
                    std::none_of(a.Name.begin(), a.Name.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })
              : written.Warnings.empty();
      if (nameKept && !a.Name.empty())
        Check(a.Name == b.Name, "a written name reads back", key + ": " + a.Name);
    }
  }
}

// Runs one input through the import.
inline int FuzzPlan(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteScratch(bytes);
  const int lines = std::max(LineCount(MakeTextFile(std::string(bytes)).Data),
                             LineCount(plans::TextAsUtf8(std::string(bytes))));

  Waypoint kept;
  kept.Name = "KEEP";
  kept.AltitudeM = 300;
  kept.FileRecord = "record";
  kept.AssignedBeacon.emplace().Name = "B";
  Route route;
  route.Points.push_back(kept);
  route.Data.Name = "kept";
  const Route before = route;

  const PlanRead read = ImportPlan(route, ScratchFile());
  Route parsed = before;
  const PlanRead parsedRead = ParsePlan(bytes, DisplayPath(ScratchFile()), parsed);
  Check(read.Report.Text() == parsedRead.Report.Text() && route == parsed &&
            read.Format == parsedRead.Format,
        "reading the file and parsing its bytes agree");
  if (!read.Report.Ok()) {
    Check(read.Report.Errors.size() == 1, "one error ends the import", read.Report.Text());
    CheckDiagnostic(read.Report.Errors[0], lines);
    Check(route == before, "a failed import leaves the route as it was", read.Report.Text());
    return 0;
  }
  for (const Diagnostic& w : read.Report.Warnings) CheckDiagnostic(w, lines);
  Check(read.Format.has_value() && *read.Format != PlanFormat::kRoute &&
            *read.Format != PlanFormat::kRsbn,
        "a plan's format is said");
  Check(!route.Points.empty(), "a plan read holds points");
  for (const Waypoint& p : route.Points) CheckPlanPoint(p);
  CheckRoundTrips(route);
  UseRoute(route);
  return 0;
}

}  // namespace rsbn::fuzz
