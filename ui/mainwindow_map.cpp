// The main window's map panel: a dock beside the table that shows the route, the library's
// beacons and their range rings. It follows every change of the route and of the reach,
// selects with the table both ways, fits the route after a load or an import, and keeps
// whether it is shown, with the window's docks, from run to run. "Опции" > "Сохранить
// карту..." writes it as a file.
#include "ui/mainwindow_p.h"

#include "core/outlines.h"
#include "export/map.h"
#include "ui/mapwidget.h"
#include "ui/settingsdialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>

#include <algorithm>
#include <filesystem>

namespace rsbn {
namespace {

constexpr const char* kStateKey = "MainWindow/state";
constexpr const char* kMapVisibleKey = "Map/visible";
constexpr const char* kMapFileFilter = QT_TRANSLATE_NOOP("MainWindow", "Карта (*.png *.svg *.pdf)");
// The first run's place of the panel: beside the table when it can be this wide, else under
// the table with this share of the window's height.
constexpr int kMinSideMapWidth = 420;
constexpr int kSideMapWidth = 640;
constexpr int kUnderMapPercent = 45;
constexpr int kDockSeparatorPx = 8;
constexpr int kWindowFramePx = 40;

// The land and borders, read once per run: they never change, and a second window, or a
// window test after another, finds them read already. Without them the map shows the sea.
struct LandOutlines {
  std::shared_ptr<const Outlines> Land;
  QString Error;  // why there are none
};

const LandOutlines& ProgramOutlines() {
  static const LandOutlines loaded = [] {
    LandOutlines result;
    const std::optional<std::filesystem::path> file = FindOutlineFile();
    if (!file) {
      result.Error = MainWindow::tr("контуры суши не найдены (naturalearth/countries-50m.json)");
      return result;
    }
    auto outlines = std::make_shared<Outlines>();
    const FileReport report = LoadOutlines(*file, *outlines);
    if (report.Ok())
      result.Land = std::move(outlines);
    else
      result.Error = QString::fromStdString(report.Text());
    return result;
  }();
  return loaded;
}

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace

void MainWindow::Impl::SetupMap() {
  mapDock = new QDockWidget(MainWindow::tr("Карта"), &q);
  mapDock->setObjectName(QStringLiteral("mapDock"));
  mapDock->setAllowedAreas(Qt::AllDockWidgetAreas);
  map = new MapWidget(mapDock);
  map->setObjectName(QStringLiteral("map"));
  mapDock->setWidget(map);
  q.addDockWidget(Qt::RightDockWidgetArea, mapDock);

  // "Опции": "Карта" shows and hides the panel, "Сохранить карту..." writes it; both
  // follow "Сохранить PDF...".
  ShowMap1 = mapDock->toggleViewAction();
  ShowMap1->setObjectName(QStringLiteral("ShowMap1"));
  ShowMap1->setText(MainWindow::tr("К&арта"));
  ShowMap1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  SaveMap1 = new QAction(MainWindow::tr("Сохранить ка&рту..."), &q);
  SaveMap1->setObjectName(QStringLiteral("SaveMap1"));
  QMenu* options = q.findChild<QMenu*>(QStringLiteral("Options1"));
  const QList<QAction*> items = options->actions();
  const qsizetype pdf = items.indexOf(ui.SavePdf1);
  QAction* after = pdf >= 0 && pdf + 1 < items.size() ? items[pdf + 1] : nullptr;
  options->insertAction(after, SaveMap1);
  options->insertAction(SaveMap1, ShowMap1);
  Wire(SaveMap1, &QAction::triggered, &Impl::SaveMap1Click);

  // The table's current row is the map's selected point, and a point clicked on the map
  // selects its row.
  QObject::connect(ui.Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &connections,
                   [this] { map->selectPoint(SelectedRow() - 1); });
  QObject::connect(map, &MapWidget::pointClicked, &connections,
                   [this](int index) { Guarded([&] { SelectRow(index + 1); }); });

  map->setRoute(route);
  map->selectPoint(SelectedRow() - 1);
}

// The docks are restored with the window's state; whether the map is shown is kept on its
// own as well, so that a state of another version, which restoreState refuses, still
// brings it back.
void MainWindow::Impl::RestoreMapLayout() {
  const auto settings = OpenUserSettings();
  const QByteArray state = settings->value(kStateKey).toByteArray();
  if (state.isEmpty() || !q.restoreState(state)) PlaceMapFirstTime();
  const bool visible = settings->value(kMapVisibleKey, true).toBool();
  mapDock->setVisible(visible);
  // The action learns the dock's state from its show and hide events, which a window not
  // yet shown has not had.
  ShowMap1->setChecked(visible);
}

// The table keeps room for every column: the map goes beside it where the screen leaves
// enough room, and under it otherwise, in a window then as high as the screen.
void MainWindow::Impl::PlaceMapFirstTime() {
  int table = 2 * ui.Grid->frameWidth() + ui.Grid->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < model->columnCount(); ++c) table += ui.Grid->columnWidth(c);
  const QMargins margins = q.centralWidget()->layout()->contentsMargins();
  table += margins.left() + margins.right() + kDockSeparatorPx;
  const QRect screen = q.screen()->availableGeometry();
  if (screen.width() - table >= kMinSideMapWidth) {
    const int width = std::min(screen.width(), table + kSideMapWidth);
    q.resize(width, q.height());
    q.addDockWidget(Qt::RightDockWidgetArea, mapDock);
    q.resizeDocks({mapDock}, {width - table}, Qt::Horizontal);
  } else {
    // The frame's title bar and borders are not known before the window is shown.
    const int height = screen.height() - kWindowFramePx;
    q.resize(q.width(), std::max(q.height(), height));
    q.addDockWidget(Qt::BottomDockWidgetArea, mapDock);
    q.resizeDocks({mapDock}, {q.height() * kUnderMapPercent / 100}, Qt::Vertical);
  }
  q.move(screen.center() - QPoint(q.width() / 2, q.height() / 2));
}

void MainWindow::Impl::StoreMapLayout() const {
  const auto settings = OpenUserSettings();
  settings->setValue(kStateKey, q.saveState());
  // Hidden by the user, not merely unseen because the window is closed or not yet shown.
  settings->setValue(kMapVisibleKey, !mapDock->isHidden());
}

void MainWindow::Impl::LoadMapOutlines() {
  const LandOutlines& outlines = ProgramOutlines();
  if (outlines.Land)
    map->setOutlines(outlines.Land);
  else
    Status(MainWindow::tr("Карта без суши и границ: %1").arg(outlines.Error));
}

void MainWindow::Impl::ShowRouteOnMap() { map->setRoute(route); }

void MainWindow::Impl::ShowLibraryOnMap() { map->setLibrary(library.Beacons()); }

void MainWindow::Impl::ShowReachOnMap() { map->setReachKm(optionsDlg->Reach()); }

void MainWindow::Impl::FitMapToRoute() { map->fitRoute(); }

// The map as the panel shows it; a hidden panel's map shows the whole route. A name
// without an extension gets ".png"; a failed save leaves an existing file as it was.
void MainWindow::Impl::SaveMap1Click() {
  const std::vector<LatLonDeg> positions = map->scene().RoutePositions();
  if (positions.empty()) {
    ask->ShowMessage(&q, QMessageBox::Information,
                     MainWindow::tr("Карты нет: ни у одного ППМ маршрута нет координат."));
    return;
  }
  QString file =
      ask->SaveFileName(&q, QCoreApplication::translate("MainWindow", kMapFileFilter), {});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");
  QString error;
  if (mapDock->isVisible()) {
    error = map->saveMap(file);
  } else {
    // A hidden panel has no size of its own: its file shows the whole route at a file's.
    const MapView view = FitView(positions, kMapFileWidthPx, kMapFileHeightPx, kMapFileMarginPx,
                                 kMapMinSpanKm, map->view());
    if (auto failed = SaveMapFile(PathOf(file), map->scene(), ProgramOutlines().Land.get(), view))
      error = QString::fromStdString(failed->Text());
  }
  if (!error.isEmpty()) {
    ask->ShowMessage(&q, QMessageBox::Critical, error);
    return;
  }
  Status(MainWindow::tr("Карта сохранена: %1").arg(QDir::toNativeSeparators(file)));
}

}  // namespace rsbn
