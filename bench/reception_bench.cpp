// The route check of reception: a 1,000-point route against a library of 100,000 beacons.
// Run with scripts/bench (or build/bin/bench_reception).
//
// BM_RouteCheck runs, in every iteration, "Автомат" with reception (every point gets the
// nearest beacon it receives at its altitude) and then the check of the route so assigned:
// each point's reception, each leg's stretches without reception and each leg's switching
// point. The library's search is built once, as on a library load (BM_SearchBuild times
// it). The label says whether the check reaches its target of 200 ms. The counters are in
// the thread's CPU time: the check runs on one thread, so that is its time on an idle
// machine, while the wall clock of a shared machine runs as long as its load makes it.
// Argument: 0 the sphere, 1 the WGS 84 ellipsoid.
#include "core/receptionleg.h"
#include "core/receptionsearch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rsbn;

// Beacons over 40 to 65° N and 20 to 60° E, of every kind; two in three with an elevation,
// one in four with a rated range of its own.
std::vector<Beacon> MakeLibrary(int beacons) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> lat(40, 65), lon(20, 60), unit(0, 1);
  std::vector<Beacon> library(static_cast<std::size_t>(beacons));
  for (int i = 0; i < beacons; ++i) {
    Beacon& b = library[static_cast<std::size_t>(i)];
    b.Name = "B" + std::to_string(i);
    b.Kind = static_cast<BeaconKind>(i % kBeaconKindCount);
    b.Position = LatLonDeg{lat(rng), lon(rng)};
    if (i % 3) b.ElevationM = 1500 * unit(rng);
    if (i % 4 == 0) b.RatedRangeKm = 50 + 350 * unit(rng);
  }
  return library;
}

// A route wandering over the same region in legs of 20 to 200 km, at altitudes from the
// ground to 12,000 m (one point in ten on the ground).
std::vector<ReceptionRoutePoint> MakeRoute(int points) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<ReceptionRoutePoint> route;
  LatLonDeg at{52, 40};
  for (int i = 0; i < points; ++i) {
    const double altitudeM = i % 10 == 0 ? 0 : 12000 * unit(rng);
    route.push_back({at, altitudeM, nullptr});
    LatLonDeg next = Destination(at, 360 * unit(rng), 20 + 180 * unit(rng));
    if (next.Lat < 41 || next.Lat > 64 || next.Lon < 21 || next.Lon > 59) next = {52, 40};
    at = next;
  }
  return route;
}

// CPU seconds of this thread.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RouteCheck(benchmark::State& state) {
  ReceptionSettings settings;
  settings.Earth = state.range(0) ? EarthModel::Wgs84 : EarthModel::Sphere;
  const std::vector<Beacon> library = MakeLibrary(100000);
  const ReceivedBeaconSearch search(library);
  std::vector<ReceptionRoutePoint> route = MakeRoute(1000);
  double assignSeconds = 0, checkSeconds = 0;
  std::size_t unreceived = 0, gaps = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    const ReceivedAssignment assigned =
        AssignReceivedBeacons(route, search, BeaconKindSet::All(), settings);
    for (std::size_t i = 0; i < route.size(); ++i)
      route[i].AssignedBeacon = assigned.Beacons[i] ? &library[*assigned.Beacons[i]] : nullptr;
    const double t1 = ThreadSeconds();
    const RouteReception check = CheckRouteReception(route, settings);
    const double t2 = ThreadSeconds();
    assignSeconds += t1 - t0;
    checkSeconds += t2 - t1;
    unreceived = assigned.Unreceived.size();
    gaps = 0;
    for (const auto& leg : check.Legs) gaps += leg ? leg->Gaps.size() : 0;
    benchmark::DoNotOptimize(check.Switches.data());
  }
  const double n = static_cast<double>(state.iterations());
  const double totalMs = (assignSeconds + checkSeconds) / n * 1e3;
  state.counters["assign_ms"] = assignSeconds / n * 1e3;
  state.counters["check_ms"] = checkSeconds / n * 1e3;
  state.counters["total_ms"] = totalMs;
  state.counters["unreceived"] = static_cast<double>(unreceived);
  state.counters["gaps"] = static_cast<double>(gaps);
  char label[64];
  std::snprintf(label, sizeof label, "target 200 ms: %s", totalMs < 200 ? "met" : "MISSED");
  state.SetLabel(label);
}
BENCHMARK(BM_RouteCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchBuild(benchmark::State& state) {
  const std::vector<Beacon> library = MakeLibrary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const ReceivedBeaconSearch search(library);
    benchmark::DoNotOptimize(search.Size());
  }
}
BENCHMARK(BM_SearchBuild)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
