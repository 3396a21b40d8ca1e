// The main window's commands that change the route: the row commands, the beacons (from
// the library, the nearest, all at once), the calculation, "ППМ от маяка", undo and redo.
// Each one reads what it needs, makes one change of the open route, and says in the status
// bar what it did; the views follow the document. The commands that need the beacon
// library take it from its worker, waiting for it if it is still being read.
#pragma once

#include "document/libraryload.h"

#include <QObject>

namespace rsbn {

class BeaconDialog;
class FixDialog;
class WindowContext;
struct MainWindowUi;

class RouteActions : public QObject {
 public:
  // All must outlive the actions.
  RouteActions(WindowContext& context, const MainWindowUi& ui, BeaconDialog& beacons,
               FixDialog& fix, QObject* parent = nullptr);

  // Starts reading the beacon library on a worker thread.
  void StartLoadingLibrary();
  // Hands the library over to the document unless it has it already; tells the user what
  // was wrong with the file, or in the status bar where it was looked for.
  void EnsureLibrary();

  void AddPoint();
  void DeletePoint();
  void MoveUp();
  void MoveDown();
  void BeaconFromLibrary();  // "из библиотеки"
  void NearestBeacon();      // "ближайший"
  void AssignAll();          // "Автомат"
  void Calculate();          // "Рассчитать"
  void PointFromBeacon();    // "ППМ от маяка..."
  void Undo();
  void Redo();

 private:
  // "Отменить «...»" and "Повторить «...»" name the steps they would take.
  void ShowHistory();

  WindowContext& context_;
  const MainWindowUi& ui_;
  BeaconDialog& beacons_;
  FixDialog& fix_;
  LibraryLoad library_;
};

}  // namespace rsbn
