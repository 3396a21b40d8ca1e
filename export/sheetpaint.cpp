#include "export/sheetpaint.h"

#include "export/sheetpages.h"

#include "core/files.h"
#include "core/text.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <vector>

namespace rsbn {
namespace {

// DejaVu Sans at 9 points sets a text about as wide as a spreadsheet's Calibri at 11, for
// which the columns were made.
constexpr const char* kFontFamily = "DejaVu Sans";
constexpr double kFontPt = 9;
constexpr double kSmallestFontPt = 4;  // a text that does not fit even so is cut
constexpr double kFontStepPt = 0.5;
constexpr double kPaddingPt = 1.5;  // between a text and its cell's sides

double PenPoints(LineWeight weight) {
  switch (weight) {
    case LineWeight::Hairline:
      return 0.25;
    case LineWeight::Thin:
      return 0.5;
    case LineWeight::Medium:
      return 1.0;
    case LineWeight::Thick:
      return 1.5;
  }
  return 0.5;
}

Qt::Alignment AlignmentOf(const SheetCell& cell) {
  Qt::Alignment a;
  switch (cell.Horizontal) {
    case HorizontalAlignment::General:  // every cell holds text, which a spreadsheet sets left
    case HorizontalAlignment::Left:
      a = Qt::AlignLeft;
      break;
    case HorizontalAlignment::Center:
      a = Qt::AlignHCenter;
      break;
    case HorizontalAlignment::Right:
      a = Qt::AlignRight;
      break;
  }
  switch (cell.Vertical) {
    case VerticalAlignment::Top:
      return a | Qt::AlignTop;
    case VerticalAlignment::Center:
      return a | Qt::AlignVCenter;
    case VerticalAlignment::Bottom:
      return a | Qt::AlignBottom;
  }
  return a | Qt::AlignBottom;
}

// One cell or merged block as it lies on a page, in device units.
struct Block {
  QRectF Rect;
  const SheetCell* Cell;  // the upper-left cell, which carries the block's look
  bool HasText;           // false for the part of a cut block away from its upper-left cell
  std::array<BorderLine, kCellEdgeCount> Lines;
};

// Maps the sheet's points onto the page's device units.
class PageGeometry {
 public:
  PageGeometry(const SheetDocument& sheet, const SheetPage& page, double perPointX,
               double perPointY)
      : page_(page) {
    double x = 0;
    for (std::int32_t c = page.FirstColumn; c <= page.LastColumn + 1; ++c) {
      xs_.push_back(x * perPointX);
      x += ColumnWidthPoints(sheet.ColumnWidth(c));
    }
    double y = 0;
    auto addRows = [&](const RowSpan& rows) {
      Segment segment{rows, {}};
      for (std::int32_t r = rows.First; r <= rows.Last + 1; ++r) {
        segment.Ys.push_back(y * perPointY);
        if (r <= rows.Last) y += sheet.RowHeight(r);
      }
      segments_.push_back(std::move(segment));
    };
    if (page.Repeated) addRows(*page.Repeated);
    addRows(page.Rows);
  }

  // The rows drawn on the page, top to bottom: the repeated ones, then the page's own.
  struct Segment {
    RowSpan Rows;
    std::vector<double> Ys;  // top of each row, and the bottom of the last
  };
  const std::vector<Segment>& Segments() const { return segments_; }

  QRectF Rect(const Segment& s, const CellArea& a) const {
    const double x0 = X(a.Column1), x1 = X(a.Column2 + 1);
    const double y0 = s.Ys[static_cast<std::size_t>(a.Row1 - s.Rows.First)];
    const double y1 = s.Ys[static_cast<std::size_t>(a.Row2 + 1 - s.Rows.First)];
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
  }

