/*
 * Tests the xlsx export of a sheet document. A flight sheet built from a two-point route is saved,
 * and its workbook parts are read back through unzip to check merged cells, row and column sizes,
 * escaped shared strings and styles. Page setups are checked against the worksheet's pageSetup
 * element and the workbook's print titles. Failed saves must report the file, keep the old
 * contents and leave only the old file in the folder.
 */
#include "export/sheetxlsx.h"

#include "export/flightsheet.h"
#include "support/support.h"
#include "zip.h"

#include <gtest/gtest.h>

#include <regex>

namespace rsbn {
namespace {

// Collects the first capture group of every match, in text order, so the pattern must hold one
// group; a pattern without one yields empty strings.
std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1]);
  return found;
}

// Runs the export into a builder with no progress reporting and moves the finished document out of
// it, so the builder is not used afterwards.
SheetDocument FlightSheet(const Route& route) {
  SheetBuilder sheet;
  NoProgress progress;
  ExportFlightSheet(route, {0, 0, '.'}, sheet, progress);
  return std::move(sheet).TakeDocument();
}

TEST(SheetWorkbook, HoldsMergesTextsAndLayout) {
  // Markup characters and a control character (a route document may hold one in a name);
  // the second point 12.51 km north of the first, measured from a beacon on the first.
  const SheetDocument sheet = FlightSheet(test::MakeRoute(
      {test::Point("UUWW").At({test::N(55), test::E(37)}),
       test::Point("Точка <1> & \x01")
           .At({test::N(55, 6.75f), test::E(37)})
           .Beacon("K", 1, {test::N(55), test::E(37)})}));
  test::TempDir dir;
  const auto file = dir / "sheet.xlsx";
  const FileReport report = SaveSheetXlsx(sheet, file);
  ASSERT_TRUE(report.Ok()) << report.Text();
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"sheet.xlsx"});

  const std::string ws = test::ZipPart(file, "xl/worksheets/sheet1.xml");
  // EXPECT_EQ compares whole vectors, so this order must match the order the writer emits: the two
  // header merges first, then rows 6 and 8, each merged with the row below it across eleven
  // columns (row 6, column A gives "A6:A7").
  std::vector<std::string> merges = {"B1:G1", "H1:J1"};
  for (int row : {6, 8})
    for (const char* col : {"A", "B", "D", "E", "G", "H", "I", "J", "K", "L", "M"})
      merges.push_back(col + std::to_string(row) + ":" + col + std::to_string(row + 1));
  EXPECT_EQ(AllMatches(ws, "<mergeCell ref=\"([A-Z0-9:]+)\"/>"), merges);
  EXPECT_NE(ws.find("<row r=\"5\" spans=\"1:13\" ht=\"25.5\" customHeight=\"1\">"),
            std::string::npos);
  EXPECT_NE(ws.find("<col min=\"1\" max=\"1\" width=\"7.5703125\" customWidth=\"1\"/>"),
            std::string::npos);  // 6.86
  EXPECT_EQ(AllMatches(ws, "<c r=\"([A-Z]+9)\"").size(),
            13u);  // the last row keeps every cell's lines

  const std::string strings = test::ZipPart(file, "xl/sharedStrings.xml");
  // Each text is searched between ">" and "<", so it must be a whole shared string; "<", ">" and
  // "&" come out as entities and the control character \x01 as _x0001_.
  for (const char* text :
       {"Данные для полета при помощи РСБН по маршруту", "UUWW - Точка &lt;1&gt; &amp; _x0001_",
        "Sобщ=", "12.51", "Маг склон", "С55 06.75", "В037 00.00", "СРП"})
    EXPECT_NE(strings.find(std::string(">") + text + "<"), std::string::npos) << text;

  const std::string styles = test::ZipPart(file, "xl/styles.xml");
  EXPECT_NE(styles.find("<fgColor rgb=\"FFC0C0C0\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<left style=\"thick\">"), std::string::npos);
  EXPECT_NE(styles.find("<alignment horizontal=\"center\" vertical=\"center\"/>"),
            std::string::npos);
}

