// The map panel in the main window: it selects with the table both ways, shows every
// change of the route, the library and the reach, fits the route after a load or an
// import, is shown or hidden as it was in the last run, and saves its map as a file.
#include "window_fixture.h"

#include "ui/mapwidget.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QWheelEvent>

namespace rsbn::test {
namespace {

class MapDock : public WindowTest {
 protected:
  // The window shown, so that the panel has its size on the screen.
  void Show() {
    W->resize(1280, 900);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
  }
  QDockWidget* Dock() const { return Child<QDockWidget>(W.get(), "mapDock"); }
  MapWidget* Map() const { return Child<MapWidget>(W.get(), "map"); }

  // Whether every waypoint of the route is on the panel.
  bool WholeRouteShown() const {
    const MapWidget* map = Map();
    if (map->scene().Waypoints.empty()) return false;
    for (const MapWaypoint& w : map->scene().Waypoints) {
      const std::optional<QPointF> at = map->waypointOnScreen(w.Index);
      if (!at || !QRectF(map->rect()).contains(*at)) return false;
    }
    return true;
  }
  // Zooms far in on the panel's corner, as the wheel does: the map no longer follows the
  // route.
  void ZoomIntoCorner() const {
    MapWidget* map = Map();
    QWheelEvent wheel(QPointF(10, 10), map->mapToGlobal(QPointF(10, 10)), {}, {0, 120 * 10},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
  }

  static std::vector<Waypoint> ThreePoints() {
    return {Way("ONE", 55, 0, 37, 0), Way("TWO", 56, 0, 38, 0), Way("THREE", 57, 0, 39, 0)};
  }
};

TEST_F(MapDock, SelectsWithTheTableBothWays) {
  StartWithLibrary();
  Show();
  SetRoute(ThreePoints(), 1);
  MapWidget* map = Map();
  EXPECT_EQ(map->selectedIndex(), 0);

  ClickRow(3);
  EXPECT_EQ(map->selectedIndex(), 2);
  EXPECT_EQ(map->scene().Selected, 2);

  // A click on the second waypoint selects its row and shows its point in the fields.
  const std::optional<QPointF> two = map->waypointOnScreen(1);
  ASSERT_TRUE(two);
  QTest::mouseClick(map, Qt::LeftButton, {}, two->toPoint());
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(Shown("waypointNameField"), "TWO");
  EXPECT_EQ(map->selectedIndex(), 1);
  // A click on no waypoint changes nothing.
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(3, map->height() - 3));
  EXPECT_EQ(SelectedRow(), 2);
}

// Every change of the route reaches the map at once: a typed position, a deleted point,
// and undo.
TEST_F(MapDock, ShowsEveryChangeOfTheRoute) {
  Start();
  SetRoute(ThreePoints(), 2);
  MapWidget* map = Map();
  ASSERT_EQ(map->scene().Waypoints.size(), 3u);

  Type(Masked("waypointLatitudeField"), "5830");
  ASSERT_NE(map->scene().Waypoint(1), nullptr);
  EXPECT_NEAR(map->scene().Waypoint(1)->Pos.Lat, 58.5, 1e-6);

  Click("deletePointButton");
  EXPECT_EQ(map->scene().Waypoints.size(), 2u);
  EXPECT_EQ(map->scene().Waypoints[1].Name, "THREE");

  Action("undoAction")->trigger();
  ASSERT_EQ(map->scene().Waypoints.size(), 3u);
  EXPECT_NEAR(map->scene().Waypoint(1)->Pos.Lat, 58.5, 1e-6);
  EXPECT_EQ(map->selectedIndex(), 1);
}

TEST_F(MapDock, ShowsTheLibraryAndTheReachOfTheSettings) {
  Stored()->setValue(kReachKey, 150);
  StartWithLibrary();
  MapWidget* map = Map();
  EXPECT_EQ(map->reachKm(), 150);
  EXPECT_EQ(map->scene().Beacons.size(), 3u);

  Fake->OnDialog = [](QDialog& d) {
    auto* reach = Child<QSpinBox>(&d, "reachField");
    reach->selectAll();
    QTest::keyClicks(reach, "420");
    QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
  };
  Action("settingsAction")->trigger();
  EXPECT_EQ(map->reachKm(), 420);
}

// A load or an import shows the whole new route, even after the user zoomed away from the
// old one.
TEST_F(MapDock, FitsTheRouteAfterALoadOrAnImport) {
  StartWithLibrary();
  Show();
  for (const QString& file : {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl"),
                              QString(RSBN_EXAMPLES "/pulkovo-pskov.pln")}) {
    SCOPED_TRACE(file.toStdString());
    SetRoute(ThreePoints());
    ZoomIntoCorner();
    ASSERT_FALSE(Map()->followsRoute());
    ASSERT_FALSE(WholeRouteShown());
    W->OpenFile(file);
    ASSERT_GT(W->Route().Points.size(), 3u);
    EXPECT_TRUE(Map()->followsRoute());
    EXPECT_TRUE(WholeRouteShown());

    // Undoing the load gives the old route back, and shows it whole as the load did.
    ZoomIntoCorner();
    History()->undo();
    ASSERT_EQ(W->Route().Points.size(), 3u);
    EXPECT_TRUE(Map()->followsRoute());
    EXPECT_TRUE(WholeRouteShown());
  }
}

// Hidden or shown, and where it is docked, the panel stays as the last run left it; it is
// shown the first time.
TEST_F(MapDock, KeepsHiddenOrShownAndItsPlaceFromRunToRun) {
  Start();
  QAction* toggle = Action("showMapAction");
  EXPECT_EQ(toggle->text(), "К&арта");
  EXPECT_TRUE(toggle->isChecked());
  EXPECT_FALSE(Dock()->isHidden());

  toggle->trigger();
  EXPECT_TRUE(Dock()->isHidden());
  W.reset();
  EXPECT_EQ(Stored()->value("Map/visible").toBool(), false);
  Start();
  EXPECT_TRUE(Dock()->isHidden());
  EXPECT_FALSE(Action("showMapAction")->isChecked());

  Action("showMapAction")->trigger();
  W->addDockWidget(Qt::LeftDockWidgetArea, Dock());
  Show();
  EXPECT_TRUE(Dock()->isVisible());
  W.reset();
  Start();
  Show();
  EXPECT_TRUE(Dock()->isVisible());
  EXPECT_TRUE(Action("showMapAction")->isChecked());
  EXPECT_EQ(W->dockWidgetArea(Dock()), Qt::LeftDockWidgetArea);
}

// "Сохранить карту..." writes the map in the format of the name's extension, shown or
// hidden; a name without one gets ".png".
TEST_F(MapDock, SavesTheMapAsPngSvgOrPdf) {
  StartWithLibrary();
  Show();
  SetRoute(ThreePoints());
  const struct {
    const char* typed;
    const char* written;
    bool hidden;
    QByteArray start;
  } cases[] = {
      {"map.png", "map.png", false, "\x89PNG"},
      {"map", "map.png", false, "\x89PNG"},
      {"hidden.svg", "hidden.svg", true, "<?xml"},
      {"map.PDF", "map.PDF", false, "%PDF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Dock()->setVisible(!c.hidden);
    Fake->FileNames = {PathIn(c.typed)};
    Action("saveMapAction")->trigger();
    EXPECT_TRUE(Fake->Messages.empty()) << MessageTexts().front().toStdString();
    EXPECT_TRUE(QByteArray::fromStdString(ReadFile(c.written)).startsWith(c.start));
    EXPECT_TRUE(W->statusBar()->currentMessage().contains(c.written));
  }
  EXPECT_EQ(Fake->Filters.front(), "Карта (*.png *.svg *.pdf)");
}

// A map that cannot be saved is named in one message, and an existing file keeps what it
// held.
TEST_F(MapDock, AFailedSaveSaysWhyAndLeavesTheOldFile) {
  Start();
  SetRoute(ThreePoints());
  WriteFile("map.jpg", "old");
  const struct {
    QString file;
    const char* why;
  } cases[] = {
      {PathIn("map.jpg"), "a map file is .png, .svg or .pdf"},
      {PathIn("no-such-folder/map.png"), "no-such-folder/map.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Fake->Messages.clear();
    Fake->FileNames = {c.file};
    Action("saveMapAction")->trigger();
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.why)) << Fake->Messages[0].Text.toStdString();
  }
  EXPECT_EQ(ReadFile("map.jpg"), "old");
}

// A route of blank points has nothing to put on a map: no file dialog, a word instead.
TEST_F(MapDock, SavesNoMapOfARouteWithoutPositions) {
  Start();
  Action("saveMapAction")->trigger();
  EXPECT_TRUE(Fake->Filters.empty());
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Information);
}

}  // namespace
}  // namespace rsbn::test
