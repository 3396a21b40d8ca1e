/*
 * Runs the history steps: each redo or undo hands the stored delta to the document's Replace,
 * forward or back, then reports through changeApplied the row to select. A field edit's first redo
 * reports fieldEdited instead, and later edits merge into it; an opening also reports routeOpened.
 */
#include "document/steps.h"

#include <utility>

namespace rsbn {

RouteStep::RouteStep(RouteDocument& document, const QString& text, RouteDelta delta, int rowBefore,
                     int rowAfter)
    : QUndoCommand(text),
      document_(document),
      delta_(std::move(delta)),
      rowBefore_(rowBefore),
      rowAfter_(rowAfter) {}

void RouteStep::Replace(bool forward) { document_.Replace(delta_, forward); }

void RouteStep::redo() {
  Replace(true);
  emit document_.changeApplied(rowAfter_);
}

void RouteStep::undo() {
  Replace(false);
  emit document_.changeApplied(rowBefore_);
}

EditFieldStep::EditFieldStep(RouteDocument& document, const QString& text, RouteDelta delta,
                             int index, int field)
    : RouteStep(document, text, std::move(delta), index + 1, index + 1),
      index_(index),
      field_(field) {}

void EditFieldStep::redo() {
  // typing_ is true only until the first redo, which is the one that pushing runs while the field
  // already shows the value; each later redo, after an undo, is the plain step's.
  if (!std::exchange(typing_, false)) return RouteStep::redo();
  Replace(true);
  emit document_.fieldEdited(index_, field_);
}

bool EditFieldStep::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const EditFieldStep*>(other);
  if (!next || next->field_ != field_ || next->index_ != index_) return false;
  const RouteDelta& a = delta_;
  const RouteDelta& b = next->delta_;
  // Only deltas that replace points one for one, in both steps, are combined; any other edit stays
  // its own step.
  if (a.Before.size() != a.After.size() || b.Before.size() != b.After.size()) return false;
  delta_ = Combined(a, b, document_.Route());
  rowAfter_ = next->rowAfter_;
  // An edit typed back to where it began leaves an empty delta, and marking it obsolete lets the
  // history drop the step.
  setObsolete(delta_.Empty());
  return true;
}

OpenStep::OpenStep(RouteDocument& document, const QString& text, RouteDelta delta, int rowBefore,
                   int rowAfter, const DocumentFile& file)
    : RouteStep(document, text, std::move(delta), rowBefore, rowAfter),
      file_(std::make_unique<DocumentFile>(file)) {}

// The opening, its undo and a redo each put a whole other route in place, and say so (the
// map fits itself to it).
void OpenStep::redo() {
  RouteStep::redo();
  emit document_.routeOpened();
}

void OpenStep::undo() {
  RouteStep::undo();
  emit document_.routeOpened();
}

}  // namespace rsbn
