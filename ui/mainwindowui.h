// The main window's controls, built and laid out once: the main menu, the groups "ППМ" (the
// waypoint of the selected row) and "Маяк" (its beacon), the route table and the buttons
// under it. Every control carries the name of its member as its objectName.
#pragma once

#include "document/pointfields.h"

#include <array>

class QAbstractItemModel;
class QAction;
class QGroupBox;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace rsbn {

class HemiBox;
class MaskEdit;

// The fields of a position: the latitude, its hemisphere list ("С", "Ю"), the longitude
// and its hemisphere list ("В", "З").
struct PositionFields {
  MaskEdit* Latitude = nullptr;
  HemiBox* LatitudeHemisphere = nullptr;
  MaskEdit* Longitude = nullptr;
  HemiBox* LongitudeHemisphere = nullptr;
};

struct MainWindowUi {
  // Main menu: "Опции" with "Печать", "Настройки", "Сохранить лист...", "Сохранить PDF...",
  // "Экспорт плана...", "Склонение по WMM для всех ППМ", "Сохранить как..." and "Последние
  // файлы"; "Правка" with "Отменить" and "Повторить"; "Справка" (F1).
  QMenu* optionsMenu = nullptr;
  QAction* printAction = nullptr;
  QAction* settingsAction = nullptr;
  QAction* saveSheetAction = nullptr;
  QAction* savePdfAction = nullptr;
  QAction* exportPlanAction = nullptr;         // the route written as another program's plan
  QAction* fillAllVariationsAction = nullptr;  // every point's variation from the model
  QAction* saveAsAction = nullptr;             // Ctrl+Shift+S
  QMenu* recentFilesMenu = nullptr;
  QAction* undoAction = nullptr;  // Ctrl+Z
  QAction* redoAction = nullptr;  // Ctrl+Shift+Z, Ctrl+Y
  QAction* helpAction = nullptr;

  // The keys of the buttons, anywhere in the window: Ctrl+O "Загрузить", Ctrl+S
  // "Сохранить", Ctrl+I "Импорт", Ctrl+E "Экспорт", F9 "Рассчитать", Ctrl+Up and Ctrl+Down
  // move the selected point; in the table only: Insert adds a point, Delete deletes one.
  QAction* loadShortcut = nullptr;
  QAction* saveShortcut = nullptr;
  QAction* importShortcut = nullptr;
  QAction* exportShortcut = nullptr;
  QAction* calculateShortcut = nullptr;
  QAction* moveUpShortcut = nullptr;
  QAction* moveDownShortcut = nullptr;
  QAction* addPointShortcut = nullptr;
  QAction* deletePointShortcut = nullptr;

  // "ППМ".
  QGroupBox* waypointGroup = nullptr;
  QLineEdit* waypointNameField = nullptr;
  MaskEdit* frequencyField = nullptr;
  PositionFields waypoint;  // waypointLatitudeField, waypointLatitudeHemisphere, ...
  MaskEdit* variationField = nullptr;
  QToolButton* variationFromModelButton = nullptr;  // "WMM": the selected point's variation

  // "Маяк".
  QGroupBox* beaconGroup = nullptr;
  QLineEdit* beaconNameField = nullptr;
  MaskEdit* channelField = nullptr;
  PositionFields beacon;                 // beaconLatitudeField, beaconLatitudeHemisphere, ...
  QPushButton* libraryButton = nullptr;  // "из библиотеки"
  QPushButton* nearestButton = nullptr;  // "ближайший"

  QTableView* routeTable = nullptr;
  QToolButton* addPointButton = nullptr;
  QToolButton* deletePointButton = nullptr;
  QToolButton* moveUpButton = nullptr;
  QToolButton* moveDownButton = nullptr;
  QPushButton* pointFromBeaconButton = nullptr;  // "ППМ от маяка..."
  QPushButton* loadButton = nullptr;
  QPushButton* saveButton = nullptr;
  QPushButton* importButton = nullptr;
  QPushButton* exportButton = nullptr;
  QPushButton* calculateButton = nullptr;
  QPushButton* assignAllButton = nullptr;  // "Автомат"

  // Builds the menu and the controls into `window`, the table showing `model`, in keyboard
  // order: the "ППМ" group, the "Маяк" group, the table, then the buttons left to right.
  void Setup(QMainWindow& window, QAbstractItemModel& model);
  // Sizes the window to use the screen: wide enough for every column of the table as far
  // as the screen allows, and three quarters of the screen's height; centred on it.
  void InitialSize(QMainWindow& window) const;
  // The editor fields of a point in the order of PointFields().
  std::array<QWidget*, kPointFieldCount> PointFieldWidgets() const;
};

}  // namespace rsbn
