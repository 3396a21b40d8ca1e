// Speed of the plan import: XML .pln and GPX files of 10,000 and 100,000 waypoints, laid out
// as simulators and planners write them, read from disk into a route. The figure is MB/s;
// the complexity fit over the two sizes shows whether the time grows linearly.
// Run with scripts/bench --benchmark_filter=PlanImport.
//
// Every import gets fresh memory from the system, as the one import of a running program
// does: without that, the C library keeps the memory of a large run for the small runs
// after it, which then skip the page faults a real import pays and look ten times faster.
#include "core/plans/detect.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace rsbn;

// A fixed threshold: large blocks always come from, and go back to, the system.
const int kFreshMemory = mallopt(M_MMAP_THRESHOLD, 128 * 1024);

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

// N55° 58' 19.80" style, from a point's index.
std::string Dms(char hemi, int deg, int min, int centiSeconds) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%d\xC2\xB0 %d' %d.%02d\"", hemi, deg, min, centiSeconds / 100,
                centiSeconds % 100);
  return buf;
}

void WritePln(const std::filesystem::path& file, int waypoints) {
  std::ofstream out(file, std::ios::binary);
  out << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
         "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
         "    <Descr>AceXML Document</Descr>\r\n    <FlightPlan.FlightPlan>\r\n"
         "        <Title>Bench</Title>\r\n        <FPType>IFR</FPType>\r\n";
  for (int i = 0; i < waypoints; ++i) {
    const std::string ident = "WP" + std::to_string(i);
    out << "        <ATCWaypoint id=\"" << ident << "\">\r\n"
        << "            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
        << "            <WorldPosition>" << Dms(i % 2 ? 'S' : 'N', i % 90, i % 60, i % 6000) << ","
        << Dms(i % 3 ? 'E' : 'W', i % 180, (i / 7) % 60, (i * 7) % 6000)
        << ",+005000.00</WorldPosition>\r\n"
        << "            <ATCAirway>UZ81</ATCAirway>\r\n"
        << "            <ICAO>\r\n                <ICAORegion>SB</ICAORegion>\r\n"
        << "                <ICAOIdent>" << ident << "</ICAOIdent>\r\n"
        << "            </ICAO>\r\n        </ATCWaypoint>\r\n";
  }
  out << "    </FlightPlan.FlightPlan>\r\n</SimBase.Document>\r\n";
}

void WriteGpx(const std::filesystem::path& file, int waypoints) {
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
         "    <rte>\n        <name>Bench</name>\n";
  for (int i = 0; i < waypoints; ++i) {
    char pos[96];
    std::snprintf(pos, sizeof pos, "lat=\"%.6f\" lon=\"%.6f\"", (i % 179) * 0.5 - 89.0 + 1e-6 * i,
                  (i % 359) * 0.5 - 179.0 + 1e-7 * i);
    out << "        <rtept " << pos << ">\n"
        << "            <ele>152.4</ele>\n"
        << "            <name>Точка " << i << "</name>\n"
        << "            <desc>User</desc>\n        </rtept>\n";
  }
  out << "    </rte>\n</gpx>\n";
}

template <void (*Write)(const std::filesystem::path&, int)>
void BM_PlanImport(benchmark::State& state, const char* name) {
  const auto file = BenchFile(name);
  Write(file, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Route route;
    const PlanRead read = ImportPlan(route, file);
    if (!read.Report.Ok() || route.Points.size() != static_cast<std::size_t>(state.range(0)))
      state.SkipWithError(read.Report.Text().c_str());
    benchmark::DoNotOptimize(route.Points.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(file)));
  state.SetComplexityN(state.range(0));
  std::filesystem::remove(file);
}

void BM_PlanImportPln(benchmark::State& state) {
  BM_PlanImport<WritePln>(state, "rsbn-bench-plan.pln");
}
void BM_PlanImportGpx(benchmark::State& state) {
  BM_PlanImport<WriteGpx>(state, "rsbn-bench-plan.gpx");
}
BENCHMARK(BM_PlanImportPln)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PlanImportGpx)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

}  // namespace
