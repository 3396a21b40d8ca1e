// The old text plan's import on any bytes: all or nothing. A failed import leaves the route
// exactly as it was and says which line was wrong; a good one gives points that hold a
// name and a position only, which every format writes and reads back, and the route works
// in the grid, the editor fields and the beacon assignment.
#include "core/plans/fs9.h"

#include "fuzz_plan.h"

#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);
  const std::string text = MakeTextFile(std::string(bytes)).Data;
  const int lines = fuzz::LineCount(text);

  Waypoint kept;
  kept.Name = "KEEP";
  kept.AltitudeM = 300;
  kept.AssignedBeacon.emplace().Name = "B";
  Route route;
  route.Points.push_back(kept);
  route.Data.Name = "kept";
  const Route before = route;

  const FileReport report = ImportFlightPlan(route, fuzz::ScratchFile());
  for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, lines);
  Check(report.Warnings.size() <= 2, "a warning for each kind of line", report.Text());
  if (!report.Ok()) {
    // A number that does not convert ends the import; impossible positions are each named
    // (the first 20, then counted) up to that line.
    Check(report.Errors.size() <= 22, "at most 22 errors", report.Text());
    for (const Diagnostic& d : report.Errors) fuzz::CheckDiagnostic(d, lines);
    Check(report.Errors[0].Line >= 1 || text.empty() ||
              report.Errors[0].Message.find("holds no waypoints") != std::string::npos,
          "the error names its line (but for an empty plan)", report.Text());
    Check(route == before, "a failed import leaves the route as it was", report.Text());
    return 0;
  }
  Check(text.substr(0, text.find('\n')) == kFlightPlanFirstLine, "only a plan is imported");
  Check(route.Points.size() <= static_cast<std::size_t>(lines - 1),
        "at most one point per line after the first");
  Check(route.Data == RouteData{}, "the old text plan says nothing of the route");
  for (const Waypoint& p : route.Points) {
    fuzz::CheckPlanPoint(p);
    Check(!p.AltitudeM, "the old text plan gives no altitudes");
  }
  fuzz::CheckRoundTrips(route);
  fuzz::UseRoute(route);
  return 0;
}
