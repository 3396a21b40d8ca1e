// "Экспорт" in the window: the sheet on the clipboard, the progress window, the sheet saved
// as a workbook, and the sheet kept from one export to the next.
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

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
  QTest::mouseClick(W->ExportBut, Qt::LeftButton);

  EXPECT_TRUE(Fake->Messages.empty()) << Fake->Messages.front().Text.toStdString();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasHtml());
  EXPECT_TRUE(copied->html().contains(QStringLiteral("ONE - TWO")));
  EXPECT_TRUE(copied->text().contains(QStringLiteral("127.79")));
  EXPECT_FALSE(W->WaitDlg->isVisible());
  EXPECT_EQ(W->WaitDlg->WaitBar->maximum(), 1) << "points minus one";
  EXPECT_TRUE(W->SaveSheet1->isEnabled());
  ASSERT_TRUE(W->LastSheet.has_value());
  EXPECT_EQ(W->LastSheet->Cell(1, 8).Text, "ONE - TWO");
}

TEST_F(Export, AnEmptyRouteIsRefusedAndStartsNothing) {
  Start();
  W->Route.Points.clear();
  W->RefreshGrid();
  QTest::mouseClick(W->ExportBut, Qt::LeftButton);
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Маршрут пуст.")});
  EXPECT_FALSE(W->LastSheet.has_value());
  EXPECT_FALSE(W->SaveSheet1->isEnabled());
  EXPECT_FALSE(W->WaitDlg->isVisible());
}

TEST_F(Export, AnEmptyRouteKeepsTheSheetOfTheLastExport) {
  Start();
  SetRoute(TwoPoints());
  QTest::mouseClick(W->ExportBut, Qt::LeftButton);
  W->Route.Points.clear();
  W->RefreshGrid();
  QTest::mouseClick(W->ExportBut, Qt::LeftButton);
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Маршрут пуст.")});
  ASSERT_TRUE(W->LastSheet.has_value());
  EXPECT_EQ(W->LastSheet->Cell(1, 8).Text, "ONE - TWO");
  EXPECT_TRUE(W->SaveSheet1->isEnabled());
}

TEST_F(Export, SaveSheetWritesTheWorkbookOfTheLastExport) {
  Start();
  SetRoute(TwoPoints());
  QTest::mouseClick(W->ExportBut, Qt::LeftButton);
  Fake->FileNames = {PathIn("sheet.xlsx"), PathIn("typed"), PathIn("no-such-folder/sheet.xlsx"),
                     ""};
  W->SaveSheet1->trigger();
  EXPECT_EQ(Fake->Filters.value(0), QStringLiteral("Excel (*.xlsx)"));
  EXPECT_EQ(ReadFile("sheet.xlsx").substr(0, 2), "PK") << "a zip package";
  W->SaveSheet1->trigger();
  EXPECT_EQ(ReadFile("typed.xlsx"), ReadFile("sheet.xlsx")) << "the extension is added";
  EXPECT_TRUE(Fake->Messages.empty());

  W->SaveSheet1->trigger();
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_TRUE(
      Fake->Messages[0].Text.contains(QStringLiteral("no-such-folder/sheet.xlsx: cannot save")))
      << Fake->Messages[0].Text.toStdString();
  W->SaveSheet1->trigger();  // cancelled: nothing more
  EXPECT_EQ(Fake->Messages.size(), 1u);
}

}  // namespace
}  // namespace rsbn::test
