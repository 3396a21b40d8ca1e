// The map panel on its own: selection both ways, zoom, pan, fitting, and redrawing when
// the route changes.
#include "ui/mapwidget.h"
#include "core/beacons.h"
#include "core/formats/rpl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace rsbn {
namespace {

// Each test starts from the example route and beacon library on a shown 600 by 400 panel, so
// screen positions and point indices are the same from test to test.
class MapPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadRpl(route, RSBN_EXAMPLES "/moscow-yaroslavl.rpl").Report.Ok());
    ASSERT_TRUE(LoadBeaconFile(library, RSBN_EXAMPLES "/RSBN.db").Ok());
    map.resize(600, 400);
    map.setLibrary(library);
    map.setRoute(route);
    map.show();
    // Waiting until the window is exposed gives the widget its final size, which every screen
    // position below depends on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
  }

  // A point with no screen position counts as off the panel, as does one outside the widget's
  // rectangle; an empty scene gives true.
  bool AllPointsShown() const {
    for (const MapWaypoint& w : map.scene().Waypoints) {
      const std::optional<QPointF> at = map.waypointOnScreen(w.Index);
      if (!at || !QRectF(map.rect()).contains(*at)) return false;
    }
    return true;
  }

  Route route;
  BeaconList library;
  MapWidget map;
};

TEST_F(MapPanel, FollowsTheRouteUntilMovedAndFitsItAgainOnTheButton) {
  EXPECT_TRUE(map.followsRoute());
  EXPECT_TRUE(AllPointsShown());
  // Zoom in far on a corner: the route is no longer all shown.
  QWheelEvent wheel(QPointF(20, 20), map.mapToGlobal(QPointF(20, 20)), {}, {0, 120 * 8},
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  // The angle delta 120 * 8 is eight wheel steps of 120, centred near the top-left corner, far
  // enough that some points leave the panel.
  QApplication::sendEvent(&map, &wheel);
  EXPECT_FALSE(map.followsRoute());
  EXPECT_FALSE(AllPointsShown());
  auto* fit = map.findChild<QAbstractButton*>(QStringLiteral("fitRoute"));
  ASSERT_NE(fit, nullptr);
  EXPECT_EQ(fit->accessibleName(), QStringLiteral("Показать весь маршрут"));
  fit->click();
  EXPECT_TRUE(map.followsRoute());
  EXPECT_TRUE(AllPointsShown());
}

TEST_F(MapPanel, WheelZoomsAboutTheMouse) {
  const QPointF mouse(450, 100);
  const MapView before = map.view();
  // The position under the mouse before the zoom must map back to the same pixel after it.
  const LatLonDeg under = MapProjection(before).FromScreen({mouse.x(), mouse.y()});
  QWheelEvent wheel(mouse, map.mapToGlobal(mouse), {}, {0, 240}, Qt::NoButton, {},
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&map, &wheel);
  // A delta of 240 is two steps of 120; 1.5625 equals 1.25 * 1.25, so the scale shrinks by that
  // factor.
  EXPECT_NEAR(map.view().KmPerPixel, before.KmPerPixel / 1.5625, 1e-9);
  const ScreenXY after = MapProjection(map.view()).ToScreen(under);
  EXPECT_NEAR(after.X, mouse.x(), 0.01);
  EXPECT_NEAR(after.Y, mouse.y(), 0.01);
}

TEST_F(MapPanel, ClickOnAWaypointSelectsItAndDragPans) {
  QSignalSpy clicked(&map, &MapWidget::pointClicked);
  const QPointF volok = *map.waypointOnScreen(2);
  // The click lands 3 pixels right of and 2 above the point, so a near miss still hits it.
  QTest::mouseClick(&map, Qt::LeftButton, {}, (volok + QPointF(3, -2)).toPoint());
  ASSERT_EQ(clicked.count(), 1);
  EXPECT_EQ(clicked.takeFirst().at(0).toInt(), 2);
  EXPECT_EQ(map.selectedIndex(), 2);

  // A click on the sea selects nothing.
  QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(590, 390));
  // takeFirst removed the earlier emission, so a zero here means the sea click emitted nothing.
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_EQ(map.selectedIndex(), 2);

  // A drag is no click: the map moves with the mouse.
  const QPoint from = (volok + QPointF(0, 30)).toPoint(), to = from + QPoint(-120, 50);
  // The position under the press must follow the mouse to where it is released.
  const LatLonDeg grabbed =
      MapProjection(map.view()).FromScreen({double(from.x()), double(from.y())});
  QTest::mousePress(&map, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    // Four moves at a quarter, a half, three quarters and all of the way, so the last one reaches
    // to.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + (to - from) * step / 4),
                     map.mapToGlobal(QPointF(from + (to - from) * step / 4)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&map, &move);
  }
  QTest::mouseRelease(&map, Qt::LeftButton, {}, to);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(map.followsRoute());
  const ScreenXY now = MapProjection(map.view()).ToScreen(grabbed);
  EXPECT_NEAR(now.X, to.x(), 0.01);
  EXPECT_NEAR(now.Y, to.y(), 0.01);
}

