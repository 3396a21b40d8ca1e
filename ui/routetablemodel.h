// The route table: one row per route point, 13 columns, read straight from the route.
// Cells are the engine's code page 1251 texts, shown converted; number columns are
// right-aligned, and a range beyond the reach of RSBN is marked in colour with a tooltip.
#pragma once

#include "core/display.h"
#include "core/route.h"

#include <QAbstractTableModel>

#include <bitset>
#include <vector>

namespace rsbn {

class RouteTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // `route` must outlive the model.
  explicit RouteTableModel(RouteList& route, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rebuilds every row from the route (a reset), names shortened by `settings`. Until the
  // first refresh a row shows only the cells written by CellsChanged.
  void Refresh(const DisplaySettings& settings);
  // Shows every cell by `settings`, as a refresh would, but without a reset: only when the
  // texts can change does it tell the views to redraw, and they keep their rows.
  void ShowAll(const DisplaySettings& settings);
  // Redraws cells first..last of a point's row after its values were stored.
  void CellsChanged(int pointIndex, int firstColumn, int lastColumn);
  // How far a beacon is received, km: a range above it is marked. Takes effect at the
  // next refresh.
  void SetReach(double reachKm) { reachKm_ = reachKm; }
  double Reach() const { return reachKm_; }

  // Replaces `count` points from `first` on by `points`, and shows every cell as ShowAll
  // does: the rows replaced one for one are redrawn, the rest come or go at the end of the
  // replaced run. The one way an undoable step changes the route.
  void ReplacePoints(int first, int count, const std::vector<RoutePoint>& points);

  // The route's row operations, with the route's position rule (core/route.h); the views
  // are told of the one row that comes, goes or moves.
  void Append(const RoutePoint& point);
  void InsertAfter(int index, const RoutePoint& point);
  void Delete(int index);
  // Exchanging a point with its neighbour moves its row one place.
  void MoveUp(int index);
  void MoveDown(int index);

 private:
  RouteList& route_;
  DisplaySettings settings_;
  double reachKm_ = kDefaultReachKm;
  bool filled_ = false;                    // a refresh has run
  std::bitset<kGridColumnCount> written_;  // cells written before the first refresh
  // The hemisphere letters of the windows' language (N, S, E, W), read once: every
  // position cell shows two.
  QString north_, south_, east_, west_;

  QString PositionCell(QString text) const;
};

}  // namespace rsbn
