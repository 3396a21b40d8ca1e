/*
 * Turns the main window's route commands into calls on the open document, each followed by a
 * status-bar message built from rows and names read before or after the change. The beacon library
 * comes from a worker started by StartLoadingLibrary; every beacon command calls EnsureLibrary
 * first, so the document holds the library before it is searched. Rows count from 1 and 0 means no
 * selection; the beacon commands for one point return early on 0. The undo and redo actions are
 * relabelled from the document's QUndoStack whenever its index or clean state changes.
 */
#include "ui/routeactions.h"

#include "core/figures.h"
#include "document/commands.h"
#include "document/routedocument.h"
#include "ui/beacondialog.h"
#include "ui/fixdialog.h"
#include "ui/mainwindow.h"
#include "ui/mainwindowui.h"
#include "ui/widgets.h"
#include "ui/windowcontext.h"

#include <QAction>
#include <QLineEdit>
#include <QUndoStack>

namespace rsbn {
namespace {

// The name of the point of `row` (counted from 1), or an empty text.
const Waypoint* PointAt(const RouteDocument& document, int row) {
  // Rows count from 1, so row 1 is element 0; row 0 (no selection) or a row past the end gives
  // null.
  const auto& points = document.Route().Points;
  return row > 0 && row <= static_cast<int>(points.size())
             ? &points[static_cast<std::size_t>(row - 1)]
             : nullptr;
}

QString PointName(const RouteDocument& document, int row) {
  const Waypoint* p = PointAt(document, row);
  return p ? FromUtf8(p->Name) : QString();
}

QString BeaconName(const RouteDocument& document, int row) {
  const Waypoint* p = PointAt(document, row);
  // Empty both when the row has no point and when its point has no beacon assigned.
  return p && p->AssignedBeacon ? FromUtf8(p->AssignedBeacon->Name) : QString();
}

}  // namespace

RouteActions::RouteActions(WindowContext& context, const MainWindowUi& ui, BeaconDialog& beacons,
                           FixDialog& fix, QObject* parent)
    : QObject(parent), context_(context), ui_(ui), beacons_(beacons), fix_(fix) {
  QUndoStack& history = context.Document().History();
  // Both the index and the clean state relabel the actions; the call below sets them for the
  // history as it stands when the actions are made.
  connect(&history, &QUndoStack::indexChanged, this, &RouteActions::ShowHistory);
  connect(&history, &QUndoStack::cleanChanged, this, &RouteActions::ShowHistory);
  ShowHistory();
}

void RouteActions::StartLoadingLibrary() {
  library_.Start();
}

void RouteActions::EnsureLibrary() {
  RouteDocument& document = context_.Document();
  if (!document.Library().Pending()) return;
  // Everything needed from the library is read before it is moved into the document, which leaves
  // `loaded.Library` empty; `loaded.Place` stays usable for the message.
  LoadedLibrary loaded = library_.Take();
  const bool missing = loaded.Library->FileMissing();
  const FileReport report = loaded.Library->Report();
  document.SetLibrary(std::move(loaded.Library));
  // A library that is simply not there leaves the list empty, and the status bar says
  // where it was looked for.
  if (missing)
    context_.Say(LibraryMissingText(loaded.Place));
  else
    ShowFileReport(context_.Ask(), &context_.Window(), report);
}

void RouteActions::AddPoint() {
  command::AddPoint(context_.Document(), context_.SelectedRow());
  // The new point is selected, its name ready for typing.
  ui_.waypointNameField->setFocus(Qt::OtherFocusReason);
  // After the command the selected row is the new point's, so the message numbers the point just
  // added.
  context_.Say(MainWindow::tr("Добавлен ППМ %1").arg(context_.SelectedRow()));
}

void RouteActions::DeletePoint() {
  const int row = context_.SelectedRow();
  // The name is read before the deletion, while the row still holds the point being deleted.
  const QString name = PointName(context_.Document(), row);
  command::DeletePoint(context_.Document(), row);
  if (row > 0) context_.Say(MainWindow::tr("Удалён ППМ %1 «%2»").arg(row).arg(name));
}

void RouteActions::MoveUp() { command::MoveUp(context_.Document(), context_.SelectedRow()); }

void RouteActions::MoveDown() { command::MoveDown(context_.Document(), context_.SelectedRow()); }

void RouteActions::BeaconFromLibrary() {
  EnsureLibrary();
  const int row = context_.SelectedRow();
  if (row == 0) return;
  // The dialog starts from the texts the editor fields show now; they are kept to compare with
  // what it hands back.
  const BeaconTexts shown{ui_.beaconNameField->text(),   ui_.channelField->Value(),
                          ui_.beacon.Latitude->Value(),  ui_.beacon.LatitudeHemisphere->Flag(),
                          ui_.beacon.Longitude->Value(), ui_.beacon.LongitudeHemisphere->Flag()};
  beacons_.Open(shown);
  if (context_.Ask().RunModal(beacons_) != QDialog::Accepted) return;
  // Handing back the very texts it was given chooses nothing, so nothing is stored.
  if (beacons_.Texts() == shown) return;
  RouteDocument& document = context_.Document();
  command::SetBeacon(document, row, beacons_.ChosenBeacon(), MainWindow::tr("из библиотеки"));
  context_.Say(MainWindow::tr("ППМ %1: маяк «%2»").arg(row).arg(BeaconName(document, row)));
}

void RouteActions::NearestBeacon() {
  EnsureLibrary();
  const int row = context_.SelectedRow();
  if (row == 0) return;
  RouteDocument& document = context_.Document();
  const BeaconLibrary& library = document.Library();
  const BeaconList& beacons = library.Beacons();
  // The reach in kilometres bounds the search and is quoted in the message when nothing is found.
  const double reach = document.Settings().ReachKm;
  const Waypoint& point = *PointAt(document, row);
  // A beacon beyond reach measures nothing there: the point is left without one.
  const std::optional<std::size_t> nearest =
      point.Position ? rsbn::NearestBeacon(beacons, library.Index(), *point.Position, reach)
                     : std::nullopt;
  // With no beacon found, or no position to search from, the command still runs, with no beacon.
  command::SetBeacon(document, row,
                     nearest ? std::optional<Beacon>(beacons.Beacons[*nearest]) : std::nullopt,
                     MainWindow::tr("ближайший"));
  // Three messages: the beacon found, none within reach of a point with a position, or no position
  // to search from.
  if (nearest)
    context_.Say(
        MainWindow::tr("ППМ %1: ближайший маяк «%2»").arg(row).arg(BeaconName(document, row)));
  else
    context_.Say(point.Position
                     ? MainWindow::tr("ППМ %1: нет маяка ближе %2 км").arg(row).arg(reach)
                     : MainWindow::tr("ППМ %1: нет координат, маяк не назначен").arg(row));
}

void RouteActions::AssignAll() {
  EnsureLibrary();
  RouteDocument& document = context_.Document();
  const BeaconLibrary& library = document.Library();
  const double reach = document.Settings().ReachKm;
  AssignReport report;
  command::ChangeRoute(
      document, MainWindow::tr("Автомат"),
      [&](Route& r) { report = AssignAllBeacons(r, library.Beacons(), library.Index(), reach); },
      context_.SelectedRow());
  const std::size_t without = report.WithoutBeacon.size();
  // The points with a beacon are all the others: a route of 10 points with 2 left without gives 8.
  const std::size_t with = static_cast<std::size_t>(document.PointCount()) - without;
  context_.Say(MainWindow::tr("Маяки назначены: %1 ППМ").arg(with));
  // One short message names the points left without a beacon.
  if (without > 0)
    context_.Ask().ShowMessage(&context_.Window(), QMessageBox::Warning,
                               QString::fromUtf8(report.Message(document.Route(), reach)));
}

// The values are computed after every change; the command says so and shows the route.
void RouteActions::Calculate() {
  RouteDocument& document = context_.Document();
  // No step is pushed and nothing is calculated here; the signal makes the selection pick the row
  // again and show its point afresh.
  emit document.changeApplied(context_.SelectedRow());
  context_.Say(MainWindow::tr("Маршрут рассчитан: %1 ППМ").arg(document.PointCount()));
}

// "ППМ от маяка": a new point after the selected row, or the selected point moved; the
// beacon goes into the point whole, and the calculation gives back the azimuth and range.
void RouteActions::PointFromBeacon() {
  EnsureLibrary();
  RouteDocument& document = context_.Document();
  const int row = context_.SelectedRow();
  // With no row selected the dialog gets a null point.
  fix_.Open(PointAt(document, row), document.Settings().Display);
  if (context_.Ask().RunModal(fix_) != QDialog::Accepted) return;
  const std::optional<LatLonDeg> pos = fix_.Position();
  if (!pos) return;
  // Moving needs a selected point; with row 0 a new point is inserted even if the dialog asked to
  // move.
  const bool moves = fix_.MovesSelected() && row > 0;
  // A moved point keeps its name and its other values; a new one starts blank and takes the name
  // typed in the dialog.
  Waypoint p = moves ? *PointAt(document, row) : Waypoint{};
  if (!moves) p.Name = fix_.PointName().toStdString();
  p.Position = *pos;
  p.AssignedBeacon = fix_.ChosenBeacon();
  const QString text = MainWindow::tr("ППМ от маяка");
  if (moves)
    command::ReplacePoint(document, row, p, text);
  else
    command::InsertPoint(document, row, p, text);
  // The selected row after the command is the inserted or moved point, so its name is shown.
  context_.Say(MainWindow::tr("ППМ от маяка: %1").arg(PointName(document, context_.SelectedRow())));
}

void RouteActions::Undo() {
  QUndoStack& history = context_.Document().History();
  if (!history.canUndo()) return;
  // The step's name is read before undoing it, since afterwards undoText names the step below it.
  const QString text = history.undoText();
  history.undo();
  context_.Say(MainWindow::tr("Отменено: «%1»").arg(text));
}

void RouteActions::Redo() {
  QUndoStack& history = context_.Document().History();
  if (!history.canRedo()) return;
  // Read before redoing, since afterwards redoText names the next step up.
  const QString text = history.redoText();
  history.redo();
  context_.Say(MainWindow::tr("Повторено: «%1»").arg(text));
}

void RouteActions::ShowHistory() {
  const QUndoStack& history = context_.Document().History();
  ui_.undoAction->setEnabled(history.canUndo());
  // With nothing to take back the action is disabled and keeps its plain label.
  ui_.undoAction->setText(history.canUndo()
                              ? MainWindow::tr("Отменить «%1»").arg(history.undoText())
                              : MainWindow::tr("Отменить"));
  ui_.redoAction->setEnabled(history.canRedo());
  ui_.redoAction->setText(history.canRedo()
                              ? MainWindow::tr("Повторить «%1»").arg(history.redoText())
                              : MainWindow::tr("Повторить"));
}

}  // namespace rsbn
