/*
 * Answers the inverse problem between decimal-degree positions on one of two earths: the 6371 km
 * sphere, by the haversine distance and the atan2 bearing in double precision, or the WGS 84
 * ellipsoid, through GeographicLib's Geodesic::WGS84(). Inverse is the centre of it. It rejects
 * non-finite input with NaN, picks the model, and gives azimuth 0 for points less than
 * kSamePlaceKm apart. DistanceKm repeats its distance paths without the bearing, and
 * InitialAzimuthDeg is Inverse with the distance dropped.
 */
#include "core/geodesic.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kSamePlaceKm = 1e-9;  // a micrometre

// Haversine: h = sin²(Δφ/2) + cos φ1 cos φ2 sin²(Δλ/2), and the distance is 2R asin √h. Along the
// equator from 0 to 1 degree east, h ≈ 7.615e-5 and √h ≈ 0.0087265, which gives 111.19 km.
double SphereDistanceKm(LatLonDeg from, LatLonDeg to) {
  const double phi1 = from.Lat * kRadPerDeg, phi2 = to.Lat * kRadPerDeg;
  const double sinHalfDphi = std::sin((phi2 - phi1) / 2);
  const double sinHalfDlambda = std::sin((to.Lon - from.Lon) * kRadPerDeg / 2);
  double h =
      sinHalfDphi * sinHalfDphi + std::cos(phi1) * std::cos(phi2) * sinHalfDlambda * sinHalfDlambda;
  // asin of anything above 1 would be NaN, so h is held at 1 and antipodes give exactly half the
  // circumference.
  if (h > 1.0) h = 1.0;  // rounding near the antipode
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(h));
}

// atan2 gives an angle in (-180, 180] degrees, so NormalizeDegrees moves westward bearings into
// the upper half: due west comes out as -90 and is returned as 270.
double SphereAzimuthDeg(LatLonDeg from, LatLonDeg to) {
  const double phi1 = from.Lat * kRadPerDeg, phi2 = to.Lat * kRadPerDeg;
  const double dLambda = (to.Lon - from.Lon) * kRadPerDeg;
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  return NormalizeDegrees(std::atan2(y, x) / kRadPerDeg);
}

bool Finite(LatLonDeg p) { return std::isfinite(p.Lat) && std::isfinite(p.Lon); }

}  // namespace

DistanceAzimuth Inverse(LatLonDeg from, LatLonDeg to, EarthModel model) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The check comes before either model, so neither the formulas nor GeographicLib ever see a
  // non-finite value.
  if (!Finite(from) || !Finite(to)) return {kNaN, kNaN};
  if (model == EarthModel::Sphere) {
    const double km = SphereDistanceKm(from, to);
    // One place written twice (a pole at two longitudes) has no direction either.
    return {km, km < kSamePlaceKm ? 0.0 : SphereAzimuthDeg(from, to)};
  }
  double s12M = 0, azi1 = 0, azi2 = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.Lat, from.Lon, to.Lat, to.Lon, s12M, azi1, azi2);
  // GeographicLib gives metres and an azimuth in (-180, 180]; these are brought to km and to [0,
  // 360).
  const double km = s12M / 1000.0;
  return {km, km < kSamePlaceKm ? 0.0 : static_cast<double>(NormalizeDegrees(azi1))};
}

double DistanceKm(LatLonDeg from, LatLonDeg to, EarthModel model) {
  if (!Finite(from) || !Finite(to)) return std::numeric_limits<double>::quiet_NaN();
  if (model == EarthModel::Sphere) return SphereDistanceKm(from, to);
  double s12M = 0;
  GeographicLib::Geodesic::WGS84().Inverse(from.Lat, from.Lon, to.Lat, to.Lon, s12M);
  return s12M / 1000.0;
}

double InitialAzimuthDeg(LatLonDeg from, LatLonDeg to, EarthModel model) {
  return Inverse(from, to, model).AzimuthDeg;
}

}  // namespace rsbn
