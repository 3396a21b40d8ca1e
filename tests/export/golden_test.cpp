// The flight data sheet of two fixed routes, compared byte for byte with the outputs kept
// in tests/data/golden: the clipboard HTML and text, and the sheet parts of the workbook
// (compared part by part, since the zip's timestamps differ from run to run).
// Run with RSBN_UPDATE_GOLDEN=1 to write the outputs instead, after a deliberate change.
#include "core/files.h"
#include "core/formats/rpl.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"
#include "support/support.h"
#include "zip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace rsbn {
namespace {

const std::filesystem::path kGolden = std::filesystem::path(RSBN_TEST_DATA) / "golden";

// Compares `actual` with the golden file, or writes it when asked to.
void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::filesystem::path file = kGolden / name;
  if (std::getenv("RSBN_UPDATE_GOLDEN")) {
    std::ofstream(file, std::ios::binary) << actual;
    return;
  }
  std::string expected;
  ASSERT_FALSE(ReadFileBytes(file, expected)) << "missing golden file " << file;
  EXPECT_TRUE(actual == expected) << name << " differs from its golden copy (" << actual.size()
                                  << " bytes against " << expected.size() << ")";
}

struct GoldenCase {
  const char* Name;   // prefix of the golden files
  const char* Route;  // route file
  DisplaySettings Settings;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.Name; }

class SheetGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SheetGolden, ReproducesTheKeptOutputs) {
  const GoldenCase& c = GetParam();
  Route route;
  ASSERT_TRUE(LoadRpl(route, c.Route).Report.Ok());

  struct Copied : ClipboardSink {
    std::vector<ClipboardBlock> Blocks;
    void Put(const ClipboardBlock& block) override { Blocks.push_back(block); }
  } clipboard;
  SheetBuilder sheet(&clipboard);
  NoProgress progress;
  ASSERT_EQ(ExportFlightSheet(route, c.Settings, sheet, progress), ExportResult::Done);
  ASSERT_EQ(clipboard.Blocks.size(), 1u);
  ExpectGolden(std::string(c.Name) + ".html", clipboard.Blocks[0].Html);
  ExpectGolden(std::string(c.Name) + ".txt", clipboard.Blocks[0].PlainText);

  test::TempDir dir;
  const auto xlsx = dir / "sheet.xlsx";
  ASSERT_TRUE(SaveSheetXlsx(sheet.Document(), xlsx).Ok());
  // The workbook part holds the rows repeated on every printed page.
  for (const char* part : {"sheet1.xml", "styles.xml", "sharedStrings.xml", "workbook.xml"}) {
    const std::string path =
        std::string(part) == "sheet1.xml" ? "xl/worksheets/sheet1.xml" : std::string("xl/") + part;
    ExpectGolden(std::string(c.Name) + "." + part, test::ZipPart(xlsx, path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, SheetGolden,
    ::testing::Values(GoldenCase{"sample", RSBN_EXAMPLES "/moscow-yaroslavl.rpl", {0, 0, '.'}},
                      // Empty names, negative variations, 99-byte names, markup characters,
                      // points without a beacon, beacons without a position, a point beside
                      // the pole, figures the file stores wrongly.
                      GoldenCase{"edge", RSBN_TEST_DATA "/golden/edge.rpl", {1, 2, ','}}),
    [](const ::testing::TestParamInfo<GoldenCase>& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace rsbn
