/*
 * Decides whether a beacon is heard at a point. Its reach is the smaller of the radio horizon and
 * the rated range, and within that reach it is still lost inside the cone of silence over its
 * antenna. SiteOf turns a beacon and the settings into a BeaconSite once, filling in defaults for
 * a missing elevation or rated range. The site's HorizonKm, ReachKm, ConeRadiusKm and Fault are
 * then cheap to call at many altitudes. EvaluateReception joins these for one point and returns
 * the figures together with the fault.
 */
#include "core/reception.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

// Only RSBN and the two NDB kinds have their own setting; every VOR-class kind, and any value
// outside the listed cases, falls through to the VOR-class range.
double DefaultRatedRangeKm(BeaconKind kind, const ReceptionSettings& settings) {
  switch (kind) {
    case BeaconKind::Rsbn:
      return settings.RsbnRatedKm;
    case BeaconKind::Ndb:
    case BeaconKind::NdbDme:
      return settings.NdbRatedKm;
    case BeaconKind::Vor:
    case BeaconKind::VorDme:
    case BeaconKind::Vortac:
    case BeaconKind::Tacan:
    case BeaconKind::Dme:
      break;
  }
  return settings.VorClassRatedKm;
}

double SlantRangeKm(double groundKm, double aircraftAltitudeM, double antennaAltitudeM) {
  const double R = kEarthRadiusKm;
  const double h1 = aircraftAltitudeM / 1000.0, h2 = antennaAltitudeM / 1000.0;
  // The central angle is groundKm / R, and the heights are converted to km so that every term
  // shares R's unit.
  const double sinHalfTheta = std::sin(groundKm / R / 2);
  // The half-angle form keeps its precision where the law of cosines cancels (short ranges).
  return std::sqrt((h1 - h2) * (h1 - h2) + 4 * (R + h1) * (R + h2) * sinHalfTheta * sinHalfTheta);
}

// Negative heights are clamped to 0, so an aircraft below the beacon's ground still gets the
// antenna's own share: a 10 m antenna gives 4.12 * sqrt(10) = 13.0 km.
double RadioHorizonKm(double aircraftAboveGroundM, double antennaHeightM) {
  return kRadioHorizonKmPerSqrtM *
         (std::sqrt(std::max(aircraftAboveGroundM, 0.0)) + std::sqrt(std::max(antennaHeightM, 0.0)));
}

double RatedRangeKm(const Beacon& beacon, const ReceptionSettings& settings) {
  const std::optional<double>& rated = beacon.RatedRangeKm;
  // A library range that is NaN, infinite, zero or negative falls back to the default for the
  // beacon's kind.
  return rated && std::isfinite(*rated) && *rated > 0 ? *rated : DefaultRatedRangeKm(beacon.Kind, settings);
}

double ReachKm(const Beacon& beacon, double altitudeM, const ReceptionSettings& settings) {
  // A missing or non-finite elevation counts as sea level.
  const double elevationM = beacon.ElevationM && std::isfinite(*beacon.ElevationM) ? *beacon.ElevationM : 0;
  return std::min(RadioHorizonKm(altitudeM - elevationM, settings.AntennaHeightM),
                  RatedRangeKm(beacon, settings));
}

bool InCone(double groundKm, double aboveAntennaM, double coneHalfAngleDeg) {
  return groundKm < aboveAntennaM / 1000.0 * std::tan(coneHalfAngleDeg * kRadPerDeg);
}

std::string_view ReceptionFaultWord(ReceptionFault fault) {
  switch (fault) {
    case ReceptionFault::None:
      return "";
    case ReceptionFault::Horizon:
      return "horizon";
    case ReceptionFault::Rated:
      return "rated";
    case ReceptionFault::Cone:
      return "cone";
    case ReceptionFault::NoBeacon:
      break;
  }
  // NoBeacon, and any value outside the named cases, gives "no-beacon".
  return "no-beacon";
}

double BeaconSite::HorizonKm(double altitudeM) const {
  return RadioHorizonKm(altitudeM - ElevationM, AntennaHeightM);
}

