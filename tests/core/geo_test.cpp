#include "core/geo.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::S;
using test::W;

struct Leg {
  GeoCoord lat1, lon1, lat2, lon2;
  double distanceKm;  // NAN: not checked
  double azimuthDeg;  // NAN: not checked
  const char* what;
};

constexpr double kKmTolerance = 0.01;
constexpr double kDegTolerance = 0.01;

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

TEST(Geodesy, AzimuthStaysInRangeEverywhere) {
  // A sweep over both hemispheres and the 180 meridian, including near-parallel legs.
  for (int lat1 = -80; lat1 <= 80; lat1 += 20)
    for (int lon1 = -180; lon1 <= 180; lon1 += 45)
      for (int dLat = -2; dLat <= 2; ++dLat)
        for (int dLon = -3; dLon <= 3; ++dLon) {
          const auto coord = [](int deg, float min) {
            return GeoCoord{deg < 0 ? 1 : 0, std::abs(deg), min};
          };
          const float a = CalcAzimuth({coord(lat1, 0), coord(lon1, 0)},
                                      {coord(lat1 + dLat, 0.001f), coord(lon1 + dLon, 0)});
          ASSERT_GE(a, 0.0f);
          ASSERT_LT(a, 360.0f);
        }
}

TEST(Geodesy, OnlyFlagOneCountsAsSouthOrWest) {
  EXPECT_EQ(GeoCoordRadians({2, 10, 0}), GeoCoordRadians({0, 10, 0}));
  EXPECT_EQ(GeoCoordRadians({1, 10, 0}), -GeoCoordRadians({0, 10, 0}));
}

}  // namespace
}  // namespace rsbn

namespace rsbn {
namespace {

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
