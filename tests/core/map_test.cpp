// The map's geometry without drawing: the projection and the view, the outlines and their
// culling, and what the map of a route shows.
#include "core/beacons.h"
#include "core/files.h"
#include "core/mapscene.h"
#include "core/mapview.h"
#include "core/outlines.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;
using test::S;
using test::W;

TEST(Stereographic, KnownValuesAndRoundTrip) {
  const double r = kEarthRadiusKm;
  const struct {
    LatLonDeg Centre, P;
    ScreenXY PlaneKm;
  } known[] = {
      {{0, 0}, {0, 0}, {0, 0}},
      {{0, 0}, {0, 90}, {2 * r, 0}},                       // 90 degrees east: 2R
      {{0, 0}, {45, 0}, {0, 2 * r * std::tan(M_PI / 8)}},  // 2R tan(c / 2) north
      {{90, 0}, {0, 90}, {2 * r, 0}},                      // polar: the equator at 2R
      {{55, 37}, {55, 37}, {0, 0}},                        // the centre
      {{55, 179},
       {55, -179},
       {2 * r * std::cos(55 * M_PI / 180) * std::sin(M_PI / 90) /
            (1 + std::pow(std::sin(55 * M_PI / 180), 2) +
             std::pow(std::cos(55 * M_PI / 180), 2) * std::cos(M_PI / 90)),
        NAN}},
  };
  for (const auto& k : known) {
    const ScreenXY q = Stereographic(k.Centre).Forward(k.P);
    EXPECT_NEAR(q.X, k.PlaneKm.X, 1e-6) << k.Centre.Lat << " " << k.P.Lat;
    if (!std::isnan(k.PlaneKm.Y)) {
      EXPECT_NEAR(q.Y, k.PlaneKm.Y, 1e-6);
    }
  }
  // Forward then inverse gives the position back, from centres everywhere.
  for (LatLonDeg centre : {LatLonDeg{55.7, 37.6}, LatLonDeg{-33.9, 151.2}, LatLonDeg{89.9, 0},
                           LatLonDeg{-90, 45}, LatLonDeg{0, 180}, LatLonDeg{65, -179.5}}) {
    const Stereographic projection(centre);
    for (double dLat : {-30.0, -1.0, 0.0, 0.5, 20.0})
      for (double dLon : {-40.0, -0.5, 0.0, 3.0, 60.0}) {
        LatLonDeg p{std::clamp(centre.Lat + dLat, -89.0, 89.0), centre.Lon + dLon};
        const LatLonDeg back = projection.Inverse(projection.Forward(p));
        EXPECT_NEAR(back.Lat, p.Lat, 1e-9) << centre.Lat << "," << centre.Lon;
        EXPECT_NEAR(std::remainder(back.Lon - p.Lon, 360.0), 0, 1e-9)
            << centre.Lat << "," << centre.Lon << " " << p.Lat << "," << p.Lon;
        EXPECT_GT(back.Lon, -180);
        EXPECT_LE(back.Lon, 180);
      }
  }
  // The antipode has no image; it goes far away instead of to infinity.
  const ScreenXY far = Stereographic({10, 20}).Forward({-10, -160});
  EXPECT_TRUE(std::isfinite(far.X) && std::isfinite(far.Y));
}

