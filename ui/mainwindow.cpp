#include "ui/mainwindow.h"

#include "ui/mainwindow_p.h"

#include "core/editfields.h"
#include "core/format.h"
#include "ui/beacondialog.h"
#include "ui/fixdialog.h"
#include "ui/progressdialog.h"
#include "ui/settingsdialog.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace rsbn {
namespace {

constexpr int kStartupTickMs = 100;
constexpr const char* kGeometryKey = "MainWindow/Geometry";
constexpr const char* kColumnsKey = "MainWindow/Columns";

// Sets a field's text only when it differs, so that a field being typed into keeps its
// cursor.
void SetText(QLineEdit& field, const QString& text) {
  if (field.text() != text) field.setText(text);
}
void SetValue(MaskEdit& field, const std::string& cp1251) {
  const QString text = FromCp1251(cp1251);
  if (field.Value() != text) field.SetValue(text);
}

// Fills a position's fields; nothing is stored.
void ShowPosition(const PositionFields& f, const GeoPos& pos) {
  f.LatC->SetFlag(pos.Lat.Hemi);
  SetValue(*f.Lat, FormatLatitude(pos.Lat.Deg, pos.Lat.Min));
  f.LonC->SetFlag(pos.Lon.Hemi);
  SetValue(*f.Lon, FormatLongitude(pos.Lon.Deg, pos.Lon.Min));
}

// The first local file of a drag, or an empty text.
QString DraggedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

MainWindow::MainWindow() : d_(std::make_unique<Impl>(*this)) {}

MainWindow::Impl::Impl(MainWindow& window) : q(window) {
  q.setObjectName("CalcRout");
  q.setAcceptDrops(true);
  decimalSeparator = RegionalDecimalSeparator();
  model = new RouteTableModel(route, &q);
  history = new QUndoStack(&q);
  history->setObjectName("History");
  editor = std::make_unique<RouteEditor>(route, *model, *history, *this);
  ui.Setup(q, *model);
  q.statusBar()->setObjectName("StatusBar");
  timer1 = new QTimer(&q);
  timer1->setObjectName("Timer1");
  timer1->setSingleShot(true);
  timer1->setInterval(kStartupTickMs);

  Wire(ui.Options2, &QAction::triggered, &Impl::Options2Click);
  Wire(ui.SaveSheet1, &QAction::triggered, &Impl::SaveSheet1Click);
  Wire(ui.Print1, &QAction::triggered, &Impl::Print1Click);
  Wire(ui.SavePdf1, &QAction::triggered, &Impl::SavePdf1Click);
  Wire(ui.ExportPlan1, &QAction::triggered, &Impl::ExportPlan1Click);
  Wire(ui.MagVarAll1, &QAction::triggered, &Impl::MagVarAll1Click);
  Wire(ui.WayMagWmm, &QToolButton::clicked, &Impl::WayMagWmmClick);
  Wire(ui.SaveAs1, &QAction::triggered, &Impl::SaveAs1Click);
  Wire(ui.Undo1, &QAction::triggered, &Impl::Undo1Click);
  Wire(ui.Redo1, &QAction::triggered, &Impl::Redo1Click);
  Wire(ui.Help1, &QAction::triggered, &Impl::Help1Click);
  WireFields();
  Wire(ui.fromLibrary, &QPushButton::clicked, &Impl::fromLibraryClick);
  Wire(ui.AutoOne, &QPushButton::clicked, &Impl::AutoOneClick);
  Wire(ui.Grid, &QTableView::clicked, &Impl::GridClick);
  Wire(ui.Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &Impl::GridClick);
  // A click below the last row cleared the selection while the row stayed current: the
  // point the fields show is always the one selected.
  QObject::connect(
      ui.Grid->selectionModel(), &QItemSelectionModel::selectionChanged, &connections, [this] {
        QItemSelectionModel* selection = ui.Grid->selectionModel();
        const QModelIndex current = selection->currentIndex();
        if (!selection->hasSelection() && current.isValid())
          selection->select(current,
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      });
  Wire(ui.AddBtn, &QToolButton::clicked, &Impl::AddBtnClick);
  Wire(ui.DelBtn, &QToolButton::clicked, &Impl::DelBtnClick);
  Wire(ui.UpBtn, &QToolButton::clicked, &Impl::UpBtnClick);
  Wire(ui.DownBtn, &QToolButton::clicked, &Impl::DownBtnClick);
  Wire(ui.FromBeaconBtn, &QPushButton::clicked, &Impl::FromBeaconBtnClick);
  Wire(ui.LoadBut, &QPushButton::clicked, &Impl::LoadButClick);
  Wire(ui.SaveBut, &QPushButton::clicked, &Impl::SaveButClick);
  Wire(ui.ImprtBut, &QPushButton::clicked, &Impl::ImprtButClick);
  Wire(ui.ExportBut, &QPushButton::clicked, &Impl::ExportButClick);
  Wire(ui.CalculateBut, &QPushButton::clicked, &Impl::CalculateButClick);
  Wire(ui.AutoAll, &QPushButton::clicked, &Impl::AutoAllClick);
  WireKeys();
  Wire(timer1, &QTimer::timeout, &Impl::Timer1Timer);

  // The title carries the route's file and, while the route differs from it, the mark.
  QObject::connect(history, &QUndoStack::cleanChanged, &connections,
                   [this](bool clean) { q.setWindowModified(!clean); });
  QObject::connect(history, &QUndoStack::indexChanged, &connections, [this] { ShowTitle(); });
  const auto showHistory = [this] {
    ui.Undo1->setEnabled(history->canUndo());
    ui.Undo1->setText(history->canUndo() ? MainWindow::tr("Отменить «%1»").arg(history->undoText())
                                         : MainWindow::tr("Отменить"));
    ui.Redo1->setEnabled(history->canRedo());
    ui.Redo1->setText(history->canRedo() ? MainWindow::tr("Повторить «%1»").arg(history->redoText())
                                         : MainWindow::tr("Повторить"));
  };
  QObject::connect(history, &QUndoStack::indexChanged, &connections, showHistory);
  QObject::connect(history, &QUndoStack::cleanChanged, &connections, showHistory);
  showHistory();

  FormCreate();

  selectRSBN = new BeaconDialog(library, &q);
  waitDlg = new ProgressDialog(&q);
  optionsDlg = new SettingsDialog(&q);
  optionsDlg->SetDateCheck([this](const CalendarDate& date) { return CheckMagVarDate(date); });
  fixDlg = new FixDialog(library, &q);
  sheets = std::make_unique<SheetExport>(q, *waitDlg, *ui.SaveSheet1);
  printing = std::make_unique<SheetPrint>(q);
  SetupMap();
  RestoreLayout();
  RestoreMapLayout();
  ShowRecentFiles();
  ShowTitle();
}

MainWindow::~MainWindow() {
  // Runs while the other windows, which belong to this one, still exist.
  try {
    d_->FormDestroy();
  } catch (const std::exception& e) {
    qWarning("rsbn-route: %s", e.what());
  }
  // The steps and the model work on the route, and the dialogs read the library, which
  // end before the window's children do.
  d_->history->clear();
  d_->ui.Grid->setModel(nullptr);
  delete d_->model;
  delete d_->selectRSBN;
  delete d_->fixDlg;
}

void MainWindow::OpenFile(const QString& file) {
  if (d_->startedUp)
    d_->Guarded([&] { d_->Open(file); });
  else
    d_->fileToOpen = file;
}

const RouteList& MainWindow::Route() const { return d_->route; }

bool MainWindow::RouteChangedSinceSaved() const { return !d_->history->isClean(); }

void MainWindow::SetInteraction(std::unique_ptr<Interaction> interaction) {
  d_->ask = std::move(interaction);
}

const BeaconLibrary& MainWindow::Library() const { return d_->library; }

void MainWindow::SetMagneticModelFile(const QString& file) {
  d_->magneticModelFile = file;
  d_->magneticModel = MagneticModel{};
}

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
  d_->Guarded([&] { d_->OpenDropped(file); });
}

// Each field stores its own value into the selected point when the user types into it or
// picks an item; a value set by the program stores nothing. With no point selected
// nothing is stored.
void MainWindow::Impl::WireFields() {
  auto* keys = new HistoryKeys(&q);
  for (const PointField& field : PointFields()) {
    QWidget* widget = q.centralWidget()->findChild<QWidget*>(field.Widget);
    if (!widget) throw std::logic_error(std::string("no editor field ") + field.Widget);
    const auto store = [this, &field, widget] { Guarded([&] { FieldEdited(field, *widget); }); };
    if (auto* list = qobject_cast<HemiBox*>(widget)) {
      QObject::connect(list, &QComboBox::activated, &connections, store);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      QObject::connect(edit, &QLineEdit::textEdited, &connections, store);
      edit->installEventFilter(keys);
      // A file dragged over a field is for the window, not the field's text.
      edit->setAcceptDrops(false);
    }
  }
}

// The keys of the buttons run the buttons' handlers.
void MainWindow::Impl::WireKeys() {
  Wire(ui.Load1, &QAction::triggered, &Impl::LoadButClick);
  Wire(ui.Save1, &QAction::triggered, &Impl::SaveButClick);
  Wire(ui.Import1, &QAction::triggered, &Impl::ImprtButClick);
  Wire(ui.Export1, &QAction::triggered, &Impl::ExportButClick);
  Wire(ui.Calculate1, &QAction::triggered, &Impl::CalculateButClick);
  Wire(ui.MoveUp1, &QAction::triggered, &Impl::UpBtnClick);
  Wire(ui.MoveDown1, &QAction::triggered, &Impl::DownBtnClick);
  Wire(ui.AddPoint1, &QAction::triggered, &Impl::AddBtnClick);
  Wire(ui.DeletePoint1, &QAction::triggered, &Impl::DelBtnClick);
}

// ---------------------------------------------------------------------------------------
// Window life

void MainWindow::Impl::FormCreate() {
  model->Append(BlankPoint());  // its cells stay empty until the first refresh
  SelectRow(1);
  timer1->start();
}

void MainWindow::Impl::Timer1Timer() {
  timer1->stop();
  EnsureLibrary();
  optionsDlg->LoadSettings();
  model->SetReach(optionsDlg->Reach());
  ShowReachOnMap();
  LoadMapOutlines();
  startDir = QDir::currentPath();
  startedUp = true;
  if (!fileToOpen.isEmpty()) Open(std::exchange(fileToOpen, QString()));
}

void MainWindow::Impl::FormDestroy() {
  StoreLayout();
  // Settings that were never loaded (a window closed before its start-up tick) are not
  // written, so they cannot replace the stored ones with zeros.
  if (optionsDlg->SettingsLoaded() && !optionsDlg->StoreSettings())
    qWarning("rsbn-route: the display settings could not be stored");
}

bool MainWindow::Impl::MayClose() {
  bool close = true;
  Guarded([&] { close = MayReplaceRoute(); });
  return close;
}

// The window keeps its place, its size and the table's column widths from run to run.
void MainWindow::Impl::RestoreLayout() {
  const auto settings = OpenUserSettings();
  const QByteArray geometry = settings->value(kGeometryKey).toByteArray();
  if (geometry.isEmpty() || !q.restoreGeometry(geometry)) ui.InitialSize(q);
  const QByteArray columns = settings->value(kColumnsKey).toByteArray();
  if (!columns.isEmpty()) ui.Grid->horizontalHeader()->restoreState(columns);
}

void MainWindow::Impl::StoreLayout() const {
  const auto settings = OpenUserSettings();
  settings->setValue(kGeometryKey, q.saveGeometry());
  settings->setValue(kColumnsKey, ui.Grid->horizontalHeader()->saveState());
  StoreMapLayout();
}

// ---------------------------------------------------------------------------------------
// The route table and the editor fields: the program fills the fields without storing
// anything; a field the user changes stores its own value through the history.

DisplaySettings MainWindow::Impl::CurrentDisplay() const {
  return optionsDlg->Display(decimalSeparator);
}

int MainWindow::Impl::SelectedRow() const {
  const QModelIndex current = ui.Grid->currentIndex();
  return current.isValid() && current.row() < RouteCount(route) ? current.row() + 1 : 0;
}

void MainWindow::Impl::RouteChanged(int row, bool typing) {
  ShowRouteOnMap();
  const int count = RouteCount(route);
  if (count == 0) return ShowNoPoint();
  row = std::clamp(row, 1, count);
  if (typing && row == SelectedRow()) return;
  SelectRow(row);
}

void MainWindow::Impl::SelectRow(int row) {
  if (row < 1 || row > RouteCount(route)) return ShowNoPoint();
  const int column = std::max(0, ui.Grid->currentIndex().column());
  const QModelIndex index = model->index(row - 1, column);
  ui.Grid->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ui.Grid->scrollTo(index);
  GridClick();
}

void MainWindow::Impl::RefreshGrid() {
  // The row as the table shows it: the route may already have lost points.
  const QModelIndex current = ui.Grid->currentIndex();
  const int row = current.isValid() ? current.row() + 1 : 0;
  model->SetReach(optionsDlg->Reach());
  ShowReachOnMap();
  model->Refresh(CurrentDisplay());
  SelectRow(std::clamp(row, 1, std::max(1, RouteCount(route))));
}

void MainWindow::Impl::GridClick() {
  if (const int row = SelectedRow())
    ShowPoint(row - 1);
  else
    ShowNoPoint();
}

void MainWindow::Impl::ShowPoint(int index) {
  const RoutePoint* p = RouteAt(route, index);
  if (!p) return ShowNoPoint();
  ui.GroupBox2->setEnabled(true);
  ui.GroupBox1->setEnabled(true);
  SetText(*ui.WayName, FromCp1251(NameText(p->WayName)));
  SetValue(*ui.Frenq, FormatFrequency(p->Frequency));
  ShowPosition(ui.Way, p->WayPos());
  ShowMagVar(p->MagVar);
  ShowBeacon(index);
  // A position the point holds but could not hold is shown as a fault too.
  for (const PointField& field : PointFields())
    if (field.Fault)
      if (auto* edit = q.centralWidget()->findChild<MaskEdit*>(field.Widget))
        ShowFault(*edit, QString::fromUtf8(field.Fault(edit->ValueBytes())));
}

// A variation the field cannot show (100° or more, only near the magnetic poles) is left
// out of it, and the field says why; the route and the table keep the value as it is.
void MainWindow::Impl::ShowMagVar(float variation) {
  const bool holds = MagVarFieldHolds(variation);
  // The mask would show a blank field as "00.0": without its mask the field is empty, and
  // it takes no typing until it shows a variation again.
  if (holds && ui.WayMag->inputMask().isEmpty()) ui.WayMag->setInputMask(kMagVarMask);
  if (!holds) ui.WayMag->setInputMask(QString());
  ui.WayMag->setReadOnly(!holds);
  SetValue(*ui.WayMag, holds ? FormatMagVar(variation) : std::string());
  ShowFault(*ui.WayMag,
            holds ? QString()
                  : MainWindow::tr("Склонение %1 не помещается в поле; в маршруте оно хранится "
                                   "как есть")
                        .arg(static_cast<double>(variation), 0, 'f', 1));
  if (holds) ui.WayMag->setToolTip(MagVarSignTip());
}

void MainWindow::Impl::ShowBeacon(int index) {
  const RoutePoint* p = RouteAt(route, index);
  if (!p) return;
  SetText(*ui.RSBNName, FromCp1251(NameText(p->RSBNName)));
  SetValue(*ui.Chanal, ChannelFieldText(p->Channel));
  ShowPosition(ui.RSBN, p->RSBNPos());
}

// With no point to show, the fields are blank and cannot be typed into.
void MainWindow::Impl::ShowNoPoint() {
  const RoutePoint blank = BlankPoint();
  SetText(*ui.WayName, {});
  SetValue(*ui.Frenq, FormatFrequency(blank.Frequency));
  ShowPosition(ui.Way, blank.WayPos());
  ShowMagVar(blank.MagVar);
  SetText(*ui.RSBNName, {});
  SetValue(*ui.Chanal, ChannelFieldText(blank.Channel));
  ShowPosition(ui.RSBN, blank.RSBNPos());
  for (MaskEdit* edit : {ui.Way.Lat, ui.Way.Lon, ui.RSBN.Lat, ui.RSBN.Lon}) ShowFault(*edit, {});
  ui.GroupBox2->setEnabled(false);
  ui.GroupBox1->setEnabled(false);
}

// An impossible position shows its fault in the field and stays out of the point; the
// fault goes when the text becomes possible.
void MainWindow::Impl::FieldEdited(const PointField& field, QWidget& widget) {
  const int row = SelectedRow();
  if (row == 0) return;
  const FieldValue value = ReadField(widget);
  if (field.Fault) {
    const QString fault = QString::fromUtf8(field.Fault(value.Text));
    ShowFault(static_cast<QLineEdit&>(widget), fault);
    if (!fault.isEmpty()) return;
  }
  editor->EditField(row - 1, field, value);
}

void MainWindow::Impl::Status(const QString& text) const { q.statusBar()->showMessage(text); }

}  // namespace rsbn
