// Speed of the engine: a full pass over a route as the grid reads it, the figures of a
// route, the automatic beacon assignment against a bare loop of the distance calls a full
// scan would make, the route file's codec, and the readers of the library and the old text
// plan. Run with scripts/bench.
#include "core/beacons.h"
#include "core/display.h"
#include "core/figures.h"
#include "core/formats/rpl.h"
#include "core/geo.h"
#include "core/nearest.h"
#include "core/plans/fs9.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace rsbn;

LatLonDeg Position(std::mt19937& rng) {
  std::uniform_int_distribution<int> lat(40, 65), lon(20, 60);
  std::uniform_real_distribution<float> min(0, 59.99f);
  const GeoCoord la{0, lat(rng), min(rng)};
  const GeoCoord lo{0, lon(rng), min(rng)};
  return PosDegrees({la, lo});
}

Route MakeRoute(int points, unsigned seed = 1) {
  std::mt19937 rng(seed);
  Route route;
  for (int i = 0; i < points; ++i) {
    Waypoint p;
    p.Name = "WPT" + std::to_string(i);
    p.Frequency = 118.5;
    p.Position = Position(rng);
    p.MagVarDeg = 9.5;
    Beacon& b = p.AssignedBeacon.emplace();
    b.Name = "BEACON NUMBER " + std::to_string(i % 97);
    b.Channel = i % 99;
    b.Position = Position(rng);
    route.Points.push_back(std::move(p));
  }
  return route;
}

BeaconList MakeLibrary(int beacons) {
  std::mt19937 rng(2);
  BeaconList library;
  for (int j = 0; j < beacons; ++j) {
    Beacon b;
    b.Name = "B" + std::to_string(j);
    b.Channel = j % 99;
    b.Position = Position(rng);
    library.Beacons.push_back(std::move(b));
  }
  return library;
}

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// Every cell of every point, read by position as the grid refresh reads them, with the
// figures computed once for the refresh.
void BM_GridPass(benchmark::State& state) {
  const Route route = MakeRoute(static_cast<int>(state.range(0)));
  const std::vector<PointFigures> figures = ComputeFigures(route);
  const DisplaySettings settings{1, 2, ','};
  for (auto _ : state) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < route.Points.size(); ++i)
      for (int c = 0; c < kGridColumnCount; ++c)
        total += GridCell(route.Points[i], figures[i], c, settings).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridPass)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The pass that follows every change of a point's inputs: the whole route's figures
// computed anew.
void BM_ComputeFigures(benchmark::State& state) {
  const Route route = MakeRoute(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::vector<PointFigures> figures = ComputeFigures(route);
    benchmark::DoNotOptimize(figures.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComputeFigures)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// "Автомат" on a 1,000-point route with a 10,000-beacon library, through the index that
// the library's load builds.
void BM_AssignAll(benchmark::State& state) {
  const Route route = MakeRoute(1000);
  const BeaconList library = MakeLibrary(10000);
  const NearestBeaconIndex index(library);
  for (auto _ : state) {
    Route copy = route;
    AssignAllBeacons(copy, library, index, kDefaultReachKm);
    benchmark::DoNotOptimize(copy.Points.data());
  }
}
BENCHMARK(BM_AssignAll)->Unit(benchmark::kMillisecond);

// The 10,000,000 distance calls of a full scan for the same route and library, on plain
// arrays, with nothing else.
void BM_BareDistanceLoop(benchmark::State& state) {
  const Route route = MakeRoute(1000);
  const BeaconList library = MakeLibrary(10000);
  std::vector<LatLonDeg> ways, beacons;
  for (const Waypoint& p : route.Points) ways.push_back(*p.Position);
  for (const Beacon& b : library.Beacons) beacons.push_back(*b.Position);
  for (auto _ : state) {
    float sum = 0;
    for (const LatLonDeg& way : ways)
      for (const LatLonDeg& beacon : beacons) sum += CalcDistance(beacon, way);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareDistanceLoop)->Unit(benchmark::kMillisecond);

// The route file's bytes made from a route, and a route decoded from them: MB/s.
void BM_RouteFileWrite(benchmark::State& state) {
  const Route route = MakeRoute(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = EncodeRpl(route);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(size));
}
BENCHMARK(BM_RouteFileWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RouteFileRead(benchmark::State& state) {
  const std::string bytes = EncodeRpl(MakeRoute(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    Route route;
    const RplLoad load = DecodeRpl(bytes, route, "bench.rpl");
    if (!load.Report.Ok()) state.SkipWithError(load.Report.Text().c_str());
    benchmark::DoNotOptimize(route.Points.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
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
    Route route;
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
