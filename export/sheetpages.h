// How a sheet document goes onto paper: the scale, and which rows and columns each page
// holds. Sizes in points (1/72 inch). The painter (sheetpaint.h) draws what this decides;
// the decision itself needs no Qt.
#pragma once

#include "export/sheetdocument.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rsbn {

// A column width in characters as points on paper: the whole pixels a spreadsheet gives
// it at 96 pixels to the inch (ColumnWidthPixels), at 72 points to the inch.
double ColumnWidthPoints(double widthChars);

// One printed page: a block of the sheet's rows and columns, with the page setup's repeated
// rows (those the sheet has) above it when it starts after them.
struct SheetPage {
  RowSpan Rows;
  std::int32_t FirstColumn = 1, LastColumn = 1;
  std::optional<RowSpan> Repeated;

  bool operator==(const SheetPage&) const = default;
};

struct SheetPagination {
  // Sheet points to page points: 1, or less when the sheet is fitted to the page's width,
  // in whole percent from 10 % up, as spreadsheets scale.
  double Scale = 1;
  // Down, then over: every page of the first columns, then of the next ones. Empty for a
  // sheet that holds nothing.
  std::vector<SheetPage> Pages;
};

// Cuts the used area of the sheet (A1 to its last used row and column) into pages whose
// printable area is `widthPt` by `heightPt`. Rows go onto a page while they fit, with the
// repeated rows above every page that starts after them. A page ends between rows that no
// merged area joins, so a merged block stays on one page; only a block taller than a page
// is cut, where the page is full. A row taller than a page gets a page of its own. A
// sheet that is not fitted, or still too wide at 10 %, is cut between columns the same way.
SheetPagination PaginateSheet(const SheetDocument& sheet, double widthPt, double heightPt);

}  // namespace rsbn
