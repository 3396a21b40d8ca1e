#include "ui/mainwindow.h"

#include "document/routedocument.h"
#include "ui/beacondialog.h"
#include "ui/fileactions.h"
#include "ui/fixdialog.h"
#include "ui/help.h"
#include "ui/mainwindowui.h"
#include "ui/mapdock.h"
#include "ui/planactions.h"
#include "ui/pointeditor.h"
#include "ui/progressdialog.h"
#include "ui/routeactions.h"
#include "ui/routeselection.h"
#include "ui/routetablemodel.h"
#include "ui/settingsdialog.h"
#include "ui/sheetexport.h"
#include "ui/sheetprint.h"
#include "ui/variationactions.h"
#include "ui/widgets.h"
#include "ui/windowcontext.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <exception>
#include <functional>
#include <utility>

namespace rsbn {
namespace {

constexpr int kStartupTickMs = 100;
constexpr const char* kGeometryKey = "MainWindow/Geometry";
constexpr const char* kColumnsKey = "MainWindow/Columns";

// The first local file of a drag, or an empty text.
QString DraggedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

// The window's parts, in the order they are built; they go in the reverse order, the
// document, which every part reads, last.
class MainWindow::Impl {
 public:
  explicit Impl(MainWindow& window);

  void WireCommands();
  void StartUp();
  void Shutdown();
  bool MayClose();
  void RestoreLayout();
  void StoreLayout() const;
  void StoreSettings();
  // The settings of the dialog become the document's.
  void ApplySettings();
  void ExportSheet();

  MainWindow& q;
  const char decimalSeparator = RegionalDecimalSeparator();  // for the number cells
  std::unique_ptr<RouteDocument> document = std::make_unique<RouteDocument>();
  std::unique_ptr<RouteTableModel> model = std::make_unique<RouteTableModel>(*document);
  MainWindowUi ui;
  std::unique_ptr<RouteSelection> selection;
  std::unique_ptr<WindowContext> context;
  std::unique_ptr<PointEditor> editor;

  // The other windows, which belong to this one.
  BeaconDialog* beaconDialog = nullptr;
  ProgressDialog* progressDialog = nullptr;
  SettingsDialog* settingsDialog = nullptr;
  FixDialog* fixDialog = nullptr;

  std::unique_ptr<FileActions> files;
  std::unique_ptr<PlanActions> plans;
  std::unique_ptr<RouteActions> routes;
  std::unique_ptr<VariationActions> variations;
  std::unique_ptr<MapDock> map;
  std::unique_ptr<SheetExport> sheets;
  std::unique_ptr<SheetPrint> printing;

  QTimer* startupTimer = nullptr;  // the start-up tick, once, 100 ms after creation
  bool startedUp = false;          // the start-up work has run
  QString startDir;                // the working directory at start-up, home of the help file
  QString fileToOpen;              // a file given before the start-up work

