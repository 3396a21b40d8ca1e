// The map: one frame of a 1000-point route over 10000 library beacons and the 1:50 million
// outlines, drawn whole and zoomed in; and the scene built after a change of the route.
// On Qt's offscreen platform. Counters: outline points, beacons and labels drawn.
#include "core/beacons.h"
#include "core/figures.h"
#include "core/mapscene.h"
#include "core/nearest.h"
#include "core/outlines.h"
#include "export/map.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace rsbn;

// Degrees as a library or a route file keeps them: whole degrees and float minutes.
LatLonDeg At(double lat, double lon) { return PosDegrees(PosFromDegrees({lat, lon})); }

// A route that zigzags over western Russia, 1000 points, each given its nearest beacon.
struct Data {
  rsbn::Route Route;
  BeaconList Library;
  Outlines Land;
  Data() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(45, 66), lon(20, 75);
    for (int i = 0; i < 10000; ++i) {
      Beacon& b = Library.Beacons.emplace_back();
      b.Name = "BEACON " + std::to_string(i);
      b.Channel = i % 100;
      b.Position = At(lat(random), lon(random));
    }
    for (int i = 0; i < 1000; ++i) {
      Waypoint& p = Route.Points.emplace_back();
      p.Name = "WPT" + std::to_string(i);
      const double row = i / 100, column = i % 100;
      p.Position =
          At(50 + row * 1.2, 30 + (static_cast<int>(row) % 2 ? 99 - column : column) * 0.3);
    }
    AssignAllBeacons(Route, Library, NearestBeaconIndex(Library), kDefaultReachKm);
    const auto file = FindOutlineFile();
    if (!file || !LoadOutlines(*file, Land).Ok()) std::fprintf(stderr, "no outlines\n");
  }
};

const Data& Shared() {
  static const Data data;
  return data;
}

void DrawFrame(benchmark::State& state, bool zoomedIn) {
  const Data& data = Shared();
  const MapScene scene = BuildMapScene(data.Route, data.Library, 500, kDefaultReachKm);
  const std::vector<LatLonDeg> positions = scene.RoutePositions();
  MapView view = FitView(positions, 1280, 800, kMapPanelMarginPx, kMapMinSpanKm, MapView{});
  if (zoomedIn) {  // 0.5 km per pixel over point 250, then panned 300 pixels
    view.KmPerPixel = 0.5;
    view = KeepUnder(view, scene.Waypoints[250].Pos, {340, 400});
  }
  QImage image(1280, 800, QImage::Format_ARGB32_Premultiplied);
  MapFrameStats stats;
  for (auto _ : state) {
    QPainter painter(&image);
    stats = DrawMap(painter, scene, &data.Land, view);
  }
  state.counters["outline_points"] = static_cast<double>(stats.OutlinePoints);
  state.counters["beacons"] = static_cast<double>(stats.Beacons);
  state.counters["labels"] = static_cast<double>(stats.Labels);
  state.counters["rings"] = static_cast<double>(scene.Rings.size());
  state.counters["km_per_px"] = view.KmPerPixel;
}

void BM_MapFrameWholeRoute(benchmark::State& state) { DrawFrame(state, false); }
BENCHMARK(BM_MapFrameWholeRoute)->Unit(benchmark::kMillisecond);

void BM_MapFrameZoomedIn(benchmark::State& state) { DrawFrame(state, true); }
BENCHMARK(BM_MapFrameZoomedIn)->Unit(benchmark::kMillisecond);

void BM_MapSceneAfterRouteChange(benchmark::State& state) {
  const Data& data = Shared();
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildMapScene(data.Route, data.Library, 500, kDefaultReachKm));
}
BENCHMARK(BM_MapSceneAfterRouteChange)->Unit(benchmark::kMillisecond);

void BM_MapOutlinesLoad(benchmark::State& state) {
  const auto file = FindOutlineFile();
  for (auto _ : state) {
    Outlines outlines;
    if (!file || !LoadOutlines(*file, outlines).Ok()) state.SkipWithError("no outlines");
    state.counters["points"] = static_cast<double>(outlines.PointCount());
  }
}
BENCHMARK(BM_MapOutlinesLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
