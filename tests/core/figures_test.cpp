/*
 * Tests the figures computed for each route point: azimuth and range from the point's beacon, and
 * track, magnetic course and length of the leg arriving from the previous point. It also tests the
 * choice of the nearest beacon within a reach through NearestBeaconIndex, and AssignAllBeacons,
 * which sets or clears every point's beacon and reports those left without one.
 */
#include "core/figures.h"

#include "core/geo.h"
#include "core/model.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;
using test::S;
using test::W;

TEST(MagneticCourse, IsTrackPlusVariationReducedIntoZeroTo360) {
  struct Case {
    float track, variation, course;
  };
  // The course is track plus variation, reduced into [0, 360): 5 - 10 = -5 gives 355, 10 - 370 =
  // -360 gives 0, and 10 + 725 = 735 gives 15. A sum of -1e-6 reduces to a float that rounds to
  // 360, and comes back as 0.
  const Case cases[] = {
      {5, -10, 355},  {355, 10, 5},  // was 365 before the reduction
      {100, 0, 100},  {0, 0, 0},      {359.5f, 0.5f, 0},
      {180, -180, 0}, {0, -1e-6f, 0},  // a sum just below zero rounds up to 360, which is 0
      {10, -370, 0},  {10, 725, 15},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(MagneticCourse(c.track, c.variation), c.course)
        << c.track << " " << c.variation;
  // A NaN track gives a NaN course.
  EXPECT_TRUE(std::isnan(MagneticCourse(std::nan(""), 1)));
}

TEST(ComputeFigures, FillsEveryPointFromItsBeaconAndItsLeg) {
  // B0 lies half a degree due north of A, so A is 55.60 km from it at azimuth 180: the azimuth is
  // measured from the beacon to the point. Point B's beacon stands on A, so B's leg equals its
  // range and its track equals its azimuth.
  const Route route = test::MakeRoute({
      Point("A").At({N(55), E(37)}).Beacon("B0", 7, {N(55, 30), E(37)}),
      Point("B").At({N(56), E(38)}).MagVar(-10).Beacon("B1", 12, {N(55), E(37)}),
  });
  const std::vector<PointFigures> f = ComputeFigures(route);
  ASSERT_EQ(f.size(), 2u);
  // The first point has a beacon: its azimuth and range need no leg.
  EXPECT_NEAR(*f[0].RangeKm, 55.60, 0.01);
  EXPECT_NEAR(*f[0].AzimuthDeg, 180, 0.01);
  EXPECT_FALSE(f[0].TrackDeg || f[0].MagCourseDeg || f[0].LegKm) << "no leg arrives at it";
  EXPECT_NEAR(*f[1].RangeKm, 127.79, 0.01);
  EXPECT_NEAR(*f[1].AzimuthDeg, 29.12, 0.01);
  EXPECT_NEAR(*f[1].TrackDeg, 29.12, 0.01);
  EXPECT_NEAR(*f[1].LegKm, 127.79, 0.01);
  // Compared as a float, the type MagneticCourse works in.
  EXPECT_FLOAT_EQ(static_cast<float>(*f[1].MagCourseDeg),
                  MagneticCourse(*f[1].TrackDeg, -10));
  // A repeat call on the same route gives equal figures.
  EXPECT_EQ(ComputeFigures(route), f) << "the same route gives the same figures";
}

// A point without a beacon was measured from 0° N 0° E: 6976 km for a waypoint near Moscow.
TEST(ComputeFigures, NothingIsMeasuredFromABeaconOrAPositionThatIsNotThere) {
  // A missing beacon, or a beacon without a position, gives no range or azimuth, though the
  // point's leg is still computed. A point without a position gets no figures even with a beacon,
  // and the point after it gets no leg.
  const Route route = test::MakeRoute({
      Point("A").At({N(55), E(37)}),
      Point("no beacon").At({N(56), E(38)}),
      Point("beacon without a position").At({N(56), E(39)}).Beacon("named only", 3, {}),
      Point("no position").Beacon("X", 5, {N(56), E(38)}),
      Point("after a gap").At({N(57), E(38)}),
  });
  const std::vector<PointFigures> f = ComputeFigures(route);
  EXPECT_FALSE(f[1].RangeKm || f[1].AzimuthDeg);
  EXPECT_NEAR(*f[1].TrackDeg, 29.12, 0.01) << "the leg is computed as for any point";
  EXPECT_FALSE(f[2].RangeKm || f[2].AzimuthDeg);
  EXPECT_TRUE(f[2].LegKm);
  EXPECT_EQ(f[3], PointFigures{}) << "a point without a position has no figures";
  EXPECT_FALSE(f[4].LegKm) << "no leg arrives from a point without a position";
  EXPECT_TRUE(ComputeFigures(Route{}).empty());
}

// B and its twin stand on the same spot, so a tie between them picks the earlier one. The last
// beacon lies in the southern and western hemispheres.
BeaconList Library() {
  BeaconList library;
  library.Beacons = {test::RsbnBeacon("A", 7, {N(55), E(37)}),
                     test::RsbnBeacon("B", 12, {N(56), E(38)}),
                     test::RsbnBeacon("twin of B", 13, {N(56), E(38)}),
                     test::RsbnBeacon("SOUTH WEST", 33, {S(30, 15.5f), W(60, 45.25f)})};
  return library;
}

TEST(NearestBeacon, TakesTheNearestWithinReachAndTheEarlierOfATie) {
  const BeaconList library = Library();
  const NearestBeaconIndex index(library);
  struct Case {
    LatLonDeg at;
    double withinKm;
    std::optional<std::size_t> beacon;
  };
  // Case two ties B with its twin at 42.51 km and picks B, index 1. With a reach of 42.5 no beacon
  // qualifies, since A is even farther.
  const Case cases[] = {
      {PosDegrees({N(55, 30), E(37, 20)}), 300, 0},  // 59.48 km from A, 69.51 from B
      {PosDegrees({N(55, 40), E(37, 40)}), 300, 1},  // 85.28 km from A, 42.51 from B
      {PosDegrees({N(55, 40), E(37, 40)}), 42.5, std::nullopt},  // B is 42.51 km away
      {PosDegrees({N(10), E(100)}), 300, std::nullopt},         // thousands of km from all
      {PosDegrees({S(30), W(60)}), 300, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NearestBeacon(library, index, c.at, c.withinKm), c.beacon) << c.at.Lat;
  // An empty library with a default-built index gives no beacon.
  EXPECT_EQ(NearestBeacon(BeaconList{}, NearestBeaconIndex(), {55, 37}, 300), std::nullopt);
}

TEST(AssignAllBeacons, GivesEveryPointItsNearestBeaconInReachAndNamesThoseLeftWithout) {
  const BeaconList library = Library();
  Route route = test::MakeRoute({
      Point("near A").At({N(55, 30), E(37, 20)}).Beacon("OLD", 9, {N(50), E(30)}),
      Point("SW").At({S(30), W(60)}),
      Point("far").At({N(0), E(0)}).Beacon("OLD", 9, {N(50), E(30)}),
      Point("nowhere"),
  });
  // The index is built from the same library passed beside it.
  const AssignReport report = AssignAllBeacons(route, library, NearestBeaconIndex(library), 300);
  // 'near A' gets A, 59.48 km away, in place of its old beacon.
  EXPECT_EQ(route.Points[0].AssignedBeacon, library.Beacons[0]);
  EXPECT_EQ(route.Points[1].AssignedBeacon, library.Beacons[3]) << "the whole beacon, hemispheres too";
  EXPECT_FALSE(route.Points[2].AssignedBeacon) << "no beacon from 5,000 km away, nor the old one";
  EXPECT_FALSE(route.Points[3].AssignedBeacon);
  // WithoutBeacon holds zero-based indices, while the message numbers the points from 1 and counts
  // them against the route's size.
  EXPECT_EQ(report.WithoutBeacon, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(report.Message(route, 300),
            "2 of 4 points have no beacon within 300 km: 3 'far', 4 'nowhere'");
  // A report with no points left without a beacon gives an empty message.
  EXPECT_EQ(AssignReport{}.Message(route, 300), "");
}

}  // namespace
}  // namespace rsbn