  // The context of every connection to a handler: the connections end before the parts.
  std::unique_ptr<QObject> connections = std::make_unique<QObject>();
};

MainWindow::MainWindow() : d_(std::make_unique<Impl>(*this)) {}

MainWindow::Impl::Impl(MainWindow& window) : q(window) {
  q.setObjectName("mainWindow");
  q.setAcceptDrops(true);
  document->SetSettings({DisplaySettings{0, 0, decimalSeparator}, kDefaultReachKm});
  ui.Setup(q, *model);
  q.statusBar()->setObjectName("statusBar");
  selection = std::make_unique<RouteSelection>(*ui.routeTable, *document);
  context = std::make_unique<WindowContext>(q, *document, *selection);
  QObject::connect(context.get(), &WindowContext::status, q.statusBar(),
                   [this](const QString& text) { q.statusBar()->showMessage(text); });
  editor = std::make_unique<PointEditor>(ui, *context);
  selection->SelectRow(1);

  beaconDialog = new BeaconDialog(*document, &q);
  progressDialog = new ProgressDialog(&q);
  settingsDialog = new SettingsDialog(&q);
  fixDialog = new FixDialog(*document, &q);

  files = std::make_unique<FileActions>(*context, *ui.recentFilesMenu);
  plans = std::make_unique<PlanActions>(*context, *files);
  routes = std::make_unique<RouteActions>(*context, ui, *beaconDialog, *fixDialog);
  variations = std::make_unique<VariationActions>(*context, *settingsDialog);
  settingsDialog->SetDateCheck(
      [this](const CalendarDate& date) { return variations->CheckDate(date); });
  map = std::make_unique<MapDock>(*context, *ui.routeTable, *ui.optionsMenu, *ui.savePdfAction);
  sheets = std::make_unique<SheetExport>(q, *progressDialog, *document);
  printing = std::make_unique<SheetPrint>(q, *document);

  startupTimer = new QTimer(&q);
  startupTimer->setObjectName("startupTimer");
  startupTimer->setSingleShot(true);
  startupTimer->setInterval(kStartupTickMs);
  WireCommands();
  RestoreLayout();
  routes->StartLoadingLibrary();
  startupTimer->start();
}

// Every button, menu item and key runs its part's handler under the general error handler.
void MainWindow::Impl::WireCommands() {
  QObject* on = connections.get();
  const auto click = [this, on](QAbstractButton* button, std::function<void()> handler) {
    context->Wire(button, &QAbstractButton::clicked, on, std::move(handler));
  };
  const auto trigger = [this, on](QAction* action, std::function<void()> handler) {
    context->Wire(action, &QAction::triggered, on, std::move(handler));
  };
  RouteActions& r = *routes;
  FileActions& f = *files;
  click(ui.addPointButton, [&r] { r.AddPoint(); });
  trigger(ui.addPointShortcut, [&r] { r.AddPoint(); });
  click(ui.deletePointButton, [&r] { r.DeletePoint(); });
  trigger(ui.deletePointShortcut, [&r] { r.DeletePoint(); });
  click(ui.moveUpButton, [&r] { r.MoveUp(); });
  trigger(ui.moveUpShortcut, [&r] { r.MoveUp(); });
  click(ui.moveDownButton, [&r] { r.MoveDown(); });
  trigger(ui.moveDownShortcut, [&r] { r.MoveDown(); });
  click(ui.libraryButton, [&r] { r.BeaconFromLibrary(); });
  click(ui.nearestButton, [&r] { r.NearestBeacon(); });
  click(ui.assignAllButton, [&r] { r.AssignAll(); });
  click(ui.calculateButton, [&r] { r.Calculate(); });
  trigger(ui.calculateShortcut, [&r] { r.Calculate(); });
  click(ui.pointFromBeaconButton, [&r] { r.PointFromBeacon(); });
  trigger(ui.undoAction, [&r] { r.Undo(); });
  trigger(ui.redoAction, [&r] { r.Redo(); });

  click(ui.loadButton, [&f] { f.Load(); });
  trigger(ui.loadShortcut, [&f] { f.Load(); });
  click(ui.saveButton, [&f] { f.Save(); });
  trigger(ui.saveShortcut, [&f] { f.Save(); });
  trigger(ui.saveAsAction, [&f] { f.SaveAs(); });
  click(ui.importButton, [this] { plans->Import(); });
  trigger(ui.importShortcut, [this] { plans->Import(); });
  trigger(ui.exportPlanAction, [this] { plans->ExportPlan(); });

  click(ui.variationFromModelButton, [this] { variations->FillSelected(); });
  trigger(ui.fillAllVariationsAction, [this] { variations->FillAll(); });

  click(ui.exportButton, [this] { ExportSheet(); });
  trigger(ui.exportShortcut, [this] { ExportSheet(); });
  // What was written where goes to the status bar.
  const auto sayDone = [this](const QString& done) {
    if (!done.isEmpty()) context->Say(done);
  };
  trigger(ui.saveSheetAction, [this, sayDone] { sayDone(sheets->SaveSheet(context->Ask())); });
  trigger(ui.printAction, [this, sayDone] { sayDone(printing->Print(context->Ask())); });
  trigger(ui.savePdfAction, [this, sayDone] { sayDone(printing->SavePdf(context->Ask())); });

  // The settings take effect as they are changed, whichever button closes the dialog.
  // Each change is stored at once, so that a crash loses none.
  trigger(ui.settingsAction, [this] {
    context->Ask().RunModal(*settingsDialog);
    StoreSettings();
  });
  QObject::connect(settingsDialog, &SettingsDialog::settingsEdited, on, [this] {
    ApplySettings();
    StoreSettings();
  });
  trigger(ui.helpAction, [this] { OpenHelp(context->Ask(), &q, startDir); });

  // The dialogs list the library's beacons once it is read.
  QObject::connect(document.get(), &RouteDocument::libraryChanged, on, [this] {
    beaconDialog->ListBeacons();
    fixDialog->ListBeacons();
  });
  context->Wire(startupTimer, &QTimer::timeout, on, [this] { StartUp(); });
}

// The start-up work, on the first tick: the library handed over (read on its worker
// meanwhile), the map's land once read, the settings, the start directory, then the file
// given to OpenFile.
void MainWindow::Impl::StartUp() {
  startupTimer->stop();
  routes->EnsureLibrary();
  map->ShowLandWhenRead();
  settingsDialog->LoadSettings();
  ApplySettings();
  startDir = QDir::currentPath();
  startedUp = true;
  if (!fileToOpen.isEmpty()) files->Open(std::exchange(fileToOpen, QString()));
}

void MainWindow::Impl::Shutdown() {
  StoreLayout();
  StoreSettings();
}

// Settings that were never loaded (a window closed before its start-up tick) are not
// written, so they cannot replace the stored ones with zeros.
void MainWindow::Impl::StoreSettings() {
  if (settingsDialog->SettingsLoaded() && !settingsDialog->StoreSettings())
    qWarning("rsbn-route: the display settings could not be stored");
}

bool MainWindow::Impl::MayClose() {
  bool close = true;
  context->Guarded([&] { close = files->MayReplaceRoute(); });
  return close;
}

// The window keeps its place, its size, the table's column widths and its docks from run
// to run.
void MainWindow::Impl::RestoreLayout() {
  const auto settings = OpenUserSettings();
  const QByteArray geometry = settings->value(kGeometryKey).toByteArray();
  if (geometry.isEmpty() || !q.restoreGeometry(geometry)) ui.InitialSize(q);
  const QByteArray columns = settings->value(kColumnsKey).toByteArray();
  if (!columns.isEmpty()) ui.routeTable->horizontalHeader()->restoreState(columns);
  map->RestoreLayout();
}

void MainWindow::Impl::StoreLayout() const {
  const auto settings = OpenUserSettings();
  settings->setValue(kGeometryKey, q.saveGeometry());
  settings->setValue(kColumnsKey, ui.routeTable->horizontalHeader()->saveState());
  map->StoreLayout();
}

void MainWindow::Impl::ApplySettings() {
  document->SetSettings({settingsDialog->Display(decimalSeparator), settingsDialog->Reach()});
}

void MainWindow::Impl::ExportSheet() {
  if (sheets->Export(context->Ask()))
    context->Say(MainWindow::tr("Экспорт: %1 ППМ в буфере обмена").arg(document->PointCount()));
}

MainWindow::~MainWindow() {
  // Runs while the other windows, which belong to this one, still exist.
  try {
    d_->Shutdown();
  } catch (const std::exception& e) {
    qWarning("rsbn-route: %s", e.what());
  }
  // The connections end first; the table and the dialogs read the document, which goes
  // with the parts, before the window's children do.
  d_->connections.reset();
  d_->ui.routeTable->setModel(nullptr);
  delete d_->beaconDialog;
  delete d_->fixDialog;
}

void MainWindow::OpenFile(const QString& file) {
  if (d_->startedUp)
    d_->context->Guarded([&] { d_->files->Open(file); });
  else
    d_->fileToOpen = file;
}

RouteDocument& MainWindow::Document() const { return *d_->document; }

const Route& MainWindow::Route() const { return d_->document->Route(); }

bool MainWindow::RouteChangedSinceSaved() const { return d_->document->Modified(); }

void MainWindow::SetInteraction(std::unique_ptr<Interaction> interaction) {
  d_->context->SetInteraction(std::move(interaction));
}

const BeaconLibrary& MainWindow::Library() const { return d_->document->Library(); }

void MainWindow::SetMagneticModelFile(const QString& file) { d_->variations->SetModelFile(file); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (d_->MayClose())
    event->accept();
  else
    event->ignore();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  d_->context->Guarded([&] { d_->files->OpenDropped(file); });
}

}  // namespace rsbn
