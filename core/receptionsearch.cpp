/*
 * Finds the nearest beacon that a point at a given altitude receives, either by walking a caller's
 * nearest-first order or through a prepared index. The index stores unit vectors sorted by
 * latitude, and each query searches in rounds. A round collects the beacons in a latitude band
 * whose dot product passes the radius test, then sorts them by model distance. It accepts only
 * candidates close enough that no beacon outside the round could be nearer. AssignReceivedBeacons
 * runs such a query for each route point.
 */
#include "core/receptionsearch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <limits>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// Radius of the first search round; each later round is four times wider.
constexpr double kFirstRadiusKm = 16;
// The ellipsoid's distance is at least this share of the sphere's (0.99442 along a meridian
// at the equator, the shortest radius of curvature against 6371 km).
constexpr double kEllipsoidShortest = 0.994;

bool Finite(LatLonDeg p) { return std::isfinite(p.Lat) && std::isfinite(p.Lon); }

}  // namespace

std::optional<std::size_t> FirstReceived(LatLonDeg point, double altitudeM,
                                         std::span<const Beacon> library,
                                         std::span<const std::size_t> nearestFirst,
                                         BeaconKindSet kinds, const ReceptionSettings& settings) {
  // Non-finite input gets no beacon rather than a distance built from NaN.
  if (!Finite(point) || !std::isfinite(altitudeM)) return std::nullopt;
  for (const std::size_t i : nearestFirst) {
    // Indices past the library's end are skipped, not trusted.
    if (i >= library.size() || !kinds.Has(library[i].Kind)) continue;
    const std::optional<BeaconSite> site = SiteOf(library[i], settings);
    if (!site) continue;
    if (site->Fault(DistanceKm(point, site->Position, settings.Earth), altitudeM) ==
        ReceptionFault::None)
      return i;
  }
  return std::nullopt;
}

ReceivedBeaconSearch::ReceivedBeaconSearch(std::span<const Beacon> library) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < library.size(); ++i) {
    const Beacon& b = library[i];
    // Only beacons with a finite position and a latitude inside ±90 are indexed, and only they
    // feed the elevation and range extremes.
    if (!b.Position || !Finite(*b.Position) || std::fabs(b.Position->Lat) > 90) continue;
    order.push_back(i);
    if (b.ElevationM && std::isfinite(*b.ElevationM))
      lowestElevationM_ = std::min(lowestElevationM_, *b.ElevationM);
    if (b.RatedRangeKm && std::isfinite(*b.RatedRangeKm))
      highestRatedKm_ = std::max(highestRatedKm_, *b.RatedRangeKm);
  }
  // Sorting by latitude lets a query binary-search the start of its latitude band.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return library[a].Position->Lat < library[b].Position->Lat;
  });
  entries_.reserve(order.size());
  sites_.reserve(order.size());
  for (const std::size_t i : order) {
    const Beacon& b = library[i];
    const double phi = b.Position->Lat * kRadPerDeg, lambda = b.Position->Lon * kRadPerDeg;
    // The unit vector lets a round test angular distance with one dot product instead of a model
    // distance.
    entries_.push_back({phi, std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda),
                        std::sin(phi), b.Kind});
    sites_.push_back({i, *b.Position, b.ElevationM, b.RatedRangeKm});
  }
}

