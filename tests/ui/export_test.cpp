// "Экспорт" in the window: the sheet on the clipboard, the progress window, the sheet saved
// as a workbook, and the spreadsheet application's life from one export to the end.
#include "window_fixture.h"

#include "export/sheetmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QProgressBar>

namespace rsbn::test {
namespace {

using Export = WindowTest;

std::vector<RoutePoint> TwoPoints() {
  RoutePoint second = Point("TWO", 56, 0, 38, 0);
  second.Range = 12.5f;
  second.LegDistance = 127.79f;
  return {Point("ONE", 55, 0, 37, 0), second};
}

TEST_F(Export, PutsTheSheetOnTheClipboardAndHidesTheProgressWindow) {
  Start();
  SetRoute(TwoPoints());
  QApplication::clipboard()->clear();
  Click("ExportBut");

  EXPECT_TRUE(Fake->Messages.empty()) << Fake->Messages.front().Text.toStdString();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasHtml());
  EXPECT_TRUE(copied->html().contains(QStringLiteral("ONE - TWO")));
  EXPECT_TRUE(copied->text().contains(QStringLiteral("127.79")));
  EXPECT_FALSE(WaitDlg()->isVisible());
  EXPECT_EQ(Child<QProgressBar>(WaitDlg(), "WaitBar")->maximum(), 1) << "points minus one";
  EXPECT_TRUE(Action("SaveSheet1")->isEnabled());
  EXPECT_EQ(RunningSpreadsheetCount(), 1);
}

TEST_F(Export, AnEmptyRouteIsRefusedAndStartsNothing) {
  Start();
  SetRoute({});
  Click("ExportBut");
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Маршрут пуст.")});
  EXPECT_EQ(RunningSpreadsheetCount(), 0);
  EXPECT_FALSE(Action("SaveSheet1")->isEnabled());
}

TEST_F(Export, TwoExportsLeaveOneApplicationWhichShutdownQuits) {
  Start();
  SetRoute(TwoPoints());
  Click("ExportBut");
  Click("ExportBut");
  EXPECT_EQ(RunningSpreadsheetCount(), 1);
  W.reset();
  EXPECT_EQ(RunningSpreadsheetCount(), 0);
}

TEST_F(Export, SaveSheetWritesTheWorkbookOfTheLastExport) {
  Start();
  SetRoute(TwoPoints());
  Click("ExportBut");
  Fake->FileNames = {PathIn("sheet.xlsx"), PathIn("typed"), PathIn("no-such-folder/sheet.xlsx"),
                     ""};
  QAction* saveSheet = Action("SaveSheet1");
  saveSheet->trigger();
  EXPECT_EQ(Fake->Filters.value(0), QStringLiteral("Excel (*.xlsx)"));
  EXPECT_EQ(ReadFile("sheet.xlsx").substr(0, 2), "PK") << "a zip package";
  saveSheet->trigger();
  EXPECT_EQ(ReadFile("typed.xlsx"), ReadFile("sheet.xlsx")) << "the extension is added";
  EXPECT_TRUE(Fake->Messages.empty());

  saveSheet->trigger();
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_TRUE(
      Fake->Messages[0].Text.contains(QStringLiteral("no-such-folder/sheet.xlsx: cannot save")))
      << Fake->Messages[0].Text.toStdString();
  saveSheet->trigger();  // cancelled: nothing more
  EXPECT_EQ(Fake->Messages.size(), 1u);
}

}  // namespace
}  // namespace rsbn::test
