// The flight plan import on any bytes: all or nothing. A failed import leaves the route
// exactly as it was and says which line was wrong; a good one gives points that hold a
// name and a position only, and the route works in the grid and the calculation.
#include "core/flightplan.h"

#include "fuzz_util.h"

#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);
  const std::string text = MakeTextFile(std::string(bytes)).Data;
  const int lines = fuzz::LineCount(text);

  RouteList route;
  RoutePoint kept;
  CopyName(kept.WayName, "KEEP");
  kept.Reserved = 0xDEADBEEF;
  kept.Range = 3;
  RouteAppend(route, kept);
  const RouteList before = route;

  const FileReport report = ImportFlightPlan(route, fuzz::ScratchFile());
  for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, lines);
  Check(report.Warnings.size() <= 3, "a warning for each kind of line, and one for no waypoints",
        report.Text());
  if (!report.Ok()) {
    // A number that does not convert ends the import; impossible positions are each named
    // (the first 20, then counted) up to that line.
    Check(report.Errors.size() <= 22, "at most 22 errors", report.Text());
    for (const Diagnostic& d : report.Errors) fuzz::CheckDiagnostic(d, lines);
    Check(report.Errors[0].Line >= 1 || text.empty(), "the error names its line", report.Text());
    Check(fuzz::SameRoute(route, before), "a failed import leaves the route as it was",
          report.Text());
    return 0;
  }
  Check(text.substr(0, text.find('\n')) == kFlightPlanFirstLine, "only a plan is imported");
  Check(RouteCount(route) <= lines - 1, "at most one point per line after the first");
  for (const RoutePoint& p : route.Points) {
    RoutePoint position = BlankPoint();
    std::memcpy(position.WayName, p.WayName, sizeof p.WayName);
    position.SetWayPos(p.WayPos());
    Check(SamePoint(p, position), "an imported point holds a name and a position only");
    Check((p.WayLatHemi == 0 || p.WayLatHemi == 1) && (p.WayLonHemi == 0 || p.WayLonHemi == 1),
          "hemispheres are 0 or 1");
    Check(PositionFault(p.WayPos()).empty(), "an imported point has a possible position");
  }
  fuzz::UseRoute(route);
  return 0;
}
