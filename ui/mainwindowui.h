// The main window's controls, built and laid out once: the main menu, the groups "ППМ" (the
// waypoint of the selected row) and "Маяк" (its beacon), the route table and the buttons
// under it. Every control carries its component name as its objectName.
#pragma once

class QAbstractItemModel;
class QAction;
class QGroupBox;
class QLineEdit;
class QMainWindow;
class QMenu;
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
  // export has built a sheet), "Сохранить PDF...", "Экспорт плана...", "Склонение по WMM
  // для всех ППМ", "Сохранить как..." and "Последние файлы"; "Правка" with "Отменить" and
  // "Повторить"; "Справка" (F1).
  QAction* Print1 = nullptr;
  QAction* Options2 = nullptr;
  QAction* SaveSheet1 = nullptr;
  QAction* SavePdf1 = nullptr;
  QAction* ExportPlan1 = nullptr;  // the route written as another program's flight plan
  QAction* MagVarAll1 = nullptr;   // every point's variation from the magnetic model
  QAction* SaveAs1 = nullptr;      // Ctrl+Shift+S
  QMenu* RecentFiles1 = nullptr;
  QAction* Undo1 = nullptr;  // Ctrl+Z
  QAction* Redo1 = nullptr;  // Ctrl+Shift+Z, Ctrl+Y
  QAction* Help1 = nullptr;

  // The keys of the buttons, anywhere in the window: Ctrl+O "Загрузить", Ctrl+S
  // "Сохранить", Ctrl+I "Импорт", Ctrl+E "Экспорт", F9 "Расчитать", Ctrl+Up and Ctrl+Down
  // move the selected point; in the table only: Insert adds a point, Delete deletes one.
  QAction* Load1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Import1 = nullptr;
  QAction* Export1 = nullptr;
  QAction* Calculate1 = nullptr;
  QAction* MoveUp1 = nullptr;
  QAction* MoveDown1 = nullptr;
  QAction* AddPoint1 = nullptr;
  QAction* DeletePoint1 = nullptr;

  // "ППМ".
  QGroupBox* GroupBox2 = nullptr;
  QLineEdit* WayName = nullptr;
  MaskEdit* Frenq = nullptr;
  PositionFields Way;  // WayLat, WayLatC, WayLon, WayLonC
  MaskEdit* WayMag = nullptr;
  QToolButton* WayMagWmm = nullptr;  // "WMM": the selected point's variation from the model

  // "Маяк".
  QGroupBox* GroupBox1 = nullptr;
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
  QPushButton* FromBeaconBtn = nullptr;  // "ППМ от маяка..."
  QPushButton* LoadBut = nullptr;
  QPushButton* SaveBut = nullptr;
  QPushButton* ImprtBut = nullptr;
  QPushButton* ExportBut = nullptr;
  QPushButton* CalculateBut = nullptr;
  QPushButton* AutoAll = nullptr;

  // Builds the menu and the controls into `window`, the table showing `model`, in keyboard
  // order: the "ППМ" group, the "Маяк" group, the table, then the buttons left to right.
  void Setup(QMainWindow& window, QAbstractItemModel& model);
  // Sizes the window to use the screen: wide enough for every column of the table as far
  // as the screen allows, and three quarters of the screen's height; centred on it.
  void InitialSize(QMainWindow& window) const;
};

}  // namespace rsbn
