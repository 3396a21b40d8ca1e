#include "core/calculation.h"

#include "core/geodesy.h"

#include <cmath>

namespace rsbn {

float MagneticCourse(float trackAngleDeg, float magVarDeg) {
  float course = magVarDeg + trackAngleDeg;
  if (course < 0)
    course = static_cast<float>(course + 360.0);
  else if (course >= 360)
    course = static_cast<float>(course - 360.0);
  // A sum just below zero can round to 360 above, and a damaged variation can be far out.
  if (!(course >= 0 && course < 360)) course = NormalizeDegrees(course);
  return course;
}

void CalculateRoute(RouteList& list) {
  for (std::size_t i = 1; i < list.Points.size(); ++i) {
    const RoutePoint& prev = list.Points[i - 1];
    RoutePoint& p = list.Points[i];
    const float range = CalcDistance(p.RSBNLat(), p.RSBNLon(), p.WayLat(), p.WayLon());
    const float azimuth = CalcAzimuth(p.RSBNLat(), p.RSBNLon(), p.WayLat(), p.WayLon());
    const float track = CalcAzimuth(prev.WayLat(), prev.WayLon(), p.WayLat(), p.WayLon());
    const float leg = CalcDistance(prev.WayLat(), prev.WayLon(), p.WayLat(), p.WayLon());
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
  const GeoCoord lat = p->WayLat(), lon = p->WayLon();
  std::int32_t best = 0;
  float bestDistance = CalcDistance(library.Beacons[0].Lat(), library.Beacons[0].Lon(), lat, lon);
  const std::int32_t count = BeaconCount(library);
  for (std::int32_t j = 1; j < count; ++j) {
    const Beacon& b = library.Beacons[static_cast<std::size_t>(j)];
    const float d = CalcDistance(b.Lat(), b.Lon(), lat, lon);
    if (d < bestDistance) {
      bestDistance = d;
      best = j;
    }
  }
  return best;
}

void AssignBeacon(RouteList& route, std::int32_t pointIndex, const BeaconList& library,
                  std::int32_t beaconIndex) {
  const Beacon* b = BeaconAt(library, beaconIndex);
  AssignBeacon(route, pointIndex, b ? *b : Beacon{});
}

void AssignBeacon(RouteList& route, std::int32_t pointIndex, const Beacon& beacon) {
  RoutePoint* p = RouteAt(route, pointIndex);
  if (!p) return;
  const Beacon* b = &beacon;
  CopyName(p->RSBNName, NameText(b->Name));
  p->Channel = b->Channel;
  p->RSBNLatHemi = b->LatHemi;
  p->RSBNLatDeg = b->LatDeg;
  p->RSBNLatMin = b->LatMin;
  p->RSBNLonHemi = b->LonHemi;
  p->RSBNLonDeg = b->LonDeg;
  p->RSBNLonMin = b->LonMin;
}

void AssignAllBeacons(RouteList& route, const BeaconList& library) {
  for (std::int32_t i = 0; i < RouteCount(route); ++i)
    AssignBeacon(route, i, library, FindNearestBeacon(route, i, library));
}

}  // namespace rsbn