TEST(MapView, ScreenPositionsAndScaleLimits) {
  const MapView view{{55, 37}, 2.0, 800, 600};
  const MapProjection projection(view);
  const ScreenXY middle = projection.ToScreen({55, 37});
  EXPECT_DOUBLE_EQ(middle.X, 400);
  EXPECT_DOUBLE_EQ(middle.Y, 300);
  // 100 km due north is 50 pixels up (the scale is true at the centre).
  const ScreenXY north = projection.ToScreen(Destination({55, 37}, 0, 100));
  EXPECT_NEAR(north.X, 400, 1e-6);
  EXPECT_NEAR(north.Y, 250, 0.01);
  const LatLonDeg back = projection.FromScreen({123, 456});
  const ScreenXY again = projection.ToScreen(back);
  EXPECT_NEAR(again.X, 123, 1e-6);
  EXPECT_NEAR(again.Y, 456, 1e-6);
  // Scale limits: 5 m per pixel, and corners no farther than 6000 km.
  EXPECT_EQ(ClampScale({{0, 0}, 1e-9, 800, 600}).KmPerPixel, kMinKmPerPixel);
  EXPECT_EQ(ClampScale({{0, 0}, 1e9, 800, 600}).KmPerPixel, 12.0);  // 6000 km / 500 px
  EXPECT_EQ(ClampScale({{0, 0}, NAN, 800, 600}).KmPerPixel, kMinKmPerPixel);
}

TEST(MapView, VisibleBoxHoldsEveryPositionShown) {
  const MapView views[] = {
      {{55, 37}, 1.0, 800, 600},      // a route's neighbourhood
      {{65, 179.5}, 3.0, 800, 600},   // across the 180th meridian
      {{88, 0}, 2.0, 800, 600},       // the north pole on the map
      {{-10, -60}, 10.0, 1200, 300},  // wide and far out
  };
  for (const MapView& view : views) {
    const MapProjection projection(view);
    const GeoBox box = projection.VisibleBox();
    for (int x = 0; x <= view.Width; x += 50)
      for (int y = 0; y <= view.Height; y += 50) {
        const LatLonDeg p = projection.FromScreen({double(x), double(y)});
        GeoBox point;
        point.Extend(p);
        EXPECT_TRUE(Intersects(box, point)) << view.Centre.Lat << " " << x << "," << y;
      }
  }
  const GeoBox polar = MapProjection(views[2]).VisibleBox();
  EXPECT_EQ(polar.North, 90);
  EXPECT_GE(polar.East - polar.West, 360);
  // Far from the map: not in the box.
  GeoBox africa;
  africa.Extend({-30, 15});
  africa.Extend({0, 40});
  EXPECT_FALSE(Intersects(MapProjection(views[0]).VisibleBox(), africa));
}

TEST(GeoBox, IntersectsAcrossThe180thMeridian) {
  const auto box = [](double s, double n, double w, double e) {
    GeoBox b;
    b.Extend({s, w});
    b.Extend({n, e});
    return b;
  };
  EXPECT_TRUE(Intersects(box(60, 70, 170, 190), box(62, 63, -175, -170)));
  EXPECT_TRUE(Intersects(box(60, 70, -190, -170), box(62, 63, 175, 179)));
  EXPECT_FALSE(Intersects(box(60, 70, 170, 190), box(62, 63, -160, -150)));
  EXPECT_FALSE(Intersects(box(60, 70, 10, 20), box(71, 72, 10, 20)));
  EXPECT_TRUE(Intersects(box(80, 90, -200, 200), box(85, 86, 3, 4)));
  EXPECT_FALSE(Intersects(GeoBox{}, box(0, 1, 0, 1)));
}

