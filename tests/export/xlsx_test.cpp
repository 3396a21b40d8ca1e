#include "export/sheetxlsx.h"

#include "core/textfile.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

namespace rsbn {
namespace {

// One part of a zip file, read with the unzip tool.
std::string ZipPart(const std::filesystem::path& zip, const std::string& part) {
  const std::string command = std::string(RSBN_UNZIP) + " -p '" + zip.string() + "' '" + part + "'";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

std::vector<std::string> AllMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1]);
  return found;
}

std::string FileText(const std::filesystem::path& file) {
  std::string bytes;
  if (ReadFileBytes(file, bytes)) return "<unreadable>";
  return bytes;
}

struct Sheet {
  SheetModelBackend Backend;
  AutomationValue App;
  explicit Sheet(const RouteList& route) {
    NoProgress progress;
    ExportFlightSheet(Backend, App, route, {0, 0, '.'}, progress);
  }
};

TEST(SheetWorkbook, HoldsMergesTextsAndLayout) {
  test::PointSpec a, b;
  a.WayName = "UUWW";
  b.WayName = "Точка <1> & \x01";  // markup characters and a control character from a damaged file
  b.Range = 10;
  b.LegDistance = 12.5f;
  Sheet sheet(test::MakeRoute({a, b}));
  test::TempDir dir;
  const auto file = dir / "sheet.xlsx";
  const FileReport report = SaveExportedSheet(sheet.App, file);
  ASSERT_TRUE(report.Ok()) << report.Text();

  const std::string ws = ZipPart(file, "xl/worksheets/sheet1.xml");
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

  const std::string strings = ZipPart(file, "xl/sharedStrings.xml");
  for (const char* text :
       {"Данные для полета при помощи РСБН по маршруту", "UUWW - Точка &lt;1&gt; &amp; _x0001_",
        "Sобщ=", "12.5", "Маг склон", "С00 00.00", "В000 00.00", "СРП"})
    EXPECT_NE(strings.find(std::string(">") + text + "<"), std::string::npos) << text;

  const std::string styles = ZipPart(file, "xl/styles.xml");
  EXPECT_NE(styles.find("<fgColor rgb=\"FFC0C0C0\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<left style=\"thick\">"), std::string::npos);
  EXPECT_NE(styles.find("<alignment horizontal=\"center\" vertical=\"center\"/>"),
            std::string::npos);
}

TEST(SheetWorkbook, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  test::TempDir dir;
  const auto old = dir / "old.xlsx";
  std::ofstream(old) << "old";
  const FileReport none = SaveExportedSheet(AutomationValue(), old);
  EXPECT_EQ(none.Text(),
            DisplayPath(old) +
                ": cannot save: there is no flight data sheet yet (export the route first)");
  EXPECT_EQ(FileText(old), "old");

  test::PointSpec p;
  p.WayName = "A";
  Sheet sheet(test::MakeRoute({p}));
  const auto missing = dir / "no-such-folder" / "sheet.xlsx";
  const FileReport failed = SaveExportedSheet(sheet.App, missing);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Errors[0].File, DisplayPath(missing));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace rsbn
