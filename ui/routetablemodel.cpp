/*
 * Presents the open route document as a read-only table with one row per point and
 * kGridColumnCount columns, each cell's text produced by GridCell from the point, its computed
 * figures and the display settings. The model keeps its own row count in rows_ and changes it only
 * inside the begin/end insert or remove calls in PointsReplaced, so views learn of new or lost
 * rows at the moment they are told. Until the first points replacement or applied change, shown_
 * stays false and every display cell is empty. After that, each change emits dataChanged over all
 * cells. Position cells are rewritten with the hemisphere letters read once in the constructor.
 */
#include "ui/routetablemodel.h"

#include "document/routedocument.h"

#include "core/format.h"
#include "core/display.h"
#include "ui/widgets.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>

namespace rsbn {

// rows_ starts at the document's point count, and the four hemisphere letters are fetched here
// once, not on every position cell.
RouteTableModel::RouteTableModel(const RouteDocument& document, QObject* parent)
    : QAbstractTableModel(parent),
      document_(document),
      rows_(document.PointCount()),
      north_(North()),
      south_(South()),
      east_(East()),
      west_(West()) {
  connect(&document, &RouteDocument::pointsReplaced, this, &RouteTableModel::PointsReplaced);
  connect(&document, &RouteDocument::changeApplied, this, &RouteTableModel::ShowEveryCell);
  connect(&document, &RouteDocument::settingsChanged, this, [this] {
    // Settings changed before the first route change redraw nothing, since every cell is still
    // empty then.
    if (shown_) RedrawAll();
  });
}

int RouteTableModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invalid root index has rows, so no cell has children.
  return parent.isValid() ? 0 : rows_;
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
  // When the window's letters are the grid's own, the text is returned untouched.
  if (north_ == QStringView(u"С") && east_ == QStringView(u"В")) return text;
  const auto translated = [this](QChar letter) {
    if (letter == QChar(u'С')) return north_;
    if (letter == QChar(u'Ю')) return south_;
    if (letter == QChar(u'В')) return east_;
    if (letter == QChar(u'З')) return west_;
    return QString(letter);
  };
  // The first character is the latitude letter.
  if (!text.isEmpty()) text.replace(0, 1, translated(text[0]));
  // For "С55 35.50 / В037 15.70", " / " starts at 9, so longitude is 12, the 'В'. Without the
  // separator indexOf gives -1, longitude becomes 2, the check below fails, and only the latitude
  // letter changes.
  const qsizetype longitude = text.indexOf(QLatin1String(" / ")) + 3;
  if (longitude >= 3 && longitude < text.size())
    text.replace(longitude, 1, translated(text[longitude]));
  return text;
}

QVariant RouteTableModel::data(const QModelIndex& index, int role) const {
  const Route& route = document_.Route();
  // Rows are bounded by the route's own point count, which can differ from rows_ between the
  // document's change and the model's notice of it.
  if (!index.isValid() || index.row() >= static_cast<int>(route.Points.size())) return {};
  const int column = index.column();
  // Alignment is answered for every row, even before the cells are shown.
  if (role == Qt::TextAlignmentRole && NumberColumn(column))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  const Waypoint& p = route.Points[static_cast<std::size_t>(index.row())];
  const PointFigures& f = document_.Figures()[static_cast<std::size_t>(index.row())];
  const DisplaySettings& settings = document_.Settings().Display;
  const double reachKm = document_.Settings().ReachKm;
  if (role == Qt::DisplayRole) {
    // Cells stay blank until ShowEveryCell has run.
    if (!shown_) return QString();
    QString text = FromUtf8(GridCell(p, f, column, settings));
    // Only the two position columns get their hemisphere letters translated.
    return column == kColWayPosition || column == kColRSBNPosition ? PositionCell(std::move(text))
                                                                   : text;
  }
  // Colour and tooltip apply only to a shown range cell whose figures BeyondReach finds past the
  // settings' reach. Every other cell and role gets an empty variant.
  if (column != kColRange || !shown_ || !BeyondReach(f, reachKm)) return {};
  switch (role) {
    case Qt::ForegroundRole:
      return QColor(0x9C, 0x00, 0x06);
    case Qt::BackgroundRole:
      return QColor(0xFF, 0xC7, 0xCE);
    case Qt::ToolTipRole:
      // The range is quoted as the cell shows it, and the reach is formatted by kComputedPattern
      // with the settings' decimal separator.
      return RouteTableModel::tr("Дальность %1 км больше дальности действия РСБН %2 км")
          .arg(FromUtf8(GridCell(p, f, kColRange, settings)),
               FromUtf8(FormatByPattern(kComputedPattern, reachKm, settings.DecimalSeparator)));
    default:
      return {};
  }
}

QVariant RouteTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The table has no vertical headers.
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
  // QT_TRANSLATE_NOOP only marks the headings for extraction. The lookup happens in translate, in
  // the "RouteTableModel" context, after the section is bounds-checked against the array.
  if (section < 0 || section >= kGridColumnCount) return {};
  return QCoreApplication::translate("RouteTableModel", kHeadings[section]);
}

Qt::ItemFlags RouteTableModel::flags(const QModelIndex& index) const {
  // Cells can be selected but never edited.
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// With first=2, removed=1 and inserted=3, rows 3 to 4 are inserted and rows_ grows by 2. With
// removed=3 and inserted=1, rows 3 to 4 are removed. Equal counts send no row notice, only the
// redraw.
void RouteTableModel::PointsReplaced(int first, int removed, int inserted) {
  if (inserted > removed) {
    beginInsertRows({}, first + removed, first + inserted - 1);
    rows_ += inserted - removed;
    endInsertRows();
  } else if (inserted < removed) {
    beginRemoveRows({}, first + inserted, first + removed - 1);
    rows_ -= removed - inserted;
    endRemoveRows();
  }
  // A point's change changes the values of the leg after it too: every row is redrawn (the
  // view asks again for the visible cells only).
  if (!shown_)
    ShowEveryCell();
  else
    RedrawAll();
}

void RouteTableModel::ShowEveryCell() {
  // The guard makes the switch happen once; later calls do nothing.
  if (shown_) return;
  shown_ = true;
  RedrawAll();
}

void RouteTableModel::RedrawAll() {
  // An empty table emits nothing, because index(-1, …) would be invalid.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kGridColumnCount - 1));
}

}  // namespace rsbn
