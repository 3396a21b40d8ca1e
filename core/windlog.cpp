/*
 * Solves the wind triangle for a leg and builds a navigator's log from a route's legs. SolveWind
 * turns a true track, true airspeed and wind into drift, heading and ground speed, or names why it
 * cannot. NavigatorLog calls it for each leg with that leg's wind and airspeed, or the route's,
 * and carries distance, time, arrival time and fuel left through the rows, one per leg after a
 * starting row.
 */
#include "core/windlog.h"

#include "core/geo.h"

#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

WindTriangle Fail(WindFault fault) { return {std::nullopt, fault}; }

}  // namespace

std::string_view WindFaultWord(WindFault fault) {
  switch (fault) {
    case WindFault::None:
      return "";
    case WindFault::NoAirspeed:
      return "no-airspeed";
    case WindFault::CrosswindTooStrong:
      return "crosswind";
    case WindFault::HeadwindTooStrong:
      return "headwind";
    case WindFault::Invalid:
      break;
  }
  return "invalid";
}

WindTriangle SolveWind(double trackDeg, double tasKmh, double windFromDeg, double windKmh) {
  if (!std::isfinite(trackDeg) || !std::isfinite(windFromDeg) || !std::isfinite(windKmh) ||
      windKmh < 0)
    return Fail(WindFault::Invalid);
  if (!(tasKmh > 0) || !std::isfinite(tasKmh)) return Fail(WindFault::NoAirspeed);
  const double V = tasKmh, U = windKmh;
  // The angle from the track to where the wind blows, the opposite of where it comes from: track
  // 90 with wind from 0 gives 90 degrees, so the full wind speed pushes to the track's right.
  const double epsilon = NormalizeDegrees(windFromDeg + 180.0 - trackDeg) * kRadPerDeg;
  const double crossKmh = U * std::sin(epsilon);  // positive: blowing to the track's right
  // The aircraft cannot hold the track when the crosswind matches its airspeed; this check also
  // keeps asin's argument inside (-1, 1).
  if (std::fabs(crossKmh) >= V) return Fail(WindFault::CrosswindTooStrong);
  const double drift = std::asin(crossKmh / V);
  // With 400 km/h airspeed and 100 km/h of wind from 0 on track 90, drift is asin(0.25), about
  // 14.5 degrees, ground speed is about 387 km/h and the heading is about 75.5.
  const double groundKmh = V * std::cos(drift) + U * std::cos(epsilon);
  if (!(groundKmh > 0)) return Fail(WindFault::HeadwindTooStrong);
  WindSolution s;
  s.DriftDeg = drift / kRadPerDeg;
  s.CorrectionDeg = -s.DriftDeg;
  s.HeadingTrueDeg = NormalizeDegrees(trackDeg - s.DriftDeg);
  s.GroundSpeedKmh = groundKmh;
  return {s, WindFault::None};
}

std::vector<LogRow> NavigatorLog(std::span<const LogLeg> legs, const LogInputs& inputs) {
  std::vector<LogRow> rows(legs.size() + 1);
  const bool withFuel = inputs.FuelKg && std::isfinite(*inputs.FuelKg) && inputs.ConsumptionKgH &&
                        std::isfinite(*inputs.ConsumptionKgH) && *inputs.ConsumptionKgH >= 0;
  const bool withDeparture = inputs.DepartureMin && std::isfinite(*inputs.DepartureMin);
  // The running figures; each stops at the first leg that breaks it.
  bool timed = true, measured = true;
  double runningMin = 0, runningKm = 0;
  bool exhausted = false;
  // Writes the running figures into a row; once fuel left goes below zero, every later row is
  // marked exhausted.
  const auto setRunning = [&](LogRow& row) {
    if (measured) row.CumulativeKm = runningKm;
    if (timed) {
      row.CumulativeMin = runningMin;
      if (withDeparture) row.EtaMin = *inputs.DepartureMin + runningMin;
      if (withFuel) {
        const double left = *inputs.FuelKg - *inputs.ConsumptionKgH * runningMin / 60.0;
        row.FuelLeftKg = left;
        exhausted = exhausted || left < 0;
      }
    }
    row.FuelExhausted = exhausted;
  };
  setRunning(rows[0]);
  for (std::size_t i = 0; i < legs.size(); ++i) {
    const LogLeg& leg = legs[i];
    LogRow& row = rows[i + 1];
    const Wind wind = leg.LegWind ? *leg.LegWind : inputs.RouteWind.value_or(Wind{});
    const std::optional<double> tas = leg.TasKmh ? leg.TasKmh : inputs.TasKmh;
    const bool validLength = std::isfinite(leg.LengthKm) && leg.LengthKm >= 0;
    const WindTriangle t =
        !validLength ? WindTriangle{std::nullopt, WindFault::Invalid}
        : tas        ? SolveWind(leg.TrackTrueDeg, *tas, wind.FromDeg, wind.SpeedKmh)
                     : WindTriangle{std::nullopt, WindFault::NoAirspeed};
    row.Fault = t.Fault;
    row.Triangle = t.Solution;
    // From the unrounded track, so that with no wind this is the track plus the variation.
    if (t.Solution && std::isfinite(leg.MagVarDeg))
      row.HeadingMagDeg = NormalizeDegrees(leg.TrackTrueDeg - t.Solution->DriftDeg + leg.MagVarDeg);
    double legMin = 0;  // a leg of no length: nothing to fly
    // A leg of positive length with no solution has no time, so no later row gets a cumulative
    // time, arrival time or fuel left.
    if (validLength && leg.LengthKm > 0) {
      if (t.Solution)
        legMin = leg.LengthKm / t.Solution->GroundSpeedKmh * 60.0;
      else
        timed = false;
    }
    if (validLength && (leg.LengthKm == 0 || t.Solution)) row.LegMin = legMin;
    measured = measured && validLength;
    timed = timed && validLength;
    runningKm += validLength ? leg.LengthKm : 0;
    runningMin += legMin;
    setRunning(row);
  }
  return rows;
}

}  // namespace rsbn
