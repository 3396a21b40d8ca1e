#include "ui/mainwindow.h"

#include "ui/mainwindow_p.h"

#include "core/calculation.h"
#include "core/editfields.h"
#include "core/flightplan.h"
#include "core/format.h"
#include "core/routefile.h"
#include "ui/beacondialog.h"
#include "ui/progressdialog.h"
#include "ui/settingsdialog.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace rsbn {
namespace {

constexpr int kStartupTickMs = 100;
constexpr const char* kLibraryFile = "RSBN.db";
constexpr const char* kHelpFile = "Velmarin.hlp";

std::filesystem::path PathOf(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

// Fills a position's fields; nothing is stored.
void ShowPosition(const PositionFields& f, const GeoPos& pos) {
  f.LatC->SetFlag(pos.Lat.Hemi);
  f.Lat->SetValue(FormatLatitude(pos.Lat.Deg, pos.Lat.Min));
  f.LonC->SetFlag(pos.Lon.Hemi);
  f.Lon->SetValue(FormatLongitude(pos.Lon.Deg, pos.Lon.Min));
}

}  // namespace

MainWindow::MainWindow() : d_(std::make_unique<Impl>(*this)) {}

MainWindow::Impl::Impl(MainWindow& window) : q(window) {
  q.setObjectName("CalcRout");
  q.setWindowTitle(ProgramCaption());
  decimalSeparator = RegionalDecimalSeparator();
  model = new RouteTableModel(route, &q);
  ui.Setup(q, *model);
  timer1 = new QTimer(&q);
  timer1->setObjectName("Timer1");
  timer1->setSingleShot(true);
  timer1->setInterval(kStartupTickMs);

  Wire(ui.Options2, &QAction::triggered, &Impl::Options2Click);
  Wire(ui.SaveSheet1, &QAction::triggered, &Impl::SaveSheet1Click);
  Wire(ui.Print1, &QAction::triggered, &Impl::Print1Click);
  Wire(ui.SavePdf1, &QAction::triggered, &Impl::SavePdf1Click);
  Wire(ui.Help1, &QAction::triggered, &Impl::Help1Click);
  WireFields();
  Wire(ui.fromLibrary, &QPushButton::clicked, &Impl::fromLibraryClick);
  Wire(ui.AutoOne, &QPushButton::clicked, &Impl::AutoOneClick);
  Wire(ui.Grid, &QTableView::clicked, &Impl::GridClick);
  Wire(ui.Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, &Impl::GridClick);
  Wire(ui.AddBtn, &QToolButton::clicked, &Impl::AddBtnClick);
  Wire(ui.DelBtn, &QToolButton::clicked, &Impl::DelBtnClick);
  Wire(ui.UpBtn, &QToolButton::clicked, &Impl::UpBtnClick);
  Wire(ui.DownBtn, &QToolButton::clicked, &Impl::DownBtnClick);
  Wire(ui.LoadBut, &QPushButton::clicked, &Impl::LoadButClick);
  Wire(ui.SaveBut, &QPushButton::clicked, &Impl::SaveButClick);
  Wire(ui.ImprtBut, &QPushButton::clicked, &Impl::ImprtButClick);
  Wire(ui.ExportBut, &QPushButton::clicked, &Impl::ExportButClick);
  Wire(ui.CalculateBut, &QPushButton::clicked, &Impl::CalculateButClick);
  Wire(ui.AutoAll, &QPushButton::clicked, &Impl::AutoAllClick);
  Wire(timer1, &QTimer::timeout, &Impl::Timer1Timer);

  FormCreate();
  ui.InitialSize(q);

  selectRSBN = new BeaconDialog(library, &q);
  waitDlg = new ProgressDialog(&q);
  optionsDlg = new SettingsDialog(&q);
  sheets = std::make_unique<SheetExport>(q, *waitDlg, *ui.SaveSheet1);
  printing = std::make_unique<SheetPrint>(q);
}

MainWindow::~MainWindow() {
  // Runs while the other windows, which belong to this one, still exist.
  try {
    d_->FormDestroy();
  } catch (const std::exception& e) {
    qWarning("rsbn-route: %s", e.what());
  }
  // The model reads the route and the beacon dialog the library, which end before the
  // window's children do.
  d_->ui.Grid->setModel(nullptr);
  delete d_->model;
  delete d_->selectRSBN;
}

void MainWindow::OpenFile(const QString& file) {
  if (d_->startedUp)
    d_->Guarded([&] { d_->Open(file); });
  else
    d_->fileToOpen = file;
}

const RouteList& MainWindow::Route() const { return d_->route; }

bool MainWindow::RouteChangedSinceSaved() const {
  return !std::equal(d_->route.Points.begin(), d_->route.Points.end(),
                     d_->savedRoute.Points.begin(), d_->savedRoute.Points.end(), SamePoint);
}

void MainWindow::SetInteraction(std::unique_ptr<Interaction> interaction) {
  d_->ask = std::move(interaction);
}

const BeaconLibrary& MainWindow::Library() const { return d_->library; }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (d_->MayClose())
    event->accept();
  else
    event->ignore();
}

