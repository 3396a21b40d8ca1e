// The nearest-beacon index against the full scan it replaces: the same beacon for every
// point, on random libraries full of ties, duplicates, poles, the 180° meridian and
// damaged positions.
#include "core/nearest.h"
#include "core/figures.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::S;
using test::W;

// Positions of many kinds, chosen at random: a coarse grid (so that distances tie and
// beacons coincide), anywhere, at the poles, on and near the 180° meridian, in clusters a
// few metres across, and now and then a damaged one.
class PositionMaker {
 public:
  explicit PositionMaker(unsigned seed) : rng_(seed) {}

  GeoPos operator()() {
    switch (Int(0, 9)) {
      case 0:
      case 1:
      case 2:  // the grid of whole and half degrees
        return {{Int(0, 1), Int(0, 89), Steps(1, 30)}, {Int(0, 1), Int(0, 179), Steps(1, 30)}};
      case 3:
      case 4:  // anywhere
        return {{Int(0, 1), Int(0, 89), Minutes()}, {Int(0, 1), Int(0, 179), Minutes()}};
      case 5:  // a pole
        return {{Int(0, 1), 90, 0}, {Int(0, 1), Int(0, 180), Minutes()}};
      case 6: {  // the 180° meridian and its neighbours
        const float near[] = {0, 0, 59.99f, 59.5f, 30};
        const float min = near[Int(0, 4)];
        return {{Int(0, 1), Int(0, 89), Minutes()}, {Int(0, 1), min == 0 ? 180 : 179, min}};
      }
      case 7:  // a cluster of beacons metres apart, near 55° 45' N 37° 37' E
        return {{0, 55, 45 + Steps(20, 0.0001f)}, {0, 37, 37 + Steps(20, 0.0001f)}};
      case 8:  // near the equator and the prime meridian, where hemispheres mirror exactly
        return {{Int(0, 1), Int(0, 2), Steps(2, 30)}, {Int(0, 1), Int(0, 2), Steps(2, 30)}};
      default:
        return Odd();
    }
  }

  // Positions that only a damaged file holds: negative degrees (read as huge unsigned
  // numbers), latitudes over 90, minutes over 60, NaN and infinite minutes.
  GeoPos Odd() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    switch (Int(0, 5)) {
      case 0:
        return {{0, -Int(1, 90), Minutes()}, {0, Int(0, 179), Minutes()}};
      case 1:
        return {{Int(0, 1), Int(91, 400), Minutes()}, {0, Int(181, 720), Minutes()}};
      case 2:
        return {{0, Int(0, 89), 60 + Minutes()}, {0, Int(0, 179), 600}};
      case 3:
        return {{0, Int(0, 89), nan}, {0, Int(0, 179), Minutes()}};
      case 4:
        return {{0, Int(0, 89), Minutes()}, {0, Int(0, 179), inf}};
      default:
        return {{Int(2, 7), Int(0, 89), Minutes()}, {Int(-3, 9), Int(0, 179), Minutes()}};
    }
  }

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // 0, step, ... count steps: minutes on a grid.
  float Steps(int count, float step) { return static_cast<float>(Int(0, count)) * step; }

 private:
  float Minutes() { return std::uniform_real_distribution<float>(0, 59.99f)(rng_); }
  std::mt19937 rng_;
};

// A beacon always placed, at the decimal degrees of a degree-minute position.
Beacon Placed(const std::string& name, std::int32_t channel, GeoPos pos) {
  Beacon b;
  b.Name = name;
  b.Channel = channel;
  b.Position = PosDegrees(pos);
  return b;
}

void Append(BeaconList& library, const std::string& name, std::int32_t channel, GeoPos pos) {
  library.Beacons.push_back(Placed(name, channel, pos));
}

// The full scan the index replaces: the smallest CalcDistance, the earliest of equal ones,
// and beacon 0 kept when its distance is not a number.
std::int32_t Scan(const BeaconList& library, LatLonDeg way) {
  if (library.Beacons.empty()) return 0;
  std::int32_t best = 0;
  float bestDistance = CalcDistance(*library.Beacons[0].Position, way);
  for (std::size_t j = 1; j < library.Beacons.size(); ++j) {
    const float d = CalcDistance(*library.Beacons[j].Position, way);
    if (d < bestDistance) bestDistance = d, best = static_cast<std::int32_t>(j);
  }
  return best;
}

// Every position gets the same beacon from the index as from the scan.
::testing::AssertionResult SameAsScan(const BeaconList& library, const std::vector<GeoPos>& ways) {
  const NearestBeaconIndex index(library);
  for (std::size_t i = 0; i < ways.size(); ++i) {
    const LatLonDeg way = PosDegrees(ways[i]);
    const std::int32_t scan = Scan(library, way);
    const std::int32_t fast = index.Nearest(way);
    if (scan != fast)
      return ::testing::AssertionFailure()
             << "point " << i << ": the scan takes beacon " << scan << ", the index " << fast
             << " of " << library.Beacons.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(NearestBeaconIndex, ChoosesTheScansBeaconOnRandomLibraries) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    PositionMaker make(seed);
    BeaconList library;
    const int size = seed % 25 == 0 ? make.Int(1000, 3000) : make.Int(1, 150);
    for (int j = 0; j < size; ++j) {
      // Now and then a copy of an earlier beacon: the earlier one must win.
      if (j > 0 && make.Int(0, 9) == 0)
        library.Beacons.push_back(library.Beacons[static_cast<std::size_t>(make.Int(0, j - 1))]);
      else
        Append(library, "B" + std::to_string(j), j, make());
    }
    std::vector<GeoPos> ways;
    for (int i = 0; i < 60; ++i) ways.push_back(make());
    for (int i = 0; i < 10; ++i)  // on a beacon
      ways.push_back(PosFromDegrees(
          *library.Beacons[static_cast<std::size_t>(make.Int(0, size - 1))].Position));
    ASSERT_TRUE(SameAsScan(library, ways)) << "seed " << seed;
  }
}

