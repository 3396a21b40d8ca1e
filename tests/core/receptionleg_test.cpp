/*
 * Tests reception along a straight leg and across a route. `AnalyseLeg` turns two `LegEnd`s
 * (position and altitude) and a beacon into the leg's length and an ordered list of
 * `ReceptionGap`s, measured in km from the leg's start, each carrying its fault. `SwitchingPoint`
 * places the change from one beacon to the next on a leg. `CheckRouteReception` runs the point
 * verdicts, leg analyses and switches over a whole route. The solved gap ends are checked against
 * worked figures, and against `EvaluateReception` sampled densely along `LegPath`.
 */
#include "core/receptionleg.h"

#include "core/legpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rsbn {
namespace {

// 10 m, about the accuracy of the hand-worked gap ends.
constexpr double kGapToleranceKm = 0.01;
constexpr LatLonDeg kSite{55.0, 37.0};

// Beacons default to RSBN with the kind's 400 km range. Leave `elevationM` empty to model an
// unknown elevation.
Beacon MakeBeacon(LatLonDeg at, std::optional<double> elevationM = std::nullopt,
                  BeaconKind kind = BeaconKind::Rsbn, std::optional<double> ratedKm = std::nullopt) {
  Beacon b;
  b.Kind = kind;
  b.Position = at;
  b.ElevationM = elevationM;
  b.RatedRangeKm = ratedKm;
  return b;
}

// A point of the great circle that passes `abeamKm` north of the beacon heading east there:
// `alongKm` from the closest approach (negative: west of it).
LatLonDeg Along(double abeamKm, double alongKm) {
  // Going north first puts the closest approach exactly abeam the beacon; the second leg of the
  // path then runs along the great circle through that point.
  return Destination(Destination(kSite, 0, abeamKm), 90, alongKm);
}

// Renders gaps for failure messages only, so a mismatch shows the whole list at once.
std::string Describe(const std::vector<ReceptionGap>& gaps) {
  std::ostringstream out;
  for (const ReceptionGap& g : gaps)
    out << "[" << g.FromKm << ", " << g.ToKm << " " << ReceptionFaultWord(g.Fault) << "] ";
  return out.str();
}

// Expected ends: the spherical right triangle cos(d/R) = cos(abeam/R) cos(along/R) and the
// horizon's formula, solved apart.
TEST(ReceptionLeg, StretchesWithoutReception) {
  const ReceptionSettings settings;
  using F = ReceptionFault;
  struct Case {
    double abeamKm, fromKm, toKm, fromAltM, toAltM;
    std::optional<double> elevationM;
    std::vector<ReceptionGap> gaps;
    const char* what;
  };
  // At 10 km up the cone's radius is 9.99 km. Over the beacon that gives 90.01–109.99; 5 km abeam
  // gives ±√(9.99²−5²) = ±8.649. The expected ends fit altitude varying linearly along the leg.
  // Descending from 2000 to 200 m over 150 km, the aircraft is at 933 m at 88.893 km. There the
  // horizon, 4.12·√933 + 13.03, equals its 138.89 km distance. Climbing, the fault's label changes
  // from Horizon to Rated at 367.58 km, where the horizon reaches the 400 km rated range, though
  // the aircraft is still 432 km out.
  const Case cases[] = {
      {0, -100, 100, 10000, 10000, 0.0, {{90.01, 109.99, F::Cone}},
       "over the beacon at 10,000 m: the cone's 9.99 km either side"},
      {5, -100, 100, 10000, 10000, 0.0, {{91.351, 108.649, F::Cone}}, "5 km abeam of it"},
      {9.989, -100, 100, 10000, 10000, 0.0, {{99.859, 100.141, F::Cone}},
       "brushing the cone's rim: 0.28 km"},
      {9.991, -100, 100, 10000, 10000, 0.0, {}, "just clear of the rim"},
      {20, -150, 150, 500, 500, 0.0, {{0, 46.765, F::Horizon}, {253.235, 300, F::Horizon}},
       "a low leg past the beacon: beyond the horizon at both ends"},
      {0, 50, 200, 2000, 200, 0.0, {{88.893, 150, F::Horizon}},
       "descending away from the beacon: it sinks below the horizon"},
      {0, -800, -300, 0, 12000, 0.0, {{0, 367.580, F::Horizon}, {367.580, 400, F::Rated}},
       "climbing towards it: the horizon, then the rated range"},
      {0, -20, 20, 0, 0, 0.0, {{0, 6.971, F::Horizon}, {33.029, 40, F::Horizon}},
       "at 0 m over the beacon: its own horizon of 13.03 km, no cone below the antenna"},
      {0, -150, -10, 3000, 0, 1500.0, {{48.463, 136.971, F::Horizon}},
       "descending below a beacon on a hill: the horizon shrinks to the antenna's"},
      {9, -20, 0, 21510, 6510, 0.0, {{2.891, 14.823, F::Cone}},
       "a steep dive past the beacon: in the cone between the piece's ends only"},
      {0, 0, 0, 0, 0, 0.0, {}, "a leg of no length over the beacon"},
      {0, 20, 20, 0, 0, 0.0, {{0, 0, F::Horizon}}, "a leg of no length out of its reach"},
  };
  // Each case puts its beacon at `kSite` with the case's elevation, so the abeam and along
  // distances map straight onto beacon geometry.
  for (const Case& c : cases) {
    const Beacon beacon = MakeBeacon(kSite, c.elevationM);
    const LegReception r = AnalyseLeg({Along(c.abeamKm, c.fromKm), c.fromAltM},
                                      {Along(c.abeamKm, c.toKm), c.toAltM}, &beacon, settings);
    // The length must be the absolute great-circle distance whichever way the leg runs.
    EXPECT_NEAR(r.LengthKm, std::fabs(c.toKm - c.fromKm), 1e-6) << c.what;
    // Gaps are compared in order, so the count must match before indexing.
    ASSERT_EQ(r.Gaps.size(), c.gaps.size()) << c.what << ": " << Describe(r.Gaps);
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
      EXPECT_NEAR(r.Gaps[i].FromKm, c.gaps[i].FromKm, kGapToleranceKm) << c.what;
      EXPECT_NEAR(r.Gaps[i].ToKm, c.gaps[i].ToKm, kGapToleranceKm) << c.what;
      EXPECT_EQ(r.Gaps[i].Fault, c.gaps[i].Fault) << c.what << ": " << Describe(r.Gaps);
    }
  }
}

