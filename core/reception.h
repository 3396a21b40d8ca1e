// Whether a beacon is received at a point of the route: its slant range, the radio horizon,
// its rated range and the cone of silence over it.
//
// The set measures the slant range, the straight line from the aircraft to the antenna. A
// beacon is heard only within the radio horizon and its rated range, whichever is nearer
// (its reach), and not from inside the cone of silence above its antenna. All heights are
// metres above sea level unless said otherwise; distances over the ground are km on the
// earth model of the settings (core/geodesic.h).
//
// Slant range, on the sphere of radius R = 6371 km, between the aircraft at altitude h1 and
// the antenna at altitude h2, theta the central angle between them (ground distance / R):
//   d = sqrt((R+h1)^2 + (R+h2)^2 - 2 (R+h1)(R+h2) cos theta)        (the law of cosines)
//     = sqrt((h1-h2)^2 + 4 (R+h1)(R+h2) sin^2(theta/2))                (the form computed)
// 20 km over the ground, 10 km above the antenna: 22.37 km (the flat earth gives 22.36).
//
// Radio horizon under standard refraction (effective earth radius k R, k = 4/3):
//   D = sqrt(2 k R h1) + sqrt(2 k R h2) = 4.12 (sqrt h1 + sqrt h2) km, heights in metres
// with h1 the aircraft's height above the beacon's ground (altitude minus the beacon's
// elevation, at least 0) and h2 the antenna's height above its ground. 10,000 m over an
// antenna at 0 m: 412.0 km; over the 10 m antenna: 425.0 km. (The line of sight over the
// 4/3 earth of standard refraction; the coefficient sqrt(2 * 4/3 * 6371 km * 1 m) = 4.1218,
// taken as 4.12.)
//
// Cone of silence: the aircraft is inside it when its ground distance from the beacon is
// less than its height above the antenna times tan(half-angle), the half-angle measured
// from the vertical (45 degrees unless set).
//
// A beacon without an elevation counts as at sea level; the figures say so.
#pragma once

#include "core/geodesic.h"
#include "core/model.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rsbn {

// The coefficient of the radio horizon, km per square root of a metre of height.
inline constexpr double kRadioHorizonKmPerSqrtM = 4.12;

struct ReceptionSettings {
  double AntennaHeightM = 10;    // of every beacon's antenna above its site, metres, >= 0
  double ConeHalfAngleDeg = 45;  // of the cone of silence, from the vertical, in [0, 90)
  // Rated ranges for beacons their library does not rate, km, by kind.
  double RsbnRatedKm = 400;      // RSBN
  double VorClassRatedKm = 240;  // VOR, VOR-DME, VORTAC, TACAN, DME
  double NdbRatedKm = 140;       // NDB, NDB-DME
  EarthModel Earth = EarthModel::Sphere;  // of ground distances, along legs too
};

// Slant range, km, >= 0, between an aircraft at `aircraftAltitudeM` and an antenna at
// `antennaAltitudeM` (both above the same datum, metres) `groundKm` apart over the sphere
// (formula above). Equals the ground distance when both are at 0 m, and the difference of
// heights when the ground distance is 0. NaN for non-finite arguments.
double SlantRangeKm(double groundKm, double aircraftAltitudeM, double antennaAltitudeM);

// Radio horizon distance, km, >= 0, for heights above the beacon's ground in metres
// (formula above); a negative height counts as 0.
double RadioHorizonKm(double aircraftAboveGroundM, double antennaHeightM);

// The settings' rated range for beacons of a kind, km.
double DefaultRatedRangeKm(BeaconKind kind, const ReceptionSettings& settings);

// The beacon's rated range, km: its library's when that is a number above 0, else the
// settings' default for its kind.
double RatedRangeKm(const Beacon& beacon, const ReceptionSettings& settings);

// How far the beacon reaches for an aircraft at `altitudeM` (above sea level), km: the
// smaller of its radio horizon and its rated range.
double ReachKm(const Beacon& beacon, double altitudeM, const ReceptionSettings& settings);

// Whether an aircraft `groundKm` from the beacon and `aboveAntennaM` metres above its antenna
// is inside the cone of silence: groundKm < aboveAntennaM / 1000 * tan(halfAngle). Never
// below the antenna's height, nor with a half-angle of 0.
bool InCone(double groundKm, double aboveAntennaM, double coneHalfAngleDeg);

// Why a beacon is not received, or None when it is.
enum class ReceptionFault : std::uint8_t {
  None,
  Horizon,   // beyond the reach, and the radio horizon sets it
  Rated,     // beyond the reach, and the rated range sets it
  Cone,      // inside the cone of silence
  NoBeacon,  // no beacon, or one without a position
};
// "horizon", "rated", "cone", "no-beacon"; "" for None. Fixed words, not translated: the
// check's output and its files name the faults by them.
std::string_view ReceptionFaultWord(ReceptionFault fault);

// One beacon's limits prepared for evaluation at many points (of a leg, or of a search).
struct BeaconSite {
  LatLonDeg Position;
  double ElevationM = 0;        // of its ground; 0 when unknown
  bool ElevationKnown = false;  // whether the beacon gives its elevation
  double AntennaAltitudeM = 0;  // ElevationM + the antenna's height
  double AntennaHeightM = 0;    // above its ground
  double RatedKm = 0;
  double TanCone = 0;           // tan of the cone's half-angle

  double HorizonKm(double altitudeM) const;
  double ReachKm(double altitudeM) const;
  // The radius of the cone of silence at an altitude, km: negative below the antenna.
  double ConeRadiusKm(double altitudeM) const;
  // Why the beacon is not received `groundKm` from it at `altitudeM`; None when it is. Beyond
  // the reach is named before the cone when both hold (only a tiny rated range allows it).
  ReceptionFault Fault(double groundKm, double altitudeM) const;
};

// The site of a beacon; nothing when it has no position or a non-finite one.
std::optional<BeaconSite> SiteOf(const Beacon& beacon, const ReceptionSettings& settings);
// The same from the parts of a beacon that matter here (as a search keeps them).
std::optional<BeaconSite> SiteOf(BeaconKind kind, std::optional<LatLonDeg> position,
                                 std::optional<double> elevationM,
                                 std::optional<double> ratedRangeKm,
                                 const ReceptionSettings& settings);

struct ReceptionFigures {
  double GroundKm = 0;      // from the beacon, over the ground (the settings' earth model)
  double SlantKm = 0;       // to the antenna
  double HorizonKm = 0;     // radio horizon at this altitude
  double RatedKm = 0;       // rated range
  double ReachKm = 0;       // min(HorizonKm, RatedKm)
  double ConeRadiusKm = 0;  // ground radius of the cone of silence here; <= 0: none
};

// A beacon as received at one point.
struct PointReception {
  std::optional<ReceptionFigures> Figures;  // none without a beacon position
  bool Received = false;  // within the reach and outside the cone
  ReceptionFault Fault = ReceptionFault::NoBeacon;
  bool ElevationKnown = false;  // false: the beacon's ground was taken as sea level
};

// The reception of `beacon` (nullptr: the point has none) by an aircraft over `point` at
// `altitudeM` above sea level. Nothing when the point or the altitude is not a finite number.
std::optional<PointReception> EvaluateReception(LatLonDeg point, double altitudeM,
                                                const Beacon* beacon,
                                                const ReceptionSettings& settings);

}  // namespace rsbn
