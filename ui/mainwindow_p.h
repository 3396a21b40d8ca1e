// The main window's private part: its controls, its state, and its handlers, one per
// command, named after the control and the event.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/route.h"
#include "ui/interaction.h"
#include "ui/mainwindow.h"
#include "ui/mainwindowui.h"
#include "ui/pointfields.h"
#include "ui/routetablemodel.h"
#include "ui/sheetexport.h"
#include "ui/sheetprint.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace rsbn {

class BeaconDialog;
class ProgressDialog;
class SettingsDialog;

class MainWindow::Impl {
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

  // Window life.
  void FormCreate();
  void Timer1Timer();
  void FormDestroy();
  bool MayClose();
  void Open(const QString& file);

  // The route table and the row commands.
  DisplaySettings CurrentDisplay() const;
  int SelectedRow() const;  // counted from 1; 0 when the route is empty
  void SelectRow(int row);  // selects a row and shows its point in the editor fields
  void RefreshGrid();
  void GridClick();
  void AfterRowCommand(int row);
  void AddBtnClick();
  void DelBtnClick();
  void UpBtnClick();
  void DownBtnClick();

  // The editor fields.
  void ShowPoint(int index);
  void ShowBeacon(int index);
  void StoreField(int index, const PointField& field, const FieldValue& value);
  void StoreBeacon(int index, const Beacon& beacon);

  // Commands.
  void EnsureLibrary();
  void fromLibraryClick();
  void AutoOneClick();
  void AutoAllClick();
  void CalculateButClick();
  void LoadRoute(const QString& file);
  void ImportPlan(const QString& file);
  bool SaveRoute();
  void LoadButClick();
  void SaveButClick();
  void ImprtButClick();
  void ExportButClick();
  void SaveSheet1Click();
  void Print1Click();
  void SavePdf1Click();
  void Options2Click();
  void Help1Click();

  MainWindow& q;
  MainWindowUi ui;
  RouteList route;       // the route of the run, changed in place by the commands
  RouteList savedRoute;  // the route as last loaded, imported or saved
  RouteTableModel* model = nullptr;
  BeaconLibrary library;  // loaded once, by the start-up work or the library button
  std::unique_ptr<Interaction> ask = std::make_unique<Interaction>();
  QTimer* timer1 = nullptr;     // the start-up tick, once, 100 ms after creation
  bool startedUp = false;       // the start-up work has run
  QString startDir;             // the working directory at start-up, home of the help file
  QString fileToOpen;           // a file given before the start-up work
  char decimalSeparator = '.';  // the regional one, for the number cells

  // The other three windows, created after this one's own controls.
  BeaconDialog* selectRSBN = nullptr;
  ProgressDialog* waitDlg = nullptr;
  SettingsDialog* optionsDlg = nullptr;
  std::unique_ptr<SheetExport> sheets;
  std::unique_ptr<SheetPrint> printing;

  // The context of every connection to a handler: the connections end before the rest.
  QObject connections;
};

}  // namespace rsbn
