/*
 * Checks the wind triangle solver and the navigator's log against figures worked by hand.
 * SolveWind takes track, airspeed, wind direction and wind speed. It returns either a solution
 * (drift, correction, true heading, ground speed) or no solution plus a fault, and WindFaultWord
 * turns that fault into a word. NavigatorLog runs each leg through the same solving, using shared
 * inputs unless the leg gives its own wind or airspeed. It returns one row more than there are
 * legs, the first standing for the departure, with running distance, time, arrival and fuel.
 */
#include "core/windlog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace rsbn {
namespace {

// The expected angles, speeds and minutes are written to three decimals, so half a unit in the
// last place; fuel is written to two, hence 0.05.
constexpr double kDegTolerance = 0.005;
constexpr double kKmhTolerance = 0.005;
constexpr double kMinTolerance = 0.005;
constexpr double kKgTolerance = 0.05;

// Expected values worked apart from the formulas: ε = δ + 180 − ЗПУ, УС = asin(U/V sin ε),
// W = V cos УС + U cos ε. The aircraft flies at 400 km/h throughout.
TEST(WindTriangle, HeadTailAndCrosswindsFromEachQuarter) {
  struct Case {
    double trackDeg, windFromDeg, windKmh;
    double driftDeg, headingDeg, groundKmh;
    const char* what;
  };
  // First case traced: ε = 360 + 180 − 90 = 450, that is 90, so sin ε = 1 and cos ε = 0. Drift =
  // asin(50/400) = 7.181, heading = 90 − 7.181 = 82.819, W = 400 cos 7.181 = 396.863. Mirrored
  // winds differ only in the drift's sign; winds ahead and behind differ only in ground speed,
  // e.g. from 45: ε = 135, W = 398.434 − 35.355 = 363.079.
  const Case cases[] = {
      {90, 360, 50, 7.181, 82.819, 396.863, "the check: from the left, pushed right"},
      {90, 180, 50, -7.181, 97.181, 396.863, "from the right, pushed left"},
      {90, 270, 50, 0, 90, 450, "tailwind"},
      {90, 90, 50, 0, 90, 350, "headwind"},
      {90, 45, 50, 5.071, 84.929, 363.079, "ahead on the left"},
      {90, 315, 50, 5.071, 84.929, 433.790, "behind on the left"},
      {90, 135, 50, -5.071, 95.071, 363.079, "ahead on the right"},
      {90, 225, 50, -5.071, 95.071, 433.790, "behind on the right"},
      {90, 0, 0, 0, 90, 400, "calm"},
      {0, 270, 50, 7.181, 352.819, 396.863, "northbound: the heading wraps below 360"},
      {5, 270, 50, 7.153, 357.847, 401.244, "and across north"},
      {270, 180, 50, 7.181, 262.819, 396.863, "westbound, from the left"},
      {180, 90, 80, 11.537, 168.463, 391.918, "southbound, from the left"},
      {90, 270, 500, 0, 90, 900, "a tailwind stronger than the airspeed only speeds it up"},
      {450, 720, 50, 7.181, 82.819, 396.863, "angles beyond a turn"},
  };
  for (const Case& c : cases) {
    const WindTriangle t = SolveWind(c.trackDeg, 400, c.windFromDeg, c.windKmh);
    // ASSERT rather than EXPECT, so a missing solution stops the case before it is dereferenced.
    ASSERT_TRUE(t.Solution) << c.what;
    EXPECT_EQ(t.Fault, WindFault::None) << c.what;
    EXPECT_NEAR(t.Solution->DriftDeg, c.driftDeg, kDegTolerance) << c.what;
    // EXPECT_EQ, not NEAR: the correction must be the drift with its sign turned, exactly.
    EXPECT_EQ(t.Solution->CorrectionDeg, -t.Solution->DriftDeg) << c.what;
    EXPECT_NEAR(t.Solution->HeadingTrueDeg, c.headingDeg, kDegTolerance) << c.what;
    EXPECT_NEAR(t.Solution->GroundSpeedKmh, c.groundKmh, kKmhTolerance) << c.what;
  }
}

TEST(WindTriangle, NoSolution) {
  struct Case {
    double trackDeg, tasKmh, windFromDeg, windKmh;
    WindFault fault;
    const char* word;
    const char* what;
  };
  // Worked faults: from 360 at 400, U/V sin ε = 1 already counts as too strong; from 45 at 600,
  // 1.5 × 0.707 = 1.06. From 60 at 450, ε = 150, drift = asin(0.5625) = 34.23, W = 330.7 − 389.7 <
  // 0, so headwind too strong rather than crosswind.
  const Case cases[] = {
      {90, 400, 360, 400, WindFault::CrosswindTooStrong, "crosswind", "a crosswind as strong"},
      {90, 400, 360, 500, WindFault::CrosswindTooStrong, "crosswind", "a stronger crosswind"},
      {90, 400, 45, 600, WindFault::CrosswindTooStrong, "crosswind", "quartering, across too strong"},
      {90, 400, 90, 400, WindFault::HeadwindTooStrong, "headwind", "a headwind as strong: W = 0"},
      {90, 400, 60, 450, WindFault::HeadwindTooStrong, "headwind", "quartering, driven back"},
      {90, 0, 360, 50, WindFault::NoAirspeed, "no-airspeed", "no airspeed"},
      {90, NAN, 360, 50, WindFault::NoAirspeed, "no-airspeed", "airspeed not a number"},
      {90, 400, NAN, 50, WindFault::Invalid, "invalid", "wind direction not a number"},
      {90, 400, 360, -5, WindFault::Invalid, "invalid", "a negative wind speed"},
      {INFINITY, 400, 360, 5, WindFault::Invalid, "invalid", "track not a number"},
  };
  for (const Case& c : cases) {
    const WindTriangle t = SolveWind(c.trackDeg, c.tasKmh, c.windFromDeg, c.windKmh);
    // Whatever the fault, no solution is given.
    EXPECT_FALSE(t.Solution) << c.what;
    EXPECT_EQ(t.Fault, c.fault) << c.what;
    EXPECT_EQ(WindFaultWord(t.Fault), c.word) << c.what;
  }
  // No fault maps to the empty word.
  EXPECT_EQ(WindFaultWord(WindFault::None), "");
}

// A route of six legs: the check leg, a leg of no length, a leg wind, a leg airspeed on
// which the fuel runs out, a crosswind too strong, and a leg after it.
TEST(NavigatorLog, RunningFigures) {
  // Route-wide inputs: burn is 1200 kg/h, i.e. 20 kg a minute, and departure is minute 600.
  LogInputs in;
  in.TasKmh = 400;
  in.RouteWind = Wind{360, 50};
  in.DepartureMin = 600;  // 10:00 UTC
  in.FuelKg = 2000;
  in.ConsumptionKgH = 1200;
  // Each leg gives track, length, a figure added to the true heading for the magnetic one, an
  // optional wind and an optional airspeed, as the expected rows bear out.
  const std::vector<LogLeg> legs{
      {90, 120, -10, std::nullopt, std::nullopt},
      {0, 0, -10, std::nullopt, std::nullopt},
      {180, 200, -10, Wind{360, 100}, std::nullopt},
      {90, 300, 5, std::nullopt, 300.0},
      {90, 100, 5, Wind{360, 450}, std::nullopt},
      {270, 50, 5, std::nullopt, std::nullopt},
  };
  struct Row {
    std::optional<double> headingMag, groundKmh, legMin;
    WindFault fault;
    std::optional<double> km, min, eta, fuel;
    bool exhausted;
  };
  using std::nullopt;
  // Row 0 is the departure: nothing flown, arrival 600, all the fuel. Row 1: true heading 82.819 −
  // 10 = 72.819, 120 km at 396.863 km/h = 18.142 min, fuel 2000 − 20 × 18.142 = 1637.15. Row 2: a
  // straight headwind gives 350 km/h and heading 0 − 10, wrapped to 350; with no length the totals
  // stand. Row 3: the leg's own wind from 360 at 100 is a tailwind southbound, 500 km/h, 200 km in
  // 24 min, 480 kg.
  const Row expected[] = {
      {nullopt, nullopt, nullopt, WindFault::None, 0, 0, 600, 2000, false},
      {72.819, 396.863, 18.142, WindFault::None, 120, 18.142, 618.142, 1637.15, false},
      {350, 350, 0, WindFault::None, 120, 18.142, 618.142, 1637.15, false},
      {170, 500, 24, WindFault::None, 320, 42.142, 642.142, 1157.15, false},
      {85.406, 295.804, 60.851, WindFault::None, 620, 102.993, 702.993, -59.87, true},
      {nullopt, nullopt, nullopt, WindFault::CrosswindTooStrong, 720, nullopt, nullopt, nullopt, true},
      {282.181, 396.863, 7.559, WindFault::None, 770, nullopt, nullopt, nullopt, true},
  };
  // Row 4 flies at its own 300 km/h: drift asin(50/300) = 9.594, heading 80.406 + 5, W = 295.804,
  // 60.851 min and 1217.02 kg. Fuel goes to −59.87 and the exhausted flag stays set. Row 5 has no
  // solution, yet its length still counts (720 km), while time, arrival and fuel stay empty from
  // there on. Row 6 is still solved, wind from the right: 277.181 + 5.
  const std::vector<LogRow> rows = NavigatorLog(legs, in);
  ASSERT_EQ(rows.size(), std::size(expected));
  // Matches when both are empty, or both are present and within tolerance; a value against an
  // empty fails.
  const auto near = [](std::optional<double> got, std::optional<double> want, double tolerance) {
    return got.has_value() == want.has_value() && (!got || std::fabs(*got - *want) <= tolerance);
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LogRow& r = rows[i];
    const Row& e = expected[i];
    // Ground speed comes from the triangle when there is one, so an unsolved row compares as
    // empty.
    const std::optional<double> ground =
        r.Triangle ? std::optional<double>(r.Triangle->GroundSpeedKmh) : nullopt;
    EXPECT_TRUE(near(r.HeadingMagDeg, e.headingMag, kDegTolerance)) << "row " << i;
    EXPECT_TRUE(near(ground, e.groundKmh, kKmhTolerance)) << "row " << i;
    EXPECT_TRUE(near(r.LegMin, e.legMin, kMinTolerance)) << "row " << i;
    EXPECT_EQ(r.Fault, e.fault) << "row " << i;
    // Kilometres are plain sums of the given lengths, so they are held to 1e-9.
    EXPECT_TRUE(near(r.CumulativeKm, e.km, 1e-9)) << "row " << i;
    EXPECT_TRUE(near(r.CumulativeMin, e.min, kMinTolerance)) << "row " << i;
    EXPECT_TRUE(near(r.EtaMin, e.eta, kMinTolerance)) << "row " << i;
    EXPECT_TRUE(near(r.FuelLeftKg, e.fuel, kKgTolerance)) << "row " << i;
    EXPECT_EQ(r.FuelExhausted, e.exhausted) << "row " << i;
  }
}

TEST(NavigatorLog, OptionalInputs) {
  const std::vector<LogLeg> legs{{90, 400, 0, std::nullopt, std::nullopt}};
  LogInputs in;
  in.TasKmh = 400;
  std::vector<LogRow> rows = NavigatorLog(legs, in);
  // rows[0] is the departure row; 400 km at 400 km/h with no wind given takes 60 min.
  EXPECT_NEAR(rows[1].LegMin.value(), 60, kMinTolerance) << "no wind given: calm";
  EXPECT_NEAR(rows[1].HeadingMagDeg.value(), 90, kDegTolerance);
  EXPECT_FALSE(rows[1].EtaMin) << "no departure time";
  EXPECT_FALSE(rows[1].FuelLeftKg) << "no fuel";

  // 23:30 is minute 1410; plus 60 gives 1470, counted past the first midnight rather than wrapped
  // to 30.
  in.DepartureMin = 23 * 60 + 30;
  EXPECT_NEAR(NavigatorLog(legs, in)[1].EtaMin.value(), 1470, kMinTolerance)
      << "past midnight: the next day's 00:30";

  // With no airspeed on the route or on the leg, the leg gets NoAirspeed and no running time.
  in.TasKmh.reset();
  rows = NavigatorLog(legs, in);
  EXPECT_EQ(rows[1].Fault, WindFault::NoAirspeed);
  EXPECT_FALSE(rows[1].CumulativeMin);

  // Each leg gives its own airspeed; the NaN length makes the first leg Invalid, and no total
  // distance follows it.
  const std::vector<LogLeg> bad{{90, NAN, 0, std::nullopt, 400.0}, {90, 10, 0, std::nullopt, 400.0}};
  rows = NavigatorLog(bad, in);
  EXPECT_EQ(rows[1].Fault, WindFault::Invalid);
  EXPECT_FALSE(rows[2].CumulativeKm) << "no total past a leg of no known length";
  // Even with no legs, the departure row is returned.
  EXPECT_TRUE(NavigatorLog({}, in).size() == 1);
}

}  // namespace
}  // namespace rsbn
