// The route table's refresh in the main window: every cell redrawn by the settings in
// effect, and the visible rows drawn, on Qt's offscreen platform. The window is driven as a
// user drives it: the route is loaded from a file, and the refresh is the one a change of
// the settings runs.
#include "core/formats/rpl.h"
#include "document/routedocument.h"
#include "ui/interaction.h"
#include "ui/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace rsbn;

// Points over 50 to 60° N and 30 to 50° E, each measured from a beacon at 51° N 31° E.
Route MakeRoute(int points) {
  Route route;
  for (int i = 0; i < points; ++i) {
    Waypoint& p = route.Points.emplace_back();
    p.Name = "WPT" + std::to_string(i);
    p.Frequency = 108.5;
    p.Position = PosDegrees({{0, 50 + i % 10, static_cast<float>(i % 60)}, {0, 30 + i % 20, 12.5f}});
    p.MagVarDeg = -7.5;
    Beacon& b = p.AssignedBeacon.emplace();
    b.Name = "BEACON NUMBER " + std::to_string(i % 50);
    b.Channel = i % 40;
    b.Position = LatLonDeg{51, 31};
  }
  return route;
}

// Every dialog is closed with OK at once.
class AcceptEverything : public Interaction {
 public:
  int RunModal(QDialog&) override { return QDialog::Accepted; }
};

// A window past its start-up work, showing a route of `points` points with row `row`
// selected.
std::unique_ptr<MainWindow> WindowWithRoute(int points, int row) {
  auto window = std::make_unique<MainWindow>();
  window->SetInteraction(std::make_unique<AcceptEverything>());
  auto* timer = window->findChild<QTimer*>("startupTimer");
  timer->setInterval(0);
  while (timer->isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);

  const QString file = QDir::current().filePath(QStringLiteral("bench.rpl"));
  QFile out(file);
  const std::string bytes = EncodeRpl(MakeRoute(points));
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()))
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  out.close();
  window->OpenFile(file);
  QFile::remove(file);
  auto* grid = window->findChild<QTableView*>("routeTable");
  grid->setCurrentIndex(grid->model()->index(row - 1, 0));
  return window;
}

void BM_GridRefresh(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const auto window = WindowWithRoute(points, points / 2);
  auto* grid = window->findChild<QTableView*>("routeTable");
  RouteDocument& document = window->Document();
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    document.SetSettings(document.Settings());
    grid->viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->hide();
}
BENCHMARK(BM_GridRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A row command on a long route: "+" below the middle row and "-" on it again, each
// telling the view of its one row, with the visible rows drawn after each.
void BM_RowAddDelete(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const auto window = WindowWithRoute(points, points / 2);
  auto* grid = window->findChild<QTableView*>("routeTable");
  auto* add = window->findChild<QToolButton*>("addPointButton");
  auto* del = window->findChild<QToolButton*>("deletePointButton");
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    add->click();
    grid->viewport()->repaint();
    del->click();
    grid->viewport()->repaint();
  }
}
BENCHMARK(BM_RowAddDelete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// "Рассчитать": the whole route computed anew and compared with the route as it is, and
// the table refreshed where a value changed. It must fit in a frame (16 ms).
void BM_RecalculateAndRefresh(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const auto window = WindowWithRoute(points, points / 2);
  auto* grid = window->findChild<QTableView*>("routeTable");
  auto* calculate = window->findChild<QPushButton*>("calculateButton");
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    calculate->click();
    grid->viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->hide();
}
BENCHMARK(BM_RecalculateAndRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Typing one digit into a field of the middle point of a long route: the step of the
// route's history (a copy of the route, the whole-route calculation, the run of points that
// changed), the cells that changed redrawn, and the visible rows drawn. Every change of a
// point's inputs costs this.
void BM_FieldEditRecalculates(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const auto window = WindowWithRoute(points, points / 2);
  auto* grid = window->findChild<QTableView*>("routeTable");
  auto* field = window->findChild<QLineEdit*>("waypointLatitudeField");
  window->show();
  QApplication::processEvents();
  bool five = false;
  for (auto _ : state) {
    field->setCursorPosition(0);
    five = !five;
    const QString digit = five ? QStringLiteral("5") : QStringLiteral("6");
    QKeyEvent press(QEvent::KeyPress, five ? Qt::Key_5 : Qt::Key_6, Qt::NoModifier, digit);
    QApplication::sendEvent(field, &press);
    grid->viewport()->repaint();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->hide();
}
BENCHMARK(BM_FieldEditRecalculates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The worst case of a refresh: the model reset and every cell of every row read through
// the model, as a view that sized its columns to their contents would read them.
void BM_GridModelFullPass(benchmark::State& state) {
  const auto window = WindowWithRoute(static_cast<int>(state.range(0)), 1);
  const QAbstractItemModel& model = *window->findChild<QTableView*>("routeTable")->model();
  RouteDocument& document = window->Document();
  for (auto _ : state) {
    document.SetSettings(document.Settings());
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
  // The window stores its settings when it closes, and reads its beacon library from the
  // working directory: keep both away from the user's own.
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QDir::setCurrent(settings.path());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
