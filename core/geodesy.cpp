/*
 * Computes the spherical great-circle distance and initial bearing between positions held as
 * GeoCoord values. Each coordinate is first turned into float radians by GeoCoordRadians,
 * NormalizeDegrees brings the bearing into [0, 360), and AngleQuadrant sorts an angle into its
 * quarter.
 */
#include "core/geodesy.h"

#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kPi = std::numbers::pi;  // 3.141592653589793

}  // namespace

float GeoCoordRadians(GeoCoord c) {
  // There are two roundings, first to float degrees and then to float radians: 55 degrees 30
  // minutes gives 55.5 degrees, then about 0.968658 radians.
  const float degrees = static_cast<float>(static_cast<double>(static_cast<std::uint32_t>(c.Deg)) +
                                           static_cast<double>(c.Min) * (1.0 / 60.0));
  const float radians = static_cast<float>(static_cast<double>(degrees) * (1.0 / 180.0) * kPi);
  // Only flag 1 negates; any other flag value leaves the angle positive.
  return c.Hemi == 1 ? -radians : radians;
}

std::int32_t AngleQuadrant(float a) {
  // Each bound belongs to the lower quadrant, and 0 belongs to quadrant 1. NaN fails every
  // comparison and falls through to 0.
  if (a >= 0 && a <= 90) return 1;
  if (a > 90 && a <= 180) return 2;
  if (a > 180 && a <= 270) return 3;
  if (a > 270 && a <= 360) return 4;
  return 0;
}

float NormalizeDegrees(double angleDeg) {
  // fmod keeps the sign of its argument, so -30 stays -30 and then becomes 330. A tiny negative
  // such as -1e-10 becomes 360 - 1e-10, which rounds to 360.0f and is then set to 0. Because -0.0f
  // equals 0.0f, a negative zero is replaced by +0.
  double r = std::fmod(angleDeg, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // rounding can reach 360; and no -0
  return f;
}

float CalcDistance(GeoCoord lat1, GeoCoord lon1, GeoCoord lat2, GeoCoord lon2) {
  const double phi1 = GeoCoordRadians(lat1), lambda1 = GeoCoordRadians(lon1);
  const double phi2 = GeoCoordRadians(lat2), lambda2 = GeoCoordRadians(lon2);
  const double sinHalfDphi = std::sin((phi1 - phi2) / 2);
  const double sinHalfDlambda = std::sin((lambda1 - lambda2) / 2);
  double h =
      sinHalfDphi * sinHalfDphi + std::cos(phi1) * std::cos(phi2) * sinHalfDlambda * sinHalfDlambda;
  if (h > 1.0) h = 1.0;  // rounding near the antipode
  return static_cast<float>(2 * kEarthRadiusKm * std::asin(std::sqrt(h)));
}

float CalcAzimuth(GeoCoord lat1, GeoCoord lon1, GeoCoord lat2, GeoCoord lon2) {
  const float phi1f = GeoCoordRadians(lat1), lambda1f = GeoCoordRadians(lon1);
  const float phi2f = GeoCoordRadians(lat2), lambda2f = GeoCoordRadians(lon2);
  // The comparison is made after rounding to float, so two coordinates that round to the same
  // radians count as the same point.
  if (phi1f == phi2f && lambda1f == lambda2f) return 0.0f;  // no bearing between coincident points
  const double phi1 = phi1f, phi2 = phi2f;
  const double dLambda = static_cast<double>(lambda2f) - static_cast<double>(lambda1f);
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  return NormalizeDegrees(std::atan2(y, x) * (180.0 / kPi));
}

}  // namespace rsbn
