// The main window's map panel: a dock beside the table that shows the route, the library's
// beacons and their range rings. It follows every change of the route, the library and the
// reach, selects with the table both ways, fits the route after a load or an import, and
// keeps whether it is shown, with the window's docks, from run to run. "Опции" > "Сохранить
// карту..." writes it as a file. The land and borders are read on a worker thread once per
// run, from the moment the dock is built; the map shows the sea until the start-up work has
// run and they have been read, so that they never hold up the window's first frame.
#pragma once

#include <QObject>

class QAction;
class QDockWidget;
class QMenu;
class QTableView;

namespace rsbn {

class MapWidget;
class WindowContext;

class MapDock : public QObject {
 public:
  // Adds the dock to the context's window, and "Карта" and "Сохранить карту..." to
  // `options` after its item `savePdf`; the table's current row is the map's selected point.
  MapDock(WindowContext& context, QTableView& table, QMenu& options, QAction& savePdf,
          QObject* parent = nullptr);

  // The docks are restored with the window's state; the first run places the map beside
  // the table, or under it on a narrow screen.
  void RestoreLayout();
  void StoreLayout() const;
  // Part of the start-up work: the land and borders are shown once they are read.
  void ShowLandWhenRead();
  // "Сохранить карту...".
  void SaveMap();

 private:
  void PlaceFirstTime();
  void ShowOutlines();

  WindowContext& context_;
  QTableView& table_;
  QDockWidget* dock_;
  MapWidget* map_;
  QAction* showMap_;  // "Опции" > "Карта": shows and hides the panel
};

}  // namespace rsbn
