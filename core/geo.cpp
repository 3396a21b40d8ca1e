/*
 * Converts between signed decimal degrees (LatLonDeg) and hemisphere, whole degrees and float
 * minutes (GeoCoord, GeoPos), and checks both forms against the ranges of latitude and longitude
 * with translated texts. CalcDistance and CalcAzimuth work on a sphere of radius kEarthRadiusKm.
 * They take angles through RoundedRadians, whose float rounding shapes their results. The second
 * block draws polylines: great-circle legs by interpolating unit vectors, and circles by repeated
 * Destination. Each drawn longitude is unwrapped against the one before, so a line crossing ±180°
 * stays continuous.
 */
#include "core/geo.h"

#include "core/text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kPi = std::numbers::pi;  // 3.141592653589793

// Reports only the first fault, in this order: negative degrees, bad minutes, then beyond the
// limit. For latitude, 90°00' passes and 90°00.5' is over 90°. NaN minutes fail the fast check and
// are caught as not a number. The hemisphere is not checked here.
std::string CoordFault(GeoCoord c, int maxDegrees) {
  // The common case first, without building a text: readers check every point they load.
  if (c.Deg >= 0 && c.Min >= 0 && c.Min < 60 &&
      (c.Deg < maxDegrees || (c.Deg == maxDegrees && c.Min == 0)))
    return {};
  // Each axis has texts of its own, so that a language can make the words agree.
  const bool lat = maxDegrees == 90;
  if (c.Deg < 0)
    return Arg(lat ? Translate("core", "latitude degrees %1 are negative")
                   : Translate("core", "longitude degrees %1 are negative"),
               {std::to_string(c.Deg)});
  if (!(c.Min >= 0))
    return lat ? Translate("core", "latitude minutes are negative or not a number")
               : Translate("core", "longitude minutes are negative or not a number");
  if (!(c.Min < 60))
    return lat ? Translate("core", "latitude minutes of 60 or more")
               : Translate("core", "longitude minutes of 60 or more");
  if (c.Deg > maxDegrees || (c.Deg == maxDegrees && c.Min > 0))
    return lat ? Translate("core", "latitude over 90°") : Translate("core", "longitude over 180°");
  return {};
}

}  // namespace

// A negative nonzero value sets hemisphere 1, while -0.0 gives 0. -37.62 gives hemisphere 1, 37
// degrees and minutes near 37.2. NaN gives the largest degrees with NaN minutes, and an infinity
// gives them with 0.
GeoCoord CoordFromDegrees(double degrees) {
  GeoCoord c;
  c.Hemi = std::signbit(degrees) && degrees != 0 ? 1 : 0;
  const double magnitude = std::fabs(degrees);
  // No coordinate has so many degrees (or none at all): kept as the largest whole degrees,
  // which every check refuses, rather than cast out of range.
  constexpr double kMaxDegrees = std::numeric_limits<std::int32_t>::max();
  if (!(magnitude < kMaxDegrees)) {
    c.Deg = std::numeric_limits<std::int32_t>::max();
    c.Min = std::isnan(magnitude) ? std::numeric_limits<float>::quiet_NaN() : 0.0f;
    return c;
  }
  double whole = std::floor(magnitude);
  float minutes = static_cast<float>((magnitude - whole) * 60.0);
  // 36.99999999 gives 59.9999994 minutes, which rounds to 60.0f and becomes 37°00'.
  if (minutes >= 60.0f) {  // rounding to float can reach a whole degree
    whole += 1;
    minutes = 0;
  }
  c.Deg = static_cast<std::int32_t>(whole);
  c.Min = minutes;
  return c;
}

// For 37.2f, 0 decimals gives 37, which does not match. 1 decimal rounds 372.0000076 to 372,
// giving 37.2, whose float is 37.2f, so 37.2 is returned. NaN fails the size guard and comes back
// as NaN.
double MinutesValue(float minutes) {
  // The fewest decimals whose value rounds to this float: 37.2f stands for 37.2, not for
  // 37.2000007629... A quotient of two whole doubles is the double nearest the decimal.
  double scale = 1;
  for (int decimals = 0; decimals <= 7; ++decimals, scale *= 10) {
    const double scaled = static_cast<double>(minutes) * scale;
    if (!(std::fabs(scaled) < 1e15)) break;
    const double v = std::nearbyint(scaled) / scale;
    if (static_cast<float>(v) == minutes) return v;
  }
  return minutes;
}

// Only hemisphere 1 negates; 55 degrees and 45.0 minutes give 55.75.
double CoordDegrees(GeoCoord c) {
  const double degrees = static_cast<double>(c.Deg) + MinutesValue(c.Min) / 60.0;
  return c.Hemi == 1 ? -degrees : degrees;
}