TEST(FitView, ShowsEveryPointCentredOnThem) {
  const std::vector<std::vector<LatLonDeg>> routes = {
      {{55.59, 37.26}, {55.69, 36.83}, {56.03, 35.95}, {57.56, 40.16}},  // the sample route
      {{64.7, 177.7}, {66.0, -169.8}, {62.0, -175.0}},                   // across the 180th
      {{80, 0}, {85, 120}, {82, -120}},                                  // around the pole
      {{-34.6, -58.4}, {-33.4, -70.7}},                                  // south and west
  };
  const MapView fallback{{0, 0}, 1, 10, 10};
  for (const auto& route : routes) {
    const MapView view = FitView(route, 800, 600, 40, 50, fallback);
    const MapProjection projection(view);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const LatLonDeg& p : route) {
      const ScreenXY s = projection.ToScreen(p);
      left = std::min(left, s.X), right = std::max(right, s.X);
      top = std::min(top, s.Y), bottom = std::max(bottom, s.Y);
    }
    SCOPED_TRACE(route.front().Lat);
    EXPECT_GE(left, 40 - 1e-6);
    EXPECT_LE(right, 760 + 1e-6);
    EXPECT_GE(top, 40 - 1e-6);
    EXPECT_LE(bottom, 560 + 1e-6);
    if (route.front().Lat == 80) continue;  // near the pole the centring need not settle
    // Centred, and filling the map in one direction.
    EXPECT_NEAR(left + right, 800, 0.01);
    EXPECT_NEAR(top + bottom, 600, 0.01);
    EXPECT_TRUE(std::fabs(right - left - 720) < 0.01 || std::fabs(bottom - top - 520) < 0.01);
  }
  // One point: the map is 50 km across its smaller side.
  const LatLonDeg one[] = {{55.6, 37.3}};
  const MapView single = FitView(one, 800, 500, 40, 50, fallback);
  EXPECT_NEAR(single.KmPerPixel, 0.1, 1e-12);
  EXPECT_NEAR(single.Centre.Lat, 55.6, 1e-9);
  // No points: the fallback at the new size.
  const MapView none = FitView({}, 300, 200, 40, 50, {{12, 34}, 2, 10, 10});
  EXPECT_EQ(none.Centre, (LatLonDeg{12, 34}));
  EXPECT_EQ(none.Width, 300);
}

TEST(MapView, ZoomAndPanKeepThePositionUnderTheMouse) {
  const MapView view{{55, 37}, 1.0, 800, 600};
  const ScreenXY mouse{650, 120};
  const LatLonDeg under = MapProjection(view).FromScreen(mouse);
  for (double factor : {1.25, 0.8, 4.0}) {
    const MapView zoomed = ZoomAbout(view, mouse, factor);
    EXPECT_NEAR(zoomed.KmPerPixel, 1.0 / factor, 1e-12);
    const ScreenXY s = MapProjection(zoomed).ToScreen(under);
    EXPECT_NEAR(s.X, mouse.X, 0.01) << factor;
    EXPECT_NEAR(s.Y, mouse.Y, 0.01) << factor;
  }
  // A drag of 300 pixels to the left moves the map with the mouse.
  const MapView panned = KeepUnder(view, under, {mouse.X - 300, mouse.Y + 40});
  const ScreenXY s = MapProjection(panned).ToScreen(under);
  EXPECT_NEAR(s.X, mouse.X - 300, 0.01);
  EXPECT_NEAR(s.Y, mouse.Y + 40, 0.01);
}

std::string Fixture(const char* name) {
  std::string bytes;
  EXPECT_FALSE(ReadFileBytes(test::TestData(std::string("map/") + name), bytes));
  return bytes;
}

void ExpectPoints(const std::vector<LatLonDeg>& got, const std::vector<LatLonDeg>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].Lat, expected[i].Lat, 1e-12) << i;
    EXPECT_NEAR(got[i].Lon, expected[i].Lon, 1e-12) << i;
  }
}

TEST(Outlines, DecodeQuantisedArcsIntoLandCoastsAndBorders) {
  Outlines outlines;
  ASSERT_EQ(DecodeOutlines(Fixture("tiny-topology.json"), outlines), std::nullopt);
  ASSERT_EQ(outlines.Land.size(), 2u);
  // Arc 1 then arc 2: the two squares' outer ring, each arc's first point dropped.
  ExpectPoints(outlines.Land[0].Rings[0].Points,
               {{41, 12}, {41, 10}, {40, 10}, {40, 12}, {40, 14}, {41, 14}, {41, 12}});
  EXPECT_EQ(outlines.Land[0].Bounds.West, 10);
  EXPECT_EQ(outlines.Land[0].Bounds.East, 14);
  EXPECT_EQ(outlines.Land[1].Bounds.South, -10);
  // The island's coast is cut where the data cut the earth, on the 180th meridian.
  ASSERT_EQ(outlines.Coasts.size(), 3u);
  ExpectPoints(outlines.Coasts[1].Points, {{-10, 179}, {-10, 180}});
  ExpectPoints(outlines.Coasts[2].Points, {{-9, 180}, {-9, 179}, {-10, 179}});
  // The one border: arc 0, which A uses forwards and B reversed. Arcs of one country only
  // (coasts) are not borders.
  ASSERT_EQ(outlines.Borders.size(), 1u);
  ExpectPoints(outlines.Borders[0].Points, {{40, 12}, {41, 12}});
  EXPECT_EQ(outlines.PointCount(), 7u + 5u + 2u);
}