std::optional<std::size_t> ReceivedBeaconSearch::Nearest(LatLonDeg point, double altitudeM,
                                                         BeaconKindSet kinds,
                                                         const ReceptionSettings& settings) const {
  if (!Finite(point) || !std::isfinite(altitudeM) || entries_.empty()) return std::nullopt;
  // No beacon of the library is heard farther than this.
  double ratedKm = highestRatedKm_;
  for (int k = 0; k < kBeaconKindCount; ++k)
    if (kinds.Has(static_cast<BeaconKind>(k)))
      ratedKm = std::max(ratedKm, DefaultRatedRangeKm(static_cast<BeaconKind>(k), settings));
  // Limits the search to the beacon reach: the widest rated range of the library or the wanted
  // kinds, cut to the horizon from the altitude above the lowest ground of the library.
  const double farthestKm =
      std::min(ratedKm, RadioHorizonKm(altitudeM - lowestElevationM_, settings.AntennaHeightM));
  // A beacon outside the radius (on the sphere) is at least this share of it away on the model.
  const double shortest = settings.Earth == EarthModel::Sphere ? 1 - 1e-9 : kEllipsoidShortest;
  // Dividing by the shortest share widens the sphere radius until every beacon within farthestKm
  // on the model lies inside it. The 1e-6 adds a margin for rounding.
  const double lastRadiusKm = farthestKm / shortest + 1e-6;

  const double phi = point.Lat * kRadPerDeg, lambda = point.Lon * kRadPerDeg;
  const double px = std::cos(phi) * std::cos(lambda), py = std::cos(phi) * std::sin(lambda);
  const double pz = std::sin(phi);
  struct Candidate {
    double Km;
    std::size_t At;  // in entries_
  };
  std::vector<Candidate> candidates;
  // For a last radius of 300 km the rounds are 16, 64, 256 and then 300 km, which is the last
  // round.
  for (double radiusKm = std::min(kFirstRadiusKm, lastRadiusKm);; radiusKm *= 4) {
    radiusKm = std::min(radiusKm, lastRadiusKm);
    const bool last = radiusKm >= lastRadiusKm;
    const double angle = radiusKm / kEarthRadiusKm;
    // At an angle of pi or more the whole sphere is inside. A dot product is never below -1, so -2
    // admits every beacon.
    const double minDot = angle >= std::numbers::pi ? -2 : std::cos(angle);
    candidates.clear();
    // A beacon within the angle of the point differs from it in latitude by at most that angle, so
    // the band holds every such beacon.
    const auto first = std::lower_bound(
        entries_.begin(), entries_.end(), phi - angle,
        [](const Entry& e, double lat) { return e.LatRad < lat; });
    for (auto e = first; e != entries_.end() && e->LatRad <= phi + angle; ++e) {
      if (!kinds.Has(e->Kind) || e->X * px + e->Y * py + e->Z * pz < minDot) continue;
      const std::size_t at = static_cast<std::size_t>(e - entries_.begin());
      candidates.push_back({DistanceKm(point, sites_[at].Position, settings.Earth), at});
    }
    // Equal distances go to the lower library position, so the first beacon of the library wins a
    // tie.
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
      return a.Km != b.Km ? a.Km < b.Km : sites_[a.At].Index < sites_[b.At].Index;
    });
    // Every beacon nearer than this on the model is among the candidates.
    const double settledKm = last ? std::numeric_limits<double>::infinity() : radiusKm * shortest;
    for (const Candidate& c : candidates) {
      if (c.Km > settledKm) break;
      const Site& s = sites_[c.At];
      const std::optional<BeaconSite> site =
          SiteOf(entries_[c.At].Kind, s.Position, s.ElevationM, s.RatedRangeKm, settings);
      // The first received candidate in distance order is the nearest received beacon. A beacon
      // beyond reach or with the point in its cone is passed over.
      if (site && site->Fault(c.Km, altitudeM) == ReceptionFault::None) return s.Index;
    }
    if (last) return std::nullopt;
  }
}

ReceivedAssignment AssignReceivedBeacons(std::span<const ReceptionRoutePoint> points,
                                         const ReceivedBeaconSearch& search, BeaconKindSet kinds,
                                         const ReceptionSettings& settings) {
  ReceivedAssignment r;
  r.Beacons.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ReceptionRoutePoint& p = points[i];
    // Points without a usable position or altitude keep no beacon and are not listed as
    // unreceived.
    if (!p.Position || !p.AltitudeM || !Finite(*p.Position) || !std::isfinite(*p.AltitudeM))
      continue;
    r.Beacons[i] = search.Nearest(*p.Position, *p.AltitudeM, kinds, settings);
    if (!r.Beacons[i]) r.Unreceived.push_back(i);
  }
  return r;
}

}  // namespace rsbn