TEST(NearestBeaconIndex, TiesGoToTheBeaconFirstInTheLibrary) {
  // Four beacons one degree from 0° 0', north, south, east and west: the same distance to
  // the last bit. Whichever comes first in the library wins, in every order.
  std::vector<GeoPos> around = {{N(1), E(0)}, {S(1), E(0)}, {N(0), E(1)}, {N(0), W(1)}};
  std::sort(around.begin(), around.end(), [](const GeoPos& a, const GeoPos& b) {
    return std::tie(a.Lat.Hemi, a.Lon.Hemi, a.Lat.Deg) <
           std::tie(b.Lat.Hemi, b.Lon.Hemi, b.Lat.Deg);
  });
  do {
    BeaconList library;
    Append(library, "far", 0, {N(40), E(40)});
    for (const GeoPos& p : around) Append(library, "tie", 1, p);
    EXPECT_EQ(CalcDistance(*library.Beacons[1].Position, {0, 0}),
              CalcDistance(*library.Beacons[4].Position, {0, 0}));
    const NearestBeaconIndex index(library);
    EXPECT_EQ(index.Nearest({0, 0}), 1);
  } while (
      std::next_permutation(around.begin(), around.end(), [](const GeoPos& a, const GeoPos& b) {
        return std::tie(a.Lat.Hemi, a.Lon.Hemi, a.Lat.Deg) <
               std::tie(b.Lat.Hemi, b.Lon.Hemi, b.Lat.Deg);
      }));

  // A hundred copies of one beacon, and the query on it.
  BeaconList copies;
  Append(copies, "far", 0, {N(10), E(10)});
  for (int j = 0; j < 100; ++j) Append(copies, "copy", j, {N(55, 45), E(37, 37)});
  EXPECT_EQ(NearestBeaconIndex(copies).Nearest(PosDegrees({N(55, 45), E(37, 37)})), 1);
  EXPECT_EQ(NearestBeaconIndex(copies).Nearest(PosDegrees({S(55, 45), W(142, 23)})), 0)
      << "antipode";
}

TEST(NearestBeaconIndex, SmallAndSpecialLibraries) {
  EXPECT_EQ(NearestBeaconIndex().Nearest({55, 37}), 0);
  EXPECT_EQ(NearestBeaconIndex(BeaconList{}).Nearest({55, 37}), 0);
  EXPECT_EQ(NearestBeaconIndex(BeaconList{}).Size(), 0);

  BeaconList one;
  Append(one, "only", 1, {S(33), W(70)});
  for (const GeoPos& way :
       {GeoPos{N(33), E(110)}, GeoPos{S(33), W(70)}, GeoPos{N(90), E(0)}, GeoPos{{0, -5, 0}, E(0)}})
    EXPECT_EQ(NearestBeaconIndex(one).Nearest(PosDegrees(way)), 0);

  // Beacon 0 at a position whose distance is not a number: the scan keeps it.
  BeaconList damaged;
  Append(damaged, "nan", 1, {{0, 55, std::nanf("")}, E(37)});
  Append(damaged, "good", 2, {N(55), E(37)});
  EXPECT_EQ(NearestBeaconIndex(damaged).Nearest({55, 37}), 0);
  EXPECT_TRUE(SameAsScan(damaged, {{N(55), E(37)}, {N(56), E(38)}}));
  // A damaged query scans.
  const std::vector<GeoPos> odd = {{{0, 55, std::nanf("")}, E(37)}, {{0, -1, 0}, E(37)}};
  EXPECT_TRUE(SameAsScan(damaged, odd));
  EXPECT_TRUE(SameAsScan(one, odd));

  // Across the 180° meridian and over the poles.
  BeaconList edges;
  Append(edges, "west of the line", 1, {N(65), E(179, 50)});
  Append(edges, "east of the line", 2, {N(65), W(179, 40)});
  Append(edges, "over the pole", 3, {N(89, 50), E(0)});
  Append(edges, "south pole", 4, {S(90), E(0)});
  const NearestBeaconIndex index(edges);
  EXPECT_EQ(index.Nearest(PosDegrees({N(65), W(179, 50)})), 1);
  EXPECT_EQ(index.Nearest(PosDegrees({N(65), E(179, 55)})), 0);
  EXPECT_EQ(index.Nearest(PosDegrees({N(89, 55), E(180)})), 2);
  EXPECT_EQ(index.Nearest(PosDegrees({S(89), W(120)})), 3);
  EXPECT_EQ(index.Nearest(PosDegrees({S(90), W(120)})), 3);
}

}  // namespace
}  // namespace rsbn