TEST(Outlines, DecodeAbsolutePositionsWithoutTransform) {
  Outlines outlines;
  ASSERT_EQ(DecodeOutlines(R"({"type":"Topology","objects":{"land":{"type":"Polygon",
      "arcs":[[0],[-2]]}},"arcs":[[[0,0],[1,0],[1,1],[0,0]],[[0.2,0.2],[0.5,0.6],[0.2,0.2]]]})",
                           outlines),
            std::nullopt);
  ASSERT_EQ(outlines.Land.size(), 1u);
  ASSERT_EQ(outlines.Land[0].Rings.size(), 2u);  // with its hole
  ExpectPoints(outlines.Land[0].Rings[0].Points, {{0, 0}, {0, 1}, {1, 1}, {0, 0}});
  ExpectPoints(outlines.Land[0].Rings[1].Points, {{0.2, 0.2}, {0.6, 0.5}, {0.2, 0.2}});
  EXPECT_TRUE(outlines.Borders.empty());
}

TEST(Outlines, RejectWhatIsNotATopologyOfLand) {
  const std::string arcs = R"("arcs":[[[0,0],[1,1]]])";
  const struct {
    std::string Json;
    const char* Message;
  } cases[] = {
      {"{\"type\":",
       "not JSON: parse error at line 1, column 9: syntax error while parsing value"
       " - unexpected end of input; expected '[', '{', or a literal"},
      {R"({"type":"FeatureCollection"})", "not a TopoJSON topology (no \"type\": \"Topology\")"},
      {R"({"type":"Topology",)" + arcs + "}", "topology: no \"objects\""},
      {R"({"type":"Topology","objects":{},)" + arcs + "}", "objects: no \"land\""},
      {R"({"type":"Topology","objects":{"land":{"type":"Polygon","arcs":[[1]]}},)" + arcs + "}",
       "objects.land.arcs[0]: arc 1 does not exist (there are 1)"},
      {R"({"type":"Topology","objects":{"land":{"type":"Polygon","arcs":[[-2]]}},)" + arcs + "}",
       "objects.land.arcs[0]: arc -2 does not exist (there are 1)"},
      {R"({"type":"Topology","objects":{"land":{"type":"Polygon","arcs":[[0]]}},"arcs":[[[0,0]]]})",
       "arcs[0]: not a list of two or more points"},
      {R"({"type":"Topology","objects":{"land":{"type":"Polygon","arcs":[[0]]}},"arcs":[[[0,0],[0,"x"]]]})",
       "arcs[0][1]: not a number"},
      {R"({"type":"Topology","objects":{"land":{"type":"Polygon","arcs":[[0]]}},"arcs":[[[0,0],[0,95]]]})",
       "arcs[0][1]: outside the earth's latitudes and longitudes"},
      {R"({"type":"Topology","transform":{"scale":[1]},"objects":{},)" + arcs + "}",
       "transform.scale: not a pair of numbers"},
  };
  for (const auto& c : cases) {
    Outlines outlines;
    outlines.Borders.resize(1);
    EXPECT_EQ(DecodeOutlines(c.Json, outlines), std::optional<std::string>(c.Message)) << c.Json;
    EXPECT_EQ(outlines.Borders.size(), 1u) << "unchanged";
  }
}

