/*
 * Records each route change as the smallest run of points that differs between the route before
 * and after, pushes it as a step onto the QUndoStack, and replays it through the table model in
 * either direction. Most editing methods copy the route, change the copy, calculate it and hand it
 * to Push, which diffs it against the current route. Field edits share one merge id, so
 * consecutive typing into one field of one point folds into a single step. Opening steps also
 * carry their file, which Document finds by walking down the stack.
 */
#include "ui/routecommands.h"

#include "core/calculation.h"
#include "ui/pointfields.h"
#include "ui/routetablemodel.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace rsbn {
namespace {

// Comparing points with memcmp holds only for a trivially copyable type without padding, which
// these checks enforce at compile time.
static_assert(std::is_trivially_copyable_v<RoutePoint>);
static_assert(sizeof(RoutePoint) == 284, "a point is its file record, without padding");

// Byte for byte: filler after a name's zero byte and the bits of a NaN count too.
bool SameBytes(const RoutePoint& a, const RoutePoint& b) {
  return std::memcmp(&a, &b, sizeof(RoutePoint)) == 0;
}

// Any id other than -1 lets QUndoStack offer a step to mergeWith; all field edits share this one,
// and mergeWith then checks field and point.
constexpr int kFieldEditId = 1;

// The position of a route of `count` points at which a point inserted below `row` lands,
// counted from 1 as the rows are.
int RowBelow(int row, int count) { return row >= 1 && row <= count ? row + 1 : count + 1; }

}  // namespace

RouteDelta Difference(const RouteList& before, const RouteList& after) {
  const auto& b = before.Points;
  const auto& a = after.Points;
  std::size_t head = 0;
  while (head < b.size() && head < a.size() && SameBytes(b[head], a[head])) ++head;
  // The tail is sought only among the points left after the head, so the two never overlap and the
  // subtractions cannot go below zero.
  std::size_t tail = 0;
  while (tail < b.size() - head && tail < a.size() - head &&
         SameBytes(b[b.size() - 1 - tail], a[a.size() - 1 - tail]))
    ++tail;
  // A B C becoming A X C gives First 1, Before B, After X; A B becoming A N B gives an empty
  // Before and After N; equal routes give an empty delta.
  RouteDelta delta;
  delta.First = static_cast<int>(head);
  delta.Before.assign(b.begin() + static_cast<std::ptrdiff_t>(head),
                      b.end() - static_cast<std::ptrdiff_t>(tail));
  delta.After.assign(a.begin() + static_cast<std::ptrdiff_t>(head),
                     a.end() - static_cast<std::ptrdiff_t>(tail));
  return delta;
}

// One step of the history. Its first redo is the change itself.
class RouteEditor::Step : public QUndoCommand {
 public:
  Step(RouteEditor& editor, StepKind kind, RouteDelta delta, int rowBefore)
      : QUndoCommand(kind.Text),
        editor_(editor),
        delta_(std::move(delta)),
        rowBefore_(rowBefore),
        rowAfter_(kind.Row),
        field_(kind.Field),
        point_(kind.Point),
        document_(std::move(kind.Document)),
        typing_(kind.Field >= 0) {}

  // QUndoStack::push calls redo at once, so only that first call carries the typing flag;
  // std::exchange clears it, and any later redo refreshes the fields.
  void redo() override { editor_.Apply(delta_, true, rowAfter_, std::exchange(typing_, false)); }
  void undo() override { editor_.Apply(delta_, false, rowBefore_, false); }
  int id() const override { return field_ >= 0 ? kFieldEditId : -1; }

