// The values the program computes for a route: for every point, the azimuth and range of
// the waypoint seen from its beacon, and the true track, magnetic course and length of the
// leg that arrives at it; and the choice of the nearest beacon. They are derived from the
// route and never stored in it: whoever shows them computes them anew after a change.
#pragma once

#include "core/beacons.h"
#include "core/model.h"
#include "core/nearest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {

// What is computed for one point; an empty value is one that cannot be computed.
struct PointFigures {
  // From the point's beacon: none without a waypoint position or a beacon position.
  std::optional<double> AzimuthDeg;  // bearing of the waypoint from its beacon, [0, 360)
  std::optional<double> RangeKm;     // beacon to waypoint, great circle
  // Of the leg from the previous waypoint: none for the first point, and none unless both
  // waypoints have positions.
  std::optional<double> TrackDeg;      // true track at the leg's start, [0, 360)
  std::optional<double> MagCourseDeg;  // true track plus the point's variation, [0, 360)
  std::optional<double> LegKm;         // length of the leg, great circle

  bool operator==(const PointFigures&) const = default;
};

// The magnetic course of a leg: the true track plus the variation as the point stores it,
// both taken as floats and their sum rounded to float, in [0, 360). NaN stays NaN.
float MagneticCourse(double trackDeg, double magVarDeg);

// The figures of every point, in route order, on the sphere of 6371 km (CalcDistance and
// CalcAzimuth, so each value is a float). Linear in the route's length.
std::vector<PointFigures> ComputeFigures(const Route& route);

// The beacon of `library` nearest (great-circle distance) to `position` and no farther
// than `withinKm`; of beacons at the same distance the earliest wins. Nothing for an empty
// library or when the nearest is farther. `index` must have been built over `library`.
std::optional<std::size_t> NearestBeacon(const BeaconList& library,
                                         const NearestBeaconIndex& index, LatLonDeg position,
                                         double withinKm);

// What "Автомат" did: the points left without a beacon (0-based, in route order), for
// having no position or no library beacon within reach.
struct AssignReport {
  std::vector<std::size_t> WithoutBeacon;
  // One short message naming how many points got no beacon and the first few, or an
  // empty text when every point got one. UTF-8.
  std::string Message(const Route& route, double withinKm) const;
};

// Gives every point, the first included, its nearest library beacon within `withinKm`;
// a point with none in reach (or no position) is left without a beacon.
AssignReport AssignAllBeacons(Route& route, const BeaconList& library,
                              const NearestBeaconIndex& index, double withinKm);

}  // namespace rsbn
