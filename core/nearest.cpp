#include "core/nearest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace rsbn {
namespace {

// Beacons per leaf, read one by one.
constexpr std::size_t kLeafSize = 8;

// Angles (radians, as RoundedRadians rounds them) within which the tree is used. Beyond
// them (huge numbers, NaN, infinities) the double arithmetic of
// the distance loses the accuracy the margin below relies on, so those beacons are compared
// with every query, and such a query scans the whole library.
constexpr double kTreeRadians = 8;

// How far, km, the distance a chord stands for may be from CalcDistance of the same two
// places. CalcDistance's float rounding is at most 0.001 km (half a float step at
// 20,015 km), and its double arithmetic adds at most about 0.0006 km (near the antipode,
// where arcsin magnifies an error of 1e-15 in the haversine). The tree holds unit vectors
// rounded to float, which moves a chord by at most 2e-7, about 0.0013 km. The margin holds
// a wide safety factor: it only adds candidates, never drops one.
constexpr double kMarginKm = 0.05;

struct UnitVector {
  double P[3];
  bool InTree;
};

UnitVector UnitVectorOf(LatLonDeg pos) {
  const double phi = RoundedRadians(pos.Lat), lambda = RoundedRadians(pos.Lon);
  UnitVector v{{std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)},
               std::fabs(phi) <= kTreeRadians && std::fabs(lambda) <= kTreeRadians};
  return v;
}

double Chord2(const float a[3], const double b[3]) {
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

// The Morton code of a unit vector: each coordinate from [-1, 1] to 21 bits, the bits of
// the three interleaved. Near codes are mostly near places.
std::uint64_t SpreadBits(std::uint64_t x) {  // bit i to bit 3i, for 21 bits
  x &= 0x1FFFFF;
  x = (x | x << 32) & 0x1F00000000FFFF;
  x = (x | x << 16) & 0x1F0000FF0000FF;
  x = (x | x << 8) & 0x100F00F00F00F00F;
  x = (x | x << 4) & 0x10C30C30C30C30C3;
  x = (x | x << 2) & 0x1249249249249249;
  return x;
}

std::uint64_t MortonCode(const double p[3]) {
  std::uint64_t code = 0;
  for (int a = 0; a < 3; ++a) {
    const double unit = std::clamp((p[a] + 1) / 2, 0.0, 1.0);
    code |= SpreadBits(static_cast<std::uint64_t>(unit * 0x1FFFFF)) << a;
  }
  return code;
}

// Sorts by key, least significant byte first; a byte that all keys share costs one count.
template <typename T>
void RadixSort(std::vector<std::pair<std::uint64_t, T>>& items) {
  std::vector<std::pair<std::uint64_t, T>> buffer(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::size_t count[257] = {};
    for (const auto& item : items) ++count[((item.first >> shift) & 0xFF) + 1];
    if (std::find(count + 1, count + 257, items.size()) != count + 257) continue;
    for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
    for (const auto& item : items) buffer[count[(item.first >> shift) & 0xFF]++] = item;
    items.swap(buffer);
  }
}

// The squared distance from `q` to the nearest point of the box: no entry in it is nearer.
double BoxDistance2(const float low[3], const float high[3], const double q[3]) {
  double d2 = 0;
  for (int a = 0; a < 3; ++a) {
    const double below = low[a] - q[a], above = q[a] - high[a];
    if (below > 0) d2 += below * below;
    if (above > 0) d2 += above * above;
  }
  return d2;
}

}  // namespace

NearestBeaconIndex::NearestBeaconIndex(const BeaconList& library) {
  positions_.reserve(library.Beacons.size());
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const Beacon& b : library.Beacons)
    positions_.push_back(b.Position ? *b.Position : LatLonDeg{kNaN, kNaN});
  std::vector<std::pair<std::uint64_t, Entry>> keyed;
  keyed.reserve(positions_.size());
  for (std::size_t j = 0; j < positions_.size(); ++j) {
    const UnitVector v = UnitVectorOf(positions_[j]);
    if (!v.InTree) {
      odd_.push_back(static_cast<std::int32_t>(j));
      continue;
    }
    const Entry e{
        {static_cast<float>(v.P[0]), static_cast<float>(v.P[1]), static_cast<float>(v.P[2])},
        static_cast<std::int32_t>(j)};
    keyed.emplace_back(MortonCode(v.P), e);
  }
  if (keyed.empty()) return;
  RadixSort(keyed);
  std::vector<std::uint64_t> codes;
  codes.reserve(keyed.size());
  entries_.reserve(keyed.size());
  for (const auto& k : keyed) {
    codes.push_back(k.first);
    entries_.push_back(k.second);
  }
  nodes_.reserve(2 * entries_.size() / kLeafSize + 2);
  nodes_.emplace_back();
  Build(codes, 0, 0, static_cast<std::uint32_t>(entries_.size()));
}