  // Typing on into the same field of the same point: one step from the value before the
  // first key to the value after the last. A step that comes back to where it began goes.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const Step*>(other);
    if (!next || next->field_ != field_ || next->point_ != point_) return false;
    const RouteDelta& a = delta_;
    const RouteDelta& b = next->delta_;
    // Only runs that replace as many points as they remove are merged, so a position means the
    // same point in both steps and in the current route.
    if (a.Before.size() != a.After.size() || b.Before.size() != b.After.size()) return false;
    const auto within = [](const RouteDelta& run, int j) {
      return j >= run.First && j < run.First + static_cast<int>(run.After.size());
    };
    const int first = std::min(a.First, b.First);
    const int last = std::max(a.First + static_cast<int>(a.After.size()),
                              b.First + static_cast<int>(b.After.size()));
    // Between the two runs the route is as neither step left it: as it is now.
    const auto& now = editor_.route_.Points;
    RouteDelta merged;
    for (int j = first; j < last; ++j) {
      const auto at = static_cast<std::size_t>(j);
      // Each position takes its earliest state from the first step that touched it and its latest
      // from the last: a at 2 and b at 4 span positions 2 to 4, with 3 read from the current route
      // on both sides.
      const RoutePoint& before = within(a, j)   ? a.Before[at - static_cast<std::size_t>(a.First)]
                                 : within(b, j) ? b.Before[at - static_cast<std::size_t>(b.First)]
                                                : now[at];
      const RoutePoint& after = within(b, j)   ? b.After[at - static_cast<std::size_t>(b.First)]
                                : within(a, j) ? a.After[at - static_cast<std::size_t>(a.First)]
                                               : now[at];
      // Leading and trailing positions that end as they began are dropped, so typing a character
      // and deleting it leaves an empty delta.
      if (merged.Before.empty() && SameBytes(before, after)) continue;
      if (merged.Before.empty()) merged.First = j;
      merged.Before.push_back(before);
      merged.After.push_back(after);
    }
    while (!merged.Before.empty() && SameBytes(merged.Before.back(), merged.After.back())) {
      merged.Before.pop_back();
      merged.After.pop_back();
    }
    delta_ = std::move(merged);
    // The merged step selects what the later step selected; its undo still returns to the row
    // before the first.
    rowAfter_ = next->rowAfter_;
    setObsolete(delta_.Empty());
    return true;
  }

  const std::shared_ptr<RouteDocument>& Document() const { return document_; }

 private:
  RouteEditor& editor_;
  RouteDelta delta_;
  int rowBefore_;
  int rowAfter_;
  int field_;
  int point_;
  std::shared_ptr<RouteDocument> document_;
  bool typing_;  // the first redo runs while the user types: the fields stay as they are
};

RouteEditor::RouteEditor(RouteList& route, RouteTableModel& model, QUndoStack& stack,
                         RouteView& view)
    : route_(route), model_(model), stack_(stack), view_(view) {}

bool RouteEditor::Push(StepKind kind, const RouteList& after) {
  RouteDelta delta = Difference(route_, after);
  // An opening step is pushed even when the points are unchanged, so the stack still records the
  // file it opened.
  if (delta.Empty() && !kind.Document) return false;
  // The row before is read here, before push runs redo and the selection moves.
  stack_.push(new Step(*this, std::move(kind), std::move(delta), view_.SelectedRow()));
  return true;
}

void RouteEditor::Apply(const RouteDelta& delta, bool forward, int row, bool typing) {
  // Forward, the run holds Before and is replaced by After; backward, After is replaced by Before.
  const auto& replaced = forward ? delta.Before : delta.After;
  model_.ReplacePoints(delta.First, static_cast<int>(replaced.size()),
                       forward ? delta.After : delta.Before);
  view_.RouteChanged(row, typing);
}

// A change that leaves the route as it was is no step, and calculates nothing: a loaded
// route keeps its stored values until its inputs change.
bool RouteEditor::Calculated(StepKind kind, RouteList after) {
  // This test compares inputs before calculation; Push compares again afterwards, so changed
  // computed values are part of the step.
  if (Difference(route_, after).Empty()) return false;
  CalculateRoute(after);
  return Push(std::move(kind), after);
}

