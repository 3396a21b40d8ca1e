#include "ui/routetablemodel.h"

#include "core/format.h"
#include "core/grid.h"
#include "ui/widgets.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>

namespace rsbn {

RouteTableModel::RouteTableModel(RouteList& route, QObject* parent)
    : QAbstractTableModel(parent),
      route_(route),
      north_(North()),
      south_(South()),
      east_(East()),
      west_(West()) {}

int RouteTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RouteCount(route_);
}

int RouteTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kGridColumnCount;
}

namespace {

// The columns of numbers: right-aligned, so that their digits line up.
bool NumberColumn(int column) {
  switch (column) {
    case kColFrequency:
    case kColMagVar:
    case kColChannel:
    case kColAzimuth:
    case kColRange:
    case kColTrackAngle:
    case kColMagCourse:
    case kColLegDistance:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A position cell ("С55 35.50 / В037 15.70") with the hemisphere letters of the windows'
// language.
QString RouteTableModel::PositionCell(QString text) const {
  if (north_ == QStringView(u"С") && east_ == QStringView(u"В")) return text;
  const auto translated = [this](QChar letter) {
    if (letter == QChar(u'С')) return north_;
    if (letter == QChar(u'Ю')) return south_;
    if (letter == QChar(u'В')) return east_;
    if (letter == QChar(u'З')) return west_;
    return QString(letter);
  };
  if (!text.isEmpty()) text.replace(0, 1, translated(text[0]));
  const qsizetype longitude = text.indexOf(QLatin1String(" / ")) + 3;
  if (longitude >= 3 && longitude < text.size())
    text.replace(longitude, 1, translated(text[longitude]));
  return text;
}

QVariant RouteTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RouteCount(route_)) return {};
  const int column = index.column();
  if (role == Qt::TextAlignmentRole && NumberColumn(column))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  const bool shown = filled_ || written_.test(static_cast<std::size_t>(column));
  const RoutePoint& p = route_.Points[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    if (!shown) return QString();
    QString text = FromCp1251(GridCell(p, column, settings_));
    return column == kColWayPosition || column == kColRSBNPosition ? PositionCell(std::move(text))
                                                                   : text;
  }
  if (column != kColRange || !shown || !BeyondReach(p, reachKm_)) return {};
  switch (role) {
    case Qt::ForegroundRole:
      return QColor(0x9C, 0x00, 0x06);
    case Qt::BackgroundRole:
      return QColor(0xFF, 0xC7, 0xCE);
    case Qt::ToolTipRole:
      return RouteTableModel::tr("Дальность %1 км больше дальности действия РСБН %2 км")
          .arg(FromCp1251(GridCell(p, kColRange, settings_)),
               FromCp1251(FormatByPattern(kComputedPattern, reachKm_, settings_.DecimalSeparator)));
    default:
      return {};
  }
}

QVariant RouteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::ToolTipRole && section == kColMagVar) return MagVarSignTip();
  if (role != Qt::DisplayRole) return {};
  // The grid's own headings are Russian; the window shows them in its language.
  static constexpr const char* kHeadings[kGridColumnCount] = {
      QT_TRANSLATE_NOOP("RouteTableModel", "ППМ"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Частота"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Координаты"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Склон"),
      QT_TRANSLATE_NOOP("RouteTableModel", "РСБН"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Канал"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Координаты"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Режим"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Азимут"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Дальность"),
      QT_TRANSLATE_NOOP("RouteTableModel", "ЗПУ"),
      QT_TRANSLATE_NOOP("RouteTableModel", "МК"),
      QT_TRANSLATE_NOOP("RouteTableModel", "Расстояние")};
  if (section < 0 || section >= kGridColumnCount) return FromCp1251(GridHeader(section));
  return QCoreApplication::translate("RouteTableModel", kHeadings[section]);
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

void RouteTableModel::ReplacePoints(int first, int count, const std::vector<RoutePoint>& points) {
  const int added = static_cast<int>(points.size());
  const int kept = std::min(count, added);
  const bool wasFilled = filled_;
  if (added > count)
    beginInsertRows({}, first + count, first + added - 1);
  else if (added < count)
    beginRemoveRows({}, first + added, first + count - 1);
  auto& v = route_.Points;
  const auto at = v.begin() + first;
  std::copy(points.begin(), points.begin() + kept, at);
  if (added > count)
    v.insert(at + count, points.begin() + count, points.end());
  else if (added < count)
    v.erase(at + added, at + count);
  filled_ = true;
  if (added > count)
    endInsertRows();
  else if (added < count)
    endRemoveRows();
  // The rows before the first refresh showed only the cells written into them.
  if (!wasFilled && rowCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, kGridColumnCount - 1));
  else if (kept > 0)
    emit dataChanged(index(first, 0), index(first + kept - 1, kGridColumnCount - 1));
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
