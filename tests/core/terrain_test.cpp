/*
 * Checks the map grids. FindTerrain looks a grid up by name, GridToLatLon turns a point in metres
 * north and east on that grid into latitude and longitude, and LatLonToGrid goes back.
 * GridToLatLon returns nothing for a point it cannot convert. The tests compare a known point, go
 * there and back on every grid, and feed names and points that lie off every map.
 */
#include "core/terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rsbn {
namespace {

// Metres between two nearby positions (a local flat approximation, ample for centimetres).
double MetresApart(LatLonDeg a, LatLonDeg b) {
  // About one degree of latitude in metres. A degree of longitude shrinks by the cosine of the
  // latitude: at 45° it is about 78,700 m.
  constexpr double kMetresPerDegree = 111320;
  const double dn = (a.Lat - b.Lat) * kMetresPerDegree;
  const double de = (a.Lon - b.Lon) * kMetresPerDegree * std::cos(a.Lat * M_PI / 180);
  return std::hypot(dn, de);
}

TEST(Terrain, CaucasusCheckPoint) {
  const TerrainGrid* caucasus = FindTerrain("Caucasus");
  ASSERT_NE(caucasus, nullptr);
  const auto pos = GridToLatLon(*caucasus, {-6710.505371, 294536.875});
  ASSERT_TRUE(pos);
  // The known point must come out within 0.1 m, or 10 cm.
  EXPECT_LT(MetresApart(*pos, {44.966653, 37.996805}), 0.1);
  const GridPointM back = LatLonToGrid(*caucasus, *pos);
  EXPECT_NEAR(back.NorthM, -6710.505371, 1e-6);
  EXPECT_NEAR(back.EastM, 294536.875, 1e-6);
}

TEST(Terrain, EveryGridGoesThereAndBack) {
  // There are 13 grids.
  ASSERT_EQ(TerrainGrids().size(), 13u);
  for (const TerrainGrid& t : TerrainGrids()) {
    // The origin, and points some hundreds of kilometres off it in opposite directions.
    for (const GridPointM p : {GridPointM{0, 0}, GridPointM{-250000, 400000}, GridPointM{300000, -350000}}) {
      const auto pos = GridToLatLon(t, p);
      ASSERT_TRUE(pos) << t.Name;
      const GridPointM back = LatLonToGrid(t, *pos);
      // The tolerance of 1e-5 is ten micrometres.
      EXPECT_NEAR(back.NorthM, p.NorthM, 1e-5) << t.Name;
      EXPECT_NEAR(back.EastM, p.EastM, 1e-5) << t.Name;
    }
  }
}

TEST(Terrain, NamesAndPointsOffEveryMap) {
  // The lookup ignores case, so both spellings find the same grid.
  EXPECT_EQ(FindTerrain("persiangulf"), FindTerrain("PersianGulf"));
  EXPECT_EQ(FindTerrain("Caucasus2"), nullptr);
  EXPECT_EQ(FindTerrain(""), nullptr);
  // The list joins the names with ", " in the order of TerrainGrids, Caucasus first.
  EXPECT_EQ(TerrainNameList().substr(0, 24), "Caucasus, Syria, Persian");
  const TerrainGrid& t = *FindTerrain("Caucasus");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN, infinity, 5,000 km east, 12,000 km north and ±1e300 are each refused rather than
  // converted.
  for (const GridPointM p : {GridPointM{nan, 0}, GridPointM{0, inf}, GridPointM{0, 5e6},
                             GridPointM{12e6, 0}, GridPointM{-1e300, 1e300}})
    EXPECT_FALSE(GridToLatLon(t, p)) << p.NorthM << " " << p.EastM;
}

}  // namespace
}  // namespace rsbn
