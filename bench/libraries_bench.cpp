// Speed of the beacon libraries: the world navaid library loaded from its file (target
// under 50 ms), a library of 100,000 beacons in the program's CSV loaded (under 0.5 s), and
// the nearest beacons found in it once it is loaded (under 5 ms: the index built and one
// search, as `library near` does; the search alone is counted apart). The label of each says
// whether it meets its target; `library near` can search without an index
// (NearWithoutIndex), measured too. Run with scripts/bench --benchmark_filter=Library.
#include "core/beaconindex.h"
#include "core/datafiles.h"
#include "core/libraries/beaconcsv.h"
#include "core/libraries/library.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace rsbn;

void Target(benchmark::State& state, double targetMs) {
  // Benchmark's own figure is the mean time of an iteration.
  state.counters["target_ms"] = targetMs;
  state.SetLabel("target " + std::to_string(static_cast<int>(targetMs)) + " ms");
}

// 100,000 beacons of every kind over the globe, in the program's CSV, written once.
const std::filesystem::path& BigLibrary() {
  static const std::filesystem::path file = [] {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), freq(108, 118);
    std::vector<Beacon> beacons;
    for (int i = 0; i < 100000; ++i) {
      Beacon b;
      b.Name = "Beacon number " + std::to_string(i);
      b.Ident = "B" + std::to_string(i % 10000);
      b.Kind = static_cast<BeaconKind>(i % kBeaconKindCount);
      b.Channel = i % 126 + 1;
      b.ChannelBand = b.Kind == BeaconKind::Rsbn ? 0 : 'X';
      b.Frequency = freq(rng);
      b.Position = LatLonDeg{lat(rng), lon(rng)};
      b.ElevationM = i % 3000;
      b.RatedRangeKm = 240;
      b.Source = "generated.csv";
      beacons.push_back(b);
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "rsbn-bench-100k.csv";
    if (!WriteBeaconCsv(path, beacons).Ok())
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
  }();
  return file;
}

void BM_LibraryLoadWorldNavaids(benchmark::State& state) {
  const std::filesystem::path file = WorldNavaidLibraryFile();
  for (auto _ : state) {
    const LibraryLoad load = LoadBeaconLibrary(file);
    if (load.Beacons.size() != 11008) return state.SkipWithError(load.Report.Text().c_str());
    benchmark::DoNotOptimize(load.Beacons.data());
  }
  Target(state, 50);
}
BENCHMARK(BM_LibraryLoadWorldNavaids)->Unit(benchmark::kMillisecond);

void BM_LibraryLoad100k(benchmark::State& state) {
  const std::filesystem::path& file = BigLibrary();
  for (auto _ : state) {
    const LibraryLoad load = LoadBeaconLibrary(file);
    if (load.Beacons.size() != 100000) return state.SkipWithError(load.Report.Text().c_str());
    benchmark::DoNotOptimize(load.Beacons.data());
  }
  Target(state, 500);
}
BENCHMARK(BM_LibraryLoad100k)->Unit(benchmark::kMillisecond);

// `library near` after the load: the index built, then the 10 nearest of one place.
void BM_LibraryNear100k(benchmark::State& state) {
  const LibraryLoad load = LoadBeaconLibrary(BigLibrary());
  std::mt19937 rng(6);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  for (auto _ : state) {
    const BeaconIndex index(load.Beacons);
    const auto hits = index.Near({{lat(rng), lon(rng)}, 10, kAllKinds, std::nullopt});
    benchmark::DoNotOptimize(hits.data());
  }
  Target(state, 5);
}
BENCHMARK(BM_LibraryNear100k)->Unit(benchmark::kMillisecond);

// `library near` after the load without an index: the 10 nearest of one place.
void BM_LibraryNearWithoutIndex100k(benchmark::State& state) {
  const LibraryLoad load = LoadBeaconLibrary(BigLibrary());
  const std::span<const Beacon> libraries[] = {load.Beacons};
  std::mt19937 rng(6);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  for (auto _ : state) {
    const auto hits =
        NearWithoutIndex(libraries, {{lat(rng), lon(rng)}, 10, kAllKinds, std::nullopt});
    benchmark::DoNotOptimize(hits.data());
  }
  Target(state, 5);
}
BENCHMARK(BM_LibraryNearWithoutIndex100k)->Unit(benchmark::kMillisecond);

// One search in a built index: the 10 nearest of all kinds, and the 5 nearest RSBN within
// 300 km.
void BM_LibraryNearQuery100k(benchmark::State& state) {
  const LibraryLoad load = LoadBeaconLibrary(BigLibrary());
  const BeaconIndex index(load.Beacons);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
  for (auto _ : state) {
    const LatLonDeg at{lat(rng), lon(rng)};
    benchmark::DoNotOptimize(index.Near({at, 10, kAllKinds, std::nullopt}).data());
    benchmark::DoNotOptimize(index.Near({at, 5, KindBit(BeaconKind::Rsbn), 300.0}).data());
  }
}
BENCHMARK(BM_LibraryNearQuery100k)->Unit(benchmark::kMicrosecond);

void BM_LibrarySearch100k(benchmark::State& state) {
  const LibraryLoad load = LoadBeaconLibrary(BigLibrary());
  for (auto _ : state) benchmark::DoNotOptimize(SearchBeacons(load.Beacons, "number 4242").data());
}
BENCHMARK(BM_LibrarySearch100k)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
void BM_LibraryIndexBuild100k(benchmark::State& state) {
  const LibraryLoad load = LoadBeaconLibrary(BigLibrary());
  for (auto _ : state) {
    const BeaconIndex index(load.Beacons);
    benchmark::DoNotOptimize(index.Size());
  }
}
BENCHMARK(BM_LibraryIndexBuild100k)->Unit(benchmark::kMillisecond);
}  // namespace
