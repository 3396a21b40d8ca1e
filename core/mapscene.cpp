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

// A beacon as the map tells beacons apart: name, channel and position as stored.
using BeaconKey = std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, float,
                             std::int32_t, std::int32_t, float>;
BeaconKey KeyOf(std::string_view name, std::int32_t channel, GeoPos pos) {
  return {std::string(name), channel,      pos.Lat.Hemi, pos.Lat.Deg,
          pos.Lat.Min,       pos.Lon.Hemi, pos.Lon.Deg,  pos.Lon.Min};
}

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

std::optional<LatLonDeg> MapPosition(GeoPos pos) {
  const LatLonDeg p = PosDegrees(pos);
  if (!std::isfinite(p.Lat) || !std::isfinite(p.Lon)) return std::nullopt;
  if (std::fabs(p.Lat) > 90 || std::fabs(p.Lon) > 180) return std::nullopt;
  if (p.Lat == 0 && p.Lon == 0) return std::nullopt;
  return p;
}

MapScene BuildMapScene(const RouteList& route, const BeaconList& library, std::int32_t selected,
                       double reachKm) {
  MapScene scene;
  scene.ReachKm = reachKm;
  const auto count = static_cast<std::int32_t>(route.Points.size());
  scene.Selected = selected >= 0 && selected < count ? selected : -1;

  std::optional<LatLonDeg> previous;
  for (std::int32_t i = 0; i < count; ++i) {
    const RoutePoint& p = route.Points[static_cast<std::size_t>(i)];
    const std::optional<LatLonDeg> pos = MapPosition(p.WayPos());
    if (pos) {
      scene.Waypoints.push_back({i, *pos, std::string(NameText(p.WayName))});
      if (previous) {
        MapLeg leg{i, GreatCirclePoints(*previous, *pos, kLegStepKm), {}};
        leg.Bounds = BoundsOf(leg.Path);
        scene.Legs.push_back(std::move(leg));
      }
    }
    previous = pos;
  }

  std::map<BeaconKey, std::size_t> known;  // beacon -> its place in scene.Beacons
  for (const DbBeacon& b : library.Beacons) {
    const std::optional<LatLonDeg> pos = MapPosition(b.Pos);
    if (!pos) continue;
    known.emplace(KeyOf(NameText(b.Name), b.Channel, b.Pos), scene.Beacons.size());
    scene.Beacons.push_back({*pos, std::string(NameText(b.Name)), b.Channel, false});
  }
  for (const RoutePoint& p : route.Points) {
    const std::optional<LatLonDeg> pos = MapPosition(p.RSBNPos());
    if (!pos) continue;
    const auto [it, added] =
        known.emplace(KeyOf(NameText(p.RSBNName), p.Channel, p.RSBNPos()), scene.Beacons.size());
    if (added) scene.Beacons.push_back({*pos, std::string(NameText(p.RSBNName)), p.Channel, true});
    MapBeacon& beacon = scene.Beacons[it->second];
    if (!beacon.Used || added) {
      beacon.Used = true;
      if (reachKm > 0 && std::isfinite(reachKm)) scene.Rings.push_back(Ring(*pos, reachKm));
    }
  }

  if (scene.Selected >= 0) {
    const RoutePoint& p = route.Points[static_cast<std::size_t>(scene.Selected)];
    const std::optional<LatLonDeg> way = MapPosition(p.WayPos());
    const std::optional<LatLonDeg> beacon = MapPosition(p.RSBNPos());
    const float rangeKm = CalcDistance(p.RSBNPos(), p.WayPos());
    if (way && beacon && rangeKm > kRangeShownAbove) {
      scene.SelectedLine = MapBeaconLine{GreatCirclePoints(*beacon, *way, kLegStepKm),
                                         CalcAzimuth(p.RSBNPos(), p.WayPos()), rangeKm};
    }
  }
  return scene;
}

}  // namespace rsbn
