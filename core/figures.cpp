/*
 * Computes what a route shows for each point and picks the nearest beacon for each point.
 * ComputeFigures walks the points in order. It fills the beacon figures from a point's own beacon,
 * and the leg figures from the point before it, so one pass needs no other state. NearestBeacon
 * asks the index for a candidate, then checks it against the library and the distance limit.
 * AssignAllBeacons uses it on every point and lists the misses, which AssignReport::Message turns
 * into one text.
 */
#include "core/figures.h"

#include "core/diagnostic.h"
#include "core/format.h"
#include "core/text.h"

#include <cmath>

namespace rsbn {

float MagneticCourse(double trackDeg, double magVarDeg) {
  // The course is a float of its own: the sum of the two floats is rounded to float first.
  const float sum = static_cast<float>(magVarDeg) + static_cast<float>(trackDeg);
  // Wraps the float sum into [0, 360): a track of 350 and a variation of 15 give 365, which comes
  // back as 5.
  return NormalizeDegrees(sum);
}

std::vector<PointFigures> ComputeFigures(const Route& route) {
  // One entry per route point, all values empty, so indices match the route and a skipped point
  // keeps every figure empty.
  std::vector<PointFigures> figures(route.Points.size());
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    PointFigures& f = figures[i];
    if (!p.Position) continue;
    const LatLonDeg way = *p.Position;
    // Without a beacon there is nothing to measure from: not the point 0° N 0° E.
    if (p.AssignedBeacon && p.AssignedBeacon->Position) {
      const LatLonDeg beacon = *p.AssignedBeacon->Position;
      f.RangeKm = CalcDistance(beacon, way);
      f.AzimuthDeg = CalcAzimuth(beacon, way);
    }
    // A point whose predecessor has no position gets no leg figures, though its beacon figures may
    // already be set above.
    if (i == 0 || !route.Points[i - 1].Position) continue;
    const LatLonDeg from = *route.Points[i - 1].Position;
    const float track = CalcAzimuth(from, way);
    f.TrackDeg = track;
    f.LegKm = CalcDistance(from, way);
    // The variation is the arriving point's, not the departing point's.
    f.MagCourseDeg = MagneticCourse(track, p.MagVarDeg);
  }
  return figures;
}

std::optional<std::size_t> NearestBeacon(const BeaconList& library,
                                         const NearestBeaconIndex& index, LatLonDeg position,
                                         double withinKm) {
  // The index's answer is used as a position in library.Beacons, so an index of a different size
  // is refused here rather than read out of range.
  if (library.Beacons.empty() || index.Size() != static_cast<std::int32_t>(library.Beacons.size()))
    return std::nullopt;
  const auto j = static_cast<std::size_t>(index.Nearest(position));
  const Beacon& b = library.Beacons[j];
  if (!b.Position) return std::nullopt;
  const double d = CalcDistance(*b.Position, position);
  // Written as a negation so that a NaN distance or a NaN limit also counts as out of reach.
  if (!(d <= withinKm)) return std::nullopt;
  return j;
}

AssignReport AssignAllBeacons(Route& route, const BeaconList& library,
                              const NearestBeaconIndex& index, double withinKm) {
  AssignReport report;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    Waypoint& p = route.Points[i];
    const std::optional<std::size_t> j =
        p.Position ? NearestBeacon(library, index, *p.Position, withinKm) : std::nullopt;
    if (j) {
      // Every point is reassigned or cleared on each run, so a beacon from an earlier run never
      // survives a miss.
      p.AssignedBeacon = library.Beacons[*j];
    } else {
      p.AssignedBeacon.reset();
      report.WithoutBeacon.push_back(i);
    }
  }
  return report;
}

std::string AssignReport::Message(const Route& route, double withinKm) const {
  if (WithoutBeacon.empty()) return {};
  // With 7 points missing, the first 5 are named and AndMore adds the remaining 2.
  constexpr std::size_t kNamed = 5;
  std::string names;
  for (std::size_t k = 0; k < WithoutBeacon.size() && k < kNamed; ++k) {
    const std::size_t i = WithoutBeacon[k];
    if (k != 0) names += ", ";
    // Points are shown 1-based. An index past the route's end, or a point without a name, gives
    // the bare number.
    names += i < route.Points.size() && !route.Points[i].Name.empty()
                 ? Arg(Translate("core", "%1 %2"),
                       {std::to_string(i + 1), QuoteName(route.Points[i].Name)})
                 : std::to_string(i + 1);
  }
  if (WithoutBeacon.size() > kNamed) names = AndMore(names, WithoutBeacon.size() - kNamed);
  // "0.##" drops trailing fraction zeros: a limit of 50 reads "50" and 2.5 reads "2.5".
  return Arg(Translate("core", "%1 of %2 points have no beacon within %3 km: %4"),
             {std::to_string(WithoutBeacon.size()), std::to_string(route.Points.size()),
              FormatByPattern("0.##", withinKm, '.'), names});
}

}  // namespace rsbn
