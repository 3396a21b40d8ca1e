// The main window's controls, built and laid out once: the main menu, the groups "ППМ" (the
// waypoint of the selected row) and "Маяк" (its beacon), the route table and the buttons
// under it. Every control carries its component name as its objectName.
#pragma once

class QAbstractItemModel;
class QAction;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTableView;
class QToolButton;

namespace rsbn {

class HemiBox;
class MaskEdit;

// The fields of a position: the latitude, its hemisphere list ("С", "Ю"), the longitude
// and its hemisphere list ("В", "З").
struct PositionFields {
  MaskEdit* Lat = nullptr;
  HemiBox* LatC = nullptr;
  MaskEdit* Lon = nullptr;
  HemiBox* LonC = nullptr;
};

struct MainWindowUi {
  // Main menu: "Опции" with "Печать", "Настройки", "Сохранить лист..." (disabled until an
  // export has built a sheet) and "Сохранить PDF..."; "Справка".
  QAction* Print1 = nullptr;
  QAction* Options2 = nullptr;
  QAction* SaveSheet1 = nullptr;
  QAction* SavePdf1 = nullptr;
  QAction* Help1 = nullptr;

  // "ППМ".
  QLineEdit* WayName = nullptr;
  MaskEdit* Frenq = nullptr;
  PositionFields Way;  // WayLat, WayLatC, WayLon, WayLonC
  MaskEdit* WayMag = nullptr;

  // "Маяк".
  QLineEdit* RSBNName = nullptr;
  MaskEdit* Chanal = nullptr;
  PositionFields RSBN;  // RSBNLat, RSBNLatC, RSBNLon, RSBNLonC
  QPushButton* fromLibrary = nullptr;
  QPushButton* AutoOne = nullptr;

  QTableView* Grid = nullptr;
  QToolButton* AddBtn = nullptr;
  QToolButton* DelBtn = nullptr;
  QToolButton* UpBtn = nullptr;
  QToolButton* DownBtn = nullptr;
  QPushButton* LoadBut = nullptr;
  QPushButton* SaveBut = nullptr;
  QPushButton* ImprtBut = nullptr;
  QPushButton* ExportBut = nullptr;
  QPushButton* CalculateBut = nullptr;
  QPushButton* AutoAll = nullptr;

  // Builds the menu and the controls into `window`, the table showing `model`, in keyboard
  // order: the "ППМ" group, the "Маяк" group, the table, then the buttons left to right.
  void Setup(QMainWindow& window, QAbstractItemModel& model);
  // Sizes the window wide enough for every column of the table and high enough for a
  // dozen rows, as far as the screen allows.
  void InitialSize(QMainWindow& window) const;
};

}  // namespace rsbn
