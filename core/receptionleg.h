// Reception along a leg: the stretches where a beacon is not received, the point at which
// to tune the next beacon, and the check of a whole route.
//
// A leg runs from its start to its end along the great circle (on the sphere) or the
// geodesic (on the WGS 84 ellipsoid, when the settings say so); its altitude changes
// linearly with the distance flown, from the start's altitude to the end's. Distances on a
// leg are km from its start.
//
// The stretches are found by solving for their ends, not by sampling. The leg is cut where
// the figures change their form: at the closest approach to the beacon and the farthest
// point from it, where the altitude passes the beacon's ground (the horizon's root has a
// kink there) and where the horizon reaches the rated range. On each piece the distance to
// the beacon is convex (within a quarter of the circumference of the closest approach, and
// the leg is cut there as well; on the ellipsoid, whose cuts are the sphere's scaled, very
// nearly so), the reach is concave and the cone's radius linear in the distance flown. So
// "beyond the reach" holds on at most a stretch at each end of a piece, and "inside the
// cone" on at most one stretch of it: the ends are bracketed by the piece's ends and the
// minimum (maximum) found by golden-section search, and refined by Brent's method to
// 0.00001 km. A pass through the cone between two samples is never missed. Bounds from the
// values at a piece's ends (the distance changes by at most 1 km per km flown) spare most
// pieces any search.
//
#pragma once

#include "core/reception.h"

#include <optional>
#include <span>
#include <vector>

namespace rsbn {

// One end of a leg.
struct LegEnd {
  LatLonDeg Position;
  double AltitudeM = 0;  // above sea level
};

// A stretch of a leg without reception: from and to, km from the leg's start, From <= To.
struct ReceptionGap {
  double FromKm = 0;
  double ToKm = 0;
  ReceptionFault Fault = ReceptionFault::None;

  bool operator==(const ReceptionGap&) const = default;
};

struct LegReception {
  double LengthKm = 0;
  // In order along the leg, not overlapping; adjacent stretches have different faults. A
  // leg of zero length has one stretch [0, 0] when its end is not received, none when it is.
  std::vector<ReceptionGap> Gaps;
  bool ElevationKnown = false;  // false: the beacon's ground was taken as sea level
};

// The stretches of the leg from `from` to `to` where `beacon` (nullptr: none) is not
// received; the whole leg is one stretch "no-beacon" without a beacon or its position.
// Positions and altitudes must be finite numbers.
LegReception AnalyseLeg(LegEnd from, LegEnd to, const Beacon* beacon,
                        const ReceptionSettings& settings);

// Why the next beacon takes over on a leg.
enum class SwitchReason : std::uint8_t {
  NextNearer,          // both are received, and from here the next one is the nearer
  PreviousOutOfReach,  // the previous one is beyond its reach from here; the next is received
};

struct BeaconSwitch {
  double AtKm = 0;  // from the leg's start
  SwitchReason Reason = SwitchReason::NextNearer;
};

// Where on the leg from `from` to `to` to tune from `previous` (the beacon of the leg's start)
// to `next` (the beacon of its end): the first point of the leg at which `next` is received
// and either is at least as near as `previous` or `previous` is beyond its reach (its cone
// does not count: it is a short silence, not a loss). Nothing when there is no such point,
// when either beacon has no position, or when both stand at the same place.
std::optional<BeaconSwitch> SwitchingPoint(LegEnd from, LegEnd to, const Beacon& previous,
                                           const Beacon& next, const ReceptionSettings& settings);

// One point of a route for the check: what the route knows of it.
struct ReceptionRoutePoint {
  std::optional<LatLonDeg> Position;
  std::optional<double> AltitudeM;  // the point's, or the route's cruise altitude
  const Beacon* AssignedBeacon = nullptr;
};

// The check of a route's reception.
struct RouteReception {
  // Points[i]: point i's beacon at point i; none without a position or an altitude.
  std::vector<std::optional<PointReception>> Points;
  // Legs[i]: the leg from point i to point i + 1 with point i + 1's beacon; none when an end
  // has no position or altitude.
  std::vector<std::optional<LegReception>> Legs;
  // Switches[i]: on the same leg, from point i's beacon to point i + 1's.
  std::vector<std::optional<BeaconSwitch>> Switches;
};

// Every point, leg and switch of a route. Time linear in its length.
RouteReception CheckRouteReception(std::span<const ReceptionRoutePoint> points,
                                   const ReceptionSettings& settings);

}  // namespace rsbn
