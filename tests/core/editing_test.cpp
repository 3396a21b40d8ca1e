/*
 * Tests where a point inserted after a given one is placed, and which library beacon a hand-typed
 * name selects.
 */
#include "core/editing.h"

#include "support/support.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;

// "+" placed a new point at 0° N 0° E: 7000 km legs on the sheet.
TEST(InsertedPosition, TheMiddleOfTheLegTheLastPointOrNowhere) {
  // The insertion goes after the given index. It lands mid-leg when that point and the next both
  // have positions, and on the last point when inserting after it or past the end. Otherwise, and
  // for an empty route, it has no position.
  const Route route = test::MakeRoute({Point("A").At(LatLonDeg{0, 10}), Point("B").At(LatLonDeg{0, 20}),
                                       Point("C"), Point("D").At(LatLonDeg{55, 37})});
  const std::optional<LatLonDeg> middle = InsertedPosition(route, 0);
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->Lat, 0, 1e-9);
  EXPECT_NEAR(middle->Lon, 15, 1e-9) << "half way along the equator";
  EXPECT_EQ(InsertedPosition(route, 1), std::nullopt) << "the next point has no position";
  EXPECT_EQ(InsertedPosition(route, 2), std::nullopt) << "this point has none";
  EXPECT_EQ(InsertedPosition(route, 3), (LatLonDeg{55, 37})) << "after the last: on it";
  EXPECT_EQ(InsertedPosition(route, 9), (LatLonDeg{55, 37}));
  EXPECT_EQ(InsertedPosition(Route{}, 0), std::nullopt) << "an empty route: typed later";
  // A leg's middle on the great circle is equally far from both ends.
  const Route moscowYaroslavl =
      test::MakeRoute({Point("M").At({N(55, 45), E(37, 37)}), Point("Y").At({N(57, 37), E(39, 51)})});
  const LatLonDeg m = *InsertedPosition(moscowYaroslavl, 0);
  // The two distances agree to within 0.01.
  EXPECT_NEAR(CalcDistance(*moscowYaroslavl.Points[0].Position, m),
              CalcDistance(m, *moscowYaroslavl.Points[1].Position), 0.01);
}

// A beacon name typed by hand kept the old beacon's channel and position.
TEST(BeaconForName, TheNearestOfTheBeaconsOfThatNameAnyLetterCase) {
  BeaconList library;
  library.Beacons = {test::RsbnBeacon("Кубинка", 23, {N(55, 36.7f), E(36, 39)}),
                     test::RsbnBeacon("Внуково", 12, {N(55, 35.5f), E(37, 15.7f)}),
                     test::RsbnBeacon("ВНУКОВО", 14, {N(45), E(39)})};
  // Names are matched whole, after trimming spaces and in any letter case, Cyrillic included. The
  // result lists zero-based indices in library order.
  EXPECT_EQ(BeaconsNamed(library, " внуково "), (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(BeaconForName(library, "внуково", LatLonDeg{55, 37}), 1u);
  // With a position, the nearest match wins: from 46° N 39° E, that is the one at 45° N 39° E.
  EXPECT_EQ(BeaconForName(library, "Внуково", LatLonDeg{46, 39}), 2u);
  EXPECT_EQ(BeaconForName(library, "Внуково", std::nullopt), 1u) << "no position: the first";
  // 'Кубинка-2' does not match 'Кубинка', and an empty name matches nothing.
  EXPECT_EQ(BeaconForName(library, "Кубинка-2", LatLonDeg{55, 37}), std::nullopt);
  EXPECT_EQ(BeaconForName(library, "", LatLonDeg{55, 37}), std::nullopt);
}

}  // namespace
}  // namespace rsbn