std::string LatitudeFault(GeoCoord c) { return CoordFault(c, 90); }
std::string LongitudeFault(GeoCoord c) { return CoordFault(c, 180); }

// Gives both axes' faults, latitude first and separated by ", ", or empty when both pass.
std::string PositionFault(GeoPos pos) {
  std::string latitude = LatitudeFault(pos.Lat), longitude = LongitudeFault(pos.Lon);
  if (latitude.empty()) return longitude;
  if (!longitude.empty()) latitude += ", " + longitude;
  return latitude;
}

// The degrees are rounded to float before and after the conversion, so equal float angles give
// equal radians. NaN passes through.
float RoundedRadians(double degrees) {
  // Beyond float's range the cast is undefined: such an angle is infinite.
  constexpr double kMax = std::numeric_limits<float>::max();
  const float f = degrees > kMax    ? std::numeric_limits<float>::infinity()
                  : degrees < -kMax ? -std::numeric_limits<float>::infinity()
                                    : static_cast<float>(degrees);
  return static_cast<float>(static_cast<double>(f) * (1.0 / 180.0) * kPi);
}

// Unlike the GeoPos form, reports one axis only, latitude first. NaN fails the first test and is
// reported, shown in to_chars' shortest form.
std::string PositionFault(LatLonDeg pos) {
  if (std::fabs(pos.Lat) <= 90 && std::fabs(pos.Lon) <= 180) return {};
  auto shown = [](double v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
  };
  if (!(std::fabs(pos.Lat) <= 90))
    return Arg(Translate("core", "latitude %1 is beyond 90 degrees"), {shown(pos.Lat)});
  return Arg(Translate("core", "longitude %1 is beyond 180 degrees"), {shown(pos.Lon)});
}

GeoPos PosFromDegrees(LatLonDeg pos) { return {CoordFromDegrees(pos.Lat), CoordFromDegrees(pos.Lon)}; }

// fmod keeps the sign, so -90 becomes 270. -1e-20 becomes 360 in double and is folded to 0, so the
// result lies in [0, 360). NaN passes through unchanged.
float NormalizeDegrees(double angleDeg) {
  double r = std::fmod(angleDeg, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  if (f >= 360.0f || f == 0.0f) f = 0.0f;  // rounding can reach 360; and no -0
  return f;
}

// The haversine on float-rounded radians, giving kilometres as a float; h is clamped because asin
// is undefined above 1.
float CalcDistance(LatLonDeg from, LatLonDeg to) {
  const double phi1 = RoundedRadians(from.Lat), lambda1 = RoundedRadians(from.Lon);
  const double phi2 = RoundedRadians(to.Lat), lambda2 = RoundedRadians(to.Lon);
  const double sinHalfDphi = std::sin((phi1 - phi2) / 2);
  const double sinHalfDlambda = std::sin((lambda1 - lambda2) / 2);
  double h =
      sinHalfDphi * sinHalfDphi + std::cos(phi1) * std::cos(phi2) * sinHalfDlambda * sinHalfDlambda;
  if (h > 1.0) h = 1.0;  // rounding near the antipode
  return static_cast<float>(2 * kEarthRadiusKm * std::asin(std::sqrt(h)));
}

// Coincidence is judged on the rounded floats. From (0, 0), the point (1, 0) gives y = 0 and x >
// 0, so 0°; the point (0, 1) gives x = 0 and y > 0, so 90°.
float CalcAzimuth(LatLonDeg from, LatLonDeg to) {
  const float phi1f = RoundedRadians(from.Lat), lambda1f = RoundedRadians(from.Lon);
  const float phi2f = RoundedRadians(to.Lat), lambda2f = RoundedRadians(to.Lon);
  if (phi1f == phi2f && lambda1f == lambda2f) return 0.0f;  // no bearing between coincident points
  const double phi1 = phi1f, phi2 = phi2f;
  const double dLambda = static_cast<double>(lambda2f) - static_cast<double>(lambda1f);
  const double y = std::sin(dLambda) * std::cos(phi2);
  const double x =
      std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
  return NormalizeDegrees(std::atan2(y, x) * (180.0 / kPi));
}

}  // namespace rsbn

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

struct Vec3 {
  double x, y, z;
};

// The x axis points to 0°N 0°E and z to the north pole.
Vec3 UnitVector(LatLonDeg p) {
  const double phi = p.Lat * kRadPerDeg, lambda = p.Lon * kRadPerDeg;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// Latitude comes from atan2 rather than asin, which keeps it accurate near the poles. -180 is
// mapped to 180, so longitudes lie in (-180, 180].
LatLonDeg FromUnitVector(Vec3 v) {
  double lon = std::atan2(v.y, v.x) / kRadPerDeg;
  if (lon == -180.0) lon = 180.0;
  return {std::atan2(v.z, std::hypot(v.x, v.y)) / kRadPerDeg, lon};
}

}  // namespace