TEST(Outlines, LoadNamesTheFileAndTheShippedDataIsFound) {
  test::TempDir dir;
  Outlines outlines;
  FileReport report = LoadOutlines(dir / "missing.json", outlines);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Errors[0].Text().find("missing.json"), std::string::npos);
  test::WriteFile(dir / "bad.json", "[]");
  report = LoadOutlines(dir / "bad.json", outlines);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Errors[0].Text().find("bad.json: not a TopoJSON topology"), std::string::npos);

  EXPECT_EQ(FindOutlineFile(dir / "given.json"), dir / "given.json");
  const std::optional<std::filesystem::path> shipped = FindOutlineFile();
  ASSERT_TRUE(shipped);
  ASSERT_TRUE(LoadOutlines(*shipped, outlines).Ok());
  EXPECT_EQ(outlines.Land.size(), 1427u);
  EXPECT_GT(outlines.Borders.size(), 300u);
  // No coast runs along the cuts at the 180th meridian or the south pole.
  for (const OutlineLine& coast : outlines.Coasts)
    for (std::size_t i = 1; i < coast.Points.size(); ++i) {
      const LatLonDeg a = coast.Points[i - 1], b = coast.Points[i];
      ASSERT_FALSE(std::fabs(a.Lon) > 179.999 && std::fabs(b.Lon) > 179.999 &&
                   (a.Lon > 0) == (b.Lon > 0));
      ASSERT_FALSE(a.Lat < -89.99 && b.Lat < -89.99);
    }
}

// A ring of 129 points along the equator and back: four runs of 32 segments.
OutlineLine LongRing() {
  OutlineLine ring;
  for (int i = 0; i <= 64; ++i) ring.Points.push_back({0, i * 0.5});
  for (int i = 63; i >= 0; --i) ring.Points.push_back({1, i * 0.5});
  ring.Index();
  return ring;
}

TEST(Outlines, CullingKeepsTheRunsInView) {
  const OutlineLine ring = LongRing();
  ASSERT_EQ(ring.Points.size(), 129u);
  ASSERT_EQ(ring.ChunkBounds.size(), 4u);
  GeoBox view;  // meets run 0 only (longitudes 0 to 16 on the equator)
  view.Extend({-1, 2});
  view.Extend({0.5, 3});
  std::vector<PointRange> runs;
  VisibleRuns(ring, view, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].First, 0u);
  EXPECT_EQ(runs[0].Last, 33u);

  // A view over the turn at 32 E meets runs 1 and 2: one joined piece.
  GeoBox turn;
  turn.Extend({0, 31.9});
  turn.Extend({1, 32.1});
  runs.clear();
  VisibleRuns(ring, turn, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].First, 32u);
  EXPECT_EQ(runs[0].Last, 97u);

  GeoBox away;
  away.Extend({40, 40});
  runs.clear();
  VisibleRuns(ring, away, runs);
  EXPECT_TRUE(runs.empty());
}

Route SceneRoute() {
  return test::MakeRoute({
      Point("ВНУКОВО")
          .At({N(55, 35.5f), E(37, 15.7f)})
          .Beacon("Внуково", 12, {N(55, 35.5f), E(37, 15.7f)}),
      Point("KUBIN").At({N(55, 41.2f), E(36, 50)}).Beacon("Кубинка", 23, {N(55, 36.7f), E(36, 39)}),
      Point(""),  // blank: not on the map, and no leg to or from it
      Point("UUEM").At({N(56, 49.5f), E(35, 45.4f)}).Beacon("Своя", 5, {N(56, 50), E(35, 50)}),
      Point("UUDL")
          .At({N(57, 33.6f), E(40, 9.4f)})
          .Beacon("Кубинка", 23, {N(55, 36.7f), E(36, 39)}),
  });
}

BeaconList SceneLibrary() {
  BeaconList library;
  library.Beacons = {test::RsbnBeacon("Внуково", 12, {N(55, 35.5f), E(37, 15.7f)}),
                     test::RsbnBeacon("Кубинка", 23, {N(55, 36.7f), E(36, 39)}),
                     test::RsbnBeacon("Туношна", 31, {N(57, 33.6f), E(40, 9.4f)})};
  return library;
}

