// "Печать" and "Сохранить PDF..." in the window: the sheet of the route as it is now, on the
// paper the print dialog was left with, an empty route refused, and failed writes that keep
// the old file. The fake print dialog points the printer at a PDF file, read back by poppler.
#include "window_fixture.h"

#include "core/filefaults.h"
#include "export/flightsheet.h"
#include "export/sheetpaint.h"
#include "support/pdf.h"

#include <QStatusBar>
#include <QPageLayout>
#include <QPageSize>

#include <cerrno>

namespace rsbn::test {
namespace {

using Print = WindowTest;

// Two points 127.79 km apart, the second measured from a beacon 12.5 km east of it.
std::vector<Waypoint> TwoPoints() {
  Beacon near = RsbnBeacon("NEAR", 3, {});
  near.Position = Destination(PosDegrees({N(56), E(38)}), 90, 12.5);
  return {Way("ONE", 55, 0, 37, 0), Point("TWO").At({N(56), E(38)}).Beacon(near)};
}

// Makes every write of a save fail for as long as it lives, as a full disk would.
struct FullDisk {
  FullDisk() {
    // The hook returns an errno for each file call: ENOSPC for a write and 0 for every other call,
    // so only the writing of a save fails, and its message carries the system's text "No space
    // left on device".
    SetFileFaultHook([](FileCall call) { return call == FileCall::Write ? ENOSPC : 0; });
  }
  // An empty hook is set on destruction, so the fault ends with the scope, before the test reads
  // the old file back.
  ~FullDisk() { SetFileFaultHook({}); }
};

// The lambda captures the file name by value, so the setup stays usable after the caller's QString
// is gone; it can be stored in OnPrint or called at once with a printer.
std::function<void(QPrinter&)> ToPdfFile(const QString& file) {
  return [file](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  };
}

TEST_F(Print, PrintsTheSheetOfTheRouteAsItIsNow) {
  Start();
  SetRoute(TwoPoints());
  Click("exportButton");  // the sheet of this export is not the one printed
  SetRoute({Way("THREE", 57, 0, 39, 0), Way("FOUR", 58, 0, 40, 0)});
  QPageLayout offered;
  // The layout is read before anything is set here, so it records the paper the window offered the
  // dialog.
  Fake->OnPrint = [&](QPrinter& printer) {
    offered = printer.pageLayout();
    ToPdfFile(PathIn("printed.pdf"))(printer);
  };
  Action("printAction")->trigger();

  // The streamed text is only evaluated when the expectation fails, that is when Messages holds at
  // least one entry, so front() is never taken on an empty list.
  EXPECT_TRUE(Fake->Messages.empty()) << Fake->Messages.front().Text.toStdString();
  EXPECT_EQ(offered.pageSize().id(), QPageSize::A4) << "the dialog starts on the sheet's paper";
  EXPECT_EQ(offered.orientation(), QPageLayout::Portrait);
  const std::filesystem::path pdf = PathIn("printed.pdf").toStdString();
  EXPECT_EQ(PdfPages(pdf), 1);
  // 595x842 PDF points is A4 portrait, the paper the dialog was offered above.
  EXPECT_EQ(PdfPageSize(pdf), "595x842");
  EXPECT_EQ(W->statusBar()->currentMessage(), "PDF сохранён: " + PathIn("printed.pdf"));
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("THREE - FOUR"), std::string::npos) << text;
  EXPECT_NE(text.find("С58 00.00"), std::string::npos) << text;
  // The export before SetRoute built a sheet of ONE - TWO; the absence of ONE here shows the print
  // builds its sheet from the route as it is at printing.
  EXPECT_EQ(text.find("ONE"), std::string::npos) << text;
}

TEST_F(Print, TheNextPrintStartsOnThePaperTheUserChose) {
  Start();
  SetRoute(TwoPoints());
  // The file is set first, then A5 in landscape, which poppler reports as 595x420 points.
  Fake->OnPrint = [&](QPrinter& printer) {
    ToPdfFile(PathIn("a5.pdf"))(printer);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
  };
  Action("printAction")->trigger();
  EXPECT_EQ(PdfPageSize(PathIn("a5.pdf").toStdString()), "595x420");

  QPageLayout offered;
  Fake->OnPrint = [&](QPrinter& printer) {
    offered = printer.pageLayout();
    // Only the file name is set this time; the paper of the second print comes from what the first
    // dialog left.
    printer.setOutputFileName(PathIn("again.pdf"));
  };
  Action("printAction")->trigger();
  EXPECT_EQ(offered.pageSize().id(), QPageSize::A5);
  EXPECT_EQ(offered.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(PdfPageSize(PathIn("again.pdf").toStdString()), "595x420");
  EXPECT_TRUE(Fake->Messages.empty());
}

TEST_F(Print, ACancelledDialogPrintsNothingAndAnEmptyRouteIsRefusedBeforeAnyDialog) {
  Start();
  SetRoute(TwoPoints());
  Action("printAction")->trigger();  // the fake cancels
  // One dialog was counted and no message followed: a cancelled print is silent.
  EXPECT_EQ(Fake->PrintDialogs, 1);
  EXPECT_TRUE(Fake->Messages.empty());

  SetRoute({});
  // With an empty route both commands give the same message and stop before any dialog:
  // PrintDialogs stays 1 and no file dialog records a filter.
  Action("printAction")->trigger();
  Action("savePdfAction")->trigger();
  EXPECT_EQ(MessageTexts(), (std::vector<QString>{QStringLiteral("Маршрут пуст."),
                                                  QStringLiteral("Маршрут пуст.")}));
  EXPECT_EQ(Fake->PrintDialogs, 1);
  EXPECT_TRUE(Fake->Filters.isEmpty()) << "no file dialog";
  EXPECT_TRUE(QDir(Dir.path()).entryList({"*.pdf"}).isEmpty());
}

TEST_F(Print, SavePdfWritesThePagesOfTheSheet) {
  Start();
  SetRoute(TwoPoints());
  // One answer per save in turn: a full path, a name with no extension, a path in a folder that
  // does not exist, and "" which cancels the fourth save.
  Fake->FileNames = {PathIn("sheet.pdf"), PathIn("typed"), PathIn("no-such-folder/sheet.pdf"), ""};
  QAction* savePdf = Action("savePdfAction");
  savePdf->trigger();
  EXPECT_EQ(Fake->Filters.value(0), QStringLiteral("PDF (*.pdf)"));
  const std::filesystem::path pdf = PathIn("sheet.pdf").toStdString();
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_EQ(PdfPageSize(pdf), "595x842");
  EXPECT_EQ(W->statusBar()->currentMessage(), "PDF сохранён: " + PathIn("sheet.pdf"));
  const std::string text = PdfText(pdf);
  for (const char* expected : {"ONE - TWO", "127.79", "Координаты", "СРП", "В038 00.00"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  savePdf->trigger();
  EXPECT_EQ(PdfPages(PathIn("typed.pdf").toStdString()), 1) << "the extension is added";
  EXPECT_TRUE(Fake->Messages.empty());

  // The third answer's folder does not exist, so this save fails with a single critical message
  // naming that path.
  savePdf->trigger();
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
  EXPECT_TRUE(
      Fake->Messages[0].Text.contains(QStringLiteral("no-such-folder/sheet.pdf: cannot save")))
      << Fake->Messages[0].Text.toStdString();
  EXPECT_EQ(W->statusBar()->currentMessage(), "PDF сохранён: " + PathIn("typed.pdf"))
      << "a failed save says nothing of a file written";
  savePdf->trigger();  // cancelled: nothing more
  EXPECT_EQ(Fake->Messages.size(), 1u);
}

TEST_F(Print, AFailedWriteKeepsTheOldFile) {
  Start();
  SetRoute(TwoPoints());
  // The file holds just "old", so any write reaching it would show in the comparison below.
  WriteFile("old.pdf", "old");
  {
    // Both the save and the print to a file run inside this block, so each meets the failing
    // write; the hook is cleared before the file is read back.
    const FullDisk full;
    Fake->FileNames = {PathIn("old.pdf")};
    Action("savePdfAction")->trigger();
    Fake->OnPrint = ToPdfFile(PathIn("old.pdf"));  // printing to a file is a save too
    Action("printAction")->trigger();
  }
  EXPECT_EQ(ReadFile("old.pdf"), "old");
  ASSERT_EQ(Fake->Messages.size(), 2u);
  for (const auto& m : Fake->Messages) {
    EXPECT_EQ(m.Icon, QMessageBox::Critical);
    EXPECT_TRUE(m.Text.contains(QStringLiteral("old.pdf: cannot save")) &&
                m.Text.contains(QStringLiteral("No space left on device")))
        << m.Text.toStdString();
  }
  // Neither failed save leaves a *.tmp file in the run's directory.
  EXPECT_TRUE(QDir(Dir.path()).entryList({"*.tmp"}).isEmpty());
}

// The painter draws on a printer as on the PDF writer: the same pages with the same texts.
TEST(PrintOnPrinter, ThePagesAreThoseOfThePdf) {
  // Sixty points one minute of latitude apart, from 50 00 to 50 59 north, give a sheet of more
  // than one page, which the check of at least 2 pages needs.
  std::vector<Waypoint> points;
  for (int i = 0; i < 60; ++i)
    points.push_back(Way(("P" + std::to_string(i)).c_str(), 50, static_cast<float>(i), 30, 0));
  SheetBuilder builder;
  NoProgress progress;
  ASSERT_EQ(ExportFlightSheet(MakeRoute(points), {0, 0, '.'}, builder, progress),
            ExportResult::Done);
  const SheetDocument sheet = std::move(builder).TakeDocument();
  QTemporaryDir dir;
  const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
  const QString written = dir.filePath(QStringLiteral("written.pdf"));

  // Both files get the layout SheetPageLayout gives for the sheet's page, the printer by
  // setPageLayout and SaveSheetPdf by argument, so they differ only in what they were painted on.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  printer.setPageLayout(SheetPageLayout(sheet.Page));
  const PaintedPages pages = PaintSheet(sheet, printer);
  ASSERT_EQ(pages.Error, std::nullopt);
  ASSERT_TRUE(SaveSheetPdf(sheet, SheetPageLayout(sheet.Page), written.toStdString()).Ok());

  EXPECT_GE(pages.Pages, 2);
  EXPECT_EQ(PdfPages(printed.toStdString()), pages.Pages);
  EXPECT_EQ(PdfPages(written.toStdString()), pages.Pages);
  // PdfText counts pages from 1, so the loop runs from 1 through pages.Pages.
  for (int page = 1; page <= pages.Pages; ++page)
    EXPECT_EQ(PdfText(printed.toStdString(), page), PdfText(written.toStdString(), page))
        << "page " << page;
}

}  // namespace
}  // namespace rsbn::test
