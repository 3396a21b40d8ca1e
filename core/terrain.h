// The map grids of the simulator's terrains: a mission's route points and a terrain's beacon
// list give positions as metres north and east on the terrain's own transverse Mercator
// grid. Each grid is the transverse Mercator projection of the WGS 84 ellipsoid with scale
// 0.9996 on its central meridian and latitude of origin 0, shifted by the terrain's false
// easting and northing:
//   east  = E(lat, lon; central meridian) + false easting
//   north = N(lat, lon; central meridian) + false northing
// with E and N the projection's easting and northing (Krueger's series, as GeographicLib's
// TransverseMercator computes them: within 5 nanometres of the exact projection inside
// 3900 km of the central meridian).
#pragma once

#include "core/geo.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

struct TerrainGrid {
  std::string_view Name;      // as a mission names its theatre: "Caucasus"
  double CentralMeridianDeg;  // degrees east
  double FalseEastingM;       // metres
  double FalseNorthingM;      // metres
};

// Every terrain whose grid is known, in a fixed order.
std::span<const TerrainGrid> TerrainGrids();

// The terrain of that name, letter case ignored; nullptr for any other name.
const TerrainGrid* FindTerrain(std::string_view name);

// The known terrains' names for a message: "Caucasus, Syria, ...".
std::string TerrainNameList();

// A point of a terrain's grid: metres north and east.
struct GridPointM {
  double NorthM = 0;
  double EastM = 0;
};

// The position of a grid point: latitude in [-90, 90], longitude in [-180, 180].
// Nothing for a point that is not finite, or that lies more than 3900 km east or west of
// the central meridian or beyond a pole, where no terrain reaches and the series loses its
// accuracy.
std::optional<LatLonDeg> GridToLatLon(const TerrainGrid& terrain, GridPointM point);

// The grid point of a position (the inverse of GridToLatLon), metres. Not finite for a
// position that is not.
GridPointM LatLonToGrid(const TerrainGrid& terrain, LatLonDeg position);

}  // namespace rsbn
