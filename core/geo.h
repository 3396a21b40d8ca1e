// Positions and spherical-earth geometry.
//
// A position is a LatLonDeg: signed decimal degrees. The earth is a sphere of radius
// 6371 km. The degree-minute form GeoCoord/GeoPos (hemisphere flag, whole degrees, float
// minutes) is the form of the route file, the RSBN.db library and the text forms; it
// becomes decimal degrees as degrees + minutes / 60, negated when the hemisphere flag is 1.
// Nothing is normalised: 10 degrees 75 minutes is 11.25 degrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
// Signed decimal degrees of a coordinate (degrees + minutes / 60, negative when the flag
// is 1), the minutes taken as the decimal they were written as (MinutesValue).
double CoordDegrees(GeoCoord c);
// The decimal number that float minutes stand for: the one with the fewest decimals (up
// to 7) that rounds to the same float, as the nearest double ("37.2" for 37.2f); the float
// itself when there is none.
double MinutesValue(float minutes);

// Why a coordinate is not a possible one, or an empty text when it is: over 90 degrees
// (latitude) or 180 degrees (longitude) with its minutes, minutes of 60 or more, negative
// minutes or degrees. UTF-8.
std::string LatitudeFault(GeoCoord c);
std::string LongitudeFault(GeoCoord c);
// The faults of both coordinates, joined by ", "; empty for a possible position.
std::string PositionFault(GeoPos pos);

// An angle in degrees reduced into [0, 360); NaN and infinities give NaN; -0 gives 0. The
// one normalisation of angles: every bearing and course goes through it.
float NormalizeDegrees(double angleDeg);

// A position as signed decimal degrees (negative: south or west): the position of every
// waypoint and beacon of the model, and of the map's geometry.
struct LatLonDeg {
  double Lat = 0;  // degrees, in [-90, 90]
  double Lon = 0;  // degrees, in [-180, 180] for a position of the model

  bool operator==(const LatLonDeg&) const = default;
};

// Why a position is not one on the earth: "latitude 91.5 is beyond 90 degrees", "longitude
// is not a number", ...; an empty text for a possible position (|latitude| <= 90,
// |longitude| <= 180). The one position check of every reader and field. UTF-8.
std::string PositionFault(LatLonDeg pos);

// The angle of signed decimal degrees in radians as CalcDistance and CalcAzimuth take it:
// the degrees rounded to float, then the radians rounded to float.
float RoundedRadians(double degrees);

// Great-circle distance between two positions, km, in [0, 20015.09] (half the
// circumference); by the haversine formula on the sphere of 6371 km. Each coordinate is
// first rounded to float degrees, then to float radians, and the result to float: within
// 0.002 km of the exact spherical distance. Symmetric; 0 for the same position, 20015.09
// for antipodes. The sphere itself differs from the WGS 84 ellipsoid by up to 0.5 %.
float CalcDistance(LatLonDeg from, LatLonDeg to);

// Initial great-circle bearing at `from` towards `to`, degrees clockwise from true north,
// in [0, 360) (atan2 form of the spherical bearing formula, coordinates rounded as in
// CalcDistance, the result rounded to float). On a shared meridian: 0 when `to` lies
// north, 180 when south; coincident points give 0; from a pole the bearing follows the
// longitudes as the formula gives it.
float CalcAzimuth(LatLonDeg from, LatLonDeg to);

// The position of a GeoPos as decimal degrees (CoordDegrees of each coordinate).
LatLonDeg PosDegrees(GeoPos pos);
// The degree-minute form of decimal degrees (CoordFromDegrees of each coordinate).
GeoPos PosFromDegrees(LatLonDeg pos);

// The direct problem on the sphere of 6371 km: the point reached from `from` by going
// `distanceKm` along the great circle that leaves it at `azimuthDeg` (degrees clockwise from
// true north). Exact to the sphere, in the vector form of the spherical direct problem:
// p2 = p1 cos d + (n cos az + e sin az) sin d, with p1 the unit vector of `from`, n and e
// its unit vectors north and east, d the distance as an angle (equivalent to Snyder, Map
// Projections - A Working Manual, 1987, eqs. 5-5 and 5-6, without their loss of precision
// near the poles). Result: latitude in [-90, 90], longitude in (-180, 180], within 1e-9
// degrees of the exact point. Any distance works: a negative one goes the opposite way, one
// over half the circumference goes on past the antipode. From a pole every direction is
// south (north); there the azimuth is measured as if from just beside the pole on
// `from`'s meridian: from the north pole the point lies on the meridian lon + 180 - az,
// from the south pole on lon + az. Non-finite arguments give NaN.
LatLonDeg Destination(LatLonDeg from, double azimuthDeg, double distanceKm);


// Points along the shorter great-circle arc from `from` to `to`, both ends included, no two
// consecutive ones farther apart than `maxStepKm` (spherical linear interpolation of the
// unit vectors; at most 10000 steps). Coincident points give the two ends. For antipodes,
// which every half great circle joins, the arc leaves `from` due north. Longitudes follow
// on from `from`'s without a jump at the 180th meridian (each within 180 degrees of the one
// before, the end's too), so they may leave [-180, 180].
std::vector<LatLonDeg> GreatCirclePoints(LatLonDeg from, LatLonDeg to, double maxStepKm);

// `count` points (at least 3) of the circle of `radiusKm` around `centre` on the sphere, at
// the azimuths 0, 360/count, 2 * 360/count, ... from the centre (Destination, so each lies
// at the radius exactly); the first is not repeated at the end. Longitudes follow on from
// the centre's as in GreatCirclePoints.
std::vector<LatLonDeg> CirclePoints(LatLonDeg centre, double radiusKm, int count);

// A longitude moved by whole turns to within 180 degrees of `reference`.
double UnwrapLongitude(double lonDeg, double referenceDeg);

}  // namespace rsbn