double BeaconSite::ReachKm(double altitudeM) const {
  return std::min(HorizonKm(altitudeM), RatedKm);
}

double BeaconSite::ConeRadiusKm(double altitudeM) const {
  // At 10,000 m over an antenna at 10 m, with a 45-degree cone, this gives 9.99 km. Below the
  // antenna the result is negative, so Fault's cone test cannot hold there.
  return (altitudeM - AntennaAltitudeM) / 1000.0 * TanCone;
}

ReceptionFault BeaconSite::Fault(double groundKm, double altitudeM) const {
  const double horizonKm = HorizonKm(altitudeM);
  // Beyond the reach, the nearer of the two limits names the fault, and a tie goes to the horizon.
  // Because the reach is tested first, a point that is both beyond it and inside the cone reports
  // the reach.
  if (groundKm > std::min(horizonKm, RatedKm))
    return horizonKm <= RatedKm ? ReceptionFault::Horizon : ReceptionFault::Rated;
  if (groundKm < ConeRadiusKm(altitudeM)) return ReceptionFault::Cone;
  return ReceptionFault::None;
}

std::optional<BeaconSite> SiteOf(BeaconKind kind, std::optional<LatLonDeg> position,
                                 std::optional<double> elevationM,
                                 std::optional<double> ratedRangeKm,
                                 const ReceptionSettings& settings) {
  if (!position || !std::isfinite(position->Lat) || !std::isfinite(position->Lon))
    return std::nullopt;
  BeaconSite site;
  site.Position = *position;
  site.ElevationKnown = elevationM && std::isfinite(*elevationM);
  site.ElevationM = site.ElevationKnown ? *elevationM : 0;
  // A negative antenna height in the settings counts as 0.
  site.AntennaHeightM = std::max(settings.AntennaHeightM, 0.0);
  site.AntennaAltitudeM = site.ElevationM + site.AntennaHeightM;
  site.RatedKm = ratedRangeKm && std::isfinite(*ratedRangeKm) && *ratedRangeKm > 0
                     ? *ratedRangeKm
                     : DefaultRatedRangeKm(kind, settings);
  // A half-angle of 0 or below gives TanCone 0. The cone radius is then never positive, so no
  // ground distance falls inside it.
  site.TanCone = settings.ConeHalfAngleDeg > 0 ? std::tan(settings.ConeHalfAngleDeg * kRadPerDeg) : 0;
  return site;
}

std::optional<BeaconSite> SiteOf(const Beacon& beacon, const ReceptionSettings& settings) {
  return SiteOf(beacon.Kind, beacon.Position, beacon.ElevationM, beacon.RatedRangeKm, settings);
}

std::optional<PointReception> EvaluateReception(LatLonDeg point, double altitudeM,
                                                const Beacon* beacon,
                                                const ReceptionSettings& settings) {
  if (!std::isfinite(point.Lat) || !std::isfinite(point.Lon) || !std::isfinite(altitudeM))
    return std::nullopt;
  PointReception r;
  const std::optional<BeaconSite> site = beacon ? SiteOf(*beacon, settings) : std::nullopt;
  // With no beacon, or one without a finite position, r keeps its defaults: no figures, not
  // received, and NoBeacon.
  if (!site) return r;
  r.ElevationKnown = site->ElevationKnown;
  ReceptionFigures f;
  // The ground distance uses the settings' earth model, while the slant range always uses the
  // sphere and the antenna's altitude.
  f.GroundKm = DistanceKm(point, site->Position, settings.Earth);
  f.SlantKm = SlantRangeKm(f.GroundKm, altitudeM, site->AntennaAltitudeM);
  f.HorizonKm = site->HorizonKm(altitudeM);
  f.RatedKm = site->RatedKm;
  f.ReachKm = std::min(f.HorizonKm, f.RatedKm);
  f.ConeRadiusKm = site->ConeRadiusKm(altitudeM);
  r.Figures = f;
  r.Fault = site->Fault(f.GroundKm, altitudeM);
  r.Received = r.Fault == ReceptionFault::None;
  return r;
}

}  // namespace rsbn
