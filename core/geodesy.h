// Spherical-earth geometry: great-circle distance and initial bearing between two
// positions given as GeoCoord values. Earth radius 6371 km.
//
// A GeoCoord becomes an angle as: degrees (read as an unsigned number) + minutes / 60,
// rounded to float; times pi / 180, rounded to float; negated when the hemisphere flag is 1
// (any other flag counts as north or east). Nothing is normalised: 10 degrees 75 minutes
// is 11.25 degrees. The rest is computed in double precision.
#pragma once

#include "core/route.h"

#include <cstdint>

namespace rsbn {

inline constexpr double kEarthRadiusKm = 6371.0;

// The angle of a GeoCoord in radians, as rounded for the calculations (see above).
float GeoCoordRadians(GeoCoord c);

// Quadrant of an angle in degrees: 1 for [0, 90], 2 for (90, 180], 3 for (180, 270],
// 4 for (270, 360]; 0 for a negative angle, one above 360, or NaN.
std::int32_t AngleQuadrant(float angleDeg);

// An angle in degrees reduced into [0, 360); NaN and infinities give NaN. -0 gives 0.
float NormalizeDegrees(double angleDeg);

// Great-circle distance in km, by the haversine formula; symmetric; 0 for the same position.
float CalcDistance(GeoCoord lat1, GeoCoord lon1, GeoCoord lat2, GeoCoord lon2);

// Initial great-circle bearing at point 1 towards point 2, degrees clockwise from true
// north, in [0, 360) (atan2 form of the spherical bearing formula). On a shared meridian:
// 0 when point 2 lies north, 180 when south; coincident points give 0.
float CalcAzimuth(GeoCoord lat1, GeoCoord lon1, GeoCoord lat2, GeoCoord lon2);

}  // namespace rsbn
