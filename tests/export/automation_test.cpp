/*
 * Exercises the spreadsheet automation calls against two backends. The first is a logging test
 * backend that records each create, get, put and call as a line of text and can be made to fail.
 * The second is the built-in sheet model, which keeps the heights, colours, borders and merges the
 * calls set and throws an AutomationError for members, indices and values it does not know.
 * StartSpreadsheet fills the application and worksheet values and returns 0, or 1 when creation
 * fails. The typed helpers then reach properties through those values until QuitSpreadsheet or
 * ReleaseSpreadsheet ends the application.
 */
#include "export/automation.h"

#include "export/sheetmodel.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace rsbn {
namespace {

// Lines from index from to the end, so a test compares only what was logged after its mark; from
// must not exceed the size.
std::vector<std::string> Tail(const std::vector<std::string>& lines, std::size_t from) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

TEST(Automation, StartAndQuitSendTheirCalls) {
  test::LoggedBackend backend;
  AutomationValue app, ws;
  // A start logs, in order, the creation, the workbook collection, a new workbook, and worksheet 1
  // fetched by index.
  ASSERT_EQ(StartSpreadsheet(backend, app, ws), 0);
  EXPECT_EQ(backend.Log.Lines,
            (std::vector<std::string>{"create Excel.Application", "get WorkBooks", "call Add",
                                      "get WorkSheets(int:1)"}));
  const std::size_t mark = backend.Log.Lines.size();
  QuitSpreadsheet(app);
  // Quitting turns alerts off first, then closes workbook 1 and quits the application.
  EXPECT_EQ(Tail(backend.Log.Lines, mark),
            (std::vector<std::string>{"put DisplayAlerts=bool:false", "get WorkBooks(int:1)",
                                      "call Close", "call Quit"}));
  // After quitting, the backend's model holds no worksheet.
  EXPECT_EQ(FirstWorksheet(backend.Model), nullptr);
}

TEST(Automation, StartWithoutTheApplicationReturnsOneAndLeavesTheValue) {
  test::LoggedBackend backend;
  // With creation made to fail, start returns 1 and touches neither value: app keeps 7 and ws
  // stays empty.
  backend.Log.FailCreate = true;
  AutomationValue app = AutomationValue::FromInt(7), ws;
  EXPECT_EQ(StartSpreadsheet(backend, app, ws), 1);
  EXPECT_EQ(app.AsInt(), 7);
  EXPECT_TRUE(ws.IsEmpty());
}

TEST(Automation, TypedOperationsSendTheirKindsAndArguments) {
  test::LoggedBackend backend;
  AutomationValue app, ws;
  ASSERT_EQ(StartSpreadsheet(backend, app, ws), 0);
  const std::size_t mark = backend.Log.Lines.size();
  SetBoolProperty(app, "DisplayAlerts", true);
  SetBoolProperty(app, "DisplayAlerts", false);
  SetCellText(ws, 3, 2, "");  // an empty text, not an empty value
  SetRealProperty(GetPropertyByIndex(ws, "Rows", 5), "RowHeight", 25.5);
  // Range takes two cell objects, logged as object,object; from a1 to c2 it covers rows 1 to 2,
  // columns 1 to 3.
  const AutomationValue a1 = GetPropertyByIndexPair(ws, "Cells", 1, 1);
  const AutomationValue c2 = GetPropertyByIndexPair(ws, "Cells", 2, 3);
  SetIntProperty(GetProperty(GetPropertyByValuePair(ws, "Range", a1, c2), "Interior"), "ColorIndex",
                 15);
  // MergeCells builds its area the same way: two Cells gets, a Range, then Merge.
  MergeCells(ws, 6, 1, 7, 1);
  EXPECT_EQ(
      Tail(backend.Log.Lines, mark),
      (std::vector<std::string>{
          "put DisplayAlerts=bool:true", "put DisplayAlerts=bool:false", "get Cells(int:3,int:2)",
          "put Value=text:\"\"", "get Rows(int:5)", "put RowHeight=real:25.5",
          "get Cells(int:1,int:1)", "get Cells(int:2,int:3)", "get Range(object,object)",
          "get Interior", "put ColorIndex=int:15", "get Cells(int:6,int:1)",
          "get Cells(int:7,int:1)", "get Range(object,object)", "call Merge"}));
  // The same calls reached the model, so the sheet holds the row height, the colour on a cell
  // inside the range, and one merge area.
  const SheetData& sheet = *FirstWorksheet(backend.Model);
  EXPECT_EQ(sheet.RowHeight(5), 25.5);
  EXPECT_EQ(sheet.Cell(2, 3).ColorIndex, 15);
  EXPECT_EQ(sheet.Merges(), (std::vector<CellArea>{{6, 1, 7, 1}}));
}

TEST(Automation, ReleaseEmptiesTheValueEvenWhenQuittingFails) {
  // The count is taken first, so the final check holds whatever earlier tests left running.
  const int before = RunningSpreadsheetCount();
  test::LoggedBackend backend;
  AutomationValue app, ws;
  ASSERT_EQ(StartSpreadsheet(backend, app, ws), 0);
  // Closing is made to fail: release throws, yet must still empty app.
  backend.Log.FailOn = "call Close";
  EXPECT_THROW(ReleaseSpreadsheet(app), AutomationError);
  EXPECT_TRUE(app.IsEmpty());
  // ws and the model also hold references; only when all are let go does the count return.
  ws.Clear();
  backend.Model.Clear();
  EXPECT_EQ(RunningSpreadsheetCount(), before);  // the last reference let go ends it
}

TEST(SheetModel, RefusesWhatItDoesNotKnow) {
  SheetModelBackend backend;
  AutomationValue app, ws;
  ASSERT_EQ(StartSpreadsheet(backend, app, ws), 0);
  const AutomationValue cell = GetPropertyByIndexPair(ws, "cells", 1, 1);  // names in any case
  const AutomationValue border = GetPropertyByIndex(GetProperty(cell, "Borders"), "Item", 1);
  struct Case {
    std::function<void()> Call;
    const char* Message;
  };
  // Each message is compared whole: an unknown member names the object kind, and a bad index or
  // value names the property and the allowed range.
  const Case cases[] = {
      {[&] { GetProperty(app, "Workbookz"); }, "Application has no member \"Workbookz\""},
      {[&] { CallMethod(cell, "AutoFit"); }, "Range has no member \"AutoFit\""},
      {[&] { GetPropertyByIndexPair(ws, "Cells", 0, 1); },
       "Worksheet.Cells: row 0 is outside 1 to 1048576"},
      {[&] { GetPropertyByIndex(ws, "Cells", 1); }, "Worksheet.Cells: takes 2 arguments, got 1"},
      {[&] { SetIntProperty(border, "LineStyle", 5); },
       "Border.LineStyle: 5 is not a line style the built-in sheet knows (1 or -4142)"},
      {[&] { SetIntProperty(cell, "Value", 5); },
       "Range.Value: the built-in sheet keeps texts only, got 5"},
      {[&] { GetPropertyByIndex(GetProperty(cell, "Borders"), "Item", 7); },
       "Borders.Item: index 7 is outside 1 to 4"},
      {[&] { GetPropertyByValuePair(ws, "Range", app, cell); },
       "Worksheet.Range: expected a range of cells, got another object"},
      {[&] { SetRealProperty(GetPropertyByIndex(ws, "Columns", 1), "ColumnWidth", 300); },
       "Column.ColumnWidth: 300 is outside 0 to 255"},
      {[&] { CallMethod(AutomationValue(), "Quit"); },
       "\"Quit\": called on an empty value, not on an object"},
  };
  // A case that returns without throwing fails; one that throws must carry exactly its message.
  for (const Case& c : cases) {
    try {
      c.Call();
      ADD_FAILURE() << "no error for: " << c.Message;
    } catch (const AutomationError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
  }
  // After quitting, ws is still held, but any call through it is refused.
  QuitSpreadsheet(app);
  try {
    SetCellText(ws, 1, 1, "x");
    ADD_FAILURE() << "a quit application still answers";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "Worksheet.Cells: the spreadsheet application has quit");
  }
}

TEST(SheetModel, MergingTakesInOverlappingAreasAndKeepsTheUpperLeftText) {
  SheetData sheet("s");
  sheet.MutableCell(2, 2).Text = "kept";
  sheet.MutableCell(3, 3).Text = "dropped";
  // The text at the upper left cell is kept and the other cells' texts are emptied.
  sheet.Merge({2, 2, 3, 3});
  sheet.Merge({5, 5, 5, 5});  // a single cell merges nothing
  // The overlapping area is joined into the existing one, giving rows and columns 2 to 4, not a
  // second area.
  sheet.Merge({3, 3, 4, 4});  // overlaps B2:C3
  sheet.Merge({6, 1, 7, 1});
  EXPECT_EQ(sheet.Merges(), (std::vector<CellArea>{{2, 2, 4, 4}, {6, 1, 7, 1}}));
  EXPECT_EQ(sheet.Cell(2, 2).Text, "kept");
  EXPECT_EQ(sheet.Cell(3, 3).Text, "");
  // MergeAt finds the area holding a cell and gives nullptr for any cell outside every recorded
  // area.
  ASSERT_NE(sheet.MergeAt(4, 4), nullptr);
  EXPECT_EQ(*sheet.MergeAt(4, 4), (CellArea{2, 2, 4, 4}));
  EXPECT_EQ(sheet.MergeAt(5, 5), nullptr);
}

TEST(SheetModel, LineWeightAndStyleGoTogether) {
  SheetModelBackend backend;
  AutomationValue app, ws;
  ASSERT_EQ(StartSpreadsheet(backend, app, ws), 0);
  const AutomationValue borders = GetProperty(GetPropertyByIndexPair(ws, "Cells", 2, 2), "Borders");
  // Setting only the weight also gives a continuous style, and item 3 is the top edge; the left
  // edge stays undrawn.
  SetIntProperty(GetPropertyByIndex(borders, "Item", 3), "Weight", xl::kThick);  // draws a line
  const SheetData& sheet = *FirstWorksheet(app);
  EXPECT_EQ(sheet.Cell(2, 2).Border(CellEdge::Top), (BorderLine{xl::kContinuous, xl::kThick}));
  EXPECT_FALSE(sheet.Cell(2, 2).Border(CellEdge::Left).Drawn());
  // Line style none on the collection clears every edge, weight included, back to an empty
  // BorderLine.
  SetIntProperty(borders, "LineStyle", xl::kNone);  // the whole collection
  EXPECT_EQ(sheet.Cell(2, 2).Border(CellEdge::Top), BorderLine{});
}

}  // namespace
}  // namespace rsbn
