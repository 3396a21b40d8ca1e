// The route calculation and the automatic beacon assignment.
#pragma once

#include "core/beacons.h"
#include "core/nearest.h"
#include "core/route.h"

#include <cstdint>

namespace rsbn {

// The magnetic course of a leg: the true track plus the point's variation as stored, in
// [0, 360). NaN stays NaN.
float MagneticCourse(float trackAngleDeg, float magVarDeg);

// Whether the point has a beacon: a point whose beacon name is empty, whose channel is 0
// and whose six beacon position values are all 0 has none.
bool HasBeacon(const RoutePoint& p);

// Computes the five values of every point after the first, in route order: Range and
// Azimuth of the waypoint seen from its beacon (both 0 for a point without a beacon),
// TrackAngle and LegDistance of the leg from the previous waypoint, and MagCourse of that
// leg. No leg arrives at the first point: its five values are 0. Nothing else changes.
//
// The one pass that brings computed values up to date: run it after every change of a
// point's inputs (position, beacon, variation) and of the route's order, so that no value
// shown stems from inputs that changed since. Linear in the route's length.
void CalculateRoute(RouteList& list);

// The library position of the beacon nearest (great-circle distance) to the waypoint of
// the point at `pointIndex`; of beacons at the same distance the earliest wins. There is
// no distance limit. 0 for an empty library.
std::int32_t FindNearestBeacon(const RouteList& route, std::int32_t pointIndex,
                               const BeaconList& library);

// Stores the beacon at `beaconIndex` whole into the point at `pointIndex`: name, channel,
// position and both hemisphere flags (an empty library gives an empty beacon at 0, 0).
void AssignBeacon(RouteList& route, std::int32_t pointIndex, const BeaconList& library,
                  std::int32_t beaconIndex);
// Stores `beacon` whole into the point at `pointIndex`.
void AssignBeacon(RouteList& route, std::int32_t pointIndex, const DbBeacon& beacon);

// Gives every point, the first included, its nearest library beacon.
void AssignAllBeacons(RouteList& route, const BeaconList& library);

// The same two through an index of the library (built once per library load): the same
// choice as the scan above, in time growing with the logarithm of the library. An index
// that does not hold as many beacons as `library` is not used: the scan answers.
std::int32_t FindNearestBeacon(const RouteList& route, std::int32_t pointIndex,
                               const BeaconList& library, const NearestBeaconIndex& index);
void AssignAllBeacons(RouteList& route, const BeaconList& library, const NearestBeaconIndex& index);

}  // namespace rsbn
