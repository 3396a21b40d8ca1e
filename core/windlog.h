// The navigator's log: the wind triangle of each leg, and the times, ETAs and fuel along the
// route.
//
// The wind triangle for a leg of true track ЗПУ, flown at true airspeed V in a wind from δ
// (degrees true, where it blows from) at speed U, with ε = δ + 180° − ЗПУ the angle from the
// track to where the wind blows:
//   drift angle       УС = asin(U/V · sin ε)
//   correction angle       −УС
//   true heading      ИК = ЗПУ − УС
//   magnetic heading  МК = ИК + the variation as stored (minus the declination)
//   ground speed      W  = V · cos УС + U · cos ε
// Sign: УС is positive when the wind pushes the aircraft to the right of its heading (a wind
// from the left of the track), so that the track lies right of the heading, ЗПУ = ИК + УС,
// and the aircraft heads into the wind, left of the track. Example: V 400 km/h, ЗПУ 090, wind
// from 360 at 50 km/h: ε = 90°, УС = +7.18°, ИК 082.8, W 396.9 km/h, 120 km in 18.1 min.
// With no wind УС = 0, ИК = ЗПУ and W = V. (The navigation wind triangle of air, wind and
// ground velocities, solved by the law of sines.)
//
// There is no solution when the crosswind U·|sin ε| is as strong as the airspeed or stronger
// (no heading holds the track), nor when the wind along the track stops the aircraft or
// drives it back (W <= 0, which needs U >= V).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rsbn {

struct Wind {
  double FromDeg = 0;   // where it blows from, degrees true
  double SpeedKmh = 0;  // >= 0
};

// Why a leg has no wind triangle.
enum class WindFault : std::uint8_t {
  None,
  NoAirspeed,          // no true airspeed above 0 for the leg
  CrosswindTooStrong,  // the crosswind is as strong as the airspeed or stronger
  HeadwindTooStrong,   // the wind against the track is as strong as the airspeed or stronger
  Invalid,             // a track, length or wind that is not a finite number, or a negative
                       // wind speed or leg length
};
// "", "no-airspeed", "crosswind", "headwind", "invalid": fixed words, as the check's
// output names the faults.
std::string_view WindFaultWord(WindFault fault);

struct WindSolution {
  double DriftDeg = 0;        // УС, in (-90, 90), positive: pushed to the right
  double CorrectionDeg = 0;   // -DriftDeg
  double HeadingTrueDeg = 0;  // ИК, in [0, 360)
  double GroundSpeedKmh = 0;  // W, > 0
};

struct WindTriangle {
  std::optional<WindSolution> Solution;  // none: Fault says why
  WindFault Fault = WindFault::None;
};

// The wind triangle (formulas above) of a track, degrees true, flown at `tasKmh` in a wind
// from `windFromDeg` at `windKmh`. Angles of any size (normalised through NormalizeDegrees).
WindTriangle SolveWind(double trackDeg, double tasKmh, double windFromDeg, double windKmh);

// One leg of the log, arriving at a point.
struct LogLeg {
  double TrackTrueDeg = 0;  // ЗПУ
  double LengthKm = 0;      // >= 0
  double MagVarDeg = 0;     // of the point it arrives at, as stored: magnetic = true + this
  std::optional<Wind> LegWind;   // none: the route's
  std::optional<double> TasKmh;  // none: the route's
};

// What the log starts from.
struct LogInputs {
  std::optional<double> TasKmh;        // the route's true airspeed
  std::optional<Wind> RouteWind;       // none: calm
  std::optional<double> DepartureMin;  // UTC, minutes since midnight of the departure's day
  std::optional<double> FuelKg;        // at departure
  std::optional<double> ConsumptionKgH;  // >= 0
};

// One point of the log. The first point (the departure) has no leg: its leg figures are
// empty, its running figures those of the departure.
struct LogRow {
  // The leg arriving here: its triangle, magnetic heading and time; empty without a solution.
  std::optional<WindSolution> Triangle;
  std::optional<double> HeadingMagDeg;  // МК, in [0, 360)
  std::optional<double> LegMin;
  WindFault Fault = WindFault::None;  // why the leg has no triangle
  // From the departure; known without times too, but not from a leg of invalid length on.
  std::optional<double> CumulativeKm;
  // Running figures: empty from the first leg without a solution on.
  std::optional<double> CumulativeMin;
  std::optional<double> EtaMin;  // UTC minutes since midnight of the departure's day; 1440
                                 // and more fall on the days after. Empty without departure.
  std::optional<double> FuelLeftKg;  // below 0 once the fuel has run out; empty without
                                     // fuel at departure and consumption
  bool FuelExhausted = false;  // the fuel runs out before this point (stays set once set)
};

// The log of a route of `legs` (legs[i] arrives at point i + 1): legs.size() + 1 rows.
//
// Leg time = leg / W; running time the sum; ETA = departure + running time; fuel left = fuel
// at departure − consumption × running time. A leg without a solution shows no heading,
// speed or time and says why, and no point from it on has a running time, ETA or fuel (the
// fuel-exhausted mark found before it stays). A leg of zero length takes no time whatever
// the wind: it keeps the running figures going, and shows the triangle of its track when
// there is one.
std::vector<LogRow> NavigatorLog(std::span<const LogLeg> legs, const LogInputs& inputs);

}  // namespace rsbn