// The page setup goes into the workbook as a spreadsheet keeps it; a document without one
// leaves the workbook's print settings alone.
TEST(SheetWorkbook, CarriesThePageSetup) {
  struct Case {
    const char* Name;
    PageSetup Page;
    const char* PageSetupElement;  // nullptr: none
    bool Fitted;
    const char* PrintTitles;  // nullptr: none
  };
  PageSetup flightSheet = FlightSheetPage();
  PageSetup a5Landscape;
  a5Landscape.Paper = PaperSize::A5;
  a5Landscape.Orientation = PageOrientation::Landscape;
  a5Landscape.RepeatRows = RowSpan{1, 2};
  PageSetup fittedOnly;
  fittedOnly.FitToWidth = true;
  // The default PageSetup must write neither a pageSetup element nor print titles. Print titles
  // name rows as Sheet1!$first:$last, so RowSpan{1, 2} gives "$1:$2".
  const Case cases[] = {
      {"none", PageSetup{}, nullptr, false, nullptr},
      {"flight sheet", flightSheet,
       R"(<pageSetup paperSize="9" fitToHeight="0" orientation="portrait"/>)", true,
       "Sheet1!$5:$5"},
      {"A5 landscape", a5Landscape, R"(<pageSetup paperSize="11" orientation="landscape"/>)", false,
       "Sheet1!$1:$2"},
      {"fitted, the printer's paper", fittedOnly,
       R"(<pageSetup fitToHeight="0" orientation="portrait"/>)", true, nullptr},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SheetDocument sheet;
    sheet.MutableCell(6, 3).Text = "x";
    sheet.Page = c.Page;
    // Every case saves to the same path, so each save replaces the workbook of the case before it.
    const auto file = dir / "page.xlsx";
    ASSERT_TRUE(SaveSheetXlsx(sheet, file).Ok());
    const std::string ws = test::ZipPart(file, "xl/worksheets/sheet1.xml");
    const std::string book = test::ZipPart(file, "xl/workbook.xml");
    if (c.PageSetupElement)
      EXPECT_NE(ws.find(c.PageSetupElement), std::string::npos) << ws;
    else
      EXPECT_EQ(ws.find("<pageSetup"), std::string::npos) << ws;
    // The fitToPage flag must appear exactly when the case expects fitting, not merely whenever a
    // page setup is present.
    EXPECT_EQ(ws.find(R"(<pageSetUpPr fitToPage="1"/>)") != std::string::npos, c.Fitted);
    // The default margins are written in every case, including the one without a page setup.
    EXPECT_NE(ws.find(R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75")"),
              std::string::npos);
    if (c.PrintTitles)
      EXPECT_NE(book.find(std::string(R"(name="_xlnm.Print_Titles" localSheetId="0">)") +
                          c.PrintTitles + "<"),
                std::string::npos)
          << book;
    else
      EXPECT_EQ(book.find("Print_Titles"), std::string::npos) << book;
  }
}

// A save that fails, when the temporary file cannot be made or when the workbook cannot be
// written into it, names the file, keeps the old one and leaves no temporary file.
TEST(SheetWorkbook, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  test::TempDir dir;
  const auto old = dir / "old.xlsx";
  test::WriteFile(old, "old");
  SheetDocument tooLong;
  tooLong.MutableCell(1, 1).Text = std::string(32768, 'x');  // over a cell's 32767 characters
  const FileReport failed = SaveSheetXlsx(tooLong, old);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Text(),
            DisplayPath(old) + ": cannot save: String exceeds Excel's limit of 32,767 characters.");
  // The writer fails before the target is touched, so the old bytes survive and no temporary file
  // is left beside them.
  EXPECT_EQ(test::ReadFile(old), "old");
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"old.xlsx"});

  // The folder does not exist, so the temporary file cannot be created; the error must still name
  // the intended target path.
  const auto missing = dir / "no-such-folder" / "sheet.xlsx";
  const FileReport noFolder =
      SaveSheetXlsx(FlightSheet(test::MakeRoute({test::Point("A")})), missing);
  ASSERT_FALSE(noFolder.Ok());
  EXPECT_EQ(noFolder.Errors[0].File, DisplayPath(missing));
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"old.xlsx"});
}

}  // namespace
}  // namespace rsbn