void RouteEditor::EditField(int index, const PointField& field, const FieldValue& value) {
  if (index < 0 || index >= RouteCount(route_)) return;
  RouteList after = route_;
  field.Store(after.Points[static_cast<std::size_t>(index)], value);
  StepKind kind(QCoreApplication::translate("PointFields", field.Caption), index + 1);
  // The field's position is taken from its address, so `field` must be an element of
  // PointFields().
  kind.Field = static_cast<int>(&field - PointFields().data());
  kind.Point = index;
  Calculated(std::move(kind), std::move(after));
}

void RouteEditor::AddPoint(int row) {
  InsertPoint(row, BlankPoint(), QCoreApplication::translate("RouteHistory", "Добавить ППМ"));
}

void RouteEditor::DeletePoint(int row) {
  RouteList after = route_;
  RouteDelete(after, row - 1);
  // Deleting the only point leaves one blank point; the selection is clamped to the new count, so
  // row 5 of 5 selects row 4.
  if (RouteCount(after) == 0) RouteAppend(after, BlankPoint());
  const int count = RouteCount(after);
  Calculated(
      StepKind(QCoreApplication::translate("RouteHistory", "Удалить ППМ"), std::min(row, count)),
      std::move(after));
}

void RouteEditor::MoveUp(int row) {
  RouteList after = route_;
  RouteMoveUp(after, row - 1);
  // The selection follows the point: row 3 selects 2; row 1 cannot move and stays.
  Calculated(
      StepKind(QCoreApplication::translate("RouteHistory", "Вверх"), row > 1 ? row - 1 : row),
      std::move(after));
}

void RouteEditor::MoveDown(int row) {
  RouteList after = route_;
  RouteMoveDown(after, row - 1);
  // Row 3 of 5 selects 4; the last row and row 0 stay as they are.
  const int below = row >= 1 && row < RouteCount(after) ? row + 1 : row;
  Calculated(StepKind(QCoreApplication::translate("RouteHistory", "Вниз"), below),
             std::move(after));
}

void RouteEditor::SetBeacon(int index, const DbBeacon& beacon, const QString& text) {
  if (index < 0 || index >= RouteCount(route_)) return;
  RouteList after = route_;
  AssignBeacon(after, index, beacon);
  Calculated(StepKind(text, index + 1), std::move(after));
}

void RouteEditor::InsertPoint(int row, const RoutePoint& point, const QString& text) {
  RouteList after = route_;
  const int below = RowBelow(row, RouteCount(after));
  RouteInsertAfter(after, row - 1, point);
  Calculated(StepKind(text, below), std::move(after));
}

void RouteEditor::ReplacePoint(int row, const RoutePoint& point, const QString& text) {
  if (row < 1 || row > RouteCount(route_)) return;
  RouteList after = route_;
  after.Points[static_cast<std::size_t>(row - 1)] = point;
  Calculated(StepKind(text, row), std::move(after));
}

bool RouteEditor::Change(const QString& text, const std::function<void(RouteList&)>& change,
                         int row) {
  RouteList after = route_;
  change(after);
  return Calculated(StepKind(text, row), std::move(after));
}

bool RouteEditor::Calculate(int row) {
  RouteList after = route_;
  CalculateRoute(after);
  // Pushed without the input test of Calculated, so stored values that differ from what
  // calculation gives become one step; false when calculation changes no byte.
  return Push(StepKind(QCoreApplication::translate("RouteHistory", "Расчитать"), row), after);
}

void RouteEditor::Open(const QString& text, RouteList opened, bool calculate,
                       const RouteDocument& document) {
  if (calculate) CalculateRoute(opened);
  StepKind kind(text, std::max(1, view_.SelectedRow()));
  kind.Document = std::make_shared<RouteDocument>(document);
  Push(std::move(kind), opened);
  // Marking clean after the push makes the opened route the saved state.
  stack_.setClean();
}

RouteDocument& RouteEditor::Document(RouteDocument& initial) const {
  // Starts at the last step applied and goes down, so steps undone above the index are passed
  // over.
  for (int i = stack_.index() - 1; i >= 0; --i)
    if (const auto* step = dynamic_cast<const Step*>(stack_.command(i)); step && step->Document())
      return *step->Document();
  return initial;
}

}  // namespace rsbn
