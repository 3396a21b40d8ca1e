// What the fuzz targets of the plan readers check on any bytes: the import is all or
// nothing with one message that names the file and a line of it; a plan it reads gives
// points that hold a possible position and a name only; and those points, written in every
// plan format, read back as the very same positions (and names, where the format could
// carry them unchanged).
#pragma once

#include "core/plans/detect.h"
#include "core/plans/xml.h"

#include "fuzz_util.h"

#include <cstdint>
#include <string_view>

namespace rsbn::fuzz {

inline void CheckPlanPoint(const RoutePoint& p) {
  RoutePoint bare = BlankPoint();
  std::memcpy(bare.WayName, p.WayName, sizeof p.WayName);
  bare.SetWayPos(p.WayPos());
  Check(SamePoint(p, bare), "an imported point holds a name and a position only");
  const GeoPos pos = p.WayPos();
  Check((pos.Lat.Hemi == 0 || pos.Lat.Hemi == 1) && (pos.Lon.Hemi == 0 || pos.Lon.Hemi == 1),
        "hemispheres are 0 or 1");
  Check(pos.Lat.Min >= 0 && pos.Lat.Min < 60 && pos.Lon.Min >= 0 && pos.Lon.Min < 60,
        "minutes are in [0, 60)");
  Check(pos.Lat.Deg >= 0 && pos.Lon.Deg >= 0 && CoordDegrees(pos.Lat) >= -90 &&
            CoordDegrees(pos.Lat) <= 90 && CoordDegrees(pos.Lon) >= -180 &&
            CoordDegrees(pos.Lon) <= 180,
        "a possible position");
}

inline void CheckRoundTrips(const RouteList& route) {
  for (const PlanFormatInfo& f : PlanFormats()) {
    if (f.Format == PlanFormat::kRoute) continue;
    FileReport written;
    const std::string bytes = EncodePlan(route, f.Format, "out", written);
    Check(written.Ok(), "an imported route can be written", written.Text());
    RouteList back;
    const PlanRead read = ParsePlan(bytes, "in", back);
    Check(read.Report.Ok() && read.Format == f.Format, "a written plan reads back",
          std::string(f.Key) + ": " + read.Report.Text());
    Check(back.Points.size() == route.Points.size(), "the same number of points", f.Key);
    for (std::size_t i = 0; i < route.Points.size(); ++i) {
      const RoutePoint& a = route.Points[i];
      const RoutePoint& b = back.Points[i];
      Check(a.WayPos() == b.WayPos(), "a written position reads back as the same one", f.Key);
      if (written.Warnings.empty() && NameText(a.WayName) != "")
        Check(NameText(a.WayName) == NameText(b.WayName), "a written name reads back", f.Key);
    }
  }
}

// Runs one input through the import.
inline int FuzzPlan(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WriteScratch(bytes);
  const int lines = std::max(LineCount(MakeTextFile(std::string(bytes)).Data),
                             LineCount(plans::TextAsUtf8(std::string(bytes))));

  RouteList route;
  RoutePoint kept;
  CopyName(kept.WayName, "KEEP");
  kept.Reserved = 0xDEADBEEF;
  kept.Range = 3;
  RouteAppend(route, kept);
  const RouteList before = route;

  const PlanRead read = ImportPlan(route, ScratchFile());
  RouteList parsed = before;
  const PlanRead parsedRead = ParsePlan(bytes, DisplayPath(ScratchFile()), parsed);
  Check(read.Report.Text() == parsedRead.Report.Text() && SameRoute(route, parsed) &&
            read.Format == parsedRead.Format,
        "reading the file and parsing its bytes agree");
  if (!read.Report.Ok()) {
    Check(read.Report.Errors.size() == 1, "one error ends the import", read.Report.Text());
    CheckDiagnostic(read.Report.Errors[0], lines);
    Check(SameRoute(route, before), "a failed import leaves the route as it was",
          read.Report.Text());
    return 0;
  }
  for (const Diagnostic& w : read.Report.Warnings) CheckDiagnostic(w, lines);
  Check(read.Format.has_value() && *read.Format != PlanFormat::kRoute, "a plan's format is said");
  Check(!route.Points.empty(), "a plan read holds points");
  for (const RoutePoint& p : route.Points) CheckPlanPoint(p);
  CheckRoundTrips(route);
  UseRoute(route);
  return 0;
}

}  // namespace rsbn::fuzz
