// Distances and azimuths between positions in decimal degrees, on the sphere or on the
// WGS 84 ellipsoid.
//
// The sphere of 6371 km is the program's model: the route table's figures are computed on
// it (core/geo.h). The ellipsoid is the earth as charts and navigation systems take it; a
// setting switches the reception figures and their legs to it. For legs of 10 to 1000 km
// anywhere below 80 degrees of latitude the ellipsoid's distance is between 0.56 % shorter
// (along meridians near the equator) and 0.44 % longer (near the poles) than
// the sphere's, and the azimuths differ by up to 0.19 degrees:
//
//   Moscow (55.7558 N, 37.6173 E) to St Petersburg (59.9343 N, 30.3351 E)
//     sphere     633.02 km, initial azimuth 320.19 degrees
//     WGS 84     634.60 km, initial azimuth 320.14 degrees   (+1.58 km, +0.25 %; -0.05 degrees)
//   one degree of longitude along the equator
//     sphere     111.19 km;  WGS 84  111.32 km   (+0.11 %)
//   one degree of latitude north from 60 N
//     sphere     111.19 km;  WGS 84  111.42 km   (+0.20 %)
//
// Near the antipode the two part ways: the shortest path may leave in quite another direction.
//
// The ellipsoid's figures come from GeographicLib (C. F. F. Karney, Algorithms for
// geodesics, J. Geodesy 87, 43-55, 2013), exact to round-off (15 nm).
#pragma once

#include "core/geo.h"

#include <cstdint>

namespace rsbn {

// The figure of the earth that distances and azimuths are measured on.
enum class EarthModel : std::uint8_t {
  Sphere,  // radius kEarthRadiusKm, 6371 km
  Wgs84,   // the WGS 84 ellipsoid: a = 6378.137 km, f = 1/298.257223563
};

// The inverse problem: how far, and in which direction `to` lies from `from`.
struct DistanceAzimuth {
  double DistanceKm = 0;  // along the great circle (sphere) or the geodesic (ellipsoid), >= 0
  double AzimuthDeg = 0;  // initial, degrees clockwise from true north, in [0, 360)
};

// Both figures of the inverse problem between two positions of finite latitudes in
// [-90, 90] (any longitude). Sphere: the haversine distance and the atan2 form of the
// initial bearing, in double precision (unlike CalcDistance and CalcAzimuth, which round
// their GeoPos inputs and results to float). Ellipsoid: GeographicLib's Geodesic::WGS84().
// Coincident points (less than a micrometre apart; a pole at two longitudes too): 0 km and
// azimuth 0. Antipodes: half the circumference (20015.09 km on the sphere, 20003.93 km pole
// to pole on WGS 84), with whichever of the many shortest paths the formula gives. From a
// pole the azimuth is the one the formula gives (the longitudes taken as meridians). The
// azimuth goes through NormalizeDegrees, so it is rounded to float (within 0.00002
// degrees). Non-finite inputs give NaN.
DistanceAzimuth Inverse(LatLonDeg from, LatLonDeg to, EarthModel model);

// The distance of Inverse alone, km, in [0, 20015.09]; cheaper on the sphere.
double DistanceKm(LatLonDeg from, LatLonDeg to, EarthModel model);

// The initial azimuth of Inverse alone, degrees in [0, 360).
double InitialAzimuthDeg(LatLonDeg from, LatLonDeg to, EarthModel model);

}  // namespace rsbn
