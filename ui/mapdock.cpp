#include "ui/mapdock.h"

#include "core/outlines.h"
#include "document/routedocument.h"
#include "export/map.h"
#include "ui/mainwindow.h"
#include "ui/mapwidget.h"
#include "ui/routeselection.h"
#include "ui/settingsdialog.h"
#include "ui/windowcontext.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QtConcurrent/QtConcurrentRun>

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

// The land and borders, read once per run on a worker thread: they never change, and a
// second window, or a window test after another, finds them read already. Without them the
// map shows the sea.
struct LandOutlines {
  std::shared_ptr<const Outlines> Land;
  QString Error;  // why there are none
};

LandOutlines ReadOutlines() {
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
}

QFuture<LandOutlines> ProgramOutlines() {
  static const QFuture<LandOutlines> reading = QtConcurrent::run(ReadOutlines);
  return reading;
}

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace

MapDock::MapDock(WindowContext& context, QTableView& table, QMenu& options, QAction& savePdf,
                 QObject* parent)
    : QObject(parent), context_(context), table_(table) {
  QMainWindow& window = context.Window();
  dock_ = new QDockWidget(MainWindow::tr("Карта"), &window);
  dock_->setObjectName(QStringLiteral("mapDock"));
  dock_->setAllowedAreas(Qt::AllDockWidgetAreas);
  map_ = new MapWidget(dock_);
  map_->setObjectName(QStringLiteral("map"));
  dock_->setWidget(map_);
  window.addDockWidget(Qt::RightDockWidgetArea, dock_);

  // "Опции": "Карта" shows and hides the panel, "Сохранить карту..." writes it; both
  // follow "Сохранить PDF...".
  showMap_ = dock_->toggleViewAction();
  showMap_->setObjectName(QStringLiteral("showMapAction"));
  showMap_->setText(MainWindow::tr("К&арта"));
  showMap_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  auto* saveMap = new QAction(MainWindow::tr("Сохранить ка&рту..."), &window);
  saveMap->setObjectName(QStringLiteral("saveMapAction"));
  const QList<QAction*> items = options.actions();
  const qsizetype pdf = items.indexOf(&savePdf);
  QAction* after = pdf >= 0 && pdf + 1 < items.size() ? items[pdf + 1] : nullptr;
  options.insertAction(after, saveMap);
  options.insertAction(saveMap, showMap_);
  context.Wire(saveMap, &QAction::triggered, this, [this] { SaveMap(); });

  // The map shows the open route, its library and its reach, and the whole of a route just
  // opened.
  const RouteDocument& document = context.Document();
  connect(&document, &RouteDocument::pointsReplaced, this,
          [this] { map_->setRoute(context_.Document().Route()); });
  connect(&document, &RouteDocument::libraryChanged, this,
          [this] { map_->setLibrary(context_.Document().Library().Beacons()); });
  connect(&document, &RouteDocument::settingsChanged, this,
          [this] { map_->setReachKm(context_.Document().Settings().ReachKm); });
  connect(&document, &RouteDocument::routeOpened, map_, &MapWidget::fitRoute);

  // The table's current row is the map's selected point, and a point clicked on the map
  // selects its row.
  connect(table.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { map_->selectPoint(context_.SelectedRow() - 1); });
  connect(map_, &MapWidget::pointClicked, this, [this](int index) {
    context_.Guarded([&] { context_.Selection().SelectRow(index + 1); });
  });

  map_->setRoute(document.Route());
  map_->selectPoint(context.SelectedRow() - 1);

  ProgramOutlines();  // starts reading them
}

void MapDock::ShowLandWhenRead() {
  auto* outlines = new QFutureWatcher<LandOutlines>(this);
  connect(outlines, &QFutureWatcher<LandOutlines>::finished, this, &MapDock::ShowOutlines);
  outlines->setFuture(ProgramOutlines());
}

