// The built-in spreadsheet: an in-process object model behind the automation layer, created
// under kSpreadsheetProgId. It keeps exactly what a sheet sets (see sheetdata.h) and shows
// nothing; "Copy" on a range renders the block's clipboard forms and hands them to the
// clipboard sink given to the back end.
//
// The objects and members it knows (names in any letter case; a member it does not know,
// a wrong argument or a value it cannot keep raises AutomationError):
//   Application: Workbooks [(i)], Worksheets [(i)] of the active workbook, DisplayAlerts,
//                Visible; Quit
//   Workbooks:   Item(i), Count; Add (a workbook with one worksheet)
//   Workbook:    Worksheets [(i)], Name; Close (without saving)
//   Worksheets:  Item(i), Count
//   Worksheet:   Cells(row, column), Range(cell, cell), Columns [(i)], Rows [(i)], Name
//   Range:       Value (text), Borders [(item)], Interior, HorizontalAlignment,
//                VerticalAlignment; Merge, Copy
//   Borders:     Item(1 left, 2 right, 3 top, 4 bottom: that edge of every cell), and
//                LineStyle, Weight on all four edges
//   Border:      LineStyle (1 continuous, -4142 none), Weight (1, 2, -4138, 4)
//   Interior:    ColorIndex (-4142 none, or 1 to 16 of the standard palette)
//   Columns, Rows: Item(i); Column: ColumnWidth (0 to 255); Row: RowHeight (0 to 409)
// A weight set on an edge without a line draws a continuous line; removing the line sets the
// weight back to thin. After Quit, or after its workbook was closed, an object refuses every call.
#pragma once

#include "export/automation.h"
#include "export/sheetdata.h"
#include "export/sheetrender.h"

namespace rsbn {

// Where "Copy" puts the block: the system clipboard in the window program.
class ClipboardSink {
 public:
  virtual ~ClipboardSink() = default;
  virtual void Put(const ClipboardBlock& block) = 0;
};

class SheetModelBackend : public AutomationBackend {
 public:
  // `clipboard` may be null: the application then only keeps the block of its last copy.
  explicit SheetModelBackend(ClipboardSink* clipboard = nullptr) : clipboard_(clipboard) {}
  // Creates a built-in application for kSpreadsheetProgId; any other identifier is an error.
  AutomationValue CreateObject(std::string_view progId) override;

 private:
  ClipboardSink* clipboard_;
};

// How many built-in applications exist that have not quit.
int RunningSpreadsheetCount();

// The first worksheet of the first open workbook of the built-in application `app` holds, or
// nullptr (`app` empty, of another back end, quit, or without a workbook).
const SheetData* FirstWorksheet(const AutomationValue& app);

// The block rendered by the last "Copy" in that application, or nullptr.
const ClipboardBlock* LastCopiedBlock(const AutomationValue& app);
// The cells that block was copied from (meaningful when LastCopiedBlock is not null).
CellArea LastCopiedArea(const AutomationValue& app);

}  // namespace rsbn
