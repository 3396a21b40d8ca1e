// The main window "Расчёт пути по РСБН": the editor fields of the selected route point, the
// route table with its row commands, the command buttons, the main menu and the map panel,
// all showing one open route (document/routedocument.h). Every change of the route is a
// step of its history (undo and redo); its title names the route's file and marks a route
// changed since it was opened or saved. The window builds its controls and the program's
// other windows (the beacon selection dialog, the export's progress window, the settings
// dialog and "ППМ от маяка"), which belong to it, and wires them to the parts that do the
// work. It shows itself at once: the beacon library and the map's land are read on worker
// threads, and the start-up work runs on the first tick of a timer once everything exists:
// the library handed over, the settings, the start directory, then the file given to
// OpenFile.
#pragma once

#include <QMainWindow>

#include <memory>

namespace rsbn {

class BeaconLibrary;
class Interaction;
class RouteDocument;
struct Route;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow();
  // Stores the window's layout and the display settings.
  ~MainWindow() override;

  // Opens a route (*.rpl) or else imports a flight plan of any format the import reads,
  // without asking about unsaved changes (the file named on the command line); before the
  // start-up work has run, right after it.
  void OpenFile(const QString& file);
  // The open route, its history and its file.
  RouteDocument& Document() const;
  // The route of the run, as the commands have left it.
  const rsbn::Route& Route() const;
  // Whether the route differs from what was last loaded, imported or saved: the history
  // is not at its clean step.
  bool RouteChangedSinceSaved() const;
  // Puts another way of asking the user and the desktop in place; tests answer for them.
  void SetInteraction(std::unique_ptr<Interaction> interaction);
  // The beacon library of the run; the beacon dialog shows only its names.
  const BeaconLibrary& Library() const;
  // Where the magnetic model's coefficients are read from (empty: the program's own copy);
  // takes effect at the next use of the model.
  void SetMagneticModelFile(const QString& file);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A route or plan file dropped on the window is opened, after the unsaved-changes
  // question.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  class Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace rsbn
