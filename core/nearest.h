// A spatial index of the beacon library for the nearest-beacon search: a k-d tree on the
// beacons' unit vectors, built once per library load.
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
  // Time O(n log n) for n beacons.
  explicit NearestBeaconIndex(const BeaconList& library);

  // The library position of the beacon nearest to `way`: what FindNearestBeacon gives,
  // bit for bit, for a point at `way` (0 for an empty library, and 0 when the distance to
  // beacon 0 is not a number, as the scan keeps beacon 0 then).
  std::int32_t Nearest(GeoPos way) const;

  // How many beacons were indexed.
  std::int32_t Size() const { return static_cast<std::int32_t>(positions_.size()); }

 private:
  struct Entry {
    double P[3];         // unit vector
    std::int32_t Index;  // library position
  };
  void Build(std::size_t lo, std::size_t hi);
  void NearestChord(const double q[3], std::size_t lo, std::size_t hi, double& best2,
                    std::size_t& bestAt) const;
  template <typename Visit>
  void WithinChord(const double q[3], double r2, std::size_t lo, std::size_t hi,
                   Visit& visit) const;
  std::int32_t Scan(GeoPos way) const;

  std::vector<GeoPos> positions_;   // every beacon, in library order
  std::vector<Entry> tree_;         // the median of each range is its node
  std::vector<std::uint8_t> axis_;  // the split axis of the node at each place of tree_
  std::vector<std::int32_t> odd_;   // beacons whose angles are not finite or far out of
                                    // range: compared with every query
};

}  // namespace rsbn
