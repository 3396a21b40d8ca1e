// What the map of a route shows, in positions on the earth: the waypoints, the legs as
// great-circle arcs, the beacons of the library and of the route, the range rings around
// the route's beacons, and for the selected point the line from its beacon with the
// azimuth and range. Built once for each change of the route, the library, the selection
// or the ring radius; drawing a frame only projects it.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/geo.h"
#include "core/mapview.h"
#include "core/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {

struct MapWaypoint {
  std::int32_t Index = 0;  // position in the route
  LatLonDeg Pos;
  std::string Name;  // UTF-8
};

struct MapLeg {
  std::int32_t ToIndex = 0;     // the point the leg arrives at
  std::vector<LatLonDeg> Path;  // great-circle arc
  GeoBox Bounds;
};

struct MapBeacon {
  LatLonDeg Pos;
  std::string Name;  // UTF-8
  std::int32_t Channel = 0;
  bool Used = false;  // the beacon of some point of the route
};

struct MapRing {
  LatLonDeg Centre;
  std::vector<LatLonDeg> Path;  // closed by the drawing
  GeoBox Bounds;
};

// The selected point's beacon and the line to its waypoint, with the azimuth and range of
// the waypoint computed from the two positions as they stand now.
struct MapBeaconLine {
  std::vector<LatLonDeg> Path;
  float AzimuthDeg = 0;  // CalcAzimuth, [0, 360)
  float RangeKm = 0;     // CalcDistance
};

struct MapScene {
  std::vector<MapWaypoint> Waypoints;  // route order, placed points only
  std::vector<MapLeg> Legs;
  std::vector<MapBeacon> Beacons;  // the library's, then the route's own that it lacks
  std::vector<MapRing> Rings;
  std::int32_t Selected = -1;  // route position, -1 for none
  std::optional<MapBeaconLine> SelectedLine;
  double ReachKm = kDefaultReachKm;

  // The waypoint at route position `index`, if it is on the map.
  const MapWaypoint* Waypoint(std::int32_t index) const;
  // The waypoints' positions, for fitting the view to the route.
  std::vector<LatLonDeg> RoutePositions() const;
};

// The position of a waypoint or beacon as the map shows it; nothing for a position that
// was never entered (none, or exactly 0° north, 0° east, as a blank point of a route file
// holds) or that is not on the earth (not finite, a latitude over 90 or a longitude over
// 180 degrees).
std::optional<LatLonDeg> MapPosition(const std::optional<LatLonDeg>& pos);

// Builds the scene. A leg joins two neighbouring points that are both on the map. A
// library beacon is drawn as used when a point's beacon has its name, channel and
// position; a point's beacon that the library lacks is added as a used beacon. One range
// ring of `reachKm` goes around each used beacon (none when `reachKm` is not above 0).
// The selected point's line is drawn when both its positions are on the map and more than
// 0.09 km apart (the range from which the table shows azimuth and range). `selected` out of
// range selects nothing.
MapScene BuildMapScene(const Route& route, const BeaconList& library, std::int32_t selected,
                       double reachKm);

}  // namespace rsbn