TEST(ReceptionLeg, WithoutABeaconOrItsElevation) {
  const ReceptionSettings settings;
  // This leg passes straight over the beacon, from 50 km before it to 50 km past it, at 3000 m.
  const LegEnd a{Along(0, -50), 3000}, b{Along(0, 50), 3000};
  // Without a beacon the whole 100 km leg is one NoBeacon gap.
  LegReception r = AnalyseLeg(a, b, nullptr, settings);
  ASSERT_EQ(r.Gaps.size(), 1u);
  EXPECT_EQ(r.Gaps[0].Fault, ReceptionFault::NoBeacon);
  EXPECT_NEAR(r.Gaps[0].ToKm, 100, 1e-6);

  // Elevation unknown: the ±2.99 km cone at 3000 m fits a beacon taken at sea level under a 10 m
  // antenna.
  const Beacon unknown = MakeBeacon(kSite);
  r = AnalyseLeg(a, b, &unknown, settings);
  EXPECT_FALSE(r.ElevationKnown);
  ASSERT_EQ(r.Gaps.size(), 1u) << "the cone of 2.99 km over a beacon taken at sea level";
  EXPECT_NEAR(r.Gaps[0].ToKm - r.Gaps[0].FromKm, 2 * 2.99, kGapToleranceKm);
}

TEST(ReceptionLeg, OnTheEllipsoid) {
  ReceptionSettings settings;
  settings.Earth = EarthModel::Wgs84;
  const Beacon beacon = MakeBeacon(kSite, 0.0);
  // The ends are placed on the sphere, but length and gap ends are measured on the ellipsoid. So
  // the cone is centred on the WGS84 distance from the start to the beacon, not on 100 km.
  const LegEnd a{Along(0, -100), 10000}, b{Along(0, 100), 10000};
  const LegReception r = AnalyseLeg(a, b, &beacon, settings);
  EXPECT_NEAR(r.LengthKm, DistanceKm(a.Position, b.Position, EarthModel::Wgs84), 1e-6);
  ASSERT_EQ(r.Gaps.size(), 1u) << Describe(r.Gaps);
  EXPECT_EQ(r.Gaps[0].Fault, ReceptionFault::Cone);
  const double overKm = DistanceKm(a.Position, kSite, EarthModel::Wgs84);
  EXPECT_NEAR(r.Gaps[0].FromKm, overKm - 9.99, kGapToleranceKm);
  EXPECT_NEAR(r.Gaps[0].ToKm, overKm + 9.99, kGapToleranceKm);
}

