/*
 * Tests the search for the nearest beacon that is actually received at a point.
 * `ReceivedBeaconSearch` is built once over a beacon library, and `Nearest` returns the library
 * index of the closest beacon of an allowed kind whose reception verdict is None, or nothing.
 * `FirstReceived` gives the same answer from an explicit candidate order, and serves as the
 * reference in a randomized comparison. `AssignReceivedBeacons` applies the search to each route
 * point.
 */
#include "core/receptionsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace rsbn {
namespace {

constexpr LatLonDeg kPoint{55.0, 37.0};

// Places a beacon at a bearing and distance from `kPoint`, at sea-level elevation by default, so
// the distance here is the ground distance to the query point.
Beacon At(double azimuthDeg, double km, BeaconKind kind = BeaconKind::Rsbn,
          std::optional<double> ratedKm = std::nullopt, std::optional<double> elevationM = 0.0) {
  Beacon b;
  b.Kind = kind;
  b.Position = Destination(kPoint, azimuthDeg, km);
  b.RatedRangeKm = ratedKm;
  b.ElevationM = elevationM;
  return b;
}

// A kind set holding one kind; `Add` returns the set, so calls chain.
BeaconKindSet Only(BeaconKind kind) { return BeaconKindSet().Add(kind); }

TEST(ReceivedBeacon, NearestReceived) {
  const ReceptionSettings settings;
  struct Case {
    std::vector<Beacon> library;
    double altitudeM;
    BeaconKindSet kinds;
    std::optional<std::size_t> expected;
    const char* what;
  };
  // Nearest means nearest received. At 10 km up a beacon 3 km away is inside its 9.99 km cone and
  // is skipped, but at 1000 m the cone is only 0.99 km. A library range of 600 km is not capped at
  // the kind's 400; the horizon, 464 km at 12,000 m, limits instead. Of two beacons at one place,
  // the lower index wins.
  const Case cases[] = {
      {{At(0, 50), At(90, 30)}, 10000, BeaconKindSet::All(), 1, "the nearest"},
      {{At(0, 3), At(90, 30)}, 10000, BeaconKindSet::All(), 1,
       "the nearest is passed over: the point is in its cone"},
      {{At(0, 3), At(90, 30)}, 1000, BeaconKindSet::All(), 0, "lower, the cone is narrower"},
      {{At(0, 20)}, 0, BeaconKindSet::All(), std::nullopt, "at 0 m beyond the horizon of 13 km"},
      {{At(0, 20), At(0, 12)}, 0, BeaconKindSet::All(), 1, "at 0 m within it"},
      {{At(0, 60, BeaconKind::Ndb, 50.0), At(90, 100, BeaconKind::Vor)}, 10000,
       BeaconKindSet::All(), 1, "an NDB rated below its distance"},
      {{At(0, 30, BeaconKind::Ndb), At(90, 100)}, 10000, Only(BeaconKind::Rsbn), 1,
       "kinds as set"},
      {{At(0, 30, BeaconKind::Ndb)}, 10000, BeaconKindSet(), std::nullopt, "no kind set"},
      {{At(90, 30), At(0, 50), At(90, 30)}, 10000, BeaconKindSet::All(), 0,
       "of two at one place, the first"},
      {{At(0, 500), At(0, 390)}, 10000, BeaconKindSet::All(), 1, "far out, within 400 km"},
      {{At(0, 410)}, 10000, BeaconKindSet::All(), std::nullopt, "beyond every range"},
      {{At(0, 450, BeaconKind::Rsbn, 600.0)}, 12000, BeaconKindSet::All(), 0,
       "rated beyond the kind's range: heard out to the horizon of 464 km"},
      {{At(0, 480, BeaconKind::Rsbn, 600.0)}, 12000, BeaconKindSet::All(), std::nullopt,
       "and not beyond it"},
      {{}, 10000, BeaconKindSet::All(), std::nullopt, "an empty library"},
  };
  for (const Case& c : cases) {
    // The search is built per library and queried with the case's altitude, kinds and settings.
    const ReceivedBeaconSearch search(c.library);
    EXPECT_EQ(search.Nearest(kPoint, c.altitudeM, c.kinds, settings), c.expected) << c.what;
  }
}

// The search against the candidate-list form given every beacon sorted by distance, on a
// random library of all kinds, elevations and ranges, at random points and altitudes.
TEST(ReceivedBeacon, SearchAgreesWithTheFullList) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> lat(50, 60), lon(30, 45), unit(0, 1);
  std::vector<Beacon> library;
  for (int i = 0; i < 1500; ++i) {
    Beacon b;
    // Kinds are cycled by index, so every kind appears among the 1500 beacons.
    b.Kind = static_cast<BeaconKind>(i % kBeaconKindCount);
    b.Position = LatLonDeg{lat(rng), lon(rng)};
    // Two beacons in three get an elevation from −100 to 1900 m, and one in four gets its own
    // rated range from 20 to 520 km.
    if (i % 3) b.ElevationM = 2000 * unit(rng) - 100;
    if (i % 4 == 0) b.RatedRangeKm = 20 + 500 * unit(rng);
    library.push_back(b);
  }
  // The twin has index 1500. `stable_sort` keeps it after index 17 at equal distance, so the
  // reference picks 17, and the search must too.
  library.push_back(library[17]);  // a twin: the first one wins
  const ReceivedBeaconSearch search(library);
  for (int n = 0; n < 300; ++n) {
    ReceptionSettings settings;
    settings.Earth = n % 3 == 2 ? EarthModel::Wgs84 : EarthModel::Sphere;
    const LatLonDeg point{lat(rng), lon(rng)};
    const double altitudeM = n % 5 == 0 ? 0 : 12000 * unit(rng) * unit(rng);
    const BeaconKindSet kinds =
        n % 2 ? BeaconKindSet::All() : Only(BeaconKind::Rsbn).Add(BeaconKind::Ndb);
    // The reference order lists every index by distance on the query's own earth model.
    std::vector<std::size_t> order(library.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> km(library.size());
    for (std::size_t i = 0; i < library.size(); ++i)
      km[i] = DistanceKm(point, *library[i].Position, settings.Earth);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return km[a] < km[b]; });
    EXPECT_EQ(search.Nearest(point, altitudeM, kinds, settings),
              FirstReceived(point, altitudeM, library, order, kinds, settings))
        << "query " << n << " at " << altitudeM << " m";
  }
}

