/*
 * Looks terrains up by name and converts points between a terrain's grid and latitude and
 * longitude. FindTerrain, TerrainNameList and TerrainGrids all read the one fixed table. The two
 * conversions shift by the terrain's false easting and northing, then run a single shared
 * transverse Mercator projection, passing the terrain's central meridian on each call.
 * GridToLatLon checks a point's range before projecting, while LatLonToGrid projects whatever it
 * is given.
 */
#include "core/terrain.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/TransverseMercator.hpp>

#include <array>
#include <cctype>
#include <cmath>

namespace rsbn {
namespace {

// The grids as the simulator's mission files are written on them.
constexpr std::array<TerrainGrid, 13> kTerrains = {{
    {"Caucasus", 33, -99516.9999999732, -4998114.999999984},
    {"Syria", 39, 282801.00000003993, -3879865.9999999935},
    {"PersianGulf", 57, 75755.99999999645, -2894933.0000000377},
    {"Nevada", -117, -193996.80999964548, -4410028.063999966},
    {"Normandy", -3, -195526.00000000204, -5484812.999999951},
    {"TheChannel", 3, 99376.00000000288, -5636889.00000001},
    {"MarianaIslands", 147, 238417.99999989968, -1491840.000000048},
    {"Falklands", -57, 147639.99999997593, 5815417.000000032},
    {"SinaiMap", 33, 169221.9999999585, -3325312.9999999693},
    {"Kola", 21, -62702.00000000087, -7543624.999999979},
    {"Afghanistan", 63, -300149.9999999864, -3759657.000000049},
    {"Iraq", 45, 72290.00000004497, -3680057.0},
    {"GermanyCW", 21, 35427.619999985734, -6061633.128000011},
}};

constexpr double kScale = 0.9996;
constexpr double kMaxEastingM = 3.9e6;     // from the central meridian
constexpr double kMaxNorthingM = 10.002e6;  // a little over the quarter meridian

// Made once on first use and shared by every terrain; one object serves them all because the
// central meridian is an argument of each Forward and Reverse call rather than part of the
// projection.
const GeographicLib::TransverseMercator& Projection() {
  static const GeographicLib::TransverseMercator tm(GeographicLib::Constants::WGS84_a(),
                                                    GeographicLib::Constants::WGS84_f(), kScale);
  return tm;
}

// Compares ASCII letters without case, byte by byte, so "caucasus" finds "Caucasus"; the cast to
// unsigned char keeps bytes above 0x7F out of tolower's undefined negative range.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::span<const TerrainGrid> TerrainGrids() { return kTerrains; }

const TerrainGrid* FindTerrain(std::string_view name) {
  for (const TerrainGrid& t : kTerrains)
    if (SameName(t.Name, name)) return &t;
  return nullptr;
}

std::string TerrainNameList() {
  std::string list;
  for (const TerrainGrid& t : kTerrains) {
    if (!list.empty()) list += ", ";
    list += t.Name;
  }
  return list;
}

std::optional<LatLonDeg> GridToLatLon(const TerrainGrid& terrain, GridPointM point) {
  const double x = point.EastM - terrain.FalseEastingM;
  const double y = point.NorthM - terrain.FalseNorthingM;
  // The negated comparisons also refuse NaN.
  if (!(std::fabs(x) <= kMaxEastingM) || !(std::fabs(y) <= kMaxNorthingM)) return std::nullopt;
  LatLonDeg pos;
  Projection().Reverse(terrain.CentralMeridianDeg, x, y, pos.Lat, pos.Lon);
  if (!std::isfinite(pos.Lat) || !std::isfinite(pos.Lon)) return std::nullopt;
  return pos;
}

GridPointM LatLonToGrid(const TerrainGrid& terrain, LatLonDeg position) {
  double x = 0, y = 0;
  Projection().Forward(terrain.CentralMeridianDeg, position.Lat, position.Lon, x, y);
  // GridPointM holds north first, so the projection's y goes before its x here.
  return {y + terrain.FalseNorthingM, x + terrain.FalseEastingM};
}

}  // namespace rsbn
