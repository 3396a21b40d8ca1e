/*
 * Turns each edit of the open route into one undo step. A command copies the document's route,
 * changes the copy, and compares it with the current route through Difference, so the step holds
 * only the run of points that changed. Most commands go through Push, which pushes a RouteStep
 * with the row selected before and after the change. EditField pushes an EditFieldStep keyed by
 * point index and field, and Open pushes an OpenStep carrying the file. The commands never write
 * the document's route themselves: QUndoStack::push runs the new step's redo at once.
 */
#include "document/commands.h"

#include "core/editing.h"
#include "document/steps.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <utility>

namespace rsbn::command {
namespace {

// Translates a step name marked with QT_TRANSLATE_NOOP in the RouteHistory context, so the history
// shows it in the user's language.
QString HistoryText(const char* text) { return QCoreApplication::translate("RouteHistory", text); }

// The position of a route of `count` points at which a point inserted below `row` lands,
// counted from 1 as the rows are.
int RowBelow(int row, int count) { return row >= 1 && row <= count ? row + 1 : count + 1; }

// Pushes the step to `after`; a change that leaves the route as it was is no step, and the
// selection merely shows `rowAfter` again.
bool Push(RouteDocument& document, const QString& text, const Route& after, int row,
          int rowAfter) {
  // Compared with the route as it is now, before any step runs. An empty delta means that neither
  // the points nor the route's data differ.
  RouteDelta delta = Difference(document.Route(), after);
  if (delta.Empty()) {
    // The view is still told which row to show, so a refused move or a delete that removes nothing
    // keeps the selection.
    emit document.changeApplied(rowAfter);
    return false;
  }
  // The history takes ownership of the step and calls its redo at once.
  document.History().push(new RouteStep(document, text, std::move(delta), row, rowAfter));
  return true;
}

}  // namespace

// `index` counts from 0, unlike the rows. An index or field outside the table does nothing.
void EditField(RouteDocument& document, int index, std::size_t field, const FieldValue& value) {
  if (index < 0 || index >= document.PointCount() || field >= PointFields().size()) return;
  const PointField& f = PointFields()[field];
  Route after = document.Route();
  Waypoint& point = after.Points[static_cast<std::size_t>(index)];
  // Store writes only this field's value into the copy; a beacon name is looked up among the
  // library's beacons.
  f.Store(point, value, document.Library().Beacons());
  // Store has already taken one beacon; when several share the typed name, the user is told how
  // many there are, with the name trimmed of spaces.
  if (field == kBeaconNameField) {
    const auto named = BeaconsNamed(document.Library().Beacons(), value.Text);
    if (named.size() > 1)
      emit document.noted(
          QCoreApplication::translate("RouteHistory",
                                      "В библиотеке %1 маяков с именем «%2»: взят ближайший")
              .arg(named.size())
              .arg(QString::fromStdString(value.Text).trimmed()));
  }
  // Unlike Push, an edit that changes nothing emits no changeApplied. The step is named by the
  // field's caption, translated in the PointFields context.
  RouteDelta delta = Difference(document.Route(), after);
  if (delta.Empty()) return;
  document.History().push(new EditFieldStep(document,
                                            QCoreApplication::translate("PointFields", f.Caption),
                                            std::move(delta), index, static_cast<int>(field)));
}

void AddPoint(RouteDocument& document, int row) {
  const Route& route = document.Route();
  Waypoint point;
  // The position comes from the selected point at row−1, or from the last point when no row is
  // selected. For example, row 0 in a three-point route passes index 2.
  if (!route.Points.empty())
    point.Position = InsertedPosition(
        route, row >= 1 ? static_cast<std::size_t>(row - 1) : route.Points.size() - 1);
  InsertPoint(document, row, point, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Добавить ППМ")));
}

void DeletePoint(RouteDocument& document, int row) {
  Route after = document.Route();
  // A row outside the route removes nothing, and Push then finds no change.
  if (row >= 1 && row <= document.PointCount())
    after.Points.erase(after.Points.begin() + (row - 1));
  // Deleting the only point leaves one default point, so the delta replaces the old point with a
  // blank one.
  if (after.Points.empty()) after.Points.emplace_back();
  // The selection keeps its row number, or falls back to the new last row: deleting row 3 of 3
  // selects row 2.
  const int count = static_cast<int>(after.Points.size());
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Удалить ППМ")), after, row,
       std::min(row, count));
}

// The first row cannot go up, nor the last down: no step, and the row stays selected.
void MoveUp(RouteDocument& document, int row) {
  // A row outside the route pushes nothing and emits no changeApplied either.
  if (row < 1 || row > document.PointCount()) return;
  Route after = document.Route();
  // Row 1 swaps nothing, so Push only reselects it.
  if (row > 1)
    std::swap(after.Points[static_cast<std::size_t>(row - 1)],
              after.Points[static_cast<std::size_t>(row - 2)]);
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Вверх")), after, row,
       row > 1 ? row - 1 : row);
}

void MoveDown(RouteDocument& document, int row) {
  if (row < 1 || row > document.PointCount()) return;
  Route after = document.Route();
  // Rows count from 1, so indices row−1 and row are this point and the one below it.
  const bool moves = row < document.PointCount();
  if (moves)
    std::swap(after.Points[static_cast<std::size_t>(row - 1)],
              after.Points[static_cast<std::size_t>(row)]);
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Вниз")), after, row,
       moves ? row + 1 : row);
}

void SetBeacon(RouteDocument& document, int row, const std::optional<Beacon>& beacon,
               const QString& text) {
  if (row < 1 || row > document.PointCount()) return;
  Route after = document.Route();
  // The beacon replaces the point's whole AssignedBeacon, or clears it when `beacon` is empty.
  after.Points[static_cast<std::size_t>(row - 1)].AssignedBeacon = beacon;
  Push(document, text, after, row, row);
}

void InsertPoint(RouteDocument& document, int row, const Waypoint& point, const QString& text) {
  Route after = document.Route();
  // Any row is accepted. With 4 points, row 2 gives 3, which inserts at index 2 just under the
  // selected point; row 0 or row 7 gives 5, which appends.
  const int below = RowBelow(row, static_cast<int>(after.Points.size()));
  after.Points.insert(after.Points.begin() + (below - 1), point);
  Push(document, text, after, row, below);
}

void ReplacePoint(RouteDocument& document, int row, const Waypoint& point, const QString& text) {
  if (row < 1 || row > document.PointCount()) return;
  Route after = document.Route();
  after.Points[static_cast<std::size_t>(row - 1)] = point;
  Push(document, text, after, row, row);
}

bool ChangeRoute(RouteDocument& document, const QString& text,
                 const std::function<void(Route&)>& change, int row) {
  Route after = document.Route();
  // `change` may also alter the route's data, which Difference records alongside the points.
  change(after);
  return Push(document, text, after, row, row);
}

void Open(RouteDocument& document, const QString& text, Route opened, const DocumentFile& file,
          int row, bool differsFromFile) {
  // Pushed even when the opened route equals the current one, because the document finds its file
  // in the latest applied OpenStep; row 1 is selected afterwards.
  document.History().push(new OpenStep(document, text, Difference(document.Route(), opened), row,
                                       1, file));
  // resetClean leaves the history with no clean state, so Modified stays true until the route is
  // saved; setClean marks the opened route as the file's.
  if (differsFromFile)
    document.History().resetClean();
  else
    document.History().setClean();
}

}  // namespace rsbn::command
