// The route table: one row per route point, 13 columns, read straight from the open
// route, by its settings. Cells are the engine's code page 1251 texts, shown converted;
// number columns are right-aligned, and a range beyond the reach of RSBN is marked in
// colour with a tooltip. The model follows the document's signals: rows come, go and
// change as its points do, and every cell is redrawn when its settings change.
#pragma once

#include "core/display.h"

#include <QAbstractTableModel>

namespace rsbn {

class RouteDocument;

class RouteTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `document` must outlive the model.
  explicit RouteTableModel(const RouteDocument& document, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The document's points were replaced; the rows follow after the fact, so the row count
  // is the model's own until the views have been told.
  void PointsReplaced(int first, int removed, int inserted);
  // From the first change of the route on, every cell is shown: the start-up row's values
  // were never computed, and it shows none until then.
  void ShowEveryCell();
  void RedrawAll();

  const RouteDocument& document_;
  int rows_;
  bool shown_ = false;
  // The hemisphere letters of the windows' language (N, S, E, W), read once: every
  // position cell shows two.
  QString north_, south_, east_, west_;

  QString PositionCell(QString text) const;
};

}  // namespace rsbn
