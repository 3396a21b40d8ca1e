// A spatial index of library beacons (model beacons, in decimal degrees) for the nearest-
// beacon searches, built once per set of libraries: the beacons' unit vectors sorted by their
// Morton code (the bits of their three coordinates interleaved; a radix sort, linear in
// time), and over them a binary tree that splits a run of codes where its highest differing
// bit changes, so that every node is a cell of space with the bounding box of its beacons
// and the set of kinds among them.
//
// The straight-line (chord) distance between two unit vectors grows with the great-circle
// distance, so the tree finds, in time growing with the logarithm of the library, the few
// beacons that can be nearest; those are then compared by their distance on the sphere as
// CalcDistance gives it, so the answer is exactly a full scan's: the smallest distances,
// and of equal ones the beacon that comes first (in library order, the libraries in the
// order given).
//
// Also here: the search of beacons by text (name, ident or channel).
#pragma once

#include "core/geo.h"
#include "core/model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rsbn {

// A set of beacon kinds: bit k for BeaconKind k.
using KindSet = std::uint16_t;
inline constexpr KindSet kAllKinds = (1u << kBeaconKindCount) - 1;
inline constexpr KindSet KindBit(BeaconKind kind) {
  return static_cast<KindSet>(1u << static_cast<unsigned>(kind));
}
// The kinds of a list such as "VOR,VOR-DME,rsbn" (BeaconKindFromName; blanks around names
// allowed). Throws ParseError "unknown beacon kind '<name>'" for a name of no kind.
KindSet ParseKindList(std::string_view list);


// One beacon found: which library (0 for an index of one), its position in that library,
// its distance from the place asked about and the bearing to it from there.
struct BeaconHit {
  std::uint32_t Library = 0;
  std::uint32_t Index = 0;
  float DistanceKm = 0;  // CalcDistance
  float BearingDeg = 0;  // BeaconBearingDeg from the place to the beacon, true

  bool operator==(const BeaconHit&) const = default;
};

// What to look for around a place.
struct NearQuery {
  LatLonDeg At;
  std::size_t Limit = 1;           // at most this many beacons
  KindSet Kinds = kAllKinds;       // of these kinds only
  std::optional<double> WithinKm;  // no farther than this (inclusive); none: any distance
};

class BeaconIndex {
 public:
  // An index of no beacons.
  BeaconIndex() = default;
  // Indexes one library: the kinds and positions of its beacons as they are now (the index
  // keeps its own copy). Beacons without a position, or with one that is not on the earth
  // (over 90 or 180 degrees, not finite), are left out. Time linear in the beacons.
  explicit BeaconIndex(std::span<const Beacon> library);
  // Indexes several libraries as one; hits name the library by its place in the list.
  explicit BeaconIndex(std::span<const std::span<const Beacon>> libraries);

  // The beacons nearest to the place, nearest first (of equal distances the earlier one),
  // by the query's kinds, limit and distance.
  std::vector<BeaconHit> Near(const NearQuery& query) const;
  // The one nearest beacon of the kinds, if there is any.
  std::optional<BeaconHit> Nearest(LatLonDeg at, KindSet kinds = kAllKinds) const;

  // How many beacons were indexed.
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    float P[3];           // unit vector, to within 1e-7 (under a metre)
    std::uint32_t Order;  // place in all libraries together, for ties
    BeaconKind Kind;
  };
  struct Node {
    float Low[3], High[3];      // bounding box of its entries
    std::uint32_t First, Last;  // its entries
    std::uint32_t Left = 0;     // its halves, Left and Left + 1; 0 for a leaf
    KindSet Kinds = 0;          // kinds among its entries
  };
  void Build(const std::vector<std::uint64_t>& codes, std::uint32_t self, std::uint32_t first,
             std::uint32_t last);
  template <typename Visit>
  void WithinChord(const double q[3], double r2, KindSet kinds, std::uint32_t node,
                   Visit& visit) const;
  void NearestChords(const double q[3], KindSet kinds, std::size_t k, std::uint32_t node,
                     std::vector<std::pair<double, std::uint32_t>>& heap) const;

  std::vector<LatLonDeg> positions_;                             // by Order
  std::vector<std::pair<std::uint32_t, std::uint32_t>> places_;  // library and index, by Order
  std::vector<Entry> entries_;                                   // by Morton code
  std::vector<Node> nodes_;                                      // node 0 is the root
};

// The answer of BeaconIndex::Near, hit for hit, without an index: for one search, where
// building the index would cost more than the search. Every beacon is looked at, but only
// those whose difference in latitude alone does not already put them farther than the
// farthest of the best found so far are measured, so a search of 100,000 beacons over the
// globe takes well under a millisecond (beacons crowded into one band of latitude take a
// few).
std::vector<BeaconHit> NearWithoutIndex(std::span<const std::span<const Beacon>> libraries,
                                        const NearQuery& query);

// A beacon of several libraries: which library, and its position in it.
struct BeaconRef {
  std::uint32_t Library = 0;
  std::uint32_t Index = 0;

  bool operator==(const BeaconRef&) const = default;
};

// The beacons whose name or ident holds `text`, or whose channel it is ("12" finds RSBN
// channel 12 and TACAN 12X and 12Y, "12X" only 12X, "078X" 78X), letter case ignored in
// Latin and Cyrillic letters; blanks around the text ignored, an empty text finds nothing.
// Best matches first: an ident or channel equal to the text, then a name or ident that
// begins with it, then the rest; in library order within each.
std::vector<BeaconRef> SearchBeacons(std::span<const std::span<const Beacon>> libraries,
                                     std::string_view text);
std::vector<BeaconRef> SearchBeacons(std::span<const Beacon> library, std::string_view text);

}  // namespace rsbn
