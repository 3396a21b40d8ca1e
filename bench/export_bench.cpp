// The flight data sheet of a long route: the export into the built-in sheet, with the
// rendering of its clipboard forms that the final copy does.
#include "export/flightsheet.h"
#include "export/sheetmodel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace rsbn;

RouteList ComputedRoute(int n) {
  RouteList route;
  for (int i = 0; i < n; ++i) {
    RoutePoint p;
    CopyName(p.WayName, "WPT" + std::to_string(i));
    CopyName(p.RSBNName, "BEACON " + std::to_string(i % 7));
    p.Frequency = 108.1f + static_cast<float>(i % 20);
    p.WayLatDeg = 50 + i % 10;
    p.WayLatMin = static_cast<float>(i % 60) + 0.25f;
    p.WayLonDeg = 30 + i % 50;
    p.WayLonMin = static_cast<float>(i % 60) + 0.5f;
    p.MagVar = static_cast<float>(i % 15) - 7.25f;
    p.Channel = 1 + i % 40;
    p.RSBNLatDeg = 51;
    p.RSBNLonDeg = 31;
    if (i > 0) {
      p.Azimuth = static_cast<float>(i * 7 % 360) + 0.5f;
      p.Range = 20.25f + static_cast<float>(i % 100);
      p.TrackAngle = static_cast<float>(i * 11 % 360);
      p.MagCourse = p.TrackAngle + 3.5f;
      p.LegDistance = 15.125f + static_cast<float>(i % 30);
    }
    route.Points.push_back(p);
  }
  return route;
}

void BM_ExportFlightSheet(benchmark::State& state) {
  const RouteList route = ComputedRoute(static_cast<int>(state.range(0)));
  SheetModelBackend backend;
  NoProgress progress;
  std::size_t htmlBytes = 0;
  for (auto _ : state) {
    AutomationValue app;
    ExportFlightSheet(backend, app, route, {0, 0, ','}, progress);
    htmlBytes = LastCopiedBlock(app)->Html.size();
    ReleaseSpreadsheet(app);
  }
  state.counters["html_bytes"] = static_cast<double>(htmlBytes);
}
BENCHMARK(BM_ExportFlightSheet)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
