#include "core/calculation.h"

#include "core/geo.h"

#include <cmath>

namespace rsbn {

float MagneticCourse(float trackAngleDeg, float magVarDeg) {
  // The sum is rounded to float first, as the course is a float of its own.
  return NormalizeDegrees(static_cast<float>(magVarDeg + trackAngleDeg));
}

bool HasBeacon(const RoutePoint& p) {
  return p.RSBNName[0] != '\0' || p.Channel != 0 || p.RSBNPos() != GeoPos{};
}

void CalculateRoute(RouteList& list) {
  if (list.Points.empty()) return;
  // Values the first point holds stem from another place in the route (before a move or
  // a deletion) or from a file; no leg arrives at it, so none is shown.
  RoutePoint& first = list.Points[0];
  first.Azimuth = first.Range = first.TrackAngle = first.MagCourse = first.LegDistance = 0;
  for (std::size_t i = 1; i < list.Points.size(); ++i) {
    const RoutePoint& prev = list.Points[i - 1];
    RoutePoint& p = list.Points[i];
    const GeoPos way = p.WayPos(), from = prev.WayPos();
    // Without a beacon there is nothing to measure from: not the point 0° N 0° E.
    const bool beacon = HasBeacon(p);
    const float range = beacon ? CalcDistance(p.RSBNPos(), way) : 0.0f;
    const float azimuth = beacon ? CalcAzimuth(p.RSBNPos(), way) : 0.0f;
    const float track = CalcAzimuth(from, way);
    const float leg = CalcDistance(from, way);
    const float course = MagneticCourse(track, p.MagVar);
    p.Range = range;
    p.Azimuth = azimuth;
    p.TrackAngle = track;
    p.MagCourse = course;
    p.LegDistance = leg;
  }
}

std::int32_t FindNearestBeacon(const RouteList& route, std::int32_t pointIndex,
                               const BeaconList& library) {
  const RoutePoint* p = RouteAt(route, pointIndex);
  if (!p || library.Beacons.empty()) return 0;
  const GeoPos way = p->WayPos();
  std::int32_t best = 0;
  float bestDistance = CalcDistance(library.Beacons[0].Pos, way);
  const std::int32_t count = BeaconCount(library);
  for (std::int32_t j = 1; j < count; ++j) {
    const float d = CalcDistance(library.Beacons[static_cast<std::size_t>(j)].Pos, way);
    if (d < bestDistance) {
      bestDistance = d;
      best = j;
    }
  }
  return best;
}

void AssignBeacon(RouteList& route, std::int32_t pointIndex, const BeaconList& library,
                  std::int32_t beaconIndex) {
  const DbBeacon* b = BeaconAt(library, beaconIndex);
  AssignBeacon(route, pointIndex, b ? *b : DbBeacon{});
}

void AssignBeacon(RouteList& route, std::int32_t pointIndex, const DbBeacon& beacon) {
  RoutePoint* p = RouteAt(route, pointIndex);
  if (!p) return;
  CopyName(p->RSBNName, NameText(beacon.Name));
  p->Channel = beacon.Channel;
  p->SetRSBNPos(beacon.Pos);
}

void AssignAllBeacons(RouteList& route, const BeaconList& library) {
  for (std::int32_t i = 0; i < RouteCount(route); ++i)
    AssignBeacon(route, i, library, FindNearestBeacon(route, i, library));
}

std::int32_t FindNearestBeacon(const RouteList& route, std::int32_t pointIndex,
                               const BeaconList& library, const NearestBeaconIndex& index) {
  if (index.Size() != BeaconCount(library)) return FindNearestBeacon(route, pointIndex, library);
  const RoutePoint* p = RouteAt(route, pointIndex);
  return p ? index.Nearest(p->WayPos()) : 0;
}

void AssignAllBeacons(RouteList& route, const BeaconList& library,
                      const NearestBeaconIndex& index) {
  for (std::int32_t i = 0; i < RouteCount(route); ++i)
    AssignBeacon(route, i, library, FindNearestBeacon(route, i, library, index));
}

}  // namespace rsbn
