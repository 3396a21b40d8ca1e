// The route's history: every change the user makes to the route is one call of RouteEditor,
// which pushes one step onto the window's QUndoStack. A step keeps the points it replaced
// and the points that replaced them, whole and bit for bit (computed values and Reserved
// included), and the selected row before and after, so undo and redo give back exactly the
// route and the selection they left. The widgets never change the route themselves.
//
// After every change the whole route is calculated anew (CalculateRoute), so no computed
// value stays beside inputs that changed; a loaded route file keeps the values stored in it
// until its first change.
#pragma once

#include "core/beacons.h"
#include "core/route.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QUndoStack;

namespace rsbn {

class RouteTableModel;
struct FieldValue;
struct PointField;

// A change of the route as the run of points it replaced: from position `First` on, the
// points `Before` became the points `After`; every point outside the run stayed as it was.
struct RouteDelta {
  int First = 0;
  std::vector<RoutePoint> Before;
  std::vector<RoutePoint> After;

  bool Empty() const { return Before.empty() && After.empty(); }
};

// The shortest run that turns `before` into `after`: the points both share at the start and
// at the end, byte for byte, are left out.
RouteDelta Difference(const RouteList& before, const RouteList& after);

// The file a route came from, for the window's title and its "Сохранить": `File`, the route
// file that saving writes (empty when there is none: a new or imported route), and
// `Origin`, the route or plan file whose name the title shows.
struct RouteDocument {
  QString File;
  QString Origin;
};

// What a step asks of the window once it has changed the route.
class RouteView {
 public:
  virtual ~RouteView() = default;
  // The selected row, counted from 1; 0 when no point is selected.
  virtual int SelectedRow() const = 0;
  // The route has changed: select `row` (the last row when there is no such row, none for
  // an empty route) and show its point in the editor fields, unless `typing`: the field
  // being typed into shows its value already and keeps its cursor.
  virtual void RouteChanged(int row, bool typing) = 0;
};

class RouteEditor {
 public:
  // All four must outlive the editor; `model` reads `route`.
  RouteEditor(RouteList& route, RouteTableModel& model, QUndoStack& stack, RouteView& view);

  // A value typed or picked into an editor field, stored into the point at `index`. Typing
  // into one field of one point is one step, until another step comes between.
  void EditField(int index, const PointField& field, const FieldValue& value);

  // The row commands; `row` is the selected row, counted from 1 (0: none).
  // "+": a blank point below `row` (the only point of an empty route), selected.
  void AddPoint(int row);
  // "-": the point of `row`; a route never stays empty: a blank point takes its place.
  void DeletePoint(int row);
  void MoveUp(int row);
  void MoveDown(int row);

  // A beacon stored whole (name, channel, position, hemispheres) into the point at `index`:
  // "ближайший", "из библиотеки". `text` names the step.
  void SetBeacon(int index, const DbBeacon& beacon, const QString& text);
  // A new point inserted below `row` and selected; "ППМ от маяка".
  void InsertPoint(int row, const RoutePoint& point, const QString& text);
  // The point of `row` replaced by `point`; "ППМ от маяка".
  void ReplacePoint(int row, const RoutePoint& point, const QString& text);

  // A change of the whole route ("Автомат", a fill of values), made by `change` on a copy
  // of the route, then calculated; `row` is selected afterwards. False when `change` left
  // the route as it was: then no step is pushed and nothing is calculated.
  bool Change(const QString& text, const std::function<void(RouteList&)>& change, int row);
  // "Расчитать": the route calculated anew; a step when a value changes (a loaded route
  // whose stored values differ from what its inputs give).
  bool Calculate(int row);

  // A route read from a file replaces the route: "Загрузить" keeps the values stored in the
  // file as they are, "Импорт" (`calculate`) computes them. The step carries the file it
  // opened, and the stack is marked clean at it: the route is what its file holds.
  void Open(const QString& text, RouteList opened, bool calculate, const RouteDocument& document);

  // The file of the route as it stands at the stack's current step: the one the last
  // opening step below it opened, else `initial`. Saving the route changes it in place.
  RouteDocument& Document(RouteDocument& initial) const;

 private:
  class Step;
  // What a step is besides its change: its name, the row it selects, and for an edit the
  // field and point it merges on, for an opening the file it opened.
  struct StepKind {
    StepKind(QString text, int row) : Text(std::move(text)), Row(row) {}
    QString Text;
    int Row = 0;
    int Field = -1;  // position in PointFields(); -1: not a field edit
    int Point = -1;
    std::shared_ptr<RouteDocument> Document;
  };
  // Pushes the step from the route as it is to `after`; false when nothing would change.
  bool Push(StepKind kind, const RouteList& after);
  // Calculates `after` and pushes the step to it, unless `after` is the route as it is.
  bool Calculated(StepKind kind, RouteList after);
  void Apply(const RouteDelta& delta, bool forward, int row, bool typing);

  RouteList& route_;
  RouteTableModel& model_;
  QUndoStack& stack_;
  RouteView& view_;
};

}  // namespace rsbn
