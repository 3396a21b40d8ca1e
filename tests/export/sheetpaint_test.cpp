// The printed pages of the flight data sheet, read back from the PDF by poppler: every text
// of the sheet, one page for the sample route, several with the header on each for a long
// one, the paper and orientation asked for; and the export command's PDF.
#include "export/sheetpaint.h"

#include "core/files.h"
#include "core/formats/rpl.h"
#include "export/flightsheet.h"
#include "export/sheetpages.h"
#include "export/sheetrender.h"
#include "support/cli_run.h"
#include "support/pdf.h"
#include "support/support.h"
#include "zip.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QRectF>

#include <algorithm>
#include <cstdio>

namespace rsbn {
namespace {

SheetDocument FlightSheet(const Route& route) {
  SheetBuilder sheet;
  NoProgress progress;
  EXPECT_EQ(ExportFlightSheet(route, {0, 0, '.'}, sheet, progress), ExportResult::Done);
  return std::move(sheet).TakeDocument();
}

Route Sample() {
  Route route;
  EXPECT_TRUE(LoadRpl(route, RSBN_EXAMPLES "/moscow-yaroslavl.rpl").Report.Ok());
  return route;
}

using test::MissingWords;
using test::PdfPages;
using test::PdfPageSize;
using test::PdfText;

// Point i is "P<i>" at 50° N plus i minutes, 30 + i° E: each of its rows has a text of its
// own, "С50 07.00" and "В037 00.00" for P7. Every point is measured from one beacon, so
// that each row holds figures too; the beacon's position texts ("С49 30.50") are no point's.
Route LongRoute(int points) {
  std::vector<Waypoint> list;
  for (int i = 0; i < points; ++i)
    list.push_back(test::Point("P" + std::to_string(i))
                       .At({test::N(50 + i / 60, static_cast<float>(i % 60)), test::E(30 + i)})
                       .Beacon("B", 1, {test::N(49, 30.5f), test::E(29, 0.5f)}));
  return test::MakeRoute(list);
}

std::string LatitudeText(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "С%02d %02d.00", 50 + i / 60, i % 60);
  return text;
}

std::string LongitudeText(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "В%03d 00.00", 30 + i);
  return text;
}

std::filesystem::path SavePdf(const SheetDocument& sheet, const test::TempDir& dir,
                              const char* name = "sheet.pdf") {
  const auto file = dir / name;
  const FileReport report = SaveSheetPdf(sheet, SheetPageLayout(sheet.Page), file);
  EXPECT_TRUE(report.Ok()) << report.Text();
  return file;
}

std::string TableText(const SheetDocument& sheet) {
  return RenderPlainText(sheet, {1, 1, sheet.UsedRows(), sheet.UsedColumns()});
}

TEST(SheetPdf, HoldsEveryTextOfTheSampleSheetOnOnePage) {
  const SheetDocument sheet = FlightSheet(Sample());
  test::TempDir dir;
  const auto pdf = SavePdf(sheet, dir);
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_EQ(PdfPageSize(pdf), "595x842") << "A4 upright";
  // The clipboard's tab-separated text holds every name and value of the sheet.
  EXPECT_EQ(MissingWords(TableText(sheet), PdfText(pdf)), (std::map<std::string, int>{}));
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"sheet.pdf"});
}

TEST(SheetPdf, ALongRouteRunsOverPagesWithTheHeaderOnEachAndNoPointCut) {
  constexpr int kPoints = 100;
  const SheetDocument sheet = FlightSheet(LongRoute(kPoints));
  test::TempDir dir;
  const auto pdf = SavePdf(sheet, dir);
  const QRectF area = SheetPageLayout(sheet.Page).paintRect(QPageLayout::Point);
  const SheetPagination pages = PaginateSheet(sheet, area.width(), area.height());
  ASSERT_GE(pages.Pages.size(), 3u);
  ASSERT_EQ(PdfPages(pdf), static_cast<int>(pages.Pages.size()));

  std::string all;
  std::vector<int> pageOf(kPoints, 0);
  for (int page = 1; page <= PdfPages(pdf); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string text = PdfText(pdf, page);
    all += text;
    const std::map<std::string, int> words = test::Words(text);
    auto times = [&words](const std::string& word) {
      const auto it = words.find(word);
      return it == words.end() ? 0 : it->second;
    };
    for (const char* header : {"ППМ", "Частота", "Азимут", "Дальность", "Расстояние"})
      EXPECT_EQ(times(header), 1) << header;
    EXPECT_EQ(times("Данные"), page == 1 ? 1 : 0) << "the title only on the first";
    for (int i = 0; i < kPoints; ++i) {
      if (text.find(LatitudeText(i)) == std::string::npos) continue;
      EXPECT_EQ(pageOf[i], 0) << "P" << i << " on two pages";
      pageOf[i] = page;
      // The point's second row and its merged name are on the same page as its first row.
      EXPECT_NE(text.find(LongitudeText(i)), std::string::npos) << "P" << i;
      EXPECT_GE(times("P" + std::to_string(i)), 1) << "P" << i;
    }
  }
  for (int i = 0; i < kPoints; ++i) EXPECT_GT(pageOf[i], 0) << "P" << i << " is missing";
  EXPECT_TRUE(std::is_sorted(pageOf.begin(), pageOf.end()));
  EXPECT_EQ(MissingWords(TableText(sheet), all), (std::map<std::string, int>{}));
}