TEST(MapScene, PlacedPointsLegsAndUsedBeacons) {
  const MapScene scene = BuildMapScene(SceneRoute(), SceneLibrary(), 1, 300);
  ASSERT_EQ(scene.Waypoints.size(), 4u);
  EXPECT_EQ(scene.Waypoints[2].Index, 3);
  EXPECT_EQ(scene.Waypoints[0].Name, "ВНУКОВО");
  EXPECT_EQ(scene.Waypoint(2), nullptr);
  // Legs 0-1 and 3-4; none across the blank point.
  ASSERT_EQ(scene.Legs.size(), 2u);
  EXPECT_EQ(scene.Legs[0].ToIndex, 1);
  EXPECT_EQ(scene.Legs[1].ToIndex, 4);
  // The library's three beacons, two of them used, and the route's own "Своя".
  ASSERT_EQ(scene.Beacons.size(), 4u);
  EXPECT_TRUE(scene.Beacons[0].Used);
  EXPECT_TRUE(scene.Beacons[1].Used);
  EXPECT_FALSE(scene.Beacons[2].Used);
  EXPECT_EQ(scene.Beacons[3].Name, "Своя");
  EXPECT_TRUE(scene.Beacons[3].Used);
  // One ring per used beacon, each at the radius.
  ASSERT_EQ(scene.Rings.size(), 3u);
  for (const MapRing& ring : scene.Rings)
    for (const LatLonDeg& p : ring.Path) ASSERT_NEAR(CalcDistance(ring.Centre, p), 300, 0.002);
  // The selected point's line, with the values of the positions as they stand.
  ASSERT_TRUE(scene.SelectedLine);
  const Waypoint kubin = SceneRoute().Points[1];
  const LatLonDeg beacon = *kubin.AssignedBeacon->Position;
  EXPECT_EQ(scene.SelectedLine->RangeKm, CalcDistance(beacon, *kubin.Position));
  EXPECT_EQ(scene.SelectedLine->AzimuthDeg, CalcAzimuth(beacon, *kubin.Position));
  EXPECT_EQ(scene.SelectedLine->Path.front().Lat, beacon.Lat);
}

TEST(MapScene, NoLineWithoutTwoPositionsApartAndNoRingsWithoutReach) {
  // Point 0 sits on its own beacon; point 2 is blank; 9 is out of range.
  for (std::int32_t selected : {0, 2, 9, -1}) {
    const MapScene scene = BuildMapScene(SceneRoute(), SceneLibrary(), selected, 300);
    EXPECT_FALSE(scene.SelectedLine) << selected;
    EXPECT_EQ(scene.Selected, selected == 0 || selected == 2 ? selected : -1);
  }
  EXPECT_TRUE(BuildMapScene(SceneRoute(), SceneLibrary(), 1, 0).Rings.empty());
  EXPECT_TRUE(BuildMapScene(SceneRoute(), SceneLibrary(), 1, NAN).Rings.empty());
}

TEST(MapScene, PositionsThatAreNotOnTheMap) {
  const struct {
    std::optional<LatLonDeg> Pos;
    bool Shown;
  } cases[] = {
      {std::nullopt, false},             // never entered
      {LatLonDeg{0, 0}, false},          // a blank point of a route file
      {LatLonDeg{-0.0, -0.0}, false},    // the same, whatever the signs
      {LatLonDeg{0.0001, 0}, true},      // near it is a real position
      {LatLonDeg{91, 0}, false},         // not on the earth
      {LatLonDeg{10, -180.01}, false},   {LatLonDeg{NAN, 10}, false},
      {PosDegrees({S(10, 75), W(179, 59)}), true},  // minutes of 60 or more count as they stand
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapPosition(c.Pos).has_value(), c.Shown) << (c.Pos ? c.Pos->Lat : -1);
}

}  // namespace
}  // namespace rsbn