void MapDock::ShowOutlines() {
  const LandOutlines outlines = ProgramOutlines().result();
  if (outlines.Land)
    map_->setOutlines(outlines.Land);
  else
    context_.Say(MainWindow::tr("Карта без суши и границ: %1").arg(outlines.Error));
}

// Whether the map is shown is kept on its own as well, so that a state of another version,
// which restoreState refuses, still brings it back.
void MapDock::RestoreLayout() {
  QMainWindow& window = context_.Window();
  const auto settings = OpenUserSettings();
  const QByteArray state = settings->value(kStateKey).toByteArray();
  if (state.isEmpty() || !window.restoreState(state)) PlaceFirstTime();
  const bool visible = settings->value(kMapVisibleKey, true).toBool();
  dock_->setVisible(visible);
  // The action learns the dock's state from its show and hide events, which a window not
  // yet shown has not had.
  showMap_->setChecked(visible);
}

// The table keeps room for every column: the map goes beside it where the screen leaves
// enough room, and under it otherwise, in a window then as high as the screen.
void MapDock::PlaceFirstTime() {
  QMainWindow& q = context_.Window();
  int table = 2 * table_.frameWidth() + table_.verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < table_.model()->columnCount(); ++c) table += table_.columnWidth(c);
  const QMargins margins = q.centralWidget()->layout()->contentsMargins();
  table += margins.left() + margins.right() + kDockSeparatorPx;
  const QRect screen = q.screen()->availableGeometry();
  if (screen.width() - table >= kMinSideMapWidth) {
    const int width = std::min(screen.width(), table + kSideMapWidth);
    q.resize(width, q.height());
    q.addDockWidget(Qt::RightDockWidgetArea, dock_);
    q.resizeDocks({dock_}, {width - table}, Qt::Horizontal);
  } else {
    // The frame's title bar and borders are not known before the window is shown.
    const int height = screen.height() - kWindowFramePx;
    q.resize(q.width(), std::max(q.height(), height));
    q.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    q.resizeDocks({dock_}, {q.height() * kUnderMapPercent / 100}, Qt::Vertical);
  }
  q.move(screen.center() - QPoint(q.width() / 2, q.height() / 2));
}

void MapDock::StoreLayout() const {
  const auto settings = OpenUserSettings();
  settings->setValue(kStateKey, context_.Window().saveState());
  // Hidden by the user, not merely unseen because the window is closed or not yet shown.
  settings->setValue(kMapVisibleKey, !dock_->isHidden());
}

// The map as the panel shows it; a hidden panel's map shows the whole route. A name
// without an extension gets ".png"; a failed save leaves an existing file as it was.
void MapDock::SaveMap() {
  Interaction& ask = context_.Ask();
  QWidget* window = &context_.Window();
  const std::vector<LatLonDeg> positions = map_->scene().RoutePositions();
  if (positions.empty()) {
    ask.ShowMessage(window, QMessageBox::Information,
                    MainWindow::tr("Карты нет: ни у одного ППМ маршрута нет координат."));
    return;
  }
  QString file =
      ask.SaveFileName(window, QCoreApplication::translate("MainWindow", kMapFileFilter), {});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");
  QString error;
  if (dock_->isVisible()) {
    error = map_->saveMap(file);
  } else {
    // A hidden panel has no size of its own: its file shows the whole route at a file's.
    const MapView view = FitView(positions, kMapFileWidthPx, kMapFileHeightPx, kMapFileMarginPx,
                                 kMapMinSpanKm, map_->view());
    // The file waits for the land and borders if they are still being read.
    const LandOutlines outlines = ProgramOutlines().result();
    if (auto failed = SaveMapFile(PathOf(file), map_->scene(), outlines.Land.get(), view))
      error = QString::fromStdString(failed->Text());
  }
  if (!error.isEmpty()) {
    ask.ShowMessage(window, QMessageBox::Critical, error);
    return;
  }
  context_.Say(MainWindow::tr("Карта сохранена: %1").arg(QDir::toNativeSeparators(file)));
}

}  // namespace rsbn
