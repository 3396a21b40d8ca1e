// The route table's refresh in the main window: the model rebuilt from the route, the
// selection put back, the editor fields filled, and the visible rows drawn, on Qt's
// offscreen platform.
#include "core/calculation.h"
#include "core/route.h"
#include "ui/Options.h"
#include "ui/RSBN.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

using namespace rsbn;

RouteList MakeRoute(int points) {
  RouteList route;
  for (int i = 0; i < points; ++i) {
    RoutePoint p;
    CopyName(p.WayName, "WPT" + std::to_string(i));
    CopyName(p.RSBNName, "BEACON NUMBER " + std::to_string(i % 50));
    p.Frequency = 108.5f;
    p.WayLatDeg = 50 + i % 10;
    p.WayLatMin = static_cast<float>(i % 60);
    p.WayLonDeg = 30 + i % 20;
    p.WayLonMin = 12.5f;
    p.MagVar = -7.5f;
    p.Channel = i % 40;
    p.RSBNLatDeg = 51;
    p.RSBNLonDeg = 31;
    p.Range = 120.25f;
    p.Azimuth = 45.5f;
    p.TrackAngle = 90;
    p.MagCourse = 82.5f;
    p.LegDistance = 33.75f;
    route.Points.push_back(p);
  }
  return route;
}

void BM_GridRefresh(benchmark::State& state) {
  const auto window = CreateWindows();
  window->Route = MakeRoute(static_cast<int>(state.range(0)));
  window->show();
  window->RefreshGrid();
  window->SelectRow(static_cast<int>(state.range(0)) / 2);
  QApplication::processEvents();
  for (auto _ : state) {
    window->RefreshGrid();
    window->Grid->viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->hide();
}
BENCHMARK(BM_GridRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What every change of a point's inputs costs: the whole route computed anew, then the
// refresh. It must fit in a frame.
void BM_RecalculateAndRefresh(benchmark::State& state) {
  const auto window = CreateWindows();
  window->Route = MakeRoute(static_cast<int>(state.range(0)));
  window->show();
  window->RefreshGrid();
  window->SelectRow(static_cast<int>(state.range(0)) / 2);
  QApplication::processEvents();
  for (auto _ : state) {
    CalculateRoute(window->Route);
    window->RefreshGrid();
    window->Grid->viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->hide();
}
BENCHMARK(BM_RecalculateAndRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The worst case of a refresh: the model reset and every cell of every row read through
// the model, as a view that sized its columns to their contents would read them.
void BM_GridModelFullPass(benchmark::State& state) {
  const auto window = CreateWindows();
  window->Route = MakeRoute(static_cast<int>(state.range(0)));
  TRouteGridModel& model = *window->Model;
  for (auto _ : state) {
    window->RefreshGrid();
    qsizetype total = 0;
    for (int r = 0; r < model.rowCount(); ++r)
      for (int c = 0; c < model.columnCount(); ++c)
        total += model.data(model.index(r, c)).toString().size();
    benchmark::DoNotOptimize(total);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridModelFullPass)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The window stores its settings when it closes: keep them away from the user's own.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
