#include "document/commands.h"

#include "core/calculation.h"
#include "document/steps.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <utility>

namespace rsbn::command {
namespace {

QString HistoryText(const char* text) { return QCoreApplication::translate("RouteHistory", text); }

// The position of a route of `count` points at which a point inserted below `row` lands,
// counted from 1 as the rows are.
int RowBelow(int row, int count) { return row >= 1 && row <= count ? row + 1 : count + 1; }

// Calculates `after` and pushes the step to it; a change that leaves the route as it was is
// no step and calculates nothing, and the selection merely shows `rowAfter` again.
bool Push(RouteDocument& document, const QString& text, RouteList after, int row, int rowAfter) {
  if (Difference(document.Route(), after).Empty()) {
    emit document.changeApplied(rowAfter);
    return false;
  }
  CalculateRoute(after);
  RouteDelta delta = Difference(document.Route(), after);
  if (delta.Empty()) {
    emit document.changeApplied(rowAfter);
    return false;
  }
  document.History().push(new RouteStep(document, text, std::move(delta), row, rowAfter));
  return true;
}

}  // namespace

void EditField(RouteDocument& document, int index, std::size_t field, const FieldValue& value) {
  if (index < 0 || index >= document.PointCount() || field >= PointFields().size()) return;
  const PointField& f = PointFields()[field];
  RouteList after = document.Route();
  f.Store(after.Points[static_cast<std::size_t>(index)], value);
  if (Difference(document.Route(), after).Empty()) return;
  CalculateRoute(after);
  RouteDelta delta = Difference(document.Route(), after);
  if (delta.Empty()) return;
  document.History().push(new EditFieldStep(document,
                                            QCoreApplication::translate("PointFields", f.Caption),
                                            std::move(delta), index, static_cast<int>(field)));
}

void AddPoint(RouteDocument& document, int row) {
  InsertPoint(document, row, BlankPoint(),
              HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Добавить ППМ")));
}

void DeletePoint(RouteDocument& document, int row) {
  RouteList after = document.Route();
  RouteDelete(after, row - 1);
  if (RouteCount(after) == 0) RouteAppend(after, BlankPoint());
  const int count = RouteCount(after);
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Удалить ППМ")), std::move(after),
       row, std::min(row, count));
}

void MoveUp(RouteDocument& document, int row) {
  RouteList after = document.Route();
  RouteMoveUp(after, row - 1);
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Вверх")), std::move(after), row,
       row > 1 ? row - 1 : row);
}

void MoveDown(RouteDocument& document, int row) {
  RouteList after = document.Route();
  RouteMoveDown(after, row - 1);
  const int below = row >= 1 && row < RouteCount(after) ? row + 1 : row;
  Push(document, HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Вниз")), std::move(after), row,
       below);
}

void SetBeacon(RouteDocument& document, int row, const DbBeacon& beacon, const QString& text) {
  if (row < 1 || row > document.PointCount()) return;
  RouteList after = document.Route();
  AssignBeacon(after, row - 1, beacon);
  Push(document, text, std::move(after), row, row);
}

void InsertPoint(RouteDocument& document, int row, const RoutePoint& point, const QString& text) {
  RouteList after = document.Route();
  const int below = RowBelow(row, RouteCount(after));
  RouteInsertAfter(after, row - 1, point);
  Push(document, text, std::move(after), row, below);
}

void ReplacePoint(RouteDocument& document, int row, const RoutePoint& point, const QString& text) {
  if (row < 1 || row > document.PointCount()) return;
  RouteList after = document.Route();
  after.Points[static_cast<std::size_t>(row - 1)] = point;
  Push(document, text, std::move(after), row, row);
}

bool ChangeRoute(RouteDocument& document, const QString& text,
                 const std::function<void(RouteList&)>& change, int row) {
  RouteList after = document.Route();
  change(after);
  return Push(document, text, std::move(after), row, row);
}

// Unlike the other changes, the calculation is the change itself: a route whose stored
// values are what its inputs give is left alone.
bool Calculate(RouteDocument& document, int row) {
  RouteList after = document.Route();
  CalculateRoute(after);
  RouteDelta delta = Difference(document.Route(), after);
  if (delta.Empty()) {
    emit document.changeApplied(row);
    return false;
  }
  document.History().push(new RouteStep(document,
                                        HistoryText(QT_TRANSLATE_NOOP("RouteHistory", "Расчитать")),
                                        std::move(delta), row, row));
  return true;
}

void Open(RouteDocument& document, const QString& text, RouteList opened, bool calculate,
          const DocumentFile& file, int row) {
  if (calculate) CalculateRoute(opened);
  document.History().push(new OpenStep(document, text, Difference(document.Route(), opened), row,
                                       std::max(1, row), file));
  document.History().setClean();
}

}  // namespace rsbn::command
