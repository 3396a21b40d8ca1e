// Positions and spherical-earth geometry.
//
// A position is a GeoPos: a latitude and a longitude, each a GeoCoord of hemisphere flag,
// whole degrees and minutes, the form in which the route file, the beacon library and the
// flight plans hold positions. The earth is a sphere of radius 6371 km.
//
// A GeoCoord becomes an angle as: degrees (read as an unsigned number) + minutes / 60,
// rounded to float; times pi / 180, rounded to float; negated when the hemisphere flag is 1
// (any other flag counts as north or east). Nothing is normalised: 10 degrees 75 minutes
// is 11.25 degrees. The rest is computed in double precision.
#pragma once

#include <cstdint>
#include <string>

namespace rsbn {

inline constexpr double kEarthRadiusKm = 6371.0;

// A latitude or longitude: hemisphere flag (0 north or east, 1 south or west), whole
// degrees and minutes. Minutes of 60 or more are kept as they are.
struct GeoCoord {
  std::int32_t Hemi = 0;
  std::int32_t Deg = 0;
  float Min = 0;

  bool operator==(const GeoCoord&) const = default;
};

// A position: latitude, then longitude.
struct GeoPos {
  GeoCoord Lat;
  GeoCoord Lon;

  bool operator==(const GeoPos&) const = default;
};

// The coordinate of signed decimal degrees (negative: south or west): whole degrees and
// minutes rounded to float, never 60 minutes or more. Used for positions that come as
// decimal numbers (plans of other programs, computed points).
GeoCoord CoordFromDegrees(double degrees);
// Signed decimal degrees of a coordinate (degrees + minutes / 60, negative when the flag is 1).
double CoordDegrees(GeoCoord c);

// Why a coordinate is not a possible one, or an empty text when it is: over 90 degrees
// (latitude) or 180 degrees (longitude) with its minutes, minutes of 60 or more, negative
// minutes or degrees. UTF-8.
std::string LatitudeFault(GeoCoord c);
std::string LongitudeFault(GeoCoord c);
// The faults of both coordinates, joined by ", "; empty for a possible position.
std::string PositionFault(GeoPos pos);

// The angle of a GeoCoord in radians, as rounded for the calculations (see above).
float GeoCoordRadians(GeoCoord c);

// An angle in degrees reduced into [0, 360); NaN and infinities give NaN; -0 gives 0. The
// one normalisation of angles: every bearing and course goes through it.
float NormalizeDegrees(double angleDeg);

// Great-circle distance between two positions, km, in [0, 20015.09] (half the
// circumference); by the haversine formula on the sphere of 6371 km, each coordinate
// taken as described above. Symmetric; 0 for the same position, 20015.09 for antipodes.
// The result is rounded to float: within 0.002 km of the exact spherical distance. The
// sphere itself differs from the WGS 84 ellipsoid by up to 0.5 %.
float CalcDistance(GeoPos from, GeoPos to);

// Initial great-circle bearing at `from` towards `to`, degrees clockwise from true north,
// in [0, 360) (atan2 form of the spherical bearing formula, rounded to float). On a shared
// meridian: 0 when `to` lies north, 180 when south; coincident points give 0; from a pole
// the bearing follows the longitudes as the formula gives it.
float CalcAzimuth(GeoPos from, GeoPos to);

}  // namespace rsbn
