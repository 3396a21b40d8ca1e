/*
 * Tests the float geodesy of the route table, which works on GeoCoord values made of a hemisphere
 * flag, whole degrees and float minutes. It covers the quadrant of an angle and the reduction of
 * an angle into [0, 360). It runs CalcDistance and CalcAzimuth on reference legs and on a sweep
 * across both hemispheres and the 180th meridian. Distance must be exactly symmetric, and every
 * azimuth must lie in [0, 360).
 */
#include "core/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rsbn {
namespace {

// These helpers set only the flag: 0 for north and east, 1 for south and west. N and E therefore
// build the same value, and so do S and W.
GeoCoord N(int deg, float min) { return {0, deg, min}; }
GeoCoord S(int deg, float min) { return {1, deg, min}; }
GeoCoord E(int deg, float min) { return {0, deg, min}; }
GeoCoord W(int deg, float min) { return {1, deg, min}; }

struct Leg {
  GeoCoord lat1, lon1, lat2, lon2;
  double distanceKm;  // NAN: not checked
  double azimuthDeg;  // NAN: not checked
  const char* what;
};

constexpr double kKmTolerance = 0.01;
constexpr double kDegTolerance = 0.01;

TEST(Geodesy, AngleQuadrantBoundariesBelongToTheLowerQuadrant) {
  // Each boundary belongs to the lower quadrant, so 90 is in the first and 90.5 in the second.
  // Anything outside [0, 360], and NaN, gives 0. -0.0 compares equal to 0 and falls in the first
  // quadrant.
  const std::pair<float, int> cases[] = {{0.0f, 1},   {90.0f, 1},
                                         {90.5f, 2},  {180.0f, 2},
                                         {270.0f, 3}, {360.0f, 4},
                                         {-0.1f, 0},  {360.1f, 0},
                                         {-0.0f, 1},  {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [angle, quadrant] : cases) EXPECT_EQ(AngleQuadrant(angle), quadrant) << angle;
}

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
  // Values that round to 360 as a float must come back as 0, so 359.99999999 and -1e-9 both give
  // 0.
  for (auto [angle, expected] : cases) {
    const float r = NormalizeDegrees(angle);
    EXPECT_EQ(r, expected) << angle;
    // Negative zero would pass the equality above, so the sign bit is checked on its own.
    EXPECT_FALSE(std::signbit(r)) << angle;
  }
  EXPECT_TRUE(std::isnan(NormalizeDegrees(std::numeric_limits<double>::infinity())));
}

TEST(Geodesy, ReferenceLegs) {
  // Minutes past 60 carry into degrees, so 10°75' and 11°15' are one point. In the legs ending at
  // 54°59.99', the 0.01 minute of latitude is about 18.5 m.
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
  };
  for (const Leg& l : legs) {
    SCOPED_TRACE(l.what);
    const float d = CalcDistance(l.lat1, l.lon1, l.lat2, l.lon2);
    const float a = CalcAzimuth(l.lat1, l.lon1, l.lat2, l.lon2);
    if (!std::isnan(l.distanceKm)) {
      EXPECT_NEAR(d, l.distanceKm, kKmTolerance);
    }
    if (!std::isnan(l.azimuthDeg)) {
      EXPECT_NEAR(a, l.azimuthDeg, kDegTolerance);
    }
    // Exact equality: the reversed leg must give the identical float distance, not a near one.
    EXPECT_EQ(d, CalcDistance(l.lat2, l.lon2, l.lat1, l.lon1)) << "distance is symmetric";
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(Geodesy, AzimuthStaysInRangeEverywhere) {
  // A sweep over both hemispheres and the 180 meridian, including near-parallel legs.
  for (int lat1 = -80; lat1 <= 80; lat1 += 20)
    for (int lon1 = -180; lon1 <= 180; lon1 += 45)
      for (int dLat = -2; dLat <= 2; ++dLat)
        for (int dLon = -3; dLon <= 3; ++dLon) {
          // Turns a signed degree into the flag and its magnitude, for example -80 into {1, 80}.
          const auto coord = [](int deg, float min) {
            return GeoCoord{deg < 0 ? 1 : 0, std::abs(deg), min};
          };
          // The end latitude carries 0.001 minute, so legs with dLat 0 run close to a parallel but
          // not along it. lon1 + dLon reaches 183 and -183, past the 180th meridian. The sweep has
          // 9 × 9 × 5 × 7 = 2835 legs in all.
          const float a = CalcAzimuth(coord(lat1, 0), coord(lon1, 0), coord(lat1 + dLat, 0.001f),
                                      coord(lon1 + dLon, 0));
          // ASSERT stops at the first bad leg instead of reporting thousands of them.
          ASSERT_GE(a, 0.0f);
          ASSERT_LT(a, 360.0f);
        }
}

TEST(Geodesy, OnlyFlagOneCountsAsSouthOrWest) {
  // A flag of 2 reads the same as north or east: only 1 negates the angle.
  EXPECT_EQ(GeoCoordRadians({2, 10, 0}), GeoCoordRadians({0, 10, 0}));
  EXPECT_EQ(GeoCoordRadians({1, 10, 0}), -GeoCoordRadians({0, 10, 0}));
}

}  // namespace
}  // namespace rsbn