template <typename Action>
bool MainWindow::Impl::Guarded(Action&& action) {
  QString message;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  ask->ShowMessage(&q, QMessageBox::Critical, message);
  return false;
}

template <typename Sender, typename Signal>
void MainWindow::Impl::Wire(Sender* sender, Signal signal, void (Impl::*handler)()) {
  QObject::connect(sender, signal, &connections,
                   [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

// Each field stores its own value into the selected point when the user types into it or
// picks an item; a value set by the program stores nothing. With no point selected
// nothing is stored.
void MainWindow::Impl::WireFields() {
  for (const PointField& field : PointFields()) {
    QWidget* widget = q.centralWidget()->findChild<QWidget*>(field.Widget);
    if (!widget) throw std::logic_error(std::string("no editor field ") + field.Widget);
    const auto store = [this, &field, widget] {
      Guarded([&] {
        if (const int row = SelectedRow()) StoreField(row - 1, field, ReadField(*widget));
      });
    };
    if (auto* list = qobject_cast<HemiBox*>(widget))
      QObject::connect(list, &QComboBox::activated, &connections, store);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
      QObject::connect(edit, &QLineEdit::textEdited, &connections, store);
  }
}

// ---------------------------------------------------------------------------------------
// Window life

void MainWindow::Impl::FormCreate() {
  model->Append(BlankPoint());  // its cells stay empty until the first refresh
  SelectRow(1);
  savedRoute = route;
  timer1->start();
}

void MainWindow::Impl::Timer1Timer() {
  timer1->stop();
  EnsureLibrary();
  optionsDlg->LoadSettings();
  startDir = QDir::currentPath();
  startedUp = true;
  if (!fileToOpen.isEmpty()) Open(std::exchange(fileToOpen, QString()));
}

void MainWindow::Impl::FormDestroy() {
  // Settings that were never loaded (a window closed before its start-up tick) are not
  // written, so they cannot replace the stored ones with zeros.
  if (optionsDlg->SettingsLoaded() && !optionsDlg->StoreSettings())
    qWarning("rsbn-route: the display settings could not be stored");
}

bool MainWindow::Impl::MayClose() {
  bool close = true;
  Guarded([&] {
    if (!q.RouteChangedSinceSaved()) return;
    close = false;
    switch (ask->AskSaveChanges(&q)) {
      case Interaction::SaveAnswer::Save:
        close = SaveRoute();
        break;
      case Interaction::SaveAnswer::Discard:
        close = true;
        break;
      case Interaction::SaveAnswer::Cancel:
        break;
    }
  });
  return close;
}

void MainWindow::Impl::Open(const QString& file) {
  if (file.endsWith(QStringLiteral(".pln"), Qt::CaseInsensitive))
    ImportPlan(file);
  else
    LoadRoute(file);
}

// ---------------------------------------------------------------------------------------
// The route table and the row commands

DisplaySettings MainWindow::Impl::CurrentDisplay() const {
  return optionsDlg->Display(decimalSeparator);
}

int MainWindow::Impl::SelectedRow() const {
  const QModelIndex current = ui.Grid->currentIndex();
  return current.isValid() && current.row() < RouteCount(route) ? current.row() + 1 : 0;
}

void MainWindow::Impl::SelectRow(int row) {
  if (row < 1 || row > RouteCount(route)) return;
  const int column = std::max(0, ui.Grid->currentIndex().column());
  ui.Grid->selectionModel()->setCurrentIndex(
      model->index(row - 1, column),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  GridClick();
}

void MainWindow::Impl::RefreshGrid() {
  // The row as the table shows it: the route may already have lost points.
  const QModelIndex current = ui.Grid->currentIndex();
  const int row = current.isValid() ? current.row() + 1 : 0;
  model->Refresh(CurrentDisplay());
  if (const int count = RouteCount(route); count > 0) SelectRow(std::clamp(row, 1, count));
}

void MainWindow::Impl::GridClick() {
  if (const int row = SelectedRow()) ShowPoint(row - 1);
}

// The row commands leave every row shown as a refresh would, move only the rows they
// change, and select `row` (the last row when there is no such row any more).
void MainWindow::Impl::AfterRowCommand(int row) {
  model->ShowAll(CurrentDisplay());
  if (const int count = RouteCount(route); count > 0) SelectRow(std::clamp(row, 1, count));
}

void MainWindow::Impl::AddBtnClick() {
  const int row = SelectedRow();
  model->InsertAfter(row - 1, BlankPoint());
  AfterRowCommand(row);
}

void MainWindow::Impl::DelBtnClick() {
  const int row = SelectedRow();
  model->Delete(row - 1);
  if (RouteCount(route) == 0) model->Append(BlankPoint());
  AfterRowCommand(row);
}

void MainWindow::Impl::UpBtnClick() {
  const int row = SelectedRow();
  model->MoveUp(row - 1);
  AfterRowCommand(row > 1 ? row - 1 : row);
}

void MainWindow::Impl::DownBtnClick() {
  const int row = SelectedRow();
  model->MoveDown(row - 1);
  AfterRowCommand(row >= 1 && row < RouteCount(route) ? row + 1 : row);
}

// ---------------------------------------------------------------------------------------
// The editor fields: the program fills them without storing anything; a field the user
// changes stores its own value into the selected point and redraws the one cell.

void MainWindow::Impl::ShowPoint(int index) {
  const RoutePoint* p = RouteAt(route, index);
  if (!p) return;
  ui.WayName->setText(FromCp1251(NameText(p->WayName)));
  ui.Frenq->SetValue(FormatFrequency(p->Frequency));
  ShowPosition(ui.Way, p->WayPos());
  ui.WayMag->SetValue(FormatMagVar(p->MagVar));
  ShowBeacon(index);
}

void MainWindow::Impl::ShowBeacon(int index) {
  const RoutePoint* p = RouteAt(route, index);
  if (!p) return;
  ui.RSBNName->setText(FromCp1251(NameText(p->RSBNName)));
  ui.Chanal->SetValue(ChannelFieldText(p->Channel));
  ShowPosition(ui.RSBN, p->RSBNPos());
}

// Stores one field's value into one point and redraws the cell that shows it: the one
// path by which an editor field changes the route.
void MainWindow::Impl::StoreField(int index, const PointField& field, const FieldValue& value) {
  RoutePoint* p = RouteAt(route, index);
  if (!p) return;
  field.Store(*p, value);
  model->CellsChanged(index, field.Column, field.Column);
}

// Stores a beacon whole, hemispheres and every decimal included, into a point, and shows
// it in the beacon fields and the point's row.
void MainWindow::Impl::StoreBeacon(int index, const Beacon& beacon) {
  AssignBeacon(route, index, beacon);
  ShowBeacon(index);
  model->CellsChanged(index, kColRSBNName, kColRSBNPosition);
}

// ---------------------------------------------------------------------------------------
// Beacons and the calculation

void MainWindow::Impl::EnsureLibrary() {
  const FileReport* report = library.EnsureLoaded(kLibraryFile, decimalSeparator);
  if (!report) return;
  selectRSBN->ListBeacons();
  // A library that is simply not there leaves the list empty without a word.
  if (!library.FileMissing()) ShowFileReport(*ask, &q, *report);
}

void MainWindow::Impl::fromLibraryClick() {
  EnsureLibrary();
  const BeaconTexts shown{ui.RSBNName->text(),  ui.Chanal->Value(),   ui.RSBN.Lat->Value(),
                          ui.RSBN.LatC->Flag(), ui.RSBN.Lon->Value(), ui.RSBN.LonC->Flag()};
  selectRSBN->Open(shown);
  if (ask->RunModal(*selectRSBN) != QDialog::Accepted) return;
  // Handing back the very texts it was given chooses nothing, so nothing is stored.
  if (selectRSBN->Texts() == shown) return;
  if (const int row = SelectedRow()) StoreBeacon(row - 1, selectRSBN->ChosenBeacon());
}

void MainWindow::Impl::AutoOneClick() {
  const int row = SelectedRow();
  if (row == 0) return;
  const BeaconList& beacons = library.Beacons();
  const int nearest = FindNearestBeacon(route, row - 1, beacons);
  AssignBeacon(route, row - 1, beacons, nearest);
  ShowBeacon(row - 1);
  model->CellsChanged(row - 1, kColRSBNName, kColRSBNPosition);
}

void MainWindow::Impl::AutoAllClick() {
  AssignAllBeacons(route, library.Beacons());
  RefreshGrid();
  GridClick();
}

void MainWindow::Impl::CalculateButClick() {
  CalculateRoute(route);
  RefreshGrid();
  GridClick();
}

// ---------------------------------------------------------------------------------------
// Files

void MainWindow::Impl::LoadRoute(const QString& file) {
  const FileReport report = LoadRouteFile(route, PathOf(file));
  if (report.Ok()) savedRoute = route;
  RefreshGrid();
  GridClick();
  ShowFileReport(*ask, &q, report);
}

void MainWindow::Impl::ImportPlan(const QString& file) {
  const FileReport report = ImportFlightPlan(route, PathOf(file));
  if (report.Ok()) {
    savedRoute = route;
    RefreshGrid();
    GridClick();
  }
  ShowFileReport(*ask, &q, report);
}

bool MainWindow::Impl::SaveRoute() {
  const QString file = ask->SaveFileName(&q, QStringLiteral("RSBN flight plan (*.rpl)"));
  if (file.isEmpty()) return false;
  const FileReport report = SaveRouteFile(route, PathOf(file));
  ShowFileReport(*ask, &q, report);
  if (!report.Ok()) return false;
  savedRoute = route;
  return true;
}

void MainWindow::Impl::LoadButClick() {
  const QString file = ask->OpenFileName(&q, QStringLiteral("Velmarin files (*.rpl)"));
  if (!file.isEmpty()) LoadRoute(file);
}

void MainWindow::Impl::SaveButClick() { SaveRoute(); }

void MainWindow::Impl::ImprtButClick() {
  const QString file = ask->OpenFileName(&q, QStringLiteral("Flight plan files (*.pln)"));
  if (!file.isEmpty()) ImportPlan(file);
}

void MainWindow::Impl::ExportButClick() { sheets->Export(route, CurrentDisplay(), *ask); }

void MainWindow::Impl::SaveSheet1Click() { sheets->SaveSheet(*ask); }

void MainWindow::Impl::Print1Click() { printing->Print(route, CurrentDisplay(), *ask); }

void MainWindow::Impl::SavePdf1Click() { printing->SavePdf(route, CurrentDisplay(), *ask); }

// ---------------------------------------------------------------------------------------
// Settings and help

void MainWindow::Impl::Options2Click() {
  if (ask->RunModal(*optionsDlg) == QDialog::Accepted) {
    RefreshGrid();
    GridClick();
  }
}

void MainWindow::Impl::Help1Click() {
  ask->OpenDocument(QDir::toNativeSeparators(QDir(startDir).filePath(kHelpFile)));
}

}  // namespace rsbn
