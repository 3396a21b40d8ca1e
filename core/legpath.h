// A leg as a path flown: the position and altitude at each distance from its start, and
// the ground distance from there to a fixed point; for the reception along legs.
#pragma once

#include "core/geodesic.h"
#include "core/receptionleg.h"

#include <GeographicLib/GeodesicLine.hpp>

#include <optional>
#include <vector>

namespace rsbn {

class LegPath {
 public:
  // The great circle (sphere) or the geodesic (WGS 84) from `from` to `to`, the shorter way;
  // between antipodes on the sphere it leaves `from` due north. Finite inputs only.
  LegPath(LegEnd from, LegEnd to, EarthModel model);

  // Length of the leg, km, in [0, 20015.09].
  double LengthKm() const { return lengthKm_; }
  // Altitude at `sKm` from the start, metres: linear from the start's to the end's.
  double AltitudeM(double sKm) const;
  // Position at `sKm` from the start along the leg.
  LatLonDeg PositionAt(double sKm) const;
  // Ground distance from the position at `sKm` to `point`, km, on the leg's earth model.
  double GroundKm(double sKm, LatLonDeg point) const;

  // Adds the distances from the start, strictly inside the leg, of the closest approach to
  // `point`, of the farthest point from it and of the points a quarter of the circumference
  // from the closest approach: between two of them the distance to `point` is monotone and,
  // the farthest point aside, convex. Exact on the sphere; on the ellipsoid the sphere's
  // figures scaled to the geodesic's length, close to the true ones.
  void AddBeaconCuts(LatLonDeg point, std::vector<double>& cutsKm) const;
  // Whether the cuts above are exact, so that the distance is monotone between them.
  bool MonotonePieces() const { return model_ == EarthModel::Sphere; }

 private:
  struct Vec3 {
    double x, y, z;
  };
  static Vec3 UnitVector(LatLonDeg p);

  EarthModel model_;
  double lengthKm_ = 0;
  double sphereLengthKm_ = 0;
  double startAltitudeM_ = 0, endAltitudeM_ = 0;
  LatLonDeg to_;
  Vec3 a_{}, t_{};  // the start's unit vector and the unit tangent there, towards the end
  std::optional<GeographicLib::GeodesicLine> line_;  // on the ellipsoid
};

}  // namespace rsbn
