// The main window's private part: its controls, its state, and its handlers, one per
// command, named after the control and the event. The handlers live in files by role:
// mainwindow.cpp (the window's life, the table and the editor fields),
// mainwindow_commands.cpp (the commands that change the route), mainwindow_files.cpp
// (route files, the title, recent files, dropped files), mainwindow_plans.cpp (flight
// plans of other programs, imported and exported), mainwindow_magvar.cpp (the variation
// from the magnetic model), mainwindow_map.cpp (the map panel).
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/magvar.h"
#include "core/route.h"
#include "ui/interaction.h"
#include "ui/mainwindow.h"
#include "ui/mainwindowui.h"
#include "ui/pointfields.h"
#include "ui/routecommands.h"
#include "ui/routetablemodel.h"
#include "ui/sheetexport.h"
#include "ui/sheetprint.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QDockWidget;

#include <QUndoStack>
#include <exception>

#include <memory>

namespace rsbn {

class BeaconDialog;
class FixDialog;
class MapWidget;
class ProgressDialog;
class SettingsDialog;

class MainWindow::Impl : public RouteView {
 public:
  explicit Impl(MainWindow& window);

  // Runs an action under the general error handler: an error is shown in a message box
  // and the program goes on.
  template <typename Action>
  bool Guarded(Action&& action);
  // Connects a signal to a handler that runs under the general error handler.
  template <typename Sender, typename Signal>
  void Wire(Sender* sender, Signal signal, void (Impl::*handler)());
  void WireFields();
  void WireKeys();

  // Window life.
  void FormCreate();
  void Timer1Timer();
  void FormDestroy();
  bool MayClose();
  void RestoreLayout();
  void StoreLayout() const;

  // The route table and the editor fields.
  DisplaySettings CurrentDisplay() const;
  int SelectedRow() const override;  // counted from 1; 0 when the route is empty
  void RouteChanged(int row, bool typing) override;
  void SelectRow(int row);  // selects a row and shows its point in the editor fields
  void RefreshGrid();
  void GridClick();
  void ShowPoint(int index);
  void ShowMagVar(float variation);
  void ShowBeacon(int index);
  void ShowNoPoint();
  void FieldEdited(const PointField& field, QWidget& widget);
  void Status(const QString& text) const;

  // Commands that change the route (mainwindow_commands.cpp).
  void AddBtnClick();
  void DelBtnClick();
  void UpBtnClick();
  void DownBtnClick();
  void EnsureLibrary();
  void fromLibraryClick();
  void AutoOneClick();
  void AutoAllClick();
  void CalculateButClick();
  void FromBeaconBtnClick();
  void Undo1Click();
  void Redo1Click();
  void ExportButClick();
  void SaveSheet1Click();
  void Print1Click();
  void SavePdf1Click();
  void Options2Click();
  void Help1Click();

  // Files (mainwindow_files.cpp).
  bool MayReplaceRoute();  // asks about unsaved changes; false: keep the route
  void Open(const QString& file);
  void LoadRoute(const QString& file);
  void ImportPlan(const QString& file);
  bool SaveRoute(bool askName);
  QString AskSaveName();
  void LoadButClick();
  void SaveButClick();
  void SaveAs1Click();
  void ImprtButClick();
  void ExportPlan1Click();

  // The variation from the magnetic model (mainwindow_magvar.cpp).
  void WayMagWmmClick();
  void MagVarAll1Click();
  // The model, read on first use; null, with the reason shown, when it cannot be read.
  const MagneticModel* EnsureMagneticModel();
  // Fills the variation of the point of `row`, or of every point for row 0, as one step.
  void FillVariation(int row);
  // Whether the model takes `date`; tells the user why not.
  bool CheckMagVarDate(CalendarDate date);
  void OpenDropped(const QString& file);
  void OpenRecent(const QString& file);
  void RememberFile(const QString& file);
  void ShowRecentFiles();
  void ShowTitle();

  // The map panel (mainwindow_map.cpp).
  void SetupMap();
  void RestoreMapLayout();
  void PlaceMapFirstTime();
  void StoreMapLayout() const;
  void LoadMapOutlines();
  void ShowRouteOnMap();
  void ShowLibraryOnMap();
  void ShowReachOnMap();
  void FitMapToRoute();
  void SaveMap1Click();

  MainWindow& q;
  MainWindowUi ui;
  RouteList route;  // the route of the run, changed only by the steps of `history`
  RouteTableModel* model = nullptr;
  QUndoStack* history = nullptr;  // its clean state is the route as last opened or saved
  std::unique_ptr<RouteEditor> editor;
  RouteDocument initialDocument;  // the file of the route before any opening step
  BeaconLibrary library;          // loaded once, by the start-up work or the library button
  std::unique_ptr<Interaction> ask = std::make_unique<Interaction>();
  QTimer* timer1 = nullptr;     // the start-up tick, once, 100 ms after creation
  bool startedUp = false;       // the start-up work has run
  QString startDir;             // the working directory at start-up, home of the help file
  QString fileToOpen;           // a file given before the start-up work
  char decimalSeparator = '.';  // the regional one, for the number cells
  MagneticModel magneticModel;  // read on first use from magneticModelFile
  QString magneticModelFile;    // empty: where the program's data lies

  // The other windows, created after this one's own controls.
  BeaconDialog* selectRSBN = nullptr;
  ProgressDialog* waitDlg = nullptr;
  SettingsDialog* optionsDlg = nullptr;
  FixDialog* fixDlg = nullptr;
  std::unique_ptr<SheetExport> sheets;
  std::unique_ptr<SheetPrint> printing;
  QDockWidget* mapDock = nullptr;  // "Карта", beside the table
  MapWidget* map = nullptr;
  QAction* ShowMap1 = nullptr;  // "Опции" > "Карта": shows and hides the panel
  QAction* SaveMap1 = nullptr;  // "Опции" > "Сохранить карту..."

  // The context of every connection to a handler: the connections end before the rest.
  QObject connections;
};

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

}  // namespace rsbn
