// The flight data sheet of a long route: the layout into a sheet document, with the
// rendering of its clipboard forms that the final copy does; and the sheet saved as .xlsx.
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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

// Keeps the size of the copied HTML, so the rendering cannot be left out.
class HtmlSize : public ClipboardSink {
 public:
  std::size_t Bytes = 0;
  void Put(const ClipboardBlock& block) override { Bytes = block.Html.size(); }
};

void BM_ExportFlightSheet(benchmark::State& state) {
  const RouteList route = ComputedRoute(static_cast<int>(state.range(0)));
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
