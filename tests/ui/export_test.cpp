// "Экспорт" in the window: the sheet on the clipboard, the progress window, and the sheet of
// the route as it is now saved as a workbook.
#include "window_fixture.h"

#include "core/display.h"
#include "core/format.h"
#include "export/zip.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>

namespace rsbn::test {
namespace {

using Export = WindowTest;

// Two points 127.79 km apart, the second measured from a beacon 12.5 km east of it.
std::vector<Waypoint> TwoPoints(float secondLatMin = 0, float secondLonMin = 0) {
  const LatLonDeg two = PosDegrees({N(56, secondLatMin), E(38, secondLonMin)});
  Beacon old = RsbnBeacon("OLD", 3, {});
  old.Position = Destination(two, 90, 12.5);
  return {Way("ONE", 55, 0, 37, 0), Point("TWO").At(two).Beacon(old)};
}

TEST_F(Export, PutsTheSheetOnTheClipboardAndHidesTheProgressWindow) {
  Start();
  SetRoute(TwoPoints());
  QApplication::clipboard()->clear();
  Click("exportButton");

  EXPECT_TRUE(Fake->Messages.empty()) << Fake->Messages.front().Text.toStdString();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasHtml());
  EXPECT_TRUE(copied->html().contains(QStringLiteral("ONE - TWO")));
  EXPECT_TRUE(copied->text().contains(QStringLiteral("127.79")));
  EXPECT_FALSE(ProgressWindow()->isVisible());
  EXPECT_EQ(Child<QProgressBar>(ProgressWindow(), "progressBar")->maximum(), 1)
      << "points minus one";
  EXPECT_TRUE(Action("saveSheetAction")->isEnabled());
}

// The sheet used to show the values computed for the old beacon until "Рассчитать".
TEST_F(Export, ABeaconChangedJustBeforeCarriesItsOwnValuesOntoTheClipboard) {
  StartWithLibrary();
  SetRoute(TwoPoints(50, 50), 2);  // the second about 20 km from BRAVO CHARLIE
  Click("nearestButton");
  Click("exportButton");
  ASSERT_EQ(W->Route().Points[1].AssignedBeacon->Name, "BRAVO CHARLIE");
  const PointFigures& f = W->Document().Figures()[1];
  const QString text = QApplication::clipboard()->mimeData()->text();
  EXPECT_TRUE(text.contains("BRAVO CHARLIE")) << text.toStdString();
  for (const std::optional<double>& value : {f.AzimuthDeg, f.RangeKm, f.TrackDeg}) {
    ASSERT_TRUE(value);
    EXPECT_TRUE(text.contains(QString::fromStdString(FormatByPattern(kComputedPattern, *value))))
        << *value << "\n"
        << text.toStdString();
  }
  EXPECT_FALSE(text.contains("12.5")) << "the stale range is gone";
  EXPECT_EQ(W->statusBar()->currentMessage(), "Экспорт: 2 ППМ в буфере обмена");
}

TEST_F(Export, AnEmptyRouteIsRefusedAndStartsNothing) {
  Start();
  SetRoute({});
  Click("exportButton");
  Action("saveSheetAction")->trigger();
  EXPECT_EQ(MessageTexts(), (std::vector<QString>{QStringLiteral("Маршрут пуст."),
                                                  QStringLiteral("Маршрут пуст.")}));
  EXPECT_TRUE(Fake->Filters.isEmpty()) << "no file dialog";
  EXPECT_FALSE(ProgressWindow()->isVisible());
}

// "Сохранить лист..." used to write the sheet of the last "Экспорт", whatever the route had
// become since: the saved sheet is that of the route as it is now, as printed ones are.
TEST_F(Export, TheSavedSheetIsThatOfTheRouteAsItIsNow) {
  Start();
  SetRoute(TwoPoints());
  Click("exportButton");
  Type(Edit("waypointNameField"), "CHANGED", 3);
  Fake->FileNames = {PathIn("now.xlsx")};
  Action("saveSheetAction")->trigger();
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(W->statusBar()->currentMessage(), "Лист сохранён: " + PathIn("now.xlsx"));
  const std::string strings = ZipPart(PathIn("now.xlsx").toStdString(), "xl/sharedStrings.xml");
  EXPECT_NE(strings.find(">ONECHANGED - TWO<"), std::string::npos) << strings;

  // An empty route has no sheet, whatever an earlier export copied.
  SetRoute({});
  Fake->FileNames = {PathIn("empty.xlsx")};
  Action("saveSheetAction")->trigger();
  EXPECT_EQ(MessageTexts(), std::vector<QString>{QStringLiteral("Маршрут пуст.")});
  EXPECT_FALSE(QFileInfo::exists(PathIn("empty.xlsx")));
}

TEST_F(Export, SaveSheetWritesTheWorkbookOfTheRoute) {
  Start();
  SetRoute(TwoPoints());
  Fake->FileNames = {PathIn("sheet.xlsx"), PathIn("typed"), PathIn("no-such-folder/sheet.xlsx"),
                     ""};
  QAction* saveSheet = Action("saveSheetAction");
  saveSheet->trigger();
  EXPECT_EQ(Fake->Filters.value(0), QStringLiteral("Excel (*.xlsx)"));
  EXPECT_EQ(ReadFile("sheet.xlsx").substr(0, 2), "PK") << "a zip package";
  saveSheet->trigger();
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"})
    EXPECT_EQ(ZipPart(PathIn("typed.xlsx").toStdString(), part),
              ZipPart(PathIn("sheet.xlsx").toStdString(), part))
        << "the extension is added";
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