LatLonDeg PosDegrees(GeoPos pos) { return {CoordDegrees(pos.Lat), CoordDegrees(pos.Lon)}; }

// Shifts by whole turns to within 180° of the reference: -179 against 179 gives 181. Non-finite
// input is returned unchanged.
double UnwrapLongitude(double lonDeg, double referenceDeg) {
  if (!std::isfinite(lonDeg) || !std::isfinite(referenceDeg)) return lonDeg;
  return lonDeg - 360.0 * std::round((lonDeg - referenceDeg) / 360.0);
}

// p is the start, n and e the unit tangents toward north and east. t is the direction of the
// azimuth, clockwise from north, so 90° gives e. The result lies at angle d from p along the great
// circle through p and t.
LatLonDeg Destination(LatLonDeg from, double azimuthDeg, double distanceKm) {
  const double phi = from.Lat * kRadPerDeg, lambda = from.Lon * kRadPerDeg;
  const double alpha = azimuthDeg * kRadPerDeg, d = distanceKm / kEarthRadiusKm;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
  // n and e stay unit vectors at a pole, where they give the limit along `from`'s meridian.
  const Vec3 p{cosPhi * cosLambda, cosPhi * sinLambda, sinPhi};
  const Vec3 n{-sinPhi * cosLambda, -sinPhi * sinLambda, cosPhi};
  const Vec3 e{-sinLambda, cosLambda, 0};
  const double ca = std::cos(alpha), sa = std::sin(alpha), cd = std::cos(d), sd = std::sin(d);
  const Vec3 t{n.x * ca + e.x * sa, n.y * ca + e.y * sa, n.z * ca + e.z * sa};
  return FromUnitVector({p.x * cd + t.x * sd, p.y * cd + t.y * sd, p.z * cd + t.z * sd});
}

// The central angle comes from atan2 of the cross product's length and the dot product, which
// stays accurate near 0 and near 180°. A 1000 km leg with 100 km steps gives n = 10: `from`, 9
// points between and `to`. n is held to 1..10000, and a NaN step count falls to 1, giving only the
// two ends.
std::vector<LatLonDeg> GreatCirclePoints(LatLonDeg from, LatLonDeg to, double maxStepKm) {
  const Vec3 a = UnitVector(from), b = UnitVector(to);
  const Vec3 cross{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const double omega =
      std::atan2(std::hypot(cross.x, cross.y, cross.z), a.x * b.x + a.y * b.y + a.z * b.z);
  std::vector<LatLonDeg> points{from};
  const double steps = std::ceil(omega * kEarthRadiusKm / maxStepKm);
  const int n = steps >= 1 && steps <= 10000 ? static_cast<int>(steps) : (steps > 1 ? 10000 : 1);
  // Near antipodes sin(omega) is about 0, so the weights would divide by zero and no single plane
  // is defined. The points then run due north from `from`.
  const bool antipodal = std::sin(omega) < 1e-12 && omega > 1.0;
  for (int i = 1; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    LatLonDeg p;
    if (antipodal) {
      p = Destination(from, 0, t * omega * kEarthRadiusKm);
    } else {
      const double wa = std::sin((1 - t) * omega) / std::sin(omega);
      const double wb = std::sin(t * omega) / std::sin(omega);
      p = FromUnitVector({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
    }
    // Consecutive longitudes differ by at most 180°. `to` is unwrapped the same way, so its drawn
    // longitude may differ from to.Lon by 360.
    p.Lon = UnwrapLongitude(p.Lon, points.back().Lon);
    points.push_back(p);
  }
  points.push_back({to.Lat, UnwrapLongitude(to.Lon, points.back().Lon)});
  return points;
}

// At least 3 points, at azimuths 360/count apart, starting due north. Each longitude is unwrapped
// against the previous one, starting from the centre's. The first point is not repeated at the
// end.
std::vector<LatLonDeg> CirclePoints(LatLonDeg centre, double radiusKm, int count) {
  count = count < 3 ? 3 : count;
  std::vector<LatLonDeg> points;
  points.reserve(static_cast<std::size_t>(count));
  double reference = centre.Lon;
  for (int i = 0; i < count; ++i) {
    LatLonDeg p = Destination(centre, 360.0 * i / count, radiusKm);
    p.Lon = reference = UnwrapLongitude(p.Lon, reference);
    points.push_back(p);
  }
  return points;
}

}  // namespace rsbn
