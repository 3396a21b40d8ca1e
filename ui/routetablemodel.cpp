#include "ui/routetablemodel.h"

#include "core/grid.h"
#include "ui/widgets.h"

namespace rsbn {

RouteTableModel::RouteTableModel(RouteList& route, QObject* parent)
    : QAbstractTableModel(parent), route_(route) {}

int RouteTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RouteCount(route_);
}

int RouteTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumnCount;
}

QVariant RouteTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= RouteCount(route_)) return {};
  if (!filled_ && !written_.test(static_cast<std::size_t>(index.column()))) return QString();
  return FromCp1251(
      GridCell(route_.Points[static_cast<std::size_t>(index.row())], index.column(), settings_));
}

QVariant RouteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  return FromCp1251(GridHeader(section));
}

Qt::ItemFlags RouteTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void RouteTableModel::Refresh(const DisplaySettings& settings) {
  beginResetModel();
  settings_ = settings;
  filled_ = true;
  endResetModel();
}

void RouteTableModel::ShowAll(const DisplaySettings& settings) {
  const bool same = filled_ && settings.NameMethod == settings_.NameMethod &&
                    settings.NameNumber == settings_.NameNumber &&
                    settings.DecimalSeparator == settings_.DecimalSeparator;
  settings_ = settings;
  filled_ = true;
  if (!same && rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, kGridColumnCount - 1), {Qt::DisplayRole});
}

void RouteTableModel::CellsChanged(int pointIndex, int firstColumn, int lastColumn) {
  if (pointIndex < 0 || pointIndex >= RouteCount(route_)) return;
  for (int c = firstColumn; c <= lastColumn; ++c) written_.set(static_cast<std::size_t>(c));
  emit dataChanged(index(pointIndex, firstColumn), index(pointIndex, lastColumn),
                   {Qt::DisplayRole});
}

void RouteTableModel::Append(const RoutePoint& point) {
  const int row = RouteCount(route_);
  beginInsertRows({}, row, row);
  RouteAppend(route_, point);
  endInsertRows();
}

void RouteTableModel::InsertAfter(int index, const RoutePoint& point) {
  const int count = RouteCount(route_);
  const int row = index >= 0 && index < count ? index + 1 : count;
  beginInsertRows({}, row, row);
  RouteInsertAfter(route_, index, point);
  endInsertRows();
}

void RouteTableModel::Delete(int index) {
  if (index < 0 || index >= RouteCount(route_)) return;
  beginRemoveRows({}, index, index);
  RouteDelete(route_, index);
  endRemoveRows();
}

void RouteTableModel::MoveUp(int index) {
  if (index < 1 || index >= RouteCount(route_)) return;
  beginMoveRows({}, index, index, {}, index - 1);
  RouteMoveUp(route_, index);
  endMoveRows();
}

void RouteTableModel::MoveDown(int index) {
  if (index < 0 || index + 1 >= RouteCount(route_)) return;
  // Row index goes below its neighbour: in Qt's terms, before the row after that.
  beginMoveRows({}, index, index, {}, index + 2);
  RouteMoveDown(route_, index);
  endMoveRows();
}

}  // namespace rsbn
