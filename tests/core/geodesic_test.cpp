/*
 * Checks the geodesic inverse problem on two earth models, a sphere and the WGS 84 ellipsoid,
 * against reference distances and initial azimuths. It also checks that the single-result calls
 * DistanceKm and InitialAzimuthDeg agree with Inverse. A second test ties the sphere to the float
 * route formulas CalcDistance and CalcAzimuth on positions given in whole minutes. A third
 * requires that non-finite input comes back as NaN rather than as a finite value.
 */
#include "core/geodesic.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rsbn {
namespace {

// A tolerance of 5 metres still tells the models apart: the sphere and the ellipsoid differ by far
// more on one leg, such as Moscow to St Petersburg at 633.020 against 634.602 km.
constexpr double kKmTolerance = 0.005;
constexpr double kDegTolerance = 0.005;

struct InverseCase {
  LatLonDeg from, to;
  EarthModel model;
  double distanceKm;
  double azimuthDeg;  // NAN: not checked
  const char* what;
};

// Reference values: the sphere's from the haversine and bearing formulas worked apart, the
// ellipsoid's from GeographicLib's inverse solver; they show the difference of the models.
TEST(Geodesic, InverseOnBothModels) {
  constexpr LatLonDeg kMoscow{55.7558, 37.6173}, kPetersburg{59.9343, 30.3351};
  const InverseCase cases[] = {
      {kMoscow, kPetersburg, EarthModel::Sphere, 633.020, 320.194, "Moscow to St Petersburg"},
      {kMoscow, kPetersburg, EarthModel::Wgs84, 634.602, 320.140, "Moscow to St Petersburg"},
      {kPetersburg, kMoscow, EarthModel::Sphere, 633.020, 134.023, "and back"},
      {{0, 0}, {0, 1}, EarthModel::Sphere, 111.195, 90.0, "a degree along the equator"},
      {{0, 0}, {0, 1}, EarthModel::Wgs84, 111.319, 90.0, "a degree along the equator"},
      {{60, 0}, {61, 0}, EarthModel::Sphere, 111.195, 0.0, "a degree of latitude at 60 N"},
      {{60, 0}, {61, 0}, EarthModel::Wgs84, 111.421, 0.0, "a degree of latitude at 60 N"},
      {{55, 37}, {55, 37}, EarthModel::Sphere, 0.0, 0.0, "coincident points"},
      {{55, 37}, {55, 37}, EarthModel::Wgs84, 0.0, 0.0, "coincident points"},
      {{0, 179.5}, {0, -179.5}, EarthModel::Sphere, 111.195, 90.0, "east across the 180th"},
      {{0, 179.5}, {0, -179.5}, EarthModel::Wgs84, 111.319, 90.0, "east across the 180th"},
      {{90, 0}, {-90, 0}, EarthModel::Sphere, 20015.087, NAN, "pole to pole"},
      {{90, 0}, {-90, 0}, EarthModel::Wgs84, 20003.931, NAN, "pole to pole"},
      {{90, 0}, {90, 120}, EarthModel::Sphere, 0.0, 0.0, "one pole at two longitudes"},
  };
  for (const InverseCase& c : cases) {
    const DistanceAzimuth r = Inverse(c.from, c.to, c.model);
    // The model's label goes into each failure message, since every leg appears once per model
    // with the same description.
    const char* model = c.model == EarthModel::Sphere ? "sphere" : "WGS 84";
    EXPECT_NEAR(r.DistanceKm, c.distanceKm, kKmTolerance) << c.what << ", " << model;
    EXPECT_NEAR(DistanceKm(c.from, c.to, c.model), c.distanceKm, kKmTolerance) << c.what;
    if (!std::isnan(c.azimuthDeg)) {
      EXPECT_NEAR(r.AzimuthDeg, c.azimuthDeg, kDegTolerance) << c.what << ", " << model;
      // Exact equality: the azimuth-only call must give the very value Inverse gives, not merely a
      // close one.
      EXPECT_EQ(InitialAzimuthDeg(c.from, c.to, c.model), r.AzimuthDeg) << c.what;
    }
    // This runs for the NaN cases too, so pole to pole must still give a finite azimuth in [0,
    // 360) even though its value is not checked.
    EXPECT_GE(r.AzimuthDeg, 0) << c.what;
    EXPECT_LT(r.AzimuthDeg, 360) << c.what;
  }
}

TEST(Geodesic, SphereAgreesWithTheRouteFormulas) {
  // The route table's float formulas on whole minutes, where both read the same position.
  const std::pair<GeoPos, GeoPos> legs[] = {
      {{test::N(55, 45), test::E(37, 37)}, {test::N(59, 56), test::E(30, 20)}},
      {{test::S(33, 52), test::E(151, 12)}, {test::S(37, 49), test::E(144, 58)}},
      {{test::N(0, 30), test::W(0, 30)}, {test::S(0, 30), test::E(0, 30)}},
  };
  for (const auto& [a, b] : legs) {
    // Tolerances of 2 m and 0.001 degrees leave room for the float arithmetic of the route
    // formulas, which work on the same positions.
    EXPECT_NEAR(DistanceKm(PosDegrees(a), PosDegrees(b), EarthModel::Sphere), CalcDistance(PosDegrees(a), PosDegrees(b)),
                0.002);
    EXPECT_NEAR(InitialAzimuthDeg(PosDegrees(a), PosDegrees(b), EarthModel::Sphere),
                CalcAzimuth(PosDegrees(a), PosDegrees(b)), 0.001);
  }
}

TEST(Geodesic, NonFiniteInputsGiveNaN) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Both models must let the NaN through: a NaN latitude in the distance, an infinite longitude in
  // the azimuth.
  for (const EarthModel model : {EarthModel::Sphere, EarthModel::Wgs84}) {
    EXPECT_TRUE(std::isnan(DistanceKm({kNaN, 0}, {1, 1}, model)));
    EXPECT_TRUE(std::isnan(Inverse({0, 0}, {1, INFINITY}, model).AzimuthDeg));
  }
}

}  // namespace
}  // namespace rsbn
