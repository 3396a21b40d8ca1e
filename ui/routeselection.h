// The selected row of the route table, which the editor fields and the map show. A row is
// selected by the user (a click, the arrows, a point clicked on the map) or by the
// document after a change (the row the change leaves selected, given back by its undo).
// Whenever the point to show may have changed, pointShown says so, even for the same row:
// a change may have changed the point under it.
#pragma once

#include <QObject>

class QTableView;

namespace rsbn {

class RouteDocument;

class RouteSelection : public QObject {
  Q_OBJECT
 public:
  // `table` shows the document's route; both must outlive the selection.
  RouteSelection(QTableView& table, const RouteDocument& document, QObject* parent = nullptr);

  // The selected row, counted from 1; 0 when the route is empty.
  int SelectedRow() const;
  // Selects `row` (counted from 1) and shows its point; no point for a row out of range.
  void SelectRow(int row);

 signals:
  // The point at `index` is to be shown (-1: none, the route is empty).
  void pointShown(int index);

 private:
  void ShowSelected();
  void ChangeApplied(int row);

  QTableView& table_;
  const RouteDocument& document_;
};

}  // namespace rsbn
