// The clipboard hand-over, on Qt's offscreen platform.
#include "export/clipboard.h"

#include "export/flightsheet.h"
#include "support/support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdlib>

namespace rsbn {
namespace {

// One export runs into a SheetBuilder wired to the Qt clipboard sink. The test then reads the
// system clipboard back, which must carry the table both as HTML and as tab-separated text.
TEST(SheetClipboard, AnExportLeavesTheTableAsHtmlAndText) {
  // Clearing first keeps clipboard data left over from elsewhere from passing the hasHtml and
  // hasText checks.
  QGuiApplication::clipboard()->clear();
  QtClipboardSink clipboard;
  SheetBuilder sheet(&clipboard);
  NoProgress progress;
  ASSERT_EQ(ExportFlightSheet(test::MakeRoute({test::Point("UUWW"), test::Point("UUDL")}), {},
                              sheet, progress),
            ExportResult::Done);

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasHtml());
  ASSERT_TRUE(data->hasText());
  // Two points give 2 * 2 + 5 = 9 rows, so the copied area is rows 1 to 9 and columns A to M.
  EXPECT_EQ(data->html().toStdString(), RenderHtml(sheet.Document(), {1, 1, 9, 13}));
  EXPECT_TRUE(data->html().contains(QStringLiteral("<td rowspan=\"2\"")));
  EXPECT_TRUE(data->html().contains(QStringLiteral("bgcolor=\"#C0C0C0\"")));
  const QStringList lines = data->text().split('\n');
  EXPECT_EQ(lines.size(), 10);  // nine rows and the end of the last
  EXPECT_EQ(
      lines[0],
      QStringLiteral(
          "\tДанные для полета при помощи РСБН по маршруту\t\t\t\t\t\tUUWW - UUDL\t\t\t\t\t"));
  // The sixth line is row 6, the first point's first row, whose first cell A6 holds the point's
  // name.
  EXPECT_EQ(lines[5].split('\t').first(), QStringLiteral("UUWW"));
}

}  // namespace
}  // namespace rsbn

int main(int argc, char** argv) {
  // Test discovery runs this program without the test's environment: no display there.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The application object must exist before any test calls QGuiApplication::clipboard().
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
