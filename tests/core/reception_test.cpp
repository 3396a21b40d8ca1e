/*
 * Tests the single-point reception model. The tests cover slant range, radio horizon, rated range
 * and reach, the cone of silence, the combined verdict of `EvaluateReception` at a point, and the
 * words printed for each fault. The cases are tables of hand-worked figures. Points are placed
 * with `Destination` on the default earth model, so the distance read back matches the one asked
 * for. Default `ReceptionSettings` are used unless a case changes them. The expected figures fit a
 * 10 m antenna and a 45° cone half-angle.
 */
#include "core/reception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace rsbn {
namespace {

// 5 m: the figures below are worked to a metre or so, so this absorbs their rounding but not a
// wrong formula.
constexpr double kKmTolerance = 0.005;
// Every beacon built here sits on this spot, so the ground distance of a test point is simply how
// far `Destination` moved it from here.
constexpr LatLonDeg kSite{55.0, 37.0};

// Elevation and rated range stay empty unless given, which exercises the paths for an unknown
// elevation and for the kind's own range.
Beacon MakeBeacon(BeaconKind kind, std::optional<double> elevationM = std::nullopt,
                  std::optional<double> ratedKm = std::nullopt) {
  Beacon b;
  b.Name = "TEST";
  b.Kind = kind;
  b.Position = kSite;
  b.ElevationM = elevationM;
  b.RatedRangeKm = ratedKm;
  return b;
}

TEST(Reception, SlantRange) {
  struct Case {
    double groundKm, aircraftM, antennaM, slantKm;
    const char* what;
  };
  // Curvature makes the slant range differ from the flat hypotenuse: 22.375 against 22.36 at 20
  // km. The heights enter symmetrically, so swapping aircraft and antenna gives the same answer.
  const Case cases[] = {
      {20, 10000, 0, 22.375, "20 km out, 10 km up (flat: 22.36)"},
      {20, 10010, 10, 22.375, "the same above a 10 m antenna"},
      {0, 10000, 10, 9.990, "straight over the antenna"},
      {100, 0, 0, 99.999, "both on the ground: the chord, a hair under the arc"},
      {400, 10000, 10, 400.373, "400 km out at 10 km: the curvature lifts it"},
      {0, 0, 0, 0.0, "one place"},
      {20, 0, 10000, 22.375, "symmetric in the heights"},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SlantRangeKm(c.groundKm, c.aircraftM, c.antennaM), c.slantKm, kKmTolerance) << c.what;
  // A NaN ground distance must come back as NaN, not as a number that could pass a range check.
  EXPECT_TRUE(std::isnan(SlantRangeKm(std::numeric_limits<double>::quiet_NaN(), 0, 0)));
}

TEST(Reception, RadioHorizon) {
  struct Case {
    double aircraftM, antennaM, horizonKm;
    const char* what;
  };
  // The figures fit 4.12 km per square root of metres, summed over both heights: 4.12·√10000 =
  // 412, 4.12·√10 = 13.03, 4.12·√1000 + 13.03 = 143.31. A negative aircraft height counts as 0,
  // leaving only the antenna's 13.03.
  const Case cases[] = {
      {10000, 0, 412.0, "10,000 m over an antenna at 0 m"},
      {10000, 10, 425.03, "with the 10 m antenna"},
      {0, 10, 13.03, "an aircraft on the ground"},
      {-300, 10, 13.03, "below the beacon's ground counts as on it"},
      {1000, 10, 143.31, "1,000 m"},
      {0, 0, 0.0, "both on the ground"},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RadioHorizonKm(c.aircraftM, c.antennaM), c.horizonKm, kKmTolerance) << c.what;
}

TEST(Reception, RatedRangeAndReach) {
  const ReceptionSettings settings;
  struct Case {
    Beacon beacon;
    double altitudeM, ratedKm, reachKm;
    const char* what;
  };
  // Reach is the lesser of the rated range and the horizon. For a beacon 500 m up, an aircraft at
  // 1000 m is 500 m above its ground: 4.12·√500 + 13.03 = 105.155. A library range of 0 or NaN
  // falls back to the kind's range: 400 for RSBN, 240 for the VOR class and DME, 140 for NDBs.
  const Case cases[] = {
      {MakeBeacon(BeaconKind::Rsbn), 10000, 400, 400, "RSBN: the kind's 400 km under a 425 km horizon"},
      {MakeBeacon(BeaconKind::Rsbn), 1000, 400, 143.31, "low: the horizon sets the reach"},
      {MakeBeacon(BeaconKind::Rsbn, 500.0), 1000, 400, 105.155, "from a beacon 500 m up"},
      {MakeBeacon(BeaconKind::Vor), 10000, 240, 240, "VOR"},
      {MakeBeacon(BeaconKind::Tacan), 10000, 240, 240, "TACAN, of the VOR class"},
      {MakeBeacon(BeaconKind::Dme), 10000, 240, 240, "DME"},
      {MakeBeacon(BeaconKind::Ndb), 10000, 140, 140, "NDB"},
      {MakeBeacon(BeaconKind::NdbDme), 10000, 140, 140, "NDB-DME"},
      {MakeBeacon(BeaconKind::Ndb, std::nullopt, 50.0), 10000, 50, 50, "the library's range"},
      {MakeBeacon(BeaconKind::Rsbn, std::nullopt, 0.0), 10000, 400, 400, "a range of 0: the kind's"},
      {MakeBeacon(BeaconKind::Rsbn, std::nullopt, NAN), 10000, 400, 400, "not a number: the kind's"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RatedRangeKm(c.beacon, settings), c.ratedKm, kKmTolerance) << c.what;
    EXPECT_NEAR(ReachKm(c.beacon, c.altitudeM, settings), c.reachKm, kKmTolerance) << c.what;
  }
  // The RSBN figure of 400 km is read from `RsbnRatedKm`, not fixed in code.
  ReceptionSettings set;
  set.RsbnRatedKm = 300;
  EXPECT_EQ(RatedRangeKm(MakeBeacon(BeaconKind::Rsbn), set), 300) << "the kind's range is a setting";
}

TEST(Reception, ConeOfSilence) {
  struct Case {
    double groundKm, aboveAntennaM, halfAngleDeg;
    bool inside;
    const char* what;
  };
  // The cone's radius is the height above the antenna times tan of the half-angle: 10 km up at 45°
  // gives 10 km, and at 60° gives 17.3. The rim itself counts as outside. A height of zero or
  // below, or a half-angle of zero, never puts a point inside.
  const Case cases[] = {
      {5, 10000, 45, true, "5 km out, 10 km up"},
      {9.99, 10000, 45, true, "just inside its rim"},
      {10, 10000, 45, false, "on its rim: outside"},
      {10.01, 10000, 45, false, "just outside"},
      {0, 0, 45, false, "at the antenna's height"},
      {0, -100, 45, false, "below the antenna"},
      {15, 10000, 60, true, "a wider cone: tan 60 = 1.73"},
      {0, 10000, 0, false, "a cone of 0 degrees"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InCone(c.groundKm, c.aboveAntennaM, c.halfAngleDeg), c.inside) << c.what;
}

TEST(Reception, AtAPoint) {
  const ReceptionSettings settings;
  struct Case {
    Beacon beacon;
    double groundKm, altitudeM;
    ReceptionFault fault;
    double horizonKm, reachKm, slantKm;
    bool elevationKnown;
    const char* what;
  };
  // The fault names the limit that stopped reception. At 410 km the 400 km rated range binds under
  // a 425 km horizon (Rated). At 1000 m the 143.31 km horizon binds first (Horizon). An aircraft
  // at 200 m under a beacon 1000 m up is treated as on the beacon's ground, so only the antenna's
  // 13.03 km horizon remains. `ElevationKnown` follows whether the beacon has an elevation.
  const Case cases[] = {
      {MakeBeacon(BeaconKind::Rsbn), 300, 10000, ReceptionFault::None, 425.03, 400, 300.374, false,
       "well within reach"},
      {MakeBeacon(BeaconKind::Rsbn), 410, 10000, ReceptionFault::Rated, 425.03, 400, 410.373, false,
       "beyond the rated range under the horizon"},
      {MakeBeacon(BeaconKind::Rsbn), 150, 1000, ReceptionFault::Horizon, 143.31, 143.31, 150.012, false,
       "low: beyond the horizon"},
      {MakeBeacon(BeaconKind::Rsbn, 500.0), 110, 1000, ReceptionFault::Horizon, 105.155, 105.155, 110.013,
       true, "a beacon on high ground"},
      {MakeBeacon(BeaconKind::Rsbn, 1000.0), 10, 200, ReceptionFault::None, 13.03, 13.03, 10.034, true,
       "an aircraft below the beacon's ground"},
      {MakeBeacon(BeaconKind::Rsbn), 5, 10000, ReceptionFault::Cone, 425.03, 400, 11.173, false,
       "in the cone"},
      {MakeBeacon(BeaconKind::Rsbn), 10.5, 10000, ReceptionFault::None, 425.03, 400, 14.499, false,
       "just out of the cone"},
      {MakeBeacon(BeaconKind::Rsbn), 10, 0, ReceptionFault::None, 13.03, 13.03, 10.0, false,
       "at 0 m, within the antenna's own horizon"},
      {MakeBeacon(BeaconKind::Rsbn), 14, 0, ReceptionFault::Horizon, 13.03, 13.03, 14.0, false,
       "at 0 m, beyond it"},
      {MakeBeacon(BeaconKind::Rsbn), 0, 0, ReceptionFault::None, 13.03, 13.03, 0.01, false,
       "at 0 m over the beacon: below the antenna, no cone"},
      {MakeBeacon(BeaconKind::Ndb, std::nullopt, 50.0), 60, 3000, ReceptionFault::Rated, 238.69, 50,
       60.088, false, "an NDB rated 50 km"},
  };
  for (const Case& c : cases) {
    // Bearing 33° is arbitrary. The checks rely only on the ground distance read back.
    const LatLonDeg point = Destination(kSite, 33, c.groundKm);
    const std::optional<PointReception> r = EvaluateReception(point, c.altitudeM, &c.beacon, settings);
    // Figures must exist whenever there is a placed beacon and finite inputs, so the checks below
    // dereference them.
    ASSERT_TRUE(r && r->Figures) << c.what;
    EXPECT_EQ(r->Fault, c.fault) << c.what;
    // `Received` is true exactly when the fault is None.
    EXPECT_EQ(r->Received, c.fault == ReceptionFault::None) << c.what;
    EXPECT_EQ(r->ElevationKnown, c.elevationKnown) << c.what;
    EXPECT_NEAR(r->Figures->GroundKm, c.groundKm, kKmTolerance) << c.what;
    EXPECT_NEAR(r->Figures->HorizonKm, c.horizonKm, kKmTolerance) << c.what;
    EXPECT_NEAR(r->Figures->ReachKm, c.reachKm, kKmTolerance) << c.what;
    EXPECT_NEAR(r->Figures->SlantKm, c.slantKm, kKmTolerance) << c.what;
  }
}

TEST(Reception, WithoutABeaconOrAnAltitude) {
  const ReceptionSettings settings;
  // With no beacon there is still a verdict, NoBeacon, but no figures, since every figure is
  // measured from the beacon.
  const std::optional<PointReception> none = EvaluateReception(kSite, 1000, nullptr, settings);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->Fault, ReceptionFault::NoBeacon);
  EXPECT_FALSE(none->Received);
  EXPECT_FALSE(none->Figures) << "no figures without a beacon";

  Beacon typed = MakeBeacon(BeaconKind::Rsbn);
  // A beacon with a kind but no position is treated the same as a missing beacon.
  typed.Position.reset();
  const std::optional<PointReception> unplaced = EvaluateReception(kSite, 1000, &typed, settings);
  ASSERT_TRUE(unplaced);
  EXPECT_EQ(unplaced->Fault, ReceptionFault::NoBeacon) << "a typed beacon without a position";

  const Beacon b = MakeBeacon(BeaconKind::Rsbn);
  // A NaN altitude or coordinate yields no verdict at all, distinct from a NoBeacon verdict.
  EXPECT_FALSE(EvaluateReception(kSite, NAN, &b, settings)) << "no altitude, no verdict";
  EXPECT_FALSE(EvaluateReception({NAN, 37}, 1000, &b, settings));
}

TEST(Reception, SettingsChangeTheLimits) {
  const Beacon b = MakeBeacon(BeaconKind::Rsbn);
  // 12 km due north lies just outside the default cone of 9.99 km at 10 km up, but inside a 60°
  // cone.
  const LatLonDeg point = Destination(kSite, 0, 12);
  ReceptionSettings settings;
  EXPECT_EQ(EvaluateReception(point, 10000, &b, settings)->Fault, ReceptionFault::None);
  settings.ConeHalfAngleDeg = 60;  // radius 17.3 km at 10 km up
  EXPECT_EQ(EvaluateReception(point, 10000, &b, settings)->Fault, ReceptionFault::Cone);
  settings = {};
  settings.AntennaHeightM = 0;  // on the ground: no horizon at all at 0 m
  EXPECT_EQ(EvaluateReception(point, 0, &b, settings)->Fault, ReceptionFault::Horizon);
  settings = {};
  settings.Earth = EarthModel::Wgs84;
  // `Destination` placed the point 12 km out on the sphere; measured on WGS84 the same pair is
  // 12.014 km apart, showing the distance follows `settings.Earth`.
  EXPECT_NEAR(EvaluateReception(point, 0, &b, settings)->Figures->GroundKm, 12.014, 0.001)
      << "the ellipsoid's distance (the point was placed on the sphere)";
}

TEST(Reception, FaultWords) {
  // None maps to the empty string, so callers can print the word without a special case for a
  // fault-free verdict.
  const std::pair<ReceptionFault, const char*> words[] = {
      {ReceptionFault::None, ""},       {ReceptionFault::Horizon, "horizon"},
      {ReceptionFault::Rated, "rated"}, {ReceptionFault::Cone, "cone"},
      {ReceptionFault::NoBeacon, "no-beacon"},
  };
  for (auto [fault, word] : words) EXPECT_EQ(ReceptionFaultWord(fault), word);
}

}  // namespace
}  // namespace rsbn
