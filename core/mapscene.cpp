/*
 * Turns a route and a beacon library into a MapScene of positions on the earth, ready to be
 * projected. BuildMapScene passes every position through MapPosition and joins neighbouring placed
 * waypoints into great-circle legs. It merges library and route beacons by name, channel and
 * position, gives each used beacon one ring, and adds the selected point's beacon line. Each leg
 * and ring carries its own GeoBox for testing against the view.
 */
#include "core/mapscene.h"

#include "core/display.h"

#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace rsbn {
namespace {

constexpr double kLegStepKm = 20;  // arcs are drawn as lines between points this far apart
constexpr int kRingPoints = 144;   // 2.5 degrees apart around the beacon

GeoBox BoundsOf(const std::vector<LatLonDeg>& path) {
  GeoBox box;
  for (const LatLonDeg& p : path) box.Extend(p);
  return box;
}

// A beacon as the map tells beacons apart: name, channel and position.
using BeaconKey = std::tuple<std::string, std::int32_t, double, double>;
BeaconKey KeyOf(const Beacon& b, LatLonDeg pos) { return {b.Name, b.Channel, pos.Lat, pos.Lon}; }

// Each pole's distance from the centre, in degrees and then km on the sphere, is compared with the
// radius. A ring of 300 km at 88° N is 2° (about 222 km) from the pole, so North becomes 90 and
// the box spans all longitudes about the centre.
MapRing Ring(LatLonDeg centre, double radiusKm) {
  MapRing ring{centre, CirclePoints(centre, radiusKm, kRingPoints), {}};
  ring.Bounds = BoundsOf(ring.Path);
  // A ring around a pole holds the pole and every longitude.
  const double toPoleKm[] = {(90 - centre.Lat), (90 + centre.Lat)};
  for (int i = 0; i < 2; ++i) {
    if (toPoleKm[i] * (std::numbers::pi / 180) * kEarthRadiusKm < radiusKm) {
      (i == 0 ? ring.Bounds.North : ring.Bounds.South) = i == 0 ? 90 : -90;
      ring.Bounds.West = centre.Lon - 180;
      ring.Bounds.East = centre.Lon + 180;
    }
  }
  return ring;
}

}  // namespace

const MapWaypoint* MapScene::Waypoint(std::int32_t index) const {
  for (const MapWaypoint& w : Waypoints)
    if (w.Index == index) return &w;
  return nullptr;
}

std::vector<LatLonDeg> MapScene::RoutePositions() const {
  std::vector<LatLonDeg> positions;
  for (const MapWaypoint& w : Waypoints) positions.push_back(w.Pos);
  return positions;
}

std::optional<LatLonDeg> MapPosition(const std::optional<LatLonDeg>& pos) {
  if (!pos) return std::nullopt;
  const LatLonDeg p = *pos;
  if (!std::isfinite(p.Lat) || !std::isfinite(p.Lon)) return std::nullopt;
  if (std::fabs(p.Lat) > 90 || std::fabs(p.Lon) > 180) return std::nullopt;
  if (p.Lat == 0 && p.Lon == 0) return std::nullopt;
  return p;
}

MapScene BuildMapScene(const Route& route, const BeaconList& library, std::int32_t selected,
                       double reachKm) {
  MapScene scene;
  scene.ReachKm = reachKm;
  const auto count = static_cast<std::int32_t>(route.Points.size());
  // An out-of-range selection becomes -1, so the selected-line step below never indexes past the
  // route.
  scene.Selected = selected >= 0 && selected < count ? selected : -1;

  std::optional<LatLonDeg> previous;
  for (std::int32_t i = 0; i < count; ++i) {
    const Waypoint& p = route.Points[static_cast<std::size_t>(i)];
    const std::optional<LatLonDeg> pos = MapPosition(p.Position);
    if (pos) {
      scene.Waypoints.push_back({i, *pos, p.Name});
      if (previous) {
        MapLeg leg{i, GreatCirclePoints(*previous, *pos, kLegStepKm), {}};
        leg.Bounds = BoundsOf(leg.Path);
        scene.Legs.push_back(std::move(leg));
      }
    }
    // This is set even when pos is empty, so an unplaced point breaks the chain: with point 1
    // unplaced, points 0 and 2 get no leg.
    previous = pos;
  }

  std::map<BeaconKey, std::size_t> known;  // beacon -> its place in scene.Beacons
  for (const Beacon& b : library.Beacons) {
    const std::optional<LatLonDeg> pos = MapPosition(b.Position);
    if (!pos) continue;
    // The key records each beacon's index in scene.Beacons, so a route beacon matching a library
    // entry marks that entry used instead of drawing it twice.
    known.emplace(KeyOf(b, *pos), scene.Beacons.size());
    scene.Beacons.push_back({*pos, b.Name, b.Channel, false});
  }
  for (const Waypoint& p : route.Points) {
    if (!p.AssignedBeacon) continue;
    const Beacon& b = *p.AssignedBeacon;
    const std::optional<LatLonDeg> pos = MapPosition(b.Position);
    if (!pos) continue;
    // For a known key, emplace keeps the existing entry. For a new key, it stores the index that
    // the push below gives the beacon.
    const auto [it, added] = known.emplace(KeyOf(b, *pos), scene.Beacons.size());
    if (added) scene.Beacons.push_back({*pos, b.Name, b.Channel, true});
    MapBeacon& beacon = scene.Beacons[it->second];
    // Used, once set, keeps a beacon shared by several points to one ring. A newly added beacon
    // starts as used, hence the added test.
    if (!beacon.Used || added) {
      beacon.Used = true;
      if (reachKm > 0 && std::isfinite(reachKm)) scene.Rings.push_back(Ring(*pos, reachKm));
    }
  }

  if (scene.Selected >= 0) {
    const Waypoint& p = route.Points[static_cast<std::size_t>(scene.Selected)];
    const std::optional<LatLonDeg> way = MapPosition(p.Position);
    const std::optional<LatLonDeg> beacon =
        p.AssignedBeacon ? MapPosition(p.AssignedBeacon->Position) : std::nullopt;
    if (way && beacon) {
      const float rangeKm = CalcDistance(*beacon, *way);
      if (rangeKm > kRangeShownAbove)
        scene.SelectedLine = MapBeaconLine{GreatCirclePoints(*beacon, *way, kLegStepKm),
                                           CalcAzimuth(*beacon, *way), rangeKm};
    }
  }
  return scene;
}

}  // namespace rsbn
