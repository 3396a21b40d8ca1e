// A spatial index of the beacon library for the nearest-beacon search, built once per
// library load: the beacons' unit vectors sorted by their Morton code (the bits of their
// three coordinates interleaved; a radix sort, linear in time), and over them a binary
// tree that splits a run of codes where its highest differing bit changes, so that every
// node is a cell of space, with the bounding box of its beacons.
//
// The straight-line (chord) distance between two unit vectors grows with the great-circle
// distance, so the tree finds, in time growing with the logarithm of the library, the few
// beacons that can be nearest. Those are then compared by CalcDistance itself, so the
// choice is exactly the full scan's (FindNearestBeacon): the smallest CalcDistance as
// rounded to float, and of equal ones the beacon that comes first in the library.
#pragma once

#include "core/beacons.h"
#include "core/geo.h"

#include <cstdint>
#include <vector>

namespace rsbn {

class NearestBeaconIndex {
 public:
  // An index of an empty library.
  NearestBeaconIndex() = default;
  // Indexes the beacons' positions as they are now; the index holds its own copy of them.
  // Time linear in the number of beacons.
  explicit NearestBeaconIndex(const BeaconList& library);

  // The library position of the beacon nearest to `way`: what the full scan of
  // CalcDistance gives, bit for bit (0 for an empty library, and 0 when the distance to
  // beacon 0 is not a number, as the scan keeps beacon 0 then).
  std::int32_t Nearest(LatLonDeg way) const;

  // How many beacons were indexed.
  std::int32_t Size() const { return static_cast<std::int32_t>(positions_.size()); }

 private:
  struct Entry {
    float P[3];          // unit vector, to within 1e-7 (under a metre)
    std::int32_t Index;  // library position
  };
  struct Node {
    float Low[3], High[3];      // bounding box of its entries
    std::uint32_t First, Last;  // its entries
    std::uint32_t Left = 0;     // its halves, Left and Left + 1; 0 for a leaf
  };
  void Build(const std::vector<std::uint64_t>& codes, std::uint32_t self, std::uint32_t first,
             std::uint32_t last);
  void NearestChord(const double q[3], std::uint32_t node, double& best2,
                    std::uint32_t& bestAt) const;
  template <typename Visit>
  void WithinChord(const double q[3], double r2, std::uint32_t node, Visit& visit) const;
  std::int32_t Scan(LatLonDeg way) const;

  std::vector<LatLonDeg> positions_;  // every beacon, in library order (NaN: none)
  std::vector<Entry> entries_;     // the beacons in the tree, by Morton code
  std::vector<Node> nodes_;        // node 0 is the root
  std::vector<std::int32_t> odd_;  // beacons whose angles are not finite or far out of
                                   // range: compared with every query
};

}  // namespace rsbn
