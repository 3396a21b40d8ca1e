#include "core/nearest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

// Ranges of this many entries or fewer are leaves, read one by one.
constexpr std::size_t kLeafSize = 16;

// Angles (radians, as GeoCoordRadians rounds them) within which the tree is used. Beyond
// them (degrees read as a huge unsigned number, NaN, infinities) the double arithmetic of
// the distance loses the accuracy the margin below relies on, so those beacons are compared
// with every query, and such a query scans the whole library.
constexpr double kTreeRadians = 8;

// How far, km, CalcDistance may stand from the exact great-circle distance of the same
// rounded angles that the unit vectors hold. Its float rounding is at most 0.001 km (half a
// float step at 20,015 km), and its double arithmetic adds at most about 0.0006 km (near
// the antipode, where arcsin magnifies an error of 1e-15 in the haversine). The margin
// holds a wide safety factor: it only adds candidates, never drops one.
constexpr double kMarginKm = 0.05;

struct UnitVector {
  double P[3];
  bool InTree;
};

UnitVector UnitVectorOf(GeoPos pos) {
  const double phi = GeoCoordRadians(pos.Lat), lambda = GeoCoordRadians(pos.Lon);
  UnitVector v{{std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)},
               std::fabs(phi) <= kTreeRadians && std::fabs(lambda) <= kTreeRadians};
  return v;
}

double Chord2(const double a[3], const double b[3]) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

// The squared chord that no beacon within `distanceKm` (great-circle) can exceed.
double ChordBound2(double distanceKm) {
  const double half = (distanceKm + kMarginKm) / (2 * kEarthRadiusKm);
  if (half >= std::numbers::pi / 2) return 5;  // the whole sphere (the largest chord is 2)
  const double c = 2 * std::sin(half) * (1 + 1e-9) + 1e-12;
  return c * c;
}

}  // namespace

NearestBeaconIndex::NearestBeaconIndex(const BeaconList& library) {
  positions_.reserve(library.Beacons.size());
  for (const Beacon& b : library.Beacons) positions_.push_back(b.Pos);
  tree_.reserve(positions_.size());
  for (std::size_t j = 0; j < positions_.size(); ++j) {
    const UnitVector v = UnitVectorOf(positions_[j]);
    if (v.InTree)
      tree_.push_back({{v.P[0], v.P[1], v.P[2]}, static_cast<std::int32_t>(j)});
    else
      odd_.push_back(static_cast<std::int32_t>(j));
  }
  axis_.assign(tree_.size(), 0);
  Build(0, tree_.size());
}

void NearestBeaconIndex::Build(std::size_t lo, std::size_t hi) {
  if (hi - lo <= kLeafSize) return;
  // Split along the axis of the widest spread, at the median.
  double low[3] = {2, 2, 2}, high[3] = {-2, -2, -2};
  for (std::size_t i = lo; i < hi; ++i)
    for (int a = 0; a < 3; ++a) {
      low[a] = std::min(low[a], tree_[i].P[a]);
      high[a] = std::max(high[a], tree_[i].P[a]);
    }
  std::uint8_t axis = 0;
  for (std::uint8_t a = 1; a < 3; ++a)
    if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
  const std::size_t mid = lo + (hi - lo) / 2;
  std::nth_element(tree_.begin() + static_cast<std::ptrdiff_t>(lo),
                   tree_.begin() + static_cast<std::ptrdiff_t>(mid),
                   tree_.begin() + static_cast<std::ptrdiff_t>(hi),
                   [axis](const Entry& x, const Entry& y) { return x.P[axis] < y.P[axis]; });
  axis_[mid] = axis;
  Build(lo, mid);
  Build(mid + 1, hi);
}

void NearestBeaconIndex::NearestChord(const double q[3], std::size_t lo, std::size_t hi,
                                      double& best2, std::size_t& bestAt) const {
  if (hi - lo <= kLeafSize) {
    for (std::size_t i = lo; i < hi; ++i)
      if (const double c2 = Chord2(tree_[i].P, q); c2 < best2) best2 = c2, bestAt = i;
    return;
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  if (const double c2 = Chord2(tree_[mid].P, q); c2 < best2) best2 = c2, bestAt = mid;
  const double diff = q[axis_[mid]] - tree_[mid].P[axis_[mid]];
  if (diff < 0) {
    NearestChord(q, lo, mid, best2, bestAt);
    if (diff * diff <= best2) NearestChord(q, mid + 1, hi, best2, bestAt);
  } else {
    NearestChord(q, mid + 1, hi, best2, bestAt);
    if (diff * diff <= best2) NearestChord(q, lo, mid, best2, bestAt);
  }
}

template <typename Visit>
void NearestBeaconIndex::WithinChord(const double q[3], double r2, std::size_t lo, std::size_t hi,
                                     Visit& visit) const {
  if (hi - lo <= kLeafSize) {
    for (std::size_t i = lo; i < hi; ++i)
      if (Chord2(tree_[i].P, q) <= r2) visit(tree_[i].Index);
    return;
  }
  const std::size_t mid = lo + (hi - lo) / 2;
  if (Chord2(tree_[mid].P, q) <= r2) visit(tree_[mid].Index);
  // Entries before mid lie at or below the split, entries after it at or above.
  const double diff = q[axis_[mid]] - tree_[mid].P[axis_[mid]];
  if (diff <= 0 || diff * diff <= r2) WithinChord(q, r2, lo, mid, visit);
  if (diff >= 0 || diff * diff <= r2) WithinChord(q, r2, mid + 1, hi, visit);
}

std::int32_t NearestBeaconIndex::Scan(GeoPos way) const {
  std::int32_t best = 0;
  float bestDistance = CalcDistance(positions_[0], way);
  for (std::size_t j = 1; j < positions_.size(); ++j) {
    const float d = CalcDistance(positions_[j], way);
    if (d < bestDistance) bestDistance = d, best = static_cast<std::int32_t>(j);
  }
  return best;
}

std::int32_t NearestBeaconIndex::Nearest(GeoPos way) const {
  if (positions_.empty()) return 0;
  // The scan starts from beacon 0 and takes a later beacon only when strictly nearer: the
  // smallest distance wins, the earliest of equal ones, and a distance that is not a
  // number never wins unless it is beacon 0's.
  float bestDistance = CalcDistance(positions_[0], way);
  if (std::isnan(bestDistance)) return 0;
  const UnitVector q = UnitVectorOf(way);
  if (!q.InTree) return Scan(way);
  std::int32_t best = 0;
  auto consider = [&](std::int32_t j) {
    const float d = CalcDistance(positions_[static_cast<std::size_t>(j)], way);
    if (d < bestDistance || (d == bestDistance && j < best)) bestDistance = d, best = j;
  };
  for (std::int32_t j : odd_) consider(j);
  if (tree_.empty()) return best;

  double best2 = 5;
  std::size_t at = 0;
  NearestChord(q.P, 0, tree_.size(), best2, at);
  consider(tree_[at].Index);
  // Every beacon at least as near as the best found so far lies within this chord, so the
  // scan's choice is among the beacons visited.
  WithinChord(q.P, ChordBound2(bestDistance), 0, tree_.size(), consider);
  return best;
}

}  // namespace rsbn