// The stretches against the verdict at every 20 m of the leg, on random legs near and far
// from their beacon, climbing and descending, on both earth models: the solved ends must
// agree with the sampled verdicts everywhere but within a hair of an end.
TEST(ReceptionLeg, AgreesWithDenseSampling) {
  // The fixed seed makes the legs the same on every run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int n = 0; n < 80; ++n) {
    ReceptionSettings settings;
    // Every fourth leg uses WGS84. Odd legs pass within 15 km of the beacon, where the cone
    // matters; even legs may pass up to 300 km off.
    settings.Earth = n % 4 == 3 ? EarthModel::Wgs84 : EarthModel::Sphere;
    const double lengthKm = 1 + 399 * unit(rng);
    const double abeamKm = n % 2 ? 15 * unit(rng) : 300 * unit(rng);
    // The start lies between 1.2 leg-lengths before the closest approach and the approach itself,
    // so some legs cross abeam and some stop short.
    const double startKm = -lengthKm * 1.2 * unit(rng);
    // The product of two uniforms skews altitudes low, where the horizon limits more often.
    const double fromAlt = 12000 * unit(rng) * unit(rng), toAlt = 12000 * unit(rng) * unit(rng);
    // A third of the beacons have no elevation, and a fifth carry their own rated range.
    const std::optional<double> elevation =
        n % 3 ? std::optional<double>(1500 * unit(rng)) : std::nullopt;
    const std::optional<double> rated =
        n % 5 ? std::nullopt : std::optional<double>(20 + 300 * unit(rng));
    const Beacon beacon = MakeBeacon(kSite, elevation, BeaconKind::Rsbn, rated);
    const LegEnd a{Along(abeamKm, startKm), fromAlt};
    const LegEnd b{Along(abeamKm, startKm + lengthKm), toAlt};
    const LegReception r = AnalyseLeg(a, b, &beacon, settings);
    // Gaps must have positive length, be in order, and not overlap, apart from 1e-9 km of
    // rounding.
    for (std::size_t i = 0; i < r.Gaps.size(); ++i) {
      EXPECT_LT(r.Gaps[i].FromKm, r.Gaps[i].ToKm) << n;
      if (i > 0) {
        EXPECT_LE(r.Gaps[i - 1].ToKm, r.Gaps[i].FromKm + 1e-9) << n;
      }
    }
    const LegPath path(a, b, settings.Earth);
    // One sample every 20 m, with `s` spread so that both k = 0 and k = samples land exactly on
    // the leg's ends.
    const int samples = static_cast<int>(r.LengthKm / 0.02);
    for (int k = 0; k <= samples; ++k) {
      const double s = r.LengthKm * k / samples;
      const ReceptionFault sampled =
          EvaluateReception(path.PositionAt(s), path.AltitudeM(s), &beacon, settings)->Fault;
      ReceptionFault solved = ReceptionFault::None;
      bool nearEnd = false;
      for (const ReceptionGap& g : r.Gaps) {
        if (s >= g.FromKm && s <= g.ToKm) solved = g.Fault;
        // Samples within 1 m of a gap end are skipped; there the solved root and the sampled
        // verdict may differ by rounding.
        nearEnd = nearEnd || std::fabs(s - g.FromKm) < 1e-3 || std::fabs(s - g.ToKm) < 1e-3;
      }
      if (!nearEnd) {
        ASSERT_EQ(solved, sampled) << "leg " << n << " at " << s << " km: " << Describe(r.Gaps);
      }
    }
  }
}

