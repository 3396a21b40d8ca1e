/*
 * Checks the route arithmetic: how track plus variation is reduced to a magnetic course, the leg
 * values CalculateRoute writes into each point after the first, the test for whether a point
 * carries a beacon, and how beacons are picked or copied from a library. Waypoint and SetBeacon
 * build points from degrees and minutes and leave the hemisphere fields at their defaults.
 * BeaconAppend fills a library with a name, a channel and {hemisphere, degrees, minutes} triples
 * for latitude and then longitude. SamePoint compares whole points, so each test shows which
 * fields a call leaves alone.
 */
#include "core/calculation.h"

#include "core/geo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rsbn {
namespace {

// Sets only the name, the waypoint's degrees and minutes, and the variation. Every other field
// keeps RoutePoint's default, so a point made here has no beacon unless SetBeacon or the test sets
// one.
RoutePoint Waypoint(const char* name, int latDeg, float latMin, int lonDeg, float lonMin,
                    float magVar = 0) {
  RoutePoint p;
  CopyName(p.WayName, name);
  p.WayLatDeg = latDeg;
  p.WayLatMin = latMin;
  p.WayLonDeg = lonDeg;
  p.WayLonMin = lonMin;
  p.MagVar = magVar;
  return p;
}

void SetBeacon(RoutePoint& p, int latDeg, float latMin, int lonDeg, float lonMin) {
  p.RSBNLatDeg = latDeg;
  p.RSBNLatMin = latMin;
  p.RSBNLonDeg = lonDeg;
  p.RSBNLonMin = lonMin;
}

TEST(MagneticCourse, IsTrackPlusVariationReducedIntoZeroTo360) {
  struct Case {
    float track, variation, course;
  };
  // Worked cases: 5 + (−10) = −5 becomes 355, and 10 + (−370) = −360 becomes 0. For 10 + 725 =
  // 735, subtracting 720 gives 15, so sums more than one full turn away are reduced as well.
  const Case cases[] = {
      {5, -10, 355},  {355, 10, 5},  // was 365 before the reduction
      {100, 0, 100},  {0, 0, 0},      {359.5f, 0.5f, 0},
      {180, -180, 0}, {0, -1e-6f, 0},  // a sum just below zero rounds up to 360, which is 0
      {10, -370, 0},  {10, 725, 15},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MagneticCourse(c.track, c.variation), c.course)
        << c.track << " " << c.variation;
  // A NaN track gives NaN back, not some value forced into the range.
  EXPECT_TRUE(std::isnan(MagneticCourse(std::nanf(""), 1)));
}

TEST(CalculateRoute, FillsEveryPointAfterTheFirst) {
  RouteList route;
  RouteAppend(route, Waypoint("A", 55, 0, 37, 0));
  RoutePoint second = Waypoint("B", 56, 0, 38, 0, -10);
  // The beacon stands on A, so from B the range and azimuth match the leg from A, and the expected
  // values below come in equal pairs.
  SetBeacon(second, 55, 0, 37, 0);
  RouteAppend(route, second);

  // The route is calculated twice, and the second run must reproduce the first, so CalculateRoute
  // depends on the inputs only and not on its own earlier outputs.
  CalculateRoute(route);
  const RouteList once = route;
  CalculateRoute(route);

  EXPECT_TRUE(SamePoint(route.Points[1], once.Points[1])) << "a second run gives the same values";
  const RoutePoint& b = route.Points[1];
  EXPECT_NEAR(b.Range, 127.79, 0.01);
  EXPECT_NEAR(b.Azimuth, 29.12, 0.01);
  EXPECT_NEAR(b.TrackAngle, 29.12, 0.01);
  EXPECT_NEAR(b.LegDistance, 127.79, 0.01);
  EXPECT_FLOAT_EQ(b.MagCourse, MagneticCourse(b.TrackAngle, -10));
  // Inputs are untouched.
  RoutePoint inputs = b;
  // Clearing the five computed fields must give back the point as it was appended, which shows
  // CalculateRoute writes no other field.
  inputs.Azimuth = inputs.Range = inputs.TrackAngle = inputs.MagCourse = inputs.LegDistance = 0;
  EXPECT_TRUE(SamePoint(inputs, second));
}

// The first point kept the values it had computed at another place in the route: after a
// move or a deletion, a leg that no longer exists stood in its row.
TEST(CalculateRoute, NoLegArrivesAtTheFirstPoint) {
  RouteList route;
  RoutePoint first = Waypoint("A", 55, 0, 37, 0);
  SetBeacon(first, 55, 30, 37, 0);
  first.Azimuth = 1;
  first.Range = 2;
  first.TrackAngle = 3;
  first.MagCourse = 4;
  first.LegDistance = 5;
  first.Reserved = 77;
  RouteAppend(route, first);
  RouteAppend(route, Waypoint("B", 56, 0, 38, 0));
  CalculateRoute(route);
  // The expected point is the first one with its five computed fields cleared; its beacon and
  // Reserved stay as set.
  RoutePoint expected = first;
  expected.Azimuth = expected.Range = expected.TrackAngle = expected.MagCourse =
      expected.LegDistance = 0;
  EXPECT_TRUE(SamePoint(route.Points[0], expected));
}

// A point without a beacon was measured from 0° N 0° E: 6976 km for a waypoint near Moscow.
TEST(CalculateRoute, APointWithoutABeaconHasNoRangeOrAzimuth) {
  RouteList route;
  RouteAppend(route, Waypoint("A", 55, 0, 37, 0));
  RouteAppend(route, Waypoint("B", 56, 0, 38, 0, 10));
  RouteAppend(route, BlankPoint());  // waypoint and beacon both at 0, 0
  CalculateRoute(route);
  const RoutePoint& b = route.Points[1];
  // B has no beacon, so its range and azimuth are 0 rather than distances measured from 0, 0.
  EXPECT_EQ(b.Range, 0.0f);
  EXPECT_EQ(b.Azimuth, 0.0f);
  EXPECT_NEAR(b.TrackAngle, 29.12, 0.01) << "the leg is computed as for any point";
  EXPECT_NEAR(b.LegDistance, 127.79, 0.01);
  EXPECT_FLOAT_EQ(b.MagCourse, MagneticCourse(b.TrackAngle, 10));
  // The blank point has no beacon either, so its range is 0, while its leg from B is still
  // computed.
  EXPECT_EQ(route.Points[2].Range, 0.0f);
  EXPECT_NEAR(route.Points[2].TrackAngle, 223.30, 0.01) << "on towards 0, 0";
}

TEST(HasBeacon, AnyBeaconValueMakesABeacon) {
  EXPECT_FALSE(HasBeacon(BlankPoint()));
  RoutePoint minusZero;
  // Negative zero compares equal to zero, so on its own it does not count as a beacon value.
  minusZero.RSBNLatMin = -0.0f;
  EXPECT_FALSE(HasBeacon(minusZero));
  std::vector<RoutePoint> some(8);
  CopyName(some[0].RSBNName, "X");
  some[1].Channel = 7;
  some[2].RSBNLatHemi = 1;
  some[3].RSBNLatDeg = 1;
  some[4].RSBNLatMin = 0.5f;
  some[5].RSBNLonHemi = 1;
  some[6].RSBNLonDeg = 1;
  some[7].RSBNLonMin = 0.5f;
  // Each of the eight points sets just one beacon field, and any single one is enough.
  for (std::size_t k = 0; k < some.size(); ++k) EXPECT_TRUE(HasBeacon(some[k])) << k;
  // Frequency, MagVar and the waypoint's own fields are not beacon fields.
  RoutePoint way = Waypoint("waypoint only", 55, 0, 37, 0);
  way.Frequency = 118;
  way.MagVar = 9;
  EXPECT_FALSE(HasBeacon(way));
}

TEST(CalculateRoute, RoutesOfOneOrNoPointComputeNothing) {
  RouteList route;
  // An empty route is left empty, and a single point gets no leg, so it stays equal to the point
  // as appended.
  CalculateRoute(route);
  EXPECT_EQ(RouteCount(route), 0);
  RouteAppend(route, Waypoint("A", 55, 0, 37, 0));
  CalculateRoute(route);
  EXPECT_TRUE(SamePoint(route.Points[0], Waypoint("A", 55, 0, 37, 0)));
}

// Two beacons one degree apart in both latitude and longitude, on channels 7 and 12, with
// hemisphere flags 0.
BeaconList LibraryAB() {
  BeaconList library;
  BeaconAppend(library, "A", 7, {{0, 55, 0}, {0, 37, 0}});
  BeaconAppend(library, "B", 12, {{0, 56, 0}, {0, 38, 0}});
  return library;
}

TEST(FindNearestBeacon, TakesTheNearestLibraryBeacon) {
  const BeaconList library = LibraryAB();
  RouteList route;
  RouteAppend(route, Waypoint("near A", 55, 30, 37, 20));  // 59.48 km from A, 69.51 from B
  RouteAppend(route, Waypoint("near B", 55, 40, 37, 40));  // 85.28 km from A, 42.51 from B
  RouteAppend(route, Waypoint("far away", 10, 0, 100, 0));
  // FindNearestBeacon returns an index into the library, not a beacon.
  EXPECT_EQ(FindNearestBeacon(route, 0, library), 0);
  EXPECT_EQ(FindNearestBeacon(route, 1, library), 1);
  // At 10° N 100° E both beacons are thousands of kilometres away, and B, the nearer, is still
  // returned.
  EXPECT_EQ(FindNearestBeacon(route, 2, library), 1) << "no distance limit";
}

TEST(FindNearestBeacon, EarlierBeaconWinsATieAndAnEmptyLibraryGivesZero) {
  BeaconList library;
  BeaconAppend(library, "far", 1, {{0, 40, 0}, {0, 30, 0}});
  BeaconAppend(library, "first", 2, {{0, 55, 0}, {0, 37, 0}});
  BeaconAppend(library, "second", 3, {{0, 55, 0}, {0, 37, 0}});
  RouteList route;
  RouteAppend(route, Waypoint("W", 55, 10, 37, 10));
  // Two beacons stand at the same place; "first", the earlier one at index 1, wins.
  EXPECT_EQ(FindNearestBeacon(route, 0, library), 1);
  // With no beacons the answer is 0, the same index the first beacon would have, so the result
  // alone does not show the library was empty.
  EXPECT_EQ(FindNearestBeacon(route, 0, BeaconList{}), 0);
}

TEST(AssignAllBeacons, StoresTheWholeBeaconIntoEveryPointTheFirstIncluded) {
  BeaconList library = LibraryAB();
  BeaconAppend(library, "SOUTH WEST", 33, {{1, 30, 15.5f}, {1, 60, 45.25f}});
  RouteList route;
  RouteAppend(route, Waypoint("near A", 55, 30, 37, 20));
  RouteAppend(route, Waypoint("near B", 55, 40, 37, 40));
  RoutePoint sw = Waypoint("SW", 30, 0, 60, 0);
  // Hemisphere flags of 1 on both the waypoint and the library beacon; the beacon's flags must be
  // copied along with its degrees and minutes.
  sw.WayLatHemi = sw.WayLonHemi = 1;
  RouteAppend(route, sw);
  AssignAllBeacons(route, library);

  EXPECT_EQ(NameText(route.Points[0].RSBNName), "A");
  EXPECT_EQ(route.Points[0].Channel, 7);
  EXPECT_EQ(NameText(route.Points[1].RSBNName), "B");
  const RoutePoint& p = route.Points[2];
  EXPECT_EQ(NameText(p.RSBNName), "SOUTH WEST");
  EXPECT_EQ(p.Channel, 33);
  EXPECT_EQ(p.RSBNLatHemi, 1);
  EXPECT_EQ(p.RSBNLatDeg, 30);
  EXPECT_EQ(p.RSBNLatMin, 15.5f);
  EXPECT_EQ(p.RSBNLonHemi, 1);
  EXPECT_EQ(p.RSBNLonDeg, 60);
  EXPECT_EQ(p.RSBNLonMin, 45.25f);
  // Assignment fills the beacon fields only; Range keeps its default of 0 until CalculateRoute
  // runs.
  EXPECT_EQ(p.Range, 0.0f) << "assignment computes nothing";
}

TEST(AssignAllBeacons, AnEmptyLibraryGivesEveryPointTheEmptyBeacon) {
  RouteList route;
  RoutePoint p = Waypoint("W", 55, 0, 37, 0);
  CopyName(p.RSBNName, "OLD");
  p.Channel = 9;
  p.RSBNLatHemi = 1;
  p.RSBNLatDeg = 50;
  RouteAppend(route, p);
  // With nothing to pick, every beacon field (name, channel, hemisphere and degrees) is reset
  // instead of kept.
  AssignAllBeacons(route, BeaconList{});
  const RoutePoint& q = route.Points[0];
  EXPECT_EQ(NameText(q.RSBNName), "");
  EXPECT_EQ(q.Channel, 0);
  EXPECT_EQ(q.RSBNLatHemi, 0);
  EXPECT_EQ(q.RSBNLatDeg, 0);
}

}  // namespace
}  // namespace rsbn
