// The main window's commands that change the route: the row commands, the beacons, the
// calculation, "ППМ от маяка", undo and redo; and the export, the settings and the help.
// Each one reads its control, asks the route's history for one step, and says in the
// status bar what it did.
#include "ui/mainwindow_p.h"

#include "core/calculation.h"
#include "ui/beacondialog.h"
#include "ui/fixdialog.h"
#include "ui/help.h"
#include "ui/libraryfile.h"
#include "ui/settingsdialog.h"
#include "ui/widgets.h"

#include <QFile>
#include <QLineEdit>
#include <QStatusBar>

namespace rsbn {
namespace {

QString PointNameOf(const RouteList& route, int row) {
  const RoutePoint* p = row > 0 ? RouteAt(route, row - 1) : nullptr;
  return p ? FromCp1251(NameText(p->WayName)) : QString();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// After every command the fields show the selected point, even when it changed nothing
// (a field may still show a text it refused). The row commands show every row as a
// refresh would, even when they move nothing.

void MainWindow::Impl::AddBtnClick() {
  model->ShowAll(CurrentDisplay());
  editor->AddPoint(SelectedRow());
  // The new point is selected, its name ready for typing.
  ui.WayName->setFocus(Qt::OtherFocusReason);
  Status(MainWindow::tr("Добавлен ППМ %1").arg(SelectedRow()));
}

void MainWindow::Impl::DelBtnClick() {
  model->ShowAll(CurrentDisplay());
  const int row = SelectedRow();
  const QString name = PointNameOf(route, row);
  editor->DeletePoint(row);
  GridClick();
  if (row > 0) Status(MainWindow::tr("Удалён ППМ %1 «%2»").arg(row).arg(name));
}

void MainWindow::Impl::UpBtnClick() {
  model->ShowAll(CurrentDisplay());
  editor->MoveUp(SelectedRow());
  GridClick();
}

void MainWindow::Impl::DownBtnClick() {
  model->ShowAll(CurrentDisplay());
  editor->MoveDown(SelectedRow());
  GridClick();
}

// ---------------------------------------------------------------------------------------
// Beacons and the calculation

void MainWindow::Impl::EnsureLibrary() {
  if (!library.Pending()) return;
  const LibraryPlace place = FindLibraryFile();
  const FileReport* report =
      library.EnsureLoaded(QFile::encodeName(place.File).toStdString(), decimalSeparator);
  selectRSBN->ListBeacons();
  fixDlg->ListBeacons();
  ShowLibraryOnMap();
  // A library that is simply not there leaves the list empty, and the status bar says
  // where it was looked for.
  if (library.FileMissing())
    Status(LibraryMissingText(place));
  else
    ShowFileReport(*ask, &q, *report);
}

void MainWindow::Impl::fromLibraryClick() {
  EnsureLibrary();
  const int row = SelectedRow();
  if (row == 0) return;
  const BeaconTexts shown{ui.RSBNName->text(),  ui.Chanal->Value(),   ui.RSBN.Lat->Value(),
                          ui.RSBN.LatC->Flag(), ui.RSBN.Lon->Value(), ui.RSBN.LonC->Flag()};
  selectRSBN->Open(shown);
  if (ask->RunModal(*selectRSBN) != QDialog::Accepted) return;
  // Handing back the very texts it was given chooses nothing, so nothing is stored.
  if (selectRSBN->Texts() == shown) return;
  editor->SetBeacon(row - 1, selectRSBN->ChosenBeacon(), MainWindow::tr("из библиотеки"));
  GridClick();
  Status(MainWindow::tr("ППМ %1: маяк «%2»").arg(row).arg(ui.RSBNName->text()));
}

void MainWindow::Impl::AutoOneClick() {
  EnsureLibrary();
  const int row = SelectedRow();
  if (row == 0) return;
  const BeaconList& beacons = library.Beacons();
  const DbBeacon* nearest =
      BeaconAt(beacons, FindNearestBeacon(route, row - 1, beacons, library.Index()));
  editor->SetBeacon(row - 1, nearest ? *nearest : DbBeacon{}, MainWindow::tr("ближайший"));
  GridClick();
  Status(MainWindow::tr("ППМ %1: ближайший маяк «%2»").arg(row).arg(ui.RSBNName->text()));
}

void MainWindow::Impl::AutoAllClick() {
  EnsureLibrary();
  model->ShowAll(CurrentDisplay());
  editor->Change(
      MainWindow::tr("Автомат"),
      [this](RouteList& r) { AssignAllBeacons(r, library.Beacons(), library.Index()); },
      SelectedRow());
  GridClick();
  const double reach = optionsDlg->Reach();
  const auto beyond = PointsBeyondReach(route, reach);
  QString status = MainWindow::tr("Маяки назначены: %1 ППМ").arg(RouteCount(route));
  if (!beyond.empty()) status += MainWindow::tr(", дальше %1 км: %2").arg(reach).arg(beyond.size());
  Status(status);
  if (!beyond.empty())
    ask->ShowMessage(&q, QMessageBox::Warning, QString::fromUtf8(BeyondReachMessage(route, reach)));
}

void MainWindow::Impl::CalculateButClick() {
  model->ShowAll(CurrentDisplay());
  editor->Calculate(SelectedRow());
  GridClick();
  Status(MainWindow::tr("Маршрут рассчитан: %1 ППМ").arg(RouteCount(route)));
}

// "ППМ от маяка": a new point after the selected row, or the selected point moved; the
// beacon goes into the point whole, and the calculation gives back the azimuth and range.
void MainWindow::Impl::FromBeaconBtnClick() {
  EnsureLibrary();
  const int row = SelectedRow();
  fixDlg->Open(row > 0 ? RouteAt(route, row - 1) : nullptr, CurrentDisplay());
  if (ask->RunModal(*fixDlg) != QDialog::Accepted) return;
  const std::optional<GeoPos> pos = fixDlg->Position();
  if (!pos) return;
  const bool moves = fixDlg->MovesSelected() && row > 0;
  RouteList point{{moves ? route.Points[static_cast<std::size_t>(row - 1)] : BlankPoint()}};
  RoutePoint& p = point.Points[0];
  if (!moves) CopyName(p.WayName, ToCp1251(fixDlg->PointName()));
  p.SetWayPos(*pos);
  AssignBeacon(point, 0, fixDlg->ChosenBeacon());
  const QString text = MainWindow::tr("ППМ от маяка");
  if (moves)
    editor->ReplacePoint(row, p, text);
  else
    editor->InsertPoint(row, p, text);
  Status(MainWindow::tr("ППМ от маяка: %1").arg(PointNameOf(route, SelectedRow())));
}

void MainWindow::Impl::Undo1Click() {
  if (!history->canUndo()) return;
  const QString text = history->undoText();
  history->undo();
  Status(MainWindow::tr("Отменено: «%1»").arg(text));
}

void MainWindow::Impl::Redo1Click() {
  if (!history->canRedo()) return;
  const QString text = history->redoText();
  history->redo();
  Status(MainWindow::tr("Повторено: «%1»").arg(text));
}

// ---------------------------------------------------------------------------------------
// The sheet, the settings and the help

void MainWindow::Impl::ExportButClick() {
  if (sheets->Export(route, CurrentDisplay(), *ask))
    Status(MainWindow::tr("Экспорт: %1 ППМ в буфере обмена").arg(RouteCount(route)));
}

void MainWindow::Impl::SaveSheet1Click() { sheets->SaveSheet(*ask); }

void MainWindow::Impl::Print1Click() { printing->Print(route, CurrentDisplay(), *ask); }

void MainWindow::Impl::SavePdf1Click() { printing->SavePdf(route, CurrentDisplay(), *ask); }

void MainWindow::Impl::Options2Click() {
  if (ask->RunModal(*optionsDlg) == QDialog::Accepted) RefreshGrid();
}

void MainWindow::Impl::Help1Click() { OpenHelp(*ask, &q, startDir); }

}  // namespace rsbn