void NearestBeaconIndex::Build(const std::vector<std::uint64_t>& codes, std::uint32_t self,
                               std::uint32_t first, std::uint32_t last) {
  nodes_[self].First = first;
  nodes_[self].Last = last;
  float low[3] = {2, 2, 2}, high[3] = {-2, -2, -2};
  const std::uint64_t differ = codes[first] ^ codes[last - 1];
  if (last - first <= kLeafSize || differ == 0) {  // few, or all in one cell
    for (std::uint32_t i = first; i < last; ++i)
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], entries_[i].P[a]);
        high[a] = std::max(high[a], entries_[i].P[a]);
      }
  } else {
    // Split where the highest bit in which the run's codes differ turns from 0 to 1.
    const std::uint64_t bit = std::uint64_t{1} << (63 - std::countl_zero(differ));
    const auto split = static_cast<std::uint32_t>(
        std::partition_point(codes.begin() + first, codes.begin() + last,
                             [bit](std::uint64_t c) { return (c & bit) == 0; }) -
        codes.begin());
    const auto left = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[self].Left = left;
    Build(codes, left, first, split);
    Build(codes, left + 1, split, last);
    for (const std::uint32_t child : {left, left + 1})
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], nodes_[child].Low[a]);
        high[a] = std::max(high[a], nodes_[child].High[a]);
      }
  }
  for (int a = 0; a < 3; ++a) nodes_[self].Low[a] = low[a], nodes_[self].High[a] = high[a];
}

void NearestBeaconIndex::NearestChord(const double q[3], std::uint32_t node, double& best2,
                                      std::uint32_t& bestAt) const {
  const Node& n = nodes_[node];
  if (n.Left == 0) {
    for (std::uint32_t i = n.First; i < n.Last; ++i)
      if (const double c2 = Chord2(entries_[i].P, q); c2 < best2) best2 = c2, bestAt = i;
    return;
  }
  const Node &l = nodes_[n.Left], &r = nodes_[n.Left + 1];
  const double dl = BoxDistance2(l.Low, l.High, q), dr = BoxDistance2(r.Low, r.High, q);
  const std::uint32_t nearer = dl <= dr ? n.Left : n.Left + 1;
  const double dFar = dl <= dr ? dr : dl;
  if (std::min(dl, dr) < best2) NearestChord(q, nearer, best2, bestAt);
  if (dFar < best2) NearestChord(q, nearer == n.Left ? n.Left + 1 : n.Left, best2, bestAt);
}

template <typename Visit>
void NearestBeaconIndex::WithinChord(const double q[3], double r2, std::uint32_t node,
                                     Visit& visit) const {
  const Node& n = nodes_[node];
  if (BoxDistance2(n.Low, n.High, q) > r2) return;
  if (n.Left == 0) {
    for (std::uint32_t i = n.First; i < n.Last; ++i)
      if (Chord2(entries_[i].P, q) <= r2) visit(entries_[i].Index);
    return;
  }
  WithinChord(q, r2, n.Left, visit);
  WithinChord(q, r2, n.Left + 1, visit);
}

std::int32_t NearestBeaconIndex::Scan(LatLonDeg way) const {
  std::int32_t best = 0;
  float bestDistance = CalcDistance(positions_[0], way);
  for (std::size_t j = 1; j < positions_.size(); ++j) {
    const float d = CalcDistance(positions_[j], way);
    if (d < bestDistance) bestDistance = d, best = static_cast<std::int32_t>(j);
  }
  return best;
}

std::int32_t NearestBeaconIndex::Nearest(LatLonDeg way) const {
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
  if (nodes_.empty()) return best;

  double best2 = 5;
  std::uint32_t at = 0;
  NearestChord(q.P, 0, best2, at);
  consider(entries_[at].Index);
  // Every beacon at least as near as the best found so far lies within this chord, so the
  // scan's choice is among the beacons visited.
  WithinChord(q.P, ChordBound2(bestDistance), 0, consider);
  return best;
}

}  // namespace rsbn