TEST(ReceptionLeg, SwitchingPoints) {
  const ReceptionSettings settings;
  struct Case {
    double fromKm, toKm, altitudeM;
    Beacon previous, next;
    std::optional<BeaconSwitch> expected;
    const char* what;
  };
  // The beacons stand at the leg's two ends, 300 km apart, so half way is at 150 km.
  const LatLonDeg west = Along(0, -150), east = Along(0, 150);
  // While both beacons are heard, the switch is where the next becomes nearer. At 1000 m each
  // beacon's 143.31 km horizon leaves a silent stretch in the middle. The switch then falls at 300
  // − 143.31 km, where the next is first heard, with reason PreviousOutOfReach. No switch is given
  // when the next is never heard, or for two beacons built alike.
  const Case cases[] = {
      {-150, 150, 10000, MakeBeacon(west), MakeBeacon(east),
       BeaconSwitch{150, SwitchReason::NextNearer}, "both heard: half way"},
      {-150, 150, 2000, MakeBeacon(west), MakeBeacon(east),
       BeaconSwitch{150, SwitchReason::NextNearer}, "at 2,000 m both still heard half way"},
      {-150, 150, 1000, MakeBeacon(west), MakeBeacon(east),
       BeaconSwitch{300 - 143.31, SwitchReason::PreviousOutOfReach},
       "at 1,000 m the previous is lost at 143.3 km; tune the next where it is heard"},
      {-150, 150, 10000, MakeBeacon(west, std::nullopt, BeaconKind::Ndb, 50.0), MakeBeacon(east),
       BeaconSwitch{50, SwitchReason::PreviousOutOfReach}, "an NDB of 50 km behind an RSBN ahead"},
      {-150, 150, 10000, MakeBeacon(west), MakeBeacon(Along(0, 1000)), std::nullopt,
       "the next beacon is never heard on the leg"},
      {-150, 150, 10000, MakeBeacon(west), MakeBeacon(west), std::nullopt, "the same beacon"},
      {-150, 150, 10000, MakeBeacon(Along(0, -400)), MakeBeacon(Along(0, 0)),
       BeaconSwitch{0, SwitchReason::NextNearer}, "the next is the nearer from the start"},
  };
  for (const Case& c : cases) {
    const std::optional<BeaconSwitch> s = SwitchingPoint(
        {Along(0, c.fromKm), c.altitudeM}, {Along(0, c.toKm), c.altitudeM}, c.previous, c.next,
        settings);
    ASSERT_EQ(s.has_value(), c.expected.has_value()) << c.what;
    if (!s) continue;
    EXPECT_NEAR(s->AtKm, c.expected->AtKm, kGapToleranceKm) << c.what;
    EXPECT_EQ(s->Reason, c.expected->Reason) << c.what;
  }
}

TEST(ReceptionLeg, RouteCheck) {
  const ReceptionSettings settings;
  const Beacon west = MakeBeacon(Along(0, -150)), east = MakeBeacon(Along(0, 150));
  // One verdict per point, and one leg and one switch per consecutive pair. Point 3 has no
  // altitude, so its point verdict and the leg into it are empty.
  const ReceptionRoutePoint points[] = {
      {Along(0, -150), 10000.0, &west},
      {Along(0, 150), 10000.0, &east},
      {Along(0, 300), 10000.0, nullptr},
      {Along(0, 400), std::nullopt, &east},  // no altitude: nothing can be said
  };
  const RouteReception r = CheckRouteReception(points, settings);
  ASSERT_EQ(r.Points.size(), 4u);
  ASSERT_EQ(r.Legs.size(), 3u);
  ASSERT_EQ(r.Switches.size(), 3u);
  ASSERT_TRUE(r.Points[0] && r.Points[1] && r.Points[2]);
  EXPECT_EQ(r.Points[0]->Fault, ReceptionFault::Cone) << "over its own beacon at 10,000 m";
  EXPECT_EQ(r.Points[2]->Fault, ReceptionFault::NoBeacon);
  EXPECT_FALSE(r.Points[3]);

  ASSERT_TRUE(r.Legs[0]);
  // The leg into point 1 is analysed against point 1's beacon, the east one, not the west one it
  // departs from.
  const LegReception leg0 =
      AnalyseLeg({points[0].Position.value(), 10000}, {points[1].Position.value(), 10000}, &east,
                 settings);
  EXPECT_EQ(r.Legs[0]->Gaps, leg0.Gaps);
  ASSERT_TRUE(r.Switches[0]);
  EXPECT_NEAR(r.Switches[0]->AtKm, 150, kGapToleranceKm);
  ASSERT_TRUE(r.Legs[1]);
  ASSERT_EQ(r.Legs[1]->Gaps.size(), 1u);
  EXPECT_EQ(r.Legs[1]->Gaps[0].Fault, ReceptionFault::NoBeacon);
  // The next point has no beacon, so there is nothing to switch to.
  EXPECT_FALSE(r.Switches[1]);
  EXPECT_FALSE(r.Legs[2]);
  // An empty route yields no legs rather than failing.
  EXPECT_TRUE(CheckRouteReception({}, settings).Legs.empty());
}

}  // namespace
}  // namespace rsbn
