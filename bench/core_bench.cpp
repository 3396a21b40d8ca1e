// Speed of the engine: a full pass over a route as the grid reads it, the automatic beacon
// assignment against a bare loop of the same distance calls, and the file readers and
// writer. Run with scripts/bench.
#include "core/beacons.h"
#include "core/calculation.h"
#include "core/flightplan.h"
#include "core/geo.h"
#include "core/grid.h"
#include "core/routefile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rsbn;

RouteList MakeRoute(int points, unsigned seed = 1) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> lat(40, 65), lon(20, 60);
  std::uniform_real_distribution<float> min(0, 59.99f);
  RouteList route;
  for (int i = 0; i < points; ++i) {
    RoutePoint p;
    CopyName(p.WayName, "WPT" + std::to_string(i));
    CopyName(p.RSBNName, "BEACON NUMBER " + std::to_string(i % 97));
    p.Frequency = 118.5f;
    p.WayLatDeg = lat(rng);
    p.WayLatMin = min(rng);
    p.WayLonDeg = lon(rng);
    p.WayLonMin = min(rng);
    p.MagVar = 9.5f;
    p.Channel = i % 99;
    p.RSBNLatDeg = lat(rng);
    p.RSBNLatMin = min(rng);
    p.RSBNLonDeg = lon(rng);
    p.RSBNLonMin = min(rng);
    RouteAppend(route, p);
  }
  CalculateRoute(route);
  return route;
}

BeaconList MakeLibrary(int beacons) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> lat(40, 65), lon(20, 60);
  std::uniform_real_distribution<float> min(0, 59.99f);
  BeaconList library;
  for (int j = 0; j < beacons; ++j) {
    const GeoCoord la{0, lat(rng), min(rng)};
    const GeoCoord lo{0, lon(rng), min(rng)};
    BeaconAppend(library, "B" + std::to_string(j), j % 99, {la, lo});
  }
  return library;
}

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// Every cell of every point, read by position as the grid refresh reads them.
void BM_GridPass(benchmark::State& state) {
  const RouteList route = MakeRoute(static_cast<int>(state.range(0)));
  const DisplaySettings settings{1, 2, ','};
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::int32_t i = 0; i < RouteCount(route); ++i)
      for (int c = 0; c < kGridColumnCount; ++c)
        total += GridCell(*RouteAt(route, i), c, settings).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridPass)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The pass that follows every change of a point's inputs: the whole route computed anew.
void BM_CalculateRoute(benchmark::State& state) {
  RouteList route = MakeRoute(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CalculateRoute(route);
    benchmark::DoNotOptimize(route.Points.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CalculateRoute)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// "Автомат" on a 1,000-point route with a 10,000-beacon library.
void BM_AssignAll(benchmark::State& state) {
  const RouteList route = MakeRoute(1000);
  const BeaconList library = MakeLibrary(10000);
  for (auto _ : state) {
    RouteList copy = route;
    AssignAllBeacons(copy, library);
    benchmark::DoNotOptimize(copy.Points.data());
  }
}
BENCHMARK(BM_AssignAll)->Unit(benchmark::kMillisecond);

// The same 10,000,000 distance calls on plain arrays, with nothing else.
void BM_BareDistanceLoop(benchmark::State& state) {
  const RouteList route = MakeRoute(1000);
  const BeaconList library = MakeLibrary(10000);
  std::vector<GeoPos> ways, beacons;
  for (const RoutePoint& p : route.Points) ways.push_back(p.WayPos());
  for (const DbBeacon& b : library.Beacons) beacons.push_back(b.Pos);
  for (auto _ : state) {
    float sum = 0;
    for (const GeoPos& way : ways)
      for (const GeoPos& beacon : beacons) sum += CalcDistance(beacon, way);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareDistanceLoop)->Unit(benchmark::kMillisecond);

void BM_RouteFileWrite(benchmark::State& state) {
  const RouteList route = MakeRoute(static_cast<int>(state.range(0)));
  const auto file = BenchFile("rsbn-bench.rpl");
  for (auto _ : state) {
    const FileReport report = SaveRouteFile(route, file);
    if (!report.Ok()) state.SkipWithError(report.Text().c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_RouteFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RouteFileRead(benchmark::State& state) {
  const auto file = BenchFile("rsbn-bench-read.rpl");
  SaveRouteFile(MakeRoute(static_cast<int>(state.range(0))), file);
  for (auto _ : state) {
    RouteList route;
    const FileReport report = LoadRouteFile(route, file);
    if (!report.Ok()) state.SkipWithError(report.Text().c_str());
    benchmark::DoNotOptimize(route.Points.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_RouteFileRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryRead(benchmark::State& state) {
  const auto file = BenchFile("rsbn-bench.db");
  {
    std::ofstream out(file, std::ios::binary);
    for (int j = 0; j < state.range(0); ++j)
      out << j % 99 << ' ' << 40 + j % 25 << ' ' << (j % 60) << ".25 " << 20 + j % 40 << ' '
          << (j % 59) << ".5 BEACON " << j << "\r\n";
  }
  for (auto _ : state) {
    BeaconList library;
    const FileReport report = LoadBeaconFile(library, file);
    if (!report.Ok() || !report.Warnings.empty())
      state.SkipWithError("library did not load cleanly");
    benchmark::DoNotOptimize(library.Beacons.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_LibraryRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FlightPlanImport(benchmark::State& state) {
  const auto file = BenchFile("rsbn-bench.pln");
  {
    std::ofstream out(file, std::ios::binary);
    out << "[flightplan]\r\ntitle=bench\r\n";
    for (int i = 0; i < state.range(0); ++i)
      out << "waypoint." << i << "=, WPT" << i << ", , WPT" << i << ", I, N" << 40 + i % 25 << "* "
          << i % 60 << ".25', E0" << 20 + i % 40 << "* " << i % 59 << ".50', +000000.00,\r\n";
  }
  for (auto _ : state) {
    RouteList route;
    const FileReport report = ImportFlightPlan(route, file);
    if (!report.Ok()) state.SkipWithError(report.Text().c_str());
    benchmark::DoNotOptimize(route.Points.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}
BENCHMARK(BM_FlightPlanImport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