TEST(ReceivedBeacon, AutomaticAssignment) {
  const ReceptionSettings settings;
  // Index 1 is 5 km south of `kPoint`; index 0 is 30 km north.
  const std::vector<Beacon> library{At(0, 30), At(180, 5)};
  const ReceivedBeaconSearch search(library);
  // Expected results in order: index 0, because index 1 is in its cone at 10 km up; nothing, since
  // index 0 at 50 km and index 1 at 85 km lie beyond the 13.03 km horizon at 0 m; nothing for the
  // point with no altitude; nothing for the point with no position; index 1, heard at 0 m below
  // its antenna with no cone.
  const ReceptionRoutePoint points[] = {
      {kPoint, 10000.0},  // in the cone of the nearest
      {Destination(kPoint, 0, 80), 0.0},  // 50 km from the nearest at 0 m
      {kPoint, std::nullopt},             // no altitude
      {std::nullopt, 1000.0},             // no position
      {kPoint, 0.0},
  };
  const ReceivedAssignment r =
      AssignReceivedBeacons(points, search, BeaconKindSet::All(), settings);
  const std::vector<std::optional<std::size_t>> expected{0, std::nullopt, std::nullopt,
                                                         std::nullopt, 1};
  EXPECT_EQ(r.Beacons, expected);
  // Points lacking an altitude or a position get no beacon, but they are not listed as unreceived.
  EXPECT_EQ(r.Unreceived, std::vector<std::size_t>{1}) << "only the point that receives none";
}

TEST(ReceivedBeacon, CandidateListSkipsStrangers) {
  const ReceptionSettings settings;
  const std::vector<Beacon> library{At(0, 3), At(0, 30)};
  // Index 7 lies outside the library and is skipped. Index 0 is in its cone at 10 km up, so index
  // 1 is the answer.
  const std::size_t order[] = {7, 0, 1};  // 7 is not in the library
  EXPECT_EQ(FirstReceived(kPoint, 10000, library, order, BeaconKindSet::All(), settings), 1u);
  // A NaN altitude gives no answer rather than a beacon.
  EXPECT_EQ(FirstReceived(kPoint, NAN, library, order, BeaconKindSet::All(), settings), std::nullopt);
}

}  // namespace
}  // namespace rsbn