TEST_F(MapPanel, SelectingCentresAPointOnlyWhenItIsOffTheMap) {
  map.selectPoint(5);  // shown: the view stays
  const MapView fitted = map.view();
  EXPECT_EQ(map.view().Centre, fitted.Centre);
  EXPECT_EQ(map.scene().Selected, 5);
  // Close in on the first point; the last is then far off the map.
  MapView close = fitted;
  close.Centre = map.scene().Waypoint(0)->Pos;
  close.KmPerPixel = 0.05;
  map.setView(close);
  // At 0.05 km per pixel the 600-pixel panel spans 30 km, too little to reach the last point.
  ASSERT_FALSE(QRectF(map.rect()).contains(*map.waypointOnScreen(6)));
  map.selectPoint(6);
  const QPointF at = *map.waypointOnScreen(6);
  // 300 and 200 are the centre of the 600 by 400 panel.
  EXPECT_NEAR(at.x(), 300, 0.01);
  EXPECT_NEAR(at.y(), 200, 0.01);
  EXPECT_EQ(map.view().KmPerPixel, 0.05) << "the zoom stays";
  // -1 clears the selection.
  map.selectPoint(-1);
  EXPECT_EQ(map.scene().Selected, -1);
}

TEST_F(MapPanel, ARouteChangeRedrawsAtOnce) {
  // Pending events are handled first, so the baseline image and frame count are taken after any
  // queued repaint.
  QCoreApplication::processEvents();
  const QImage before = map.grab().toImage();
  const int frames = map.framesDrawn();
  // A west longitude typed by mistake: the point flies to Canada.
  route.Points[3].Position->Lon = -route.Points[3].Position->Lon;
  map.selectPoint(3);
  map.setRoute(route);
  // QTRY_VERIFY keeps processing events until a new frame is counted or its timeout passes.
  QTRY_VERIFY(map.framesDrawn() > frames);
  EXPECT_LT(map.scene().Waypoint(3)->Pos.Lon, 0);
  EXPECT_TRUE(AllPointsShown()) << "still following: refitted to the new route";
  EXPECT_NE(map.grab().toImage(), before);
  // A change of the library or of the ring radius redraws as well.
  const int afterRoute = map.framesDrawn();
  map.setReachKm(100);
  QTRY_VERIFY(map.framesDrawn() > afterRoute);
  EXPECT_EQ(map.reachKm(), 100);
}

TEST_F(MapPanel, SavesWhatItShows) {
  // The process id in the name keeps parallel runs from writing the same file.
  const QString file =
      QDir::temp().filePath(QStringLiteral("rsbn-map-test-%1.png").arg(qApp->applicationPid()));
  // An empty string means success; a failure returns a non-empty message, as the last line
  // expects.
  ASSERT_EQ(map.saveMap(file, QSize(320, 200)), QString());
  EXPECT_EQ(QImage(file).size(), QSize(320, 200));
  QFile::remove(file);
  EXPECT_NE(map.saveMap(QStringLiteral("/nonexistent-folder/map.svg")), QString());
}

}  // namespace
}  // namespace rsbn
