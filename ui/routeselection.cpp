#include "ui/routeselection.h"

#include "document/routedocument.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace rsbn {

RouteSelection::RouteSelection(QTableView& table, const RouteDocument& document, QObject* parent)
    : QObject(parent), table_(table), document_(document) {
  QItemSelectionModel* selection = table.selectionModel();
  connect(&table, &QTableView::clicked, this, &RouteSelection::ShowSelected);
  connect(selection, &QItemSelectionModel::currentRowChanged, this, &RouteSelection::ShowSelected);
  // A click below the last row cleared the selection while the row stayed current: the
  // point the fields show is always the one selected.
  connect(selection, &QItemSelectionModel::selectionChanged, this, [selection] {
    const QModelIndex current = selection->currentIndex();
    if (!selection->hasSelection() && current.isValid())
      selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  });
  connect(&document, &RouteDocument::changeApplied, this, &RouteSelection::ChangeApplied);
}

int RouteSelection::SelectedRow() const {
  const QModelIndex current = table_.currentIndex();
  return current.isValid() && current.row() < document_.PointCount() ? current.row() + 1 : 0;
}

void RouteSelection::SelectRow(int row) {
  if (row < 1 || row > document_.PointCount()) {
    emit pointShown(-1);
    return;
  }
  const int column = std::max(0, table_.currentIndex().column());
  const QModelIndex index = table_.model()->index(row - 1, column);
  table_.selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_.scrollTo(index);
  ShowSelected();
}

// While rows of the current point are removed the table has no current row for a moment;
// the change then selects its row. Showing no point meanwhile would disable the fields and
// take the keyboard focus from the one being typed into.
void RouteSelection::ShowSelected() {
  const int row = SelectedRow();
  if (row == 0 && document_.PointCount() > 0) return;
  emit pointShown(row - 1);
}

// The row a change leaves selected: the last row when there is no such row, none for an
// empty route.
void RouteSelection::ChangeApplied(int row) {
  const int count = document_.PointCount();
  if (count == 0) {
    emit pointShown(-1);
    return;
  }
  SelectRow(std::clamp(row, 1, count));
}

}  // namespace rsbn