 private:
  double X(std::int32_t column) const {
    return xs_[static_cast<std::size_t>(column - page_.FirstColumn)];
  }
  const SheetPage& page_;
  std::vector<double> xs_;
  std::vector<Segment> segments_;
};

std::vector<Block> BlocksOf(const SheetDocument& sheet, const SheetPage& page,
                            const PageGeometry& geometry) {
  std::vector<Block> blocks;
  for (const PageGeometry::Segment& s : geometry.Segments()) {
    for (std::int32_t r = s.Rows.First; r <= s.Rows.Last; ++r) {
      for (std::int32_t c = page.FirstColumn; c <= page.LastColumn; ++c) {
        const CellArea* merged = sheet.MergeAt(r, c);
        const CellArea area = merged ? *merged : CellArea{r, c, r, c};
        // A merged block cut by the page's edge shows the part on the page.
        const CellArea part{
            std::max(area.Row1, s.Rows.First), std::max(area.Column1, page.FirstColumn),
            std::min(area.Row2, s.Rows.Last), std::min(area.Column2, page.LastColumn)};
        if (r != part.Row1 || c != part.Column1) continue;
        blocks.push_back({geometry.Rect(s, part), &sheet.Cell(area.Row1, area.Column1),
                          part.Row1 == area.Row1 && part.Column1 == area.Column1,
                          BlockBorders(sheet, part)});
      }
    }
  }
  return blocks;
}

// Sets the text inside `rect`: on one line at the sheet's size when it fits, else wrapped
// at its blanks when the lines fit, else at a smaller size; at the smallest size, wrapped
// anywhere and cut at the cell's edge.
void DrawCellText(QPainter& painter, QPaintDevice& device, const QRectF& rect,
                  const SheetCell& cell, double scale, double perPointX) {
  const QString text = QString::fromStdString(cell.Text);
  const double padding = kPaddingPt * perPointX;
  const QRectF inner = rect.adjusted(padding, 0, -padding, 0);
  if (inner.width() <= 0 || inner.height() <= 0) return;
  const int alignment = static_cast<int>(AlignmentOf(cell));
  QFont font(QString::fromLatin1(kFontFamily));
  font.setStyleHint(QFont::SansSerif);
  for (double size = kFontPt;; size -= kFontStepPt) {
    font.setPointSizeF(size * scale);
    const QFontMetricsF metrics(font, &device);
    int flags = alignment;
    bool fits = !text.contains(QLatin1Char('\n')) &&
                metrics.horizontalAdvance(text) <= inner.width() &&
                metrics.height() <= inner.height();
    if (!fits) {
      flags |= Qt::TextWordWrap;
      const QRectF needed = metrics.boundingRect(inner, flags, text);
      fits = needed.width() <= inner.width() + 0.01 && needed.height() <= inner.height() + 0.01;
    }
    if (!fits && size - kFontStepPt >= kSmallestFontPt) continue;
    if (!fits) flags = alignment | Qt::TextWrapAnywhere;
    painter.setFont(font);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(inner, flags, text);
    painter.restore();
    return;
  }
}

void DrawPage(QPainter& painter, QPaintDevice& device, const SheetDocument& sheet,
              const SheetPage& page, double scale) {
  const double perPointX = device.logicalDpiX() / 72.0 * scale;
  const double perPointY = device.logicalDpiY() / 72.0 * scale;
  const PageGeometry geometry(sheet, page, perPointX, perPointY);
  const std::vector<Block> blocks = BlocksOf(sheet, page, geometry);

  for (const Block& b : blocks)
    if (b.Cell->Fill) painter.fillRect(b.Rect, QColor(QRgb(*b.Cell->Fill)));

  painter.setPen(Qt::black);
  for (const Block& b : blocks)
    if (b.HasText && !b.Cell->Text.empty())
      DrawCellText(painter, device, b.Rect, *b.Cell, scale, perPointX);

  // Each block draws its own four lines; where two blocks meet, the heavier line is drawn
  // last and so is the one that shows.
  struct Edge {
    QLineF Line;
    BorderLine Style;
  };
  std::vector<Edge> edges;
  for (const Block& b : blocks) {
    const QRectF& r = b.Rect;
    const QLineF lines[kCellEdgeCount] = {{r.topLeft(), r.bottomLeft()},
                                          {r.topRight(), r.bottomRight()},
                                          {r.topLeft(), r.topRight()},
                                          {r.bottomLeft(), r.bottomRight()}};
    for (std::size_t e = 0; e < kCellEdgeCount; ++e)
      if (b.Lines[e].Drawn()) edges.push_back({lines[e], b.Lines[e]});
  }
  std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) {
    return LineHeaviness(a.Style) < LineHeaviness(b.Style);
  });
  for (const Edge& e : edges) {
    QPen pen(Qt::black, PenPoints(e.Style.Weight) * perPointX, Qt::SolidLine, Qt::SquareCap,
             Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(e.Line);
  }
}

}  // namespace

QPageLayout SheetPageLayout(const PageSetup& page) {
  const QPageSize paper(page.Paper == PaperSize::A5 ? QPageSize::A5 : QPageSize::A4);
  const auto orientation = page.Orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait;
  return QPageLayout(paper, orientation,
                     QMarginsF(kPageMarginSideInch, kPageMarginTopBottomInch, kPageMarginSideInch,
                               kPageMarginTopBottomInch),
                     QPageLayout::Inch);
}

PaintedPages PaintSheet(const SheetDocument& sheet, QPagedPaintDevice& device) {
  PaintedPages result;
  const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
  const SheetPagination pagination = PaginateSheet(sheet, area.width(), area.height());
  QPainter painter;
  if (!painter.begin(&device)) {
    result.Error = Translate("core", "the pages could not be started");
    return result;
  }
  for (std::size_t i = 0; i < pagination.Pages.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      result.Error =
          Arg(Translate("core", "page %1 could not be started"), {std::to_string(i + 1)});
      break;
    }
    DrawPage(painter, device, sheet, pagination.Pages[i], pagination.Scale);
    ++result.Pages;
  }
  if (pagination.Pages.empty()) result.Pages = 1;  // the device ends with its blank page
  if (!painter.end() && !result.Error)
    result.Error = Translate("core", "the pages could not be finished");
  return result;
}

std::optional<std::string> RenderSheetPdf(const SheetDocument& sheet, const QPageLayout& layout,
                                          std::string& bytes) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("rsbn-route"));
    if (!pdf.setPageLayout(layout)) return Translate("core", "the PDF's page layout is not valid");
    const PaintedPages painted = PaintSheet(sheet, pdf);
    if (painted.Error)
      return Arg(Translate("core", "the PDF could not be made: %1"), {*painted.Error});
  }
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return std::nullopt;
}

std::optional<Diagnostic> WriteSheetPdf(const SheetDocument& sheet, AtomicFile& out) {
  std::string bytes;
  if (auto error = RenderSheetPdf(sheet, SheetPageLayout(sheet.Page), bytes))
    return SaveError(out.Target(), *error);
  return out.Write(bytes);
}

FileReport SaveSheetPdf(const SheetDocument& sheet, const QPageLayout& layout,
                        const std::filesystem::path& file) {
  std::string bytes;
  if (auto error = RenderSheetPdf(sheet, layout, bytes))
    return FileReport{{SaveError(file, *error)}, {}};
  return WriteFileAtomically(file, bytes);
}

}  // namespace rsbn
