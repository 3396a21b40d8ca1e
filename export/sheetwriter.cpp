/*
 * Implements SheetBuilder by writing each call straight into the held SheetDocument. Area calls
 * reach every cell of the area through ForEachCell. Copy renders the area's clipboard forms,
 * passes them to the sink and turns any std::exception the sink throws into a SheetError.
 */
#include "export/sheetwriter.h"

#include "core/text.h"

#include <string>

namespace rsbn {

template <typename Fn>
void SheetBuilder::ForEachCell(const CellArea& area, Fn&& fn) {
  // Both bounds are inclusive, rows outer and columns inner; an area with Row1 above Row2 or
  // Column1 above Column2 visits no cell.
  for (std::int32_t r = area.Row1; r <= area.Row2; ++r)
    for (std::int32_t c = area.Column1; c <= area.Column2; ++c) fn(document_.MutableCell(r, c));
}

void SheetBuilder::SetColumnWidth(std::int32_t column, double width) {
  document_.SetColumnWidth(column, width);
}

void SheetBuilder::SetRowHeight(std::int32_t row, double height) {
  document_.SetRowHeight(row, height);
}

void SheetBuilder::SetText(std::int32_t row, std::int32_t column, std::string_view utf8) {
  document_.MutableCell(row, column).Text = utf8;
}

void SheetBuilder::Merge(const CellArea& area) { document_.Merge(area); }

void SheetBuilder::SetFill(const CellArea& area, Rgb colour) {
  ForEachCell(area, [&](SheetCell& cell) { cell.Fill = colour; });
}

void SheetBuilder::SetBorders(const CellArea& area, Edges edges, BorderLine line) {
  ForEachCell(area, [&](SheetCell& cell) {
    // Edges left out of the set keep the line they had.
    for (std::size_t e = 0; e < kCellEdgeCount; ++e)
      if (edges.Has(static_cast<CellEdge>(e))) cell.Borders[e] = line;
  });
}

void SheetBuilder::SetAlignment(const CellArea& area, HorizontalAlignment horizontal,
                                VerticalAlignment vertical) {
  ForEachCell(area, [&](SheetCell& cell) {
    cell.Horizontal = horizontal;
    cell.Vertical = vertical;
  });
}

void SheetBuilder::SetPageSetup(const PageSetup& page) { document_.Page = page; }

void SheetBuilder::Copy(const CellArea& area) {
  // Without a sink nothing is rendered.
  if (!clipboard_) return;
  const ClipboardBlock block = RenderClipboardBlock(document_, area);
  try {
    clipboard_->Put(block);
  } catch (const std::exception& e) {
    throw SheetError(
        Arg(Translate("core", "cannot put the sheet on the clipboard: %1"), {e.what()}));
  }
}

}  // namespace rsbn
