// The main window "Рсчет пути по РСБН": the editor fields of the selected route point
// ("ППМ" and "Маяк"), the route table, the row commands and the command buttons, the
// main menu, and the start-up and shutdown work of the program.
#pragma once

#include "core/beacons.h"
#include "core/diagnostic.h"
#include "core/grid.h"
#include "core/route.h"
#include "export/automation.h"
#include "export/clipboard.h"
#include "export/sheetmodel.h"
#include "ui/Widgets.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <bitset>
#include <memory>

namespace rsbn {

class TSelectRSBN;
class TWaitDlg;
class TOptionsDlg;

// What the windows ask of the user and the desktop: file names, messages, the one
// question, modal dialogs and documents to open. Tests put their own in its place so that
// nothing blocks.
class Interaction {
 public:
  enum class SaveAnswer { Save, Discard, Cancel };

  virtual ~Interaction() = default;
  // An empty name when the user cancels. `filter` is in Qt's notation: "Text (*.ext)".
  virtual QString OpenFileName(QWidget* parent, const QString& filter);
  virtual QString SaveFileName(QWidget* parent, const QString& filter);
  virtual void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);
  // Closing with a changed route: save it first, drop it, or stay.
  virtual SaveAnswer AskSaveChanges(QWidget* parent);
  // Shows a dialog modally; returns its result (QDialog::Accepted or Rejected).
  virtual int RunModal(QDialog& dialog);
  // Opens a document with the desktop's application for it; the outcome is not examined.
  virtual void OpenDocument(const QString& path);
};

// The route table: one row per route point, 13 columns, read straight from the route.
// Cells are code page 1251 texts of the engine, shown converted.
class TRouteGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TRouteGridModel(const RouteList& route, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Shows the start-up point's row; its cells stay empty until the first refresh.
  void ShowStartRow();
  // Rebuilds every row from the route, names shortened by `settings`.
  void Refresh(const DisplaySettings& settings);
  // Redraws cells first..last of a point's row after its values were stored.
  void CellsChanged(int pointIndex, int firstColumn, int lastColumn);

 private:
  const RouteList& route_;
  DisplaySettings settings_;
  bool filled_ = false;                    // a refresh has run
  std::bitset<kGridColumnCount> written_;  // cells written before the first refresh
};

class TCalcRout : public QMainWindow {
  Q_OBJECT
 public:
  TCalcRout();
  ~TCalcRout() override;

  // The route of the run, changed in place by the commands.
  RouteList Route;
  // Set when the window is created; cleared by the one load of the beacon library.
  bool LibraryPending = false;
  // The working directory at start-up, where the help file is looked for.
  QString StartDir;
  // A route (*.rpl) or flight plan (*.pln) to open once the start-up work is done.
  QString FileToOpen;
  // The regional decimal separator of the number cells, as a code page 1251 byte.
  char DecimalSeparator = '.';

  // The other three windows, created after this one (CreateWindows).
  TSelectRSBN* SelectRSBN = nullptr;
  TWaitDlg* WaitDlg = nullptr;
  TOptionsDlg* OptionsDlg = nullptr;

  std::unique_ptr<Interaction> Ask;

  // The flight data sheet: the built-in spreadsheet, which copies to the system clipboard,
  // and the application of the last export, kept until the next export or the end.
  QtClipboardSink Clipboard;
  SheetModelBackend Spreadsheets{&Clipboard};
  AutomationValue SpreadsheetApp;

  // Main menu.
  QMenu* Options1;
  QAction* Print1;
  QAction* Options2;
  QAction* SaveSheet1;  // "Сохранить лист...": the sheet of the last export as .xlsx
  QAction* Help1;

  // "ППМ": the waypoint of the selected row.
  QGroupBox* GroupBox2;
  QLabel* Name;
  QLineEdit* WayName;
  QLabel* Label7;
  TMaskEdit* Frenq;
  QLabel* Label1;
  TMaskEdit* WayLat;
  THemiBox* WayLatC;
  QLabel* Label2;
  TMaskEdit* WayLon;
  THemiBox* WayLonC;
  QLabel* Label3;
  TMaskEdit* WayMag;

  // "Маяк": the beacon of the selected row.
  QGroupBox* GroupBox1;
  QLabel* Label4;
  QLineEdit* RSBNName;
  QLabel* Label8;
  TMaskEdit* Chanal;
  QLabel* Label5;
  TMaskEdit* RSBNLat;
  THemiBox* RSBNLatC;
  QLabel* Label6;
  TMaskEdit* RSBNLon;
  THemiBox* RSBNLonC;
  QPushButton* fromLibrary;
  QPushButton* AutoOne;

  QTableView* Grid;
  TRouteGridModel* Model;
  QToolButton* AddBtn;
  QToolButton* DelBtn;
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QFrame* Bevel1;
  QPushButton* LoadBut;
  QPushButton* SaveBut;
  QPushButton* ImprtBut;
  QPushButton* ExportBut;
  QFrame* Bevel2;
  QPushButton* CalculateBut;
  QPushButton* AutoAll;
  QTimer* Timer1;  // the start-up tick, once, 100 ms after creation

  // The selected grid row, counted from 1 (the selected point is row - 1); 0 when the
  // route is empty.
  int SelectedRow() const;
  // Selects a row, counted from 1, and shows its point in the editor fields.
  void SelectRow(int row);
  // Whether the route differs from what was last loaded, imported or saved.
  bool RouteChangedSinceSaved() const;

  // Window life.
  void FormCreate();
  void Timer1Timer();
  void FormDestroy();

  // The route table and the row commands.
  void RefreshGrid();
  void GridClick();
  void AddBtnClick();
  void DelBtnClick();
  void UpBtnClick();
  void DownBtnClick();

  // The editor fields: each stores its value into the selected point and redraws its cell.
  void WayNameChange();
  void FrenqChange();
  void WayLatChange();
  void WayLatCChange();
  void WayLonChange();
  void WayLonCChange();
  void WayMagChange();
  void RSBNNameChange();
  void ChanalChange();
  void RSBNLatChange();
  void RSBNLatCChange();
  void RSBNLonChange();
  void RSBNLonCChange();

  // Commands.
  void fromLibraryClick();
  void AutoOneClick();
  void AutoAllClick();
  void CalculateButClick();
  void LoadButClick();
  void SaveButClick();
  void ImprtButClick();
  void ExportButClick();
  void Options2Click();
  void SaveSheet1Click();
  void Help1Click();
  void Print1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void InitialSize();
  void BuildMenu();
  void SetKeyboardOrder();
  // Connects a signal to a handler that runs under the general error handler: an error
  // is shown in a message box and the program goes on.
  template <typename Sender, typename Signal>
  void Wire(Sender* sender, Signal signal, void (TCalcRout::*handler)());
  template <typename Action>
  bool Guarded(Action&& action);

  DisplaySettings CurrentDisplay() const;
  // Fills the editor fields from a point; nothing is stored.
  void ShowPoint(int index);
  void ShowBeacon(int index);
  // Stores a beacon whole into a point and shows it in its row and the beacon fields.
  void StoreBeacon(int index, const Beacon& beacon);
  void EnsureLibrary();
  void LoadRoute(const QString& file);
  void ImportPlan(const QString& file);
  bool SaveRoute();
  void ShowReport(const FileReport& report);

  RouteList savedRoute_;  // the route as last loaded, imported or saved
};

// Creates the program's windows in their order: the main window, the beacon selection
// dialog, the progress window and the settings dialog. The three belong to the main
// window and end after its FormDestroy has run.
std::unique_ptr<TCalcRout> CreateWindows();

}  // namespace rsbn
