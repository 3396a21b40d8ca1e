// "Автомат" through the nearest-beacon index against the full scan, and the magnetic model
// per point. Run with scripts/bench (or build/bin/bench_nearest).
//
// BM_AutoAssign/N runs, in every iteration, the assignment of a 1,000-point route on a
// library of N beacons twice: by the scan, then through an index built for it (the build
// counted). The counters give each one's time and the ratio of the two; the label says
// whether the ratio reaches its target (100 at 100,000 beacons, 20 at 10,000, and at least
// 1, no slower, at 30).
#include "core/display.h"
#include "core/figures.h"
#include "core/nearest.h"
#include "core/routemagvar.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace {

using namespace rsbn;
using Clock = std::chrono::steady_clock;

// Points and beacons spread over the same region, 40 to 65° N and 20 to 60° E.
LatLonDeg RandomPosition(std::mt19937& rng) {
  std::uniform_int_distribution<int> lat(40, 64), lon(20, 59);
  std::uniform_real_distribution<float> min(0, 59.99f);
  return PosDegrees({{0, lat(rng), min(rng)}, {0, lon(rng), min(rng)}});
}

Route MakeRoute(int points) {
  std::mt19937 rng(1);
  Route route;
  for (int i = 0; i < points; ++i) {
    Waypoint& p = route.Points.emplace_back();
    p.Name = "WPT" + std::to_string(i);
    p.Position = RandomPosition(rng);
  }
  return route;
}

BeaconList MakeLibrary(int beacons) {
  std::mt19937 rng(2);
  BeaconList library;
  for (int j = 0; j < beacons; ++j) {
    Beacon& b = library.Beacons.emplace_back();
    b.Name = "B" + std::to_string(j);
    b.Channel = j % 99;
    b.Position = RandomPosition(rng);
  }
  return library;
}

// "Автомат" by the full scan: for every point every beacon's distance, the smallest (the
// earliest of equal ones) taken when it lies within reach.
void ScanAssign(Route& route, const BeaconList& library, double withinKm) {
  for (Waypoint& p : route.Points) {
    std::optional<std::size_t> best;
    float bestKm = 0;
    for (std::size_t j = 0; j < library.Beacons.size(); ++j) {
      const float km = CalcDistance(*library.Beacons[j].Position, *p.Position);
      if (!best || km < bestKm) {
        best = j;
        bestKm = km;
      }
    }
    if (best && bestKm <= withinKm)
      p.AssignedBeacon = library.Beacons[*best];
    else
      p.AssignedBeacon.reset();
  }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_AutoAssign(benchmark::State& state) {
  const int beacons = static_cast<int>(state.range(0));
  const double target = beacons >= 100000 ? 100 : beacons >= 10000 ? 20 : 1;
  const Route route = MakeRoute(1000);
  const BeaconList library = MakeLibrary(beacons);
  double scanSeconds = 0, indexSeconds = 0;
  for (auto _ : state) {
    Route scanned = route, indexed = route;
    const auto t0 = Clock::now();
    ScanAssign(scanned, library, kDefaultReachKm);
    const auto t1 = Clock::now();
    AssignAllBeacons(indexed, library, NearestBeaconIndex(library), kDefaultReachKm);
    const auto t2 = Clock::now();
    scanSeconds += Seconds(t1 - t0);
    indexSeconds += Seconds(t2 - t1);
    if (scanned != indexed) {
      state.SkipWithError("the index chose another beacon than the scan");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  const double ratio = scanSeconds / indexSeconds;
  state.counters["scan_ms"] = scanSeconds / n * 1e3;
  state.counters["index_ms"] = indexSeconds / n * 1e3;
  state.counters["scan/index"] = ratio;
  char label[64];
  std::snprintf(label, sizeof label, "target %gx: %s", target, ratio >= target ? "met" : "MISSED");
  state.SetLabel(label);
}
BENCHMARK(BM_AutoAssign)->Arg(30)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_IndexBuild(benchmark::State& state) {
  const BeaconList library = MakeLibrary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const NearestBeaconIndex index(library);
    benchmark::DoNotOptimize(index.Size());
  }
}
BENCHMARK(BM_IndexBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

const MagneticModel& Model() {
  static const MagneticModel model = [] {
    MagneticModel m;
    LoadMagneticModel(m, MagneticModelFile());
    return m;
  }();
  return model;
}

// One evaluation of the model's field at a place, anywhere on the globe.
void BM_MagneticFieldAt(benchmark::State& state) {
  if (!Model().Loaded()) return state.SkipWithError("the magnetic model did not load");
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  std::vector<std::pair<double, double>> places(1024);
  for (auto& p : places) p = {lat(rng), lon(rng)};
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& [la, lo] = places[k++ & 1023];
    benchmark::DoNotOptimize(Model().FieldAt(la, lo, 0, 2026.5).DeclinationDeg);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MagneticFieldAt);

// "Склонение по WMM для всех ППМ" on a 1,000-point route.
void BM_FillAllMagVar(benchmark::State& state) {
  if (!Model().Loaded()) return state.SkipWithError("the magnetic model did not load");
  Route route = MakeRoute(1000);
  for (auto _ : state) {
    const MagVarReport report = FillAllMagVar(route, Model(), {2026, 6, 1});
    benchmark::DoNotOptimize(report.Filled);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FillAllMagVar)->Unit(benchmark::kMicrosecond);

}  // namespace