TEST(SheetPdf, PaperAndOrientationSetThePageSize) {
  struct Case {
    PaperSize Paper;
    PageOrientation Orientation;
    const char* Size;  // points, as pdfinfo rounds them
    int Pages;         // of a 40-point route
  };
  const Case cases[] = {
      {PaperSize::A4, PageOrientation::Portrait, "595x842", 2},
      {PaperSize::A4, PageOrientation::Landscape, "842x595", 3},
      // A5 upright takes the 13 columns at 58 %: smaller, so more rows to a page.
      {PaperSize::A5, PageOrientation::Portrait, "420x595", 2},
      {PaperSize::A5, PageOrientation::Landscape, "595x420", 5},
  };
  SheetDocument sheet = FlightSheet(LongRoute(40));
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Size);
    sheet.Page.Paper = c.Paper;
    sheet.Page.Orientation = c.Orientation;
    const auto pdf = SavePdf(sheet, dir);
    EXPECT_EQ(PdfPageSize(pdf), c.Size);
    EXPECT_EQ(PdfPages(pdf), c.Pages);
  }
}

TEST(SheetPdf, AFailedSaveKeepsTheOldFile) {
  const SheetDocument sheet = FlightSheet(Sample());
  test::TempDir dir;
  const auto old = dir / "old.pdf";
  test::WriteFile(old, "old");
  std::filesystem::create_directory(dir / "folder.pdf");
  const FileReport report = SaveSheetPdf(sheet, SheetPageLayout(sheet.Page), dir / "folder.pdf");
  ASSERT_FALSE(report.Ok());
  EXPECT_NE(report.Text().find("folder.pdf: cannot save"), std::string::npos) << report.Text();
  const auto missing = dir / "no-such-folder" / "old.pdf";
  EXPECT_FALSE(SaveSheetPdf(sheet, SheetPageLayout(sheet.Page), missing).Ok());
  EXPECT_EQ(test::ReadFile(old), "old");
  EXPECT_EQ(test::FolderEntries(dir.path()), (std::vector<std::string>{"folder.pdf", "old.pdf"}));
}

TEST(ExportCommand, WritesThePdfWithTheWorkbookOrNothing) {
  test::TempDir dir;
  const std::string sample = RSBN_EXAMPLES "/moscow-yaroslavl.rpl";
  const std::string pdf = (dir / "out.pdf").string(), xlsx = (dir / "out.xlsx").string();

  struct Case {
    std::vector<std::string> Args;
    int Exit;
    const char* Message;  // in what the program wrote to standard error
  };
  const Case cases[] = {
      {{"export", sample, "--html", pdf}, 2, "missing --xlsx or --pdf"},
      {{"export", sample, "--pdf", pdf, "--paper", "letter"},
       2,
       "--paper must be a4 or a5, not 'letter'"},
      {{"export", sample, "--pdf", pdf, "--xlsx", pdf}, 2, "name the same file"},
      {{"export", sample, "--pdf", sample}, 2, "names the input route"},
      {{"export", sample, "--pdf", dir.path().string()}, 1, "it is a folder"},
      {{"export", sample, "--pdf", pdf, "--xlsx", (dir / "none" / "out.xlsx").string()},
       1,
       "out.xlsx: cannot save"},
      {{"export", sample, "--xlsx", xlsx, "--pdf", (dir / "none" / "out.pdf").string()},
       1,
       "out.pdf: cannot save"},
  };
  test::WriteFile(pdf, "old");
  test::WriteFile(xlsx, "old");
  for (const Case& c : cases) {
    const test::CliRun run = test::RunCli(dir, c.Args);
    EXPECT_EQ(run.status, c.Exit) << c.Args.back() << "\n" << run.err;
    EXPECT_NE(run.err.find(c.Message), std::string::npos) << c.Args.back() << "\n" << run.err;
    EXPECT_EQ(test::ReadFile(pdf), "old") << "nothing written";
    EXPECT_EQ(test::ReadFile(xlsx), "old") << "nothing written";
  }
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"out.pdf", "out.xlsx", "stderr.txt", "stdout.txt"}));

  // A5 across: both outputs are set up for it, and the PDF holds the sheet.
  const test::CliRun run = test::RunCli(
      dir, {"export", sample, "--pdf", pdf, "--xlsx", xlsx, "--paper", "A5", "--landscape"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(PdfPageSize(pdf), "595x420");
  EXPECT_NE(test::ZipPart(xlsx, "xl/worksheets/sheet1.xml")
                .find(R"(<pageSetup paperSize="11" fitToHeight="0" orientation="landscape"/>)"),
            std::string::npos);
  EXPECT_EQ(MissingWords(TableText(FlightSheet(Sample())), PdfText(pdf)),
            (std::map<std::string, int>{}));

  // A PDF alone, A4 upright by default.
  std::filesystem::remove(pdf);
  ASSERT_EQ(test::RunCli(dir, {"export", sample, "--pdf", pdf}).status, 0);
  EXPECT_EQ(PdfPageSize(pdf), "595x842");
  EXPECT_EQ(PdfPages(pdf), 1);
}

}  // namespace
}  // namespace rsbn
