// The two clipboard forms of a block of a sheet: an HTML table and tab-separated text.
// Both are UTF-8.
#pragma once

#include "export/sheetdocument.h"

#include <string>

namespace rsbn {

struct ClipboardBlock {
  std::string Html;
  std::string PlainText;
};

// A whole HTML document holding the block as one table: merged cells as rowspan and colspan,
// the cells' lines (the heaviest of a merged block's edge cells), fill, alignment, the column
// widths and the set row heights. Texts are escaped.
std::string RenderHtml(const SheetDocument& sheet, const CellArea& block);

// One line per row, ending in "\n", the cells separated by tabs; a merged block's text stands
// in its upper-left cell. A text holding a tab, a line break or a double quote is put in
// double quotes, its quotes doubled.
std::string RenderPlainText(const SheetDocument& sheet, const CellArea& block);

ClipboardBlock RenderClipboardBlock(const SheetDocument& sheet, const CellArea& block);

// A column width in characters as pixels on screen (7 pixels a character, 5 of padding).
int ColumnWidthPixels(double width);

}  // namespace rsbn
