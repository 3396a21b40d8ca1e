// The flight data sheet of a long route: the figures computed and laid out into a sheet
// document, with the rendering of its clipboard forms that the final copy does; and the
// sheet saved as .xlsx.
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace rsbn;

// Points spread over 50 to 60° N and 30 to 80° E, each measured from one of seven beacons,
// so that every cell of the sheet holds a value.
Route ComputedRoute(int n) {
  Route route;
  for (int i = 0; i < n; ++i) {
    Waypoint p;
    p.Name = "WPT" + std::to_string(i);
    p.Frequency = 108.1 + i % 20;
    p.Position = LatLonDeg{50 + i % 10 + (i % 60 + 0.25) / 60, 30 + i % 50 + (i % 60 + 0.5) / 60};
    p.MagVarDeg = i % 15 - 7.25;
    Beacon& b = p.AssignedBeacon.emplace();
    b.Name = "BEACON " + std::to_string(i % 7);
    b.Channel = 1 + i % 40;
    b.Position = LatLonDeg{51.0 + i % 7, 31.0 + i % 7};
    route.Points.push_back(std::move(p));
  }
  return route;
}

// Keeps the size of the copied HTML, so the rendering cannot be left out.
class HtmlSize : public ClipboardSink {
 public:
  std::size_t Bytes = 0;
  void Put(const ClipboardBlock& block) override { Bytes = block.Html.size(); }
};

void BM_ExportFlightSheet(benchmark::State& state) {
  const Route route = ComputedRoute(static_cast<int>(state.range(0)));
  NoProgress progress;
  HtmlSize clipboard;
  for (auto _ : state) {
    SheetBuilder sheet(&clipboard);
    ExportFlightSheet(route, {0, 0, ','}, sheet, progress);
    benchmark::DoNotOptimize(sheet.Document().UsedRows());
  }
  state.counters["html_bytes"] = static_cast<double>(clipboard.Bytes);
}
BENCHMARK(BM_ExportFlightSheet)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// "Сохранить лист...": the workbook written beside its target and renamed over it.
void BM_SaveSheetXlsx(benchmark::State& state) {
  SheetBuilder sheet;
  NoProgress progress;
  ExportFlightSheet(ComputedRoute(static_cast<int>(state.range(0))), {0, 0, ','}, sheet, progress);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "rsbn-bench-sheet.xlsx";
  for (auto _ : state) {
    if (!SaveSheetXlsx(sheet.Document(), file).Ok()) state.SkipWithError("cannot save");
  }
  std::error_code ec;
  state.counters["xlsx_bytes"] = static_cast<double>(std::filesystem::file_size(file, ec));
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_SaveSheetXlsx)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
