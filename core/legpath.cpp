/*
 * Models one leg for the reception figures. The constructor fixes the start's unit vector a_ and
 * the unit tangent t_ towards the end, so on the sphere the point s km along is a cos σ + t sin σ,
 * with σ = s / R. On WGS 84 it also keeps a GeographicLib geodesic line and takes positions from
 * it. Altitude changes linearly with distance, and AddBeaconCuts always uses the spherical
 * vectors, scaled to the leg's length.
 */
#include "core/legpath.h"

#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

// x points to latitude 0 longitude 0, y to latitude 0 longitude 90 east, and z to the north pole.
LegPath::Vec3 LegPath::UnitVector(LatLonDeg p) {
  const double phi = p.Lat * kRadPerDeg, lambda = p.Lon * kRadPerDeg;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

LegPath::LegPath(LegEnd from, LegEnd to, EarthModel model)
    : model_(model),
      startAltitudeM_(from.AltitudeM),
      endAltitudeM_(to.AltitudeM),
      to_(to.Position) {
  a_ = UnitVector(from.Position);
  const Vec3 b = UnitVector(to.Position);
  const double dot = a_.x * b.x + a_.y * b.y + a_.z * b.z;
  const Vec3 cross{a_.y * b.z - a_.z * b.y, a_.z * b.x - a_.x * b.z, a_.x * b.y - a_.y * b.x};
  const double sinOmega = std::hypot(cross.x, cross.y, cross.z);
  // atan2 of |a×b| and a·b keeps its precision for very short and nearly antipodal legs. Two
  // points a quarter turn apart give π/2, which is 10007.5 km.
  sphereLengthKm_ = kEarthRadiusKm * std::atan2(sinOmega, dot);
  // b minus its component along a is the direction of travel at the start; it is not yet of unit
  // length.
  Vec3 t{b.x - dot * a_.x, b.y - dot * a_.y, b.z - dot * a_.z};
  double norm = std::hypot(t.x, t.y, t.z);
  if (norm < 1e-12) {  // coincident or antipodal: north along the start's meridian
    const double phi = from.Position.Lat * kRadPerDeg, lambda = from.Position.Lon * kRadPerDeg;
    // The derivative of the unit vector with respect to latitude, which has length 1 even at a
    // pole.
    t = {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda), std::cos(phi)};
    norm = std::hypot(t.x, t.y, t.z);
  }
  t_ = {t.x / norm, t.y / norm, t.z / norm};
  // sphereLengthKm_ is kept on both models because AddBeaconCuts scales by it.
  if (model_ == EarthModel::Sphere) {
    lengthKm_ = sphereLengthKm_;
  } else {
    line_ = GeographicLib::Geodesic::WGS84().InverseLine(from.Position.Lat, from.Position.Lon,
                                                         to.Position.Lat, to.Position.Lon);
    lengthKm_ = line_->Distance() / 1000.0;
  }
}

double LegPath::AltitudeM(double sKm) const {
  // A zero-length leg has the end's altitude, which also avoids a division by zero.
  if (lengthKm_ <= 0) return endAltitudeM_;
  // The result is not clamped. Going from 1000 m to 3000 m over 200 km, 50 km gives 1500 m and 250
  // km gives 3500 m.
  return startAltitudeM_ + (endAltitudeM_ - startAltitudeM_) * (sKm / lengthKm_);
}

LatLonDeg LegPath::PositionAt(double sKm) const {
  // At or past the end, the stored end position is returned as given, with no round-off from
  // either path.
  if (sKm >= lengthKm_) return to_;
  if (line_) {
    double lat = 0, lon = 0;
    line_->Position(sKm * 1000.0, lat, lon);
    return {lat, lon};
  }
  const double sigma = sKm / kEarthRadiusKm, c = std::cos(sigma), s = std::sin(sigma);
  const Vec3 p{a_.x * c + t_.x * s, a_.y * c + t_.y * s, a_.z * c + t_.z * s};
  // The longitude from atan2 lies in (-180, 180].
  return {std::atan2(p.z, std::hypot(p.x, p.y)) / kRadPerDeg, std::atan2(p.y, p.x) / kRadPerDeg};
}

double LegPath::GroundKm(double sKm, LatLonDeg point) const {
  // On the ellipsoid there is no closed form, so the position is found on the geodesic line and
  // then measured with DistanceKm on WGS 84.
  if (line_) return DistanceKm(PositionAt(sKm), point, EarthModel::Wgs84);
  const double sigma = sKm / kEarthRadiusKm, c = std::cos(sigma), s = std::sin(sigma);
  const Vec3 p{a_.x * c + t_.x * s, a_.y * c + t_.y * s, a_.z * c + t_.z * s};
  const Vec3 q = UnitVector(point);
  const Vec3 cross{p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
  return kEarthRadiusKm *
         std::atan2(std::hypot(cross.x, cross.y, cross.z), p.x * q.x + p.y * q.y + p.z * q.z);
}

void LegPath::AddBeaconCuts(LatLonDeg point, std::vector<double>& cutsKm) const {
  // Along the great circle p(sigma) = a cos sigma + t sin sigma, the cosine of the distance
  // to q is (q.a) cos sigma + (q.t) sin sigma = rho cos(sigma - sigma0).
  const Vec3 q = UnitVector(point);
  // qa and qt are the components of q in the plane of the great circle. With ρ = hypot(qa, qt),
  // the closest approach lies at σ0 and the farthest point at σ0 + π.
  const double qa = q.x * a_.x + q.y * a_.y + q.z * a_.z;
  const double qt = q.x * t_.x + q.y * t_.y + q.z * t_.z;
  if (qa == 0 && qt == 0) return;  // a pole of the great circle: the distance is constant
  const double sigma0 = std::atan2(qt, qa);
  // The ratio of the ellipsoid length to the sphere length; it is 1 on the sphere and for a
  // zero-length leg.
  const double scale = sphereLengthKm_ > 0 ? lengthKm_ / sphereLengthKm_ : 1.0;
  // σ0 lies in (-π, π] and the leg spans at most π, so k from -4 to 4 reaches every multiple of
  // π/2 from σ0 inside the leg. For example, a point at the start has σ0 = 0 and gets a cut at
  // 10007.5 km, but only on legs longer than that.
  for (int k = -4; k <= 4; ++k) {
    const double s = (sigma0 + k * std::numbers::pi / 2) * kEarthRadiusKm * scale;
    if (s > 0 && s < lengthKm_) cutsKm.push_back(s);
  }
}

}  // namespace rsbn
