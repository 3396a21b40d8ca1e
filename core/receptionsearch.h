// "Автомат" with reception: the nearest beacon that a point receives at its altitude.
//
// Nearest is by ground distance on the settings' earth model; of beacons at the same
// distance the one that comes first in the library wins. A beacon the point does not receive
// (beyond its reach, or the point inside its cone of silence) is passed over for the next
// nearest, and a point that receives none gets none.
#pragma once

#include "core/model.h"
#include "core/reception.h"
#include "core/receptionleg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rsbn {

// A set of beacon kinds: those "Автомат" may choose from.
class BeaconKindSet {
 public:
  // No kind.
  constexpr BeaconKindSet() = default;
  static constexpr BeaconKindSet All() {
    BeaconKindSet s;
    s.bits_ = (1u << kBeaconKindCount) - 1;
    return s;
  }
  constexpr BeaconKindSet& Add(BeaconKind kind) {
    bits_ = static_cast<std::uint16_t>(bits_ | (1u << static_cast<unsigned>(kind)));
    return *this;
  }
  constexpr bool Has(BeaconKind kind) const { return (bits_ >> static_cast<unsigned>(kind)) & 1u; }

 private:
  std::uint16_t bits_ = 0;
};

// The first beacon of `nearestFirst` (library positions, in order of increasing ground
// distance from `point` on the settings' model, as a spatial index gives them) of a kind in
// `kinds` that an aircraft over `point` at `altitudeM` receives. Positions outside the
// library are passed over. Nothing when none is received, or the point or altitude is not
// a finite number.
std::optional<std::size_t> FirstReceived(LatLonDeg point, double altitudeM,
                                         std::span<const Beacon> library,
                                         std::span<const std::size_t> nearestFirst,
                                         BeaconKindSet kinds, const ReceptionSettings& settings);

// A library prepared for the search of the nearest received beacon: its beacons' unit
// vectors sorted by latitude. Built once per library load, in time n log n; it keeps its own
// copy of what it needs. A query looks at the beacons within a growing radius of the point
// (16 km, then four times as far each round, up to the farthest any beacon of the library
// could be heard from the point's altitude), so it costs little more than the beacons near
// the point.
class ReceivedBeaconSearch {
 public:
  ReceivedBeaconSearch() = default;
  explicit ReceivedBeaconSearch(std::span<const Beacon> library);

  // The library position of the nearest beacon of `kinds` received over `point` at
  // `altitudeM`; nothing when none is, or the point or altitude is not a finite number.
  std::optional<std::size_t> Nearest(LatLonDeg point, double altitudeM, BeaconKindSet kinds,
                                     const ReceptionSettings& settings) const;

  // How many beacons with a position it holds.
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {  // what the walk through a band of latitudes reads
    double LatRad;
    double X, Y, Z;  // unit vector
    BeaconKind Kind;
  };
  struct Site {  // the rest, in the same order
    std::size_t Index;  // library position
    LatLonDeg Position;
    std::optional<double> ElevationM, RatedRangeKm;
  };
  std::vector<Entry> entries_;  // by latitude
  std::vector<Site> sites_;
  double lowestElevationM_ = 0;  // of the library's ground, at most 0
  double highestRatedKm_ = 0;    // of the ranges the library gives
};

// The result of "Автомат" with reception over a route.
struct ReceivedAssignment {
  // Beacons[i]: the library position of point i's nearest received beacon; none when it
  // receives none, or has no position or altitude.
  std::vector<std::optional<std::size_t>> Beacons;
  // The points with a position and an altitude that receive no beacon, in route order: the
  // ones the message names.
  std::vector<std::size_t> Unreceived;
};

// Gives every point of the route (its AssignedBeacon is not read) its nearest received
// beacon of `kinds` through `search`.
ReceivedAssignment AssignReceivedBeacons(std::span<const ReceptionRoutePoint> points,
                                         const ReceivedBeaconSearch& search, BeaconKindSet kinds,
                                         const ReceptionSettings& settings);

}  // namespace rsbn
