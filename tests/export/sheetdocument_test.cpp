// The sheet document's own rules: merges, the lines a merged block shows, and the area
// operations of the builder.
#include "export/sheetdocument.h"

#include "export/sheetwriter.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

TEST(SheetDocument, MergingTakesInOverlappingAreasAndKeepsTheUpperLeftText) {
  SheetDocument sheet;
  sheet.MutableCell(2, 2).Text = "kept";
  sheet.MutableCell(3, 3).Text = "dropped";
  // Merging clears the text of every cell but the upper left one.
  sheet.Merge({2, 2, 3, 3});
  sheet.Merge({5, 5, 5, 5});  // a single cell merges nothing
  // An area that overlaps an existing merge grows to the bounding box of both and takes that
  // merge's place in the list, so the order of Merges() stays the order of the first merges.
  sheet.Merge({3, 3, 4, 4});  // overlaps B2:C3
  sheet.Merge({6, 1, 7, 1});
  // Row 6 is shared with A6:A7, so the union runs to row 7.
  sheet.Merge({1, 1, 6, 1});  // reaches into A6:A7, which it takes in whole
  EXPECT_EQ(sheet.Merges(), (std::vector<CellArea>{{2, 2, 4, 4}, {1, 1, 7, 1}}));
  EXPECT_EQ(sheet.Cell(2, 2).Text, "kept");
  EXPECT_EQ(sheet.Cell(3, 3).Text, "");
  ASSERT_NE(sheet.MergeAt(4, 4), nullptr);
  EXPECT_EQ(*sheet.MergeAt(4, 4), (CellArea{2, 2, 4, 4}));
  EXPECT_EQ(*sheet.MergeAt(7, 1), (CellArea{1, 1, 7, 1}));
  // A cell no merge covers, including one given as a single-cell merge, has no merge.
  EXPECT_EQ(sheet.MergeAt(5, 5), nullptr);
}

TEST(SheetDocument, AMergedBlockShowsTheHeaviestLineOfEachSide) {
  SheetBuilder sheet;
  // Rows 1 to 2, columns 1 to 3: the top side is the tops of three cells, the left side the lefts
  // of two.
  const CellArea block{1, 1, 2, 3};
  sheet.SetBorders(block, Edges::All(), kThinLine);
  sheet.SetBorders({1, 2, 1, 2}, CellEdge::Top, kThickLine);
  sheet.SetBorders({2, 3, 2, 3}, CellEdge::Right,
                   BorderLine{LineStyle::Continuous, LineWeight::Medium});
  // Every cell on the left side has no line, so the block's left has none.
  sheet.SetBorders({1, 1, 2, 1}, CellEdge::Left, kNoLine);
  // Hairline is lighter than thin, so the thin bottoms of B2 and C2 win over A2's hairline.
  sheet.SetBorders({2, 1, 2, 1}, CellEdge::Bottom,
                   BorderLine{LineStyle::Continuous, LineWeight::Hairline});
  sheet.Merge(block);
  const auto lines = BlockBorders(sheet.Document(), block);
  EXPECT_EQ(lines[static_cast<int>(CellEdge::Left)], kNoLine);
  EXPECT_EQ(lines[static_cast<int>(CellEdge::Right)],
            (BorderLine{LineStyle::Continuous, LineWeight::Medium}));
  EXPECT_EQ(lines[static_cast<int>(CellEdge::Top)], kThickLine);
  EXPECT_EQ(lines[static_cast<int>(CellEdge::Bottom)], kThinLine);
}

TEST(SheetDocument, BordersSetTheGivenEdgesOfEveryCellOfTheArea) {
  SheetBuilder sheet;
  sheet.SetBorders({1, 1, 2, 2}, Edges::All(), kThinLine);
  // Only the given edges change; the right and bottom keep the thin line from the call before.
  sheet.SetBorders({1, 1, 2, 2}, Edges(CellEdge::Top) | CellEdge::Left, kThickLine);
  // A line on one cell's edge is kept apart from its neighbour's: B2's left goes, A2's right stays
  // thin.
  sheet.SetBorders({2, 2, 2, 2}, CellEdge::Left, kNoLine);
  const SheetDocument& s = sheet.Document();
  for (const auto& [row, column] : {std::pair(1, 1), std::pair(1, 2), std::pair(2, 1)}) {
    EXPECT_EQ(s.Cell(row, column).Border(CellEdge::Top), kThickLine) << CellName(row, column);
    EXPECT_EQ(s.Cell(row, column).Border(CellEdge::Left), kThickLine) << CellName(row, column);
    EXPECT_EQ(s.Cell(row, column).Border(CellEdge::Right), kThinLine) << CellName(row, column);
  }
  EXPECT_FALSE(s.Cell(2, 2).Border(CellEdge::Left).Drawn());
  EXPECT_EQ(s.Cell(2, 2).Border(CellEdge::Bottom), kThinLine);
  EXPECT_FALSE(s.Cell(3, 1).Border(CellEdge::Top).Drawn());  // outside the area
  // Two lines that are not drawn are the same line, whatever weight they were given.
  EXPECT_EQ((BorderLine{LineStyle::None, LineWeight::Thick}), kNoLine);
}

TEST(SheetDocument, ACellOutsideTheSheetIsRefused) {
  SheetDocument sheet;
  // Rows and columns count from 1, so row 0 is outside.
  EXPECT_TRUE(test::ThrowsWithMessage<std::out_of_range>(
      [&] { sheet.MutableCell(0, 1); }, "the cell at row 0, column 1 is outside the sheet"));
  EXPECT_TRUE(test::ThrowsWithMessage<std::out_of_range>(
      [&] { sheet.MutableCell(1, SheetDocument::kMaxColumns + 1); },
      "the cell at row 1, column 16385 is outside the sheet"));
  // A refused cell is never created, so the sheet stays empty.
  EXPECT_EQ(sheet.UsedRows(), 0);
}

}  // namespace
}  // namespace rsbn
