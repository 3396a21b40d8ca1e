#include "core/beaconindex.h"

#include "core/diagnostic.h"
#include "core/libraries/common.h"
#include "core/text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <utility>

namespace rsbn {

KindSet ParseKindList(std::string_view list) {
  KindSet kinds = 0;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = Trim(list.substr(0, comma));
    const std::optional<BeaconKind> kind = BeaconKindFromName(name);
    if (!kind)
      throw ParseError(Arg(Translate("core", "unknown beacon kind %1"), {QuoteText(name)}));
    kinds |= KindBit(*kind);
    if (comma == std::string_view::npos) return kinds;
    list.remove_prefix(comma + 1);
  }
}

namespace {

constexpr std::size_t kLeafSize = 8;  // beacons per leaf, read one by one

// How far, km, the distance a chord stands for may be from CalcDistance of the same two
// places: the float rounding of the distance (0.001 km at most) and of the degrees and
// radians it starts from (under 0.002 km), the double arithmetic near the antipode (about
// 0.0006 km), and the unit vectors of the tree computed in float (a chord moved by at most
// 5e-7, about 0.003 km). The margin holds a wide safety factor: it only adds candidates.
constexpr double kMarginKm = 0.05;

bool OnTheEarth(const std::optional<LatLonDeg>& p) {
  return p && std::fabs(p->Lat) <= 90 && std::fabs(p->Lon) <= 180;
}

void UnitVector(LatLonDeg p, double v[3]) {
  const double phi = p.Lat * (std::numbers::pi / 180), lambda = p.Lon * (std::numbers::pi / 180);
  v[0] = std::cos(phi) * std::cos(lambda);
  v[1] = std::cos(phi) * std::sin(lambda);
  v[2] = std::sin(phi);
}

// The unit vector of a beacon for the tree, in float arithmetic, which is four times faster
// than double and as good: the tree keeps floats, and the error (a few times 1e-7, a metre
// or two) is far inside the margin.
void UnitVectorFloat(LatLonDeg p, float v[3]) {
  const float phi = static_cast<float>(p.Lat * (std::numbers::pi / 180));
  const float lambda = static_cast<float>(p.Lon * (std::numbers::pi / 180));
  const float cosPhi = std::cos(phi);
  v[0] = cosPhi * std::cos(lambda);
  v[1] = cosPhi * std::sin(lambda);
  v[2] = std::sin(phi);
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

std::uint64_t SpreadBits(std::uint64_t x) {  // bit i to bit 3i, for 21 bits
  x &= 0x1FFFFF;
  x = (x | x << 32) & 0x1F00000000FFFF;
  x = (x | x << 16) & 0x1F0000FF0000FF;
  x = (x | x << 8) & 0x100F00F00F00F00F;
  x = (x | x << 4) & 0x10C30C30C30C30C3;
  x = (x | x << 2) & 0x1249249249249249;
  return x;
}

// Each coordinate from [-1, 1] to 21 bits, the bits of the three interleaved: near codes are
// mostly near places.
std::uint64_t MortonCode(const float p[3]) {
  std::uint64_t code = 0;
  for (int a = 0; a < 3; ++a) {
    const double unit = std::clamp((static_cast<double>(p[a]) + 1) / 2, 0.0, 1.0);
    code |= SpreadBits(static_cast<std::uint64_t>(unit * 0x1FFFFF)) << a;
  }
  return code;
}

// Sorts by key in six passes of 11 bits, least significant first, counting all six digits in
// one read; a digit that all keys share costs no pass. The items are small (a key and a
// position), so each pass moves little memory.
template <typename T>
void RadixSort(std::vector<std::pair<std::uint64_t, T>>& items) {
  constexpr int kBits = 11, kPasses = 6, kDigits = 1 << kBits;
  // A few items sort faster than the counts of six digits can be cleared.
  if (items.size() < 1024) {
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return;
  }
  std::vector<std::size_t> count(kPasses * kDigits, 0);
  for (const auto& item : items)
    for (int p = 0; p < kPasses; ++p)
      ++count[p * kDigits + ((item.first >> (p * kBits)) & (kDigits - 1))];
  std::vector<std::pair<std::uint64_t, T>> buffer(items.size());
  for (int p = 0; p < kPasses; ++p) {
    std::size_t* c = count.data() + p * kDigits;
    if (std::find(c, c + kDigits, items.size()) != c + kDigits) continue;
    std::size_t sum = 0;
    for (int d = 0; d < kDigits; ++d) sum += std::exchange(c[d], sum);
    for (const auto& item : items) buffer[c[(item.first >> (p * kBits)) & (kDigits - 1)]++] = item;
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

BeaconIndex::BeaconIndex(std::span<const Beacon> library)
    : BeaconIndex(std::span<const std::span<const Beacon>>(&library, 1)) {}

BeaconIndex::BeaconIndex(std::span<const std::span<const Beacon>> libraries) {
  std::size_t total = 0;
  for (const auto& library : libraries) total += library.size();
  positions_.reserve(total);
  places_.reserve(total);
  std::vector<Entry> unsorted;
  unsorted.reserve(total);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;  // Morton code, unsorted entry
  keyed.reserve(total);
  for (std::size_t l = 0; l < libraries.size(); ++l)
    for (std::size_t i = 0; i < libraries[l].size(); ++i) {
      const Beacon& b = libraries[l][i];
      if (!OnTheEarth(b.Position)) continue;
      Entry e;
      UnitVectorFloat(*b.Position, e.P);
      e.Order = static_cast<std::uint32_t>(positions_.size());
      e.Kind = b.Kind;
      positions_.push_back(*b.Position);
      places_.emplace_back(static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(i));
      keyed.emplace_back(MortonCode(e.P), e.Order);
      unsorted.push_back(e);
    }
  if (keyed.empty()) return;
  RadixSort(keyed);
  std::vector<std::uint64_t> codes;
  codes.reserve(keyed.size());
  entries_.reserve(keyed.size());
  for (const auto& [code, at] : keyed) {
    codes.push_back(code);
    entries_.push_back(unsorted[at]);
  }
  nodes_.reserve(2 * entries_.size() / kLeafSize + 2);
  nodes_.emplace_back();
  Build(codes, 0, 0, static_cast<std::uint32_t>(entries_.size()));
}

void BeaconIndex::Build(const std::vector<std::uint64_t>& codes, std::uint32_t self,
                        std::uint32_t first, std::uint32_t last) {
  nodes_[self].First = first;
  nodes_[self].Last = last;
  float low[3] = {2, 2, 2}, high[3] = {-2, -2, -2};
  KindSet kinds = 0;
  const std::uint64_t differ = codes[first] ^ codes[last - 1];
  if (last - first <= kLeafSize || differ == 0) {  // few, or all in one cell
    for (std::uint32_t i = first; i < last; ++i) {
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], entries_[i].P[a]);
        high[a] = std::max(high[a], entries_[i].P[a]);
      }
      kinds |= KindBit(entries_[i].Kind);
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
    for (const std::uint32_t child : {left, left + 1}) {
      for (int a = 0; a < 3; ++a) {
        low[a] = std::min(low[a], nodes_[child].Low[a]);
        high[a] = std::max(high[a], nodes_[child].High[a]);
      }
      kinds |= nodes_[child].Kinds;
    }
  }
  for (int a = 0; a < 3; ++a) nodes_[self].Low[a] = low[a], nodes_[self].High[a] = high[a];
  nodes_[self].Kinds = kinds;
}

// Keeps in `heap` (a max-heap by chord) the k entries of the kinds nearest by chord.
void BeaconIndex::NearestChords(const double q[3], KindSet kinds, std::size_t k, std::uint32_t node,
                                std::vector<std::pair<double, std::uint32_t>>& heap) const {
  const Node& n = nodes_[node];
  if ((n.Kinds & kinds) == 0) return;
  if (n.Left == 0) {
    for (std::uint32_t i = n.First; i < n.Last; ++i) {
      if ((KindBit(entries_[i].Kind) & kinds) == 0) continue;
      const double c2 = Chord2(entries_[i].P, q);
      if (heap.size() < k) {
        heap.emplace_back(c2, i);
        std::push_heap(heap.begin(), heap.end());
      } else if (c2 < heap.front().first) {
        std::pop_heap(heap.begin(), heap.end());
        heap.back() = {c2, i};
        std::push_heap(heap.begin(), heap.end());
      }
    }
    return;
  }
  const Node &l = nodes_[n.Left], &r = nodes_[n.Left + 1];
  const double dl = BoxDistance2(l.Low, l.High, q), dr = BoxDistance2(r.Low, r.High, q);
  const std::uint32_t nearer = dl <= dr ? n.Left : n.Left + 1;
  const double dNear = std::min(dl, dr), dFar = std::max(dl, dr);
  if (heap.size() < k || dNear < heap.front().first) NearestChords(q, kinds, k, nearer, heap);
  if (heap.size() < k || dFar < heap.front().first)
    NearestChords(q, kinds, k, nearer == n.Left ? n.Left + 1 : n.Left, heap);
}

template <typename Visit>
void BeaconIndex::WithinChord(const double q[3], double r2, KindSet kinds, std::uint32_t node,
                              Visit& visit) const {
  const Node& n = nodes_[node];
  if ((n.Kinds & kinds) == 0 || BoxDistance2(n.Low, n.High, q) > r2) return;
  if (n.Left == 0) {
    for (std::uint32_t i = n.First; i < n.Last; ++i)
      if ((KindBit(entries_[i].Kind) & kinds) != 0 && Chord2(entries_[i].P, q) <= r2)
        visit(entries_[i].Order);
    return;
  }
  WithinChord(q, r2, kinds, n.Left, visit);
  WithinChord(q, r2, kinds, n.Left + 1, visit);
}

std::vector<BeaconHit> BeaconIndex::Near(const NearQuery& query) const {
  std::vector<BeaconHit> hits;
  if (nodes_.empty() || query.Limit == 0 || !OnTheEarth(query.At)) return hits;
  if (query.WithinKm && !(*query.WithinKm >= 0)) return hits;
  double q[3];
  UnitVector(query.At, q);
  // The nearest by chord, which bound the distance of the nearest by CalcDistance: every
  // beacon at least as near as the farthest of them lies within its chord bound.
  std::vector<std::pair<double, std::uint32_t>> heap;
  heap.reserve(std::min(query.Limit, entries_.size()) + 1);
  NearestChords(q, query.Kinds, query.Limit, 0, heap);
  if (heap.empty()) return hits;
  float bound = 0;
  for (const auto& [c2, i] : heap)
    bound = std::max(bound, CalcDistance(query.At, positions_[entries_[i].Order]));
  double limitKm = bound;
  if (query.WithinKm) limitKm = std::min(limitKm, *query.WithinKm);
  auto collect = [&](std::uint32_t order) {
    const float d = CalcDistance(query.At, positions_[order]);
    if (d <= bound && (!query.WithinKm || d <= *query.WithinKm))
      hits.push_back({places_[order].first, order, d, 0});
  };
  WithinChord(q, ChordBound2(limitKm), query.Kinds, 0, collect);
  // Nearest first; of equal distances, the earlier beacon (Index holds the order for now).
  std::sort(hits.begin(), hits.end(), [](const BeaconHit& a, const BeaconHit& b) {
    return a.DistanceKm < b.DistanceKm || (a.DistanceKm == b.DistanceKm && a.Index < b.Index);
  });
  if (hits.size() > query.Limit) hits.resize(query.Limit);
  for (BeaconHit& h : hits) {
    const std::uint32_t order = h.Index;
    h.Index = places_[order].second;
    h.BearingDeg = CalcAzimuth(query.At, positions_[order]);
  }
  return hits;
}

std::optional<BeaconHit> BeaconIndex::Nearest(LatLonDeg at, KindSet kinds) const {
  const std::vector<BeaconHit> hits = Near({at, 1, kinds, std::nullopt});
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<BeaconHit> NearWithoutIndex(std::span<const std::span<const Beacon>> libraries,
                                        const NearQuery& query) {
  std::vector<BeaconHit> best;  // a max-heap by distance, then by order
  if (query.Limit == 0 || !OnTheEarth(query.At)) return best;
  if (query.WithinKm && !(*query.WithinKm >= 0)) return best;
  struct Found {
    float DistanceKm;
    std::uint64_t Order;
    BeaconHit Hit;
  };
  auto before = [](const Found& a, const Found& b) {
    return a.DistanceKm < b.DistanceKm || (a.DistanceKm == b.DistanceKm && a.Order < b.Order);
  };
  std::vector<Found> heap;
  // No beacon is nearer than its difference in latitude along a meridian.
  constexpr double kKmPerDegree = std::numbers::pi / 180 * kEarthRadiusKm;
  double farthestKm = query.WithinKm ? *query.WithinKm : 1e9;
  std::uint64_t order = 0;
  for (std::size_t l = 0; l < libraries.size(); ++l)
    for (std::size_t i = 0; i < libraries[l].size(); ++i, ++order) {
      const Beacon& b = libraries[l][i];
      if ((KindBit(b.Kind) & query.Kinds) == 0 || !OnTheEarth(b.Position)) continue;
      if (std::fabs(b.Position->Lat - query.At.Lat) * kKmPerDegree - kMarginKm > farthestKm)
        continue;
      const float d = CalcDistance(query.At, *b.Position);
      if (query.WithinKm && !(d <= *query.WithinKm)) continue;
      const Found f{d, order, {static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(i), d, 0}};
      if (heap.size() < query.Limit) {
        heap.push_back(f);
        std::push_heap(heap.begin(), heap.end(), before);
      } else if (before(f, heap.front())) {
        std::pop_heap(heap.begin(), heap.end(), before);
        heap.back() = f;
        std::push_heap(heap.begin(), heap.end(), before);
      } else {
        continue;
      }
      if (heap.size() == query.Limit)
        farthestKm = std::min<double>(farthestKm, heap.front().DistanceKm);
    }
  std::sort_heap(heap.begin(), heap.end(), before);
  best.reserve(heap.size());
  for (Found& f : heap) {
    f.Hit.BearingDeg = CalcAzimuth(query.At, *libraries[f.Hit.Library][f.Hit.Index].Position);
    best.push_back(f.Hit);
  }
  return best;
}

}  // namespace rsbn
