// The steps of a route's history, one class per kind of change: a change of the route
// (rows added, deleted or moved, beacons assigned, values filled, the route calculated), a
// value typed into one field of one point, and a route opened from a file. Each keeps the
// run of points it replaced, whole and bit for bit, and the row selected before and after
// it, so that undo and redo give back exactly the route and the selection they left.
#pragma once

#include "document/routedelta.h"
#include "document/routedocument.h"

#include <QUndoCommand>

#include <memory>

namespace rsbn {

class RouteStep : public QUndoCommand {
 public:
  // `rowBefore` and `rowAfter` count from 1 (0: none).
  RouteStep(RouteDocument& document, const QString& text, RouteDelta delta, int rowBefore,
            int rowAfter);

  void redo() override;
  void undo() override;

 protected:
  // Puts the run's After in place of its Before (`forward`), or back.
  void Replace(bool forward);

  RouteDocument& document_;
  RouteDelta delta_;
  int rowBefore_;
  int rowAfter_;
};

// Typing into one field of one point: repeated edits of the field merge into one step from
// the value before the first key to the value after the last, and a step that comes back
// to where it began goes. Its first redo is the typing itself: the field shows the value
// already, and the selection stays.
class EditFieldStep : public RouteStep {
 public:
  EditFieldStep(RouteDocument& document, const QString& text, RouteDelta delta, int index,
                int field);

  void redo() override;
  int id() const override { return kId; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  static constexpr int kId = 1;
  int index_;
  int field_;
  bool typing_ = true;
};

// A route read from a file: the step carries the file, which the document names while the
// step is the last opening below the history's current step.
class OpenStep : public RouteStep {
 public:
  OpenStep(RouteDocument& document, const QString& text, RouteDelta delta, int rowBefore,
           int rowAfter, const DocumentFile& file);

  void redo() override;
  void undo() override;
  // A save renames it in place.
  DocumentFile& File() const { return *file_; }

 private:
  std::unique_ptr<DocumentFile> file_;
};

}  // namespace rsbn
