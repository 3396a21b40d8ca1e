/*
 * Checks spherical geodesy: distance and azimuth between points, reduction of angles into [0,
 * 360), and conversion between signed decimal degrees and hemisphere, degrees and minutes. It also
 * checks the fault text for impossible positions, the direct problem Destination, and the point
 * lists for range circles and great-circle arcs. Destination and both point lists are verified by
 * measuring their results back with CalcDistance and CalcAzimuth, so the inverse functions anchor
 * the rest. Local wrappers let the tables write positions as on a chart.
 */
#include "core/geo.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace rsbn {
namespace {

// The tables write positions as on a chart, in degrees and minutes.
float CalcDistance(GeoPos from, GeoPos to) {
  // The wrapper hides the library's CalcDistance inside this namespace, so the call is qualified
  // to reach the LatLonDeg overload rather than this function.
  return rsbn::CalcDistance(PosDegrees(from), PosDegrees(to));
}
float CalcAzimuth(GeoPos from, GeoPos to) {
  return rsbn::CalcAzimuth(PosDegrees(from), PosDegrees(to));
}

using test::E;
using test::N;
using test::S;
using test::W;

// A leg from (lat1, lon1) to (lat2, lon2) with its expected distance and azimuth.
struct Leg {
  GeoCoord lat1, lon1, lat2, lon2;
  double distanceKm;  // NAN: not checked
  double azimuthDeg;  // NAN: not checked
  const char* what;
};

// 0.01 km is ten metres, and 0.01 degrees is the azimuth tolerance.
constexpr double kKmTolerance = 0.01;
constexpr double kDegTolerance = 0.01;

// The result is a float. A value just under 360, such as 359.99999999, rounds to 360.0f and must
// come back as 0, never as 360 or as negative zero.
TEST(Geodesy, NormalizeDegreesReducesIntoZeroTo360) {
  const std::pair<double, float> cases[] = {
      {0, 0.0f},
      {-0.0, 0.0f},
      {360, 0.0f},
      {-90, 270.0f},
      {720.5, 0.5f},
      {-180, 180.0f},
      {180, 180.0f},
      {-1e-9, 0.0f},  // just below zero rounds to 360 as a float
      {359.99999999, 0.0f},
  };
  for (auto [angle, expected] : cases) {
    const float r = NormalizeDegrees(angle);
    EXPECT_EQ(r, expected) << angle;
    EXPECT_FALSE(std::signbit(r)) << angle;
  }
  EXPECT_TRUE(std::isnan(NormalizeDegrees(std::numeric_limits<double>::infinity())));
}

// NAN skips a check for that leg. An east leg along 55°N starts at 89.59, not 90, because the
// great-circle course leaves the parallel. "10 deg 75 min" shows that minutes above 60 are simply
// added to the degrees.
TEST(Geodesy, ReferenceLegs) {
  const Leg legs[] = {
      {N(55, 0), E(37, 0), N(56, 0), E(38, 0), 127.79, 29.12, "north-east"},
      {N(56, 0), E(38, 0), N(55, 0), E(37, 0), 127.79, 209.94, "south-west"},
      {N(55, 0), E(38, 0), N(56, 0), E(37, 0), NAN, 330.88, "north-west"},
      {N(56, 0), E(37, 0), N(55, 0), E(38, 0), NAN, 150.06, "south-east"},
      {N(55, 0), E(37, 0), N(55, 0), E(38, 0), 63.78, 89.59, "east along a parallel"},
      {N(55, 0), E(38, 0), N(55, 0), E(37, 0), 63.78, 270.41, "west along a parallel"},
      {N(0, 30), W(0, 30), S(0, 30), E(0, 30), 157.25, 135.00, "both hemisphere flags at work"},
      {S(0, 30), E(0, 0), N(0, 30), E(0, 0), 111.19, 0.0, "one degree of arc due north"},
      {N(0, 0), E(0, 0), N(55, 0), E(37, 0), 6976.02, 22.85, "a point without a beacon"},
      // The quadrant rule of old put these in the wrong half.
      {N(55, 0), E(38, 0), N(54, 59.99f), E(37, 0), NAN, 270.39, "west, a few metres south"},
      {S(55, 0), E(37, 0), S(54, 59.99f), E(38, 0), NAN, 90.39, "east at 55 S, slightly north"},
      {N(0, 0), E(179, 0), N(0, 0), W(179, 0), 222.39, 90.0, "east across the 180 meridian"},
      {N(0, 0), W(179, 0), N(0, 0), E(179, 0), 222.39, 270.0, "west across the 180 meridian"},
      {N(55, 0), E(37, 0), N(56, 0), E(37, 0), NAN, 0.0, "same meridian, north"},
      {N(56, 0), E(37, 0), N(55, 0), E(37, 0), NAN, 180.0, "same meridian, south"},
      {N(55, 30), E(37, 20), N(55, 30), E(37, 20), 0.0, 0.0, "coincident points"},
      {N(10, 75), E(20, 0), N(11, 15), E(20, 0), 0.0, 0.0, "10 deg 75 min is 11 deg 15 min"},
      // Poles: every longitude names the same point.
      {N(90, 0), E(0, 0), N(90, 0), W(120, 0), 0.0, NAN, "the north pole at two longitudes"},
      {N(90, 0), E(37, 0), N(55, 0), E(37, 0), 3891.82, 180.0, "from the north pole"},
      {S(90, 0), E(0, 0), S(60, 0), E(0, 0), 3335.85, 0.0, "from the south pole"},
      {N(55, 0), E(37, 0), N(90, 0), E(0, 0), 3891.82, 0.0, "to the north pole"},
      {S(60, 0), E(10, 0), S(90, 0), E(0, 0), 3335.85, 180.0, "to the south pole"},
      // Antipodes: half the circumference however the coordinates are written.
      {N(0, 0), E(0, 0), N(0, 0), E(180, 0), 20015.09, NAN, "antipode along the equator"},
      {N(55, 0), E(37, 0), S(55, 0), W(143, 0), 20015.09, NAN, "antipode of Moscow"},
      {N(90, 0), E(0, 0), S(90, 0), E(0, 0), 20015.09, NAN, "pole to pole"},
  };
  // Distance must match in both directions exactly. The azimuth must lie in [0, 360) even where no
  // direction is defined, as at the poles and antipodes.
  for (const Leg& l : legs) {
    SCOPED_TRACE(l.what);
    const GeoPos from{l.lat1, l.lon1}, to{l.lat2, l.lon2};
    const float d = CalcDistance(from, to);
    const float a = CalcAzimuth(from, to);
    if (!std::isnan(l.distanceKm)) {
      EXPECT_NEAR(d, l.distanceKm, kKmTolerance);
    }
    if (!std::isnan(l.azimuthDeg)) {
      EXPECT_NEAR(a, l.azimuthDeg, kDegTolerance);
    }
    EXPECT_EQ(d, CalcDistance(to, from)) << "distance is symmetric";
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

// The sweep covers latitudes from -80 to 80, longitudes from -180 to 180 in 45-degree steps, and
// small offsets. The 0.001 minutes on the end point makes legs that nearly follow a parallel.
// ASSERT stops at the first point out of range.
TEST(Geodesy, AzimuthStaysInRangeEverywhere) {
  // A sweep over both hemispheres and the 180 meridian, including near-parallel legs.
  for (int lat1 = -80; lat1 <= 80; lat1 += 20)
    for (int lon1 = -180; lon1 <= 180; lon1 += 45)
      for (int dLat = -2; dLat <= 2; ++dLat)
        for (int dLon = -3; dLon <= 3; ++dLon) {
          // A negative degree value becomes hemisphere 1 with the absolute degrees, and the
          // minutes stay positive.
          const auto coord = [](int deg, float min) {
            return GeoCoord{deg < 0 ? 1 : 0, std::abs(deg), min};
          };
          const float a = CalcAzimuth({coord(lat1, 0), coord(lon1, 0)},
                                      {coord(lat1 + dLat, 0.001f), coord(lon1 + dLon, 0)});
          ASSERT_GE(a, 0.0f);
          ASSERT_LT(a, 360.0f);
        }
}

}  // namespace
}  // namespace rsbn

namespace rsbn {
namespace {

// Minutes that round to 60 are carried into the degrees here: 179.999999999 becomes 180 degrees 0
// minutes. That is why Min is required to stay below 60 and the round trip to hold within 1e-6
// degrees.
TEST(GeoCoord, ComesFromSignedDecimalDegreesAndBack) {
  const struct {
    double Degrees;
    GeoCoord Coord;
  } cases[] = {
      {55.5, {0, 55, 30}},         {-33.050835, {1, 33, 3.0501f}}, {0.0, {0, 0, 0}},
      {-0.0, {0, 0, 0}},           {179.999999999, {0, 180, 0}},   {-70.708885, {1, 70, 42.5331f}},
      {12.9999999999, {0, 13, 0}},
  };
  for (const auto& c : cases) {
    const GeoCoord got = CoordFromDegrees(c.Degrees);
    EXPECT_EQ(got.Hemi, c.Coord.Hemi) << c.Degrees;
    EXPECT_EQ(got.Deg, c.Coord.Deg) << c.Degrees;
    EXPECT_NEAR(got.Min, c.Coord.Min, 0.0001) << c.Degrees;
    EXPECT_LT(got.Min, 60.0f) << c.Degrees;
    EXPECT_NEAR(CoordDegrees(got), c.Degrees, 1e-6) << c.Degrees;
  }
}

// An empty string means the coordinate is possible. Exactly 90 or 180 degrees with zero minutes
// passes, but 0.01 minutes more fails. Negative degrees are named with their value.
TEST(GeoCoord, NamesWhatMakesAPositionImpossible) {
  const struct {
    GeoCoord Coord;
    bool Latitude;
    const char* Fault;  // empty when possible
  } cases[] = {
      {N(90, 0), true, ""},
      {N(89, 59.99f), true, ""},
      {N(90, 0.01f), true, "latitude over 90°"},
      {S(91, 0), true, "latitude over 90°"},
      {E(180, 0), false, ""},
      {W(180, 30), false, "longitude over 180°"},
      {E(37, 60), false, "longitude minutes of 60 or more"},
      {N(55, -1), true, "latitude minutes are negative or not a number"},
      {N(-5, 0), true, "latitude degrees -5 are negative"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Latitude ? LatitudeFault(c.Coord) : LongitudeFault(c.Coord), c.Fault)
        << c.Coord.Deg << " " << c.Coord.Min;
}

}  // namespace
}  // namespace rsbn

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::S;
using test::W;

// The direct problem, checked against the inverse functions it must agree with.
TEST(Destination, GivesBackItsDistanceAndAzimuth) {
  // Each result must be a possible position, lie the given distance away within two metres, and
  // start on the given azimuth. The azimuth is compared through std::remainder, so 359.999 and a
  // value near 0 count as close.
  const struct {
    GeoPos From;
    double AzimuthDeg, DistanceKm;
    const char* What;
  } cases[] = {
      {{N(55, 0), E(37, 0)}, 29.12, 127.79, "the reference leg north-east"},
      {{N(55, 45.5f), E(37, 30.25f)}, 250, 300, "a range ring's radius"},
      {{S(33, 57), E(18, 30)}, 135, 1500, "southern hemisphere, east of Greenwich"},
      {{N(0, 30), E(179, 50)}, 90, 200, "east across the 180th meridian"},
      {{N(65, 0), W(179, 30)}, 290, 400, "west across the 180th meridian"},
      {{N(89, 30), E(10, 0)}, 10, 150, "over the north pole"},
      {{S(89, 0), W(60, 0)}, 200, 300, "over the south pole"},
      {{N(10, 0), E(20, 0)}, 0, 0, "no distance"},
      {{N(10, 0), E(20, 0)}, 359.999, 5000, "azimuth just below 360"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const LatLonDeg from = PosDegrees(c.From);
    const LatLonDeg to = Destination(from, c.AzimuthDeg, c.DistanceKm);
    EXPECT_TRUE(PositionFault(to).empty()) << PositionFault(to);
    EXPECT_NEAR(CalcDistance(from, to), c.DistanceKm, 0.002);
    // At zero distance the azimuth means nothing, so it is not checked.
    if (c.DistanceKm > 0) {
      const double azimuthError = std::remainder(CalcAzimuth(from, to) - c.AzimuthDeg, 360.0);
      EXPECT_NEAR(azimuthError, 0, 0.001);
    }
  }
}

TEST(Destination, ReferencePointsAndSpecialCases) {
  // A quarter of a great circle, so degreeKm is one degree of arc.
  const double quarterKm = kEarthRadiusKm * std::numbers::pi / 2;  // 90 degrees of arc
  const double degreeKm = quarterKm / 90;
  // Longitudes come back in (-180, 180]: 170 + 20 gives -170, and reaching the meridian from the
  // west side gives 180, not -180. Going 190 degrees north from the equator passes the pole and
  // lands 10 degrees south on the opposite meridian. From a pole with azimuth 90, the north pole
  // gives 30 + 180 - 90 = 120, and the south pole gives 30 + 90 = 120.
  const struct {
    LatLonDeg From;
    double AzimuthDeg, DistanceKm;
    LatLonDeg To;
    const char* What;
  } cases[] = {
      {{0, 0}, 90, quarterKm, {0, 90}, "a quarter of the equator"},
      {{0, 0}, 0, quarterKm, {90, 0}, "to the north pole"},
      {{0, 170}, 90, 20 * degreeKm, {0, -170}, "past the 180th meridian: west longitudes"},
      {{0, -170}, 270, 10 * degreeKm, {0, 180}, "onto the 180th meridian: east 180"},
      {{0, 0}, 90, -10 * degreeKm, {0, -10}, "a negative distance goes back"},
      {{0, 0}, 0, 190 * degreeKm, {-10, 180}, "past the antipode"},
      {{60, 30}, 180, 60 * degreeKm, {0, 30}, "due south along a meridian"},
      // From a pole the azimuth counts from the start's meridian.
      {{90, 30}, 90, 10 * degreeKm, {80, 120}, "north pole: meridian lon + 180 - az"},
      {{90, 30}, 180, 10 * degreeKm, {80, 30}, "north pole, azimuth 180: own meridian"},
      {{-90, 30}, 90, 10 * degreeKm, {-80, 120}, "south pole: meridian lon + az"},
      {{-90, 30}, 0, 10 * degreeKm, {-80, 30}, "south pole, azimuth 0: own meridian"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const LatLonDeg to = Destination(c.From, c.AzimuthDeg, c.DistanceKm);
    EXPECT_NEAR(to.Lat, c.To.Lat, 1e-9);
    EXPECT_NEAR(to.Lon, c.To.Lon, 1e-9);
  }
  // A NaN azimuth, an infinite distance or a NaN start all give a NaN latitude.
  EXPECT_TRUE(std::isnan(Destination({55, 37}, NAN, 10).Lat));
  EXPECT_TRUE(std::isnan(Destination({55, 37}, 10, INFINITY).Lat));
  EXPECT_TRUE(std::isnan(Destination({NAN, 37}, 10, 10).Lat));
}

TEST(CirclePoints, AllLieAtTheRadius) {
  const struct {
    LatLonDeg Centre;
    double RadiusKm;
    const char* What;
  } cases[] = {
      {{55.76, 37.5}, 300, "Moscow"},
      {{-33.9, 18.6}, 300, "southern hemisphere"},
      {{64.7, 179.6}, 300, "across the 180th meridian"},
      {{-16.5, -179.8}, 450, "across the 180th meridian, west side"},
      {{88.9, 40}, 300, "around the north pole"},
      {{-89.5, 0}, 100, "around the south pole"},
      {{10, 10}, 0.5, "a small circle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // CirclePoints may return longitudes outside ±180 to keep the ring continuous, so each one is
    // reduced with std::remainder before it is measured.
    const std::vector<LatLonDeg> points = CirclePoints(c.Centre, c.RadiusKm, 72);
    ASSERT_EQ(points.size(), 72u);
    const GeoPos centre{CoordFromDegrees(c.Centre.Lat), CoordFromDegrees(c.Centre.Lon)};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double lon = std::remainder(points[i].Lon, 360.0);
      const GeoPos p{CoordFromDegrees(points[i].Lat), CoordFromDegrees(lon)};
      EXPECT_NEAR(CalcDistance(centre, p), c.RadiusKm, 0.002) << i;
      if (i > 0) {  // no jump of longitude from one point to the next
        EXPECT_LE(std::fabs(points[i].Lon - points[i - 1].Lon), 180) << i;
      }
    }
  }
  // A request for one point still yields three.
  EXPECT_EQ(CirclePoints({0, 0}, 10, 1).size(), 3u) << "at least a triangle";
}

TEST(GreatCirclePoints, FollowTheShorterArc) {
  // Measures between LatLonDeg points, reducing longitudes first, since the arc's longitudes may
  // run past ±180.
  const auto distance = [](LatLonDeg a, LatLonDeg b) {
    const auto pos = [](LatLonDeg p) {
      return GeoPos{CoordFromDegrees(p.Lat), CoordFromDegrees(std::remainder(p.Lon, 360.0))};
    };
    return static_cast<double>(CalcDistance(pos(a), pos(b)));
  };
  const struct {
    LatLonDeg From, To;
    double StepKm;
    std::size_t Points;
    const char* What;
  } cases[] = {
      {{55.6, 37.3}, {57.6, 40.2}, 20, 16, "a leg of the sample route"},
      {{10, 170}, {10, -170}, 100, 23, "across the 180th meridian"},
      {{40, -100}, {40, 80}, 1112, 11, "over the north pole"},
      {{0, 0}, {0, 0}, 10, 2, "coincident points: the two ends"},
      {{0, 0}, {0, 180}, 1000, 22, "antipodes"},
  };
  // The first point equals From exactly, and the last equals To up to a whole turn of longitude.
  // No step exceeds StepKm by more than ten metres, and no longitude jumps by more than 180
  // between points.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const std::vector<LatLonDeg> points = GreatCirclePoints(c.From, c.To, c.StepKm);
    ASSERT_EQ(points.size(), c.Points);
    EXPECT_EQ(points.front(), c.From);
    EXPECT_NEAR(points.back().Lat, c.To.Lat, 1e-12);
    EXPECT_NEAR(std::remainder(points.back().Lon - c.To.Lon, 360.0), 0, 1e-12);
    const double whole = distance(c.From, c.To);
    for (std::size_t i = 1; i < points.size(); ++i) {
      EXPECT_LE(distance(points[i - 1], points[i]), c.StepKm + 0.01) << i;
      EXPECT_LE(std::fabs(points[i].Lon - points[i - 1].Lon), 180) << i;
      // On the arc: the way through the point is no longer than the arc itself.
      if (whole < 20000) {
        EXPECT_NEAR(distance(c.From, points[i]) + distance(points[i], c.To), whole, 0.01) << i;
      }
    }
  }
  // Across the 180th meridian the arc stays near it, not on the other side of the earth.
  for (const LatLonDeg& p : GreatCirclePoints({10, 170}, {10, -170}, 100)) EXPECT_GE(p.Lon, 170);
  // Over the pole: the middle point is the pole itself.
  EXPECT_NEAR(GreatCirclePoints({40, -100}, {40, 80}, 1112)[5].Lat, 90, 1e-9);
}

}  // namespace
}  // namespace rsbn
