/*
 * Renders a rectangular block of a sheet document into two clipboard forms: an HTML table and
 * tab-separated text. RenderHtml sizes columns with ColumnWidthPixels and gives explicitly set row
 * heights in points. It turns each merged area, cut to the block, into one cell with rowspan and
 * colspan, and writes fill, alignment and BlockBorders lines for it. RenderPlainText ignores
 * merges and formatting and writes every cell's text. RenderClipboardBlock pairs the two.
 */
#include "export/sheetrender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rsbn {
namespace {

// Appends "property:<line>;" for a drawn line.
void AppendLineCss(std::string& css, const char* property, const BorderLine& line) {
  // An edge with no line adds nothing, so a cell with no drawn edge gets no border CSS at all.
  if (!line.Drawn()) return;
  css += property;
  // CSS has no width below 1px, so hairline is told from thin by its dotted style, while medium
  // and thick each grow by a pixel.
  switch (line.Weight) {
    case LineWeight::Hairline:
      css += ":1px dotted #000;";
      break;
    case LineWeight::Thin:
      css += ":1px solid #000;";
      break;
    case LineWeight::Medium:
      css += ":2px solid #000;";
      break;
    case LineWeight::Thick:
      css += ":3px solid #000;";
      break;
  }
}

void AppendEscaped(std::string& out, const std::string& text) {
  // Escapes byte by byte; the bytes of multi-byte UTF-8 characters are never one of these four and
  // pass through unchanged.
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string HexColor(Rgb rgb) {
  char buffer[8];
  // Only the low 24 bits are kept, so the text is always '#' plus six hex digits and fits the
  // eight-byte buffer with its terminator; 0xFF8000 gives #FF8000.
  std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buffer;
}

std::string PointsText(double points) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", points);
  std::string text = buffer;
  // Trailing zeros, then a bare point, are stripped: 15.00 becomes 15 and 12.50 becomes 12.5.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// The lines of one table cell as CSS: `area` is the block of sheet cells it shows (one cell,
// or a merged block cut to the copied block).
std::string LinesCss(const SheetDocument& sheet, const CellArea& area) {
  const auto lines = BlockBorders(sheet, area);
  std::string css;
  auto line = [&](CellEdge edge) { return lines[static_cast<std::size_t>(edge)]; };
  if (std::all_of(lines.begin(), lines.end(), [&](const BorderLine& l) { return l == lines[0]; })) {
    AppendLineCss(css, "border", lines[0]);  // the shorthand keeps a long table's HTML small
  } else {
    AppendLineCss(css, "border-top", line(CellEdge::Top));
    AppendLineCss(css, "border-right", line(CellEdge::Right));
    AppendLineCss(css, "border-bottom", line(CellEdge::Bottom));
    AppendLineCss(css, "border-left", line(CellEdge::Left));
  }
  // Drops the semicolon after the last declaration; an empty string stays empty.
  if (!css.empty()) css.pop_back();
  return css;
}

void AppendPlainField(std::string& out, const std::string& text) {
  // A field is quoted only when it holds a tab, line break or quote, which would otherwise split
  // the grid; inside quotes each quote is doubled, so a"b becomes "a""b".
  if (text.find_first_of("\t\r\n\"") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

int ColumnWidthPixels(double width) {
  if (!(width > 0)) return 0;
  // Below one character the width is 12 pixels per character; from one up it is 7 per character
  // plus 5. For 8.43, 59.01 + 5 = 64.01 rounds to 64; zero, negatives and NaN give 0.
  return static_cast<int>(std::lround(width < 1 ? width * 12 : width * 7 + 5));
}

std::string RenderHtml(const SheetDocument& sheet, const CellArea& block) {
  // About 80 bytes a cell: one allocation instead of a dozen growing copies.
  std::string html;
  html.reserve(static_cast<std::size_t>(block.Row2 - block.Row1 + 1) *
                   static_cast<std::size_t>(block.Column2 - block.Column1 + 1) * 80 +
               1024);
  html +=
      "<html>\n<head>\n<meta charset=\"utf-8\">\n"
      "<style>td{white-space:nowrap}</style>\n</head>\n<body>\n"
      "<table style=\"border-collapse:collapse;table-layout:fixed;width:";
  std::string columns;
  int tableWidth = 0;
  for (std::int32_t c = block.Column1; c <= block.Column2; ++c) {
    const int px = ColumnWidthPixels(sheet.ColumnWidth(c));
    tableWidth += px;
    columns +=
        "<col width=\"" + std::to_string(px) + "\" style=\"width:" + std::to_string(px) + "px\">";
  }
  // The table's width is the sum of its columns, so with table-layout:fixed each column keeps its
  // pixel width.
  html += std::to_string(tableWidth) + "px\">\n<colgroup>" + columns + "</colgroup>\n";

  for (std::int32_t r = block.Row1; r <= block.Row2; ++r) {
    // Only rows listed in RowHeights get a height; the others keep the reader's default.
    const auto height = sheet.RowHeights().find(r);
    html += height == sheet.RowHeights().end()
                ? "<tr>"
                : "<tr style=\"height:" + PointsText(height->second) + "pt\">";
    for (std::int32_t c = block.Column1; c <= block.Column2; ++c) {
      CellArea area{r, c, r, c};
      if (const CellArea* merged = sheet.MergeAt(r, c)) {
        // The merged area is clipped to the block, so a pasted cell never spans rows or columns
        // that were not copied.
        area =
            CellArea{std::max(merged->Row1, block.Row1), std::max(merged->Column1, block.Column1),
                     std::min(merged->Row2, block.Row2), std::min(merged->Column2, block.Column2)};
        if (area.Row1 != r || area.Column1 != c) continue;  // inside a block already written
      }
      html += "<td";
      if (area.Row2 > area.Row1)
        html += " rowspan=\"" + std::to_string(area.Row2 - area.Row1 + 1) + "\"";
      if (area.Column2 > area.Column1)
        html += " colspan=\"" + std::to_string(area.Column2 - area.Column1 + 1) + "\"";
      // Fill and alignment as attributes, which spreadsheet programs read from pasted HTML
      // where they ignore style sheets.
      const SheetCell& cell = sheet.Cell(r, c);
      switch (cell.Horizontal) {
        case HorizontalAlignment::Left:
          html += " align=\"left\"";
          break;
        case HorizontalAlignment::Center:
          html += " align=\"center\"";
          break;
        case HorizontalAlignment::Right:
          html += " align=\"right\"";
          break;
        case HorizontalAlignment::General:
          break;
      }
      switch (cell.Vertical) {
        case VerticalAlignment::Top:
          html += " valign=\"top\"";
          break;
        case VerticalAlignment::Center:
          html += " valign=\"middle\"";
          break;
        case VerticalAlignment::Bottom:
          html += " valign=\"bottom\"";
          break;
      }
      if (cell.Fill) html += " bgcolor=\"" + HexColor(*cell.Fill) + "\"";
      if (const std::string css = LinesCss(sheet, area); !css.empty())
        html += " style=\"" + css + "\"";
      html += ">";
      AppendEscaped(html, cell.Text);
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</table>\n</body>\n</html>\n";
  return html;
}

// Merges are not joined here: every cell of the block gives a field, and every row, the last
// included, ends with a newline.
std::string RenderPlainText(const SheetDocument& sheet, const CellArea& block) {
  std::string text;
  for (std::int32_t r = block.Row1; r <= block.Row2; ++r) {
    for (std::int32_t c = block.Column1; c <= block.Column2; ++c) {
      if (c > block.Column1) text += '\t';
      AppendPlainField(text, sheet.Cell(r, c).Text);
    }
    text += '\n';
  }
  return text;
}

ClipboardBlock RenderClipboardBlock(const SheetDocument& sheet, const CellArea& block) {
  return {RenderHtml(sheet, block), RenderPlainText(sheet, block)};
}

}  // namespace rsbn
