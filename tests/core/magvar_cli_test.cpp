// The variation on the command line: magvar and plan --magvar, their dates, model and
// usage errors.
#include "core/calculation.h"
#include "core/format.h"
#include "core/magvar.h"
#include "core/routefile.h"

#include "support/cli_run.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

using test::Point;
using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// These are paths under the RSBN_EXAMPLES and RSBN_DATA folders given to the build; the model is
// the shipped WMM2025 coefficient file.
std::string Examples(const char* name) { return std::string(RSBN_EXAMPLES) + "/" + name; }
std::filesystem::path ModelFile() { return std::filesystem::path(RSBN_DATA) / "WMM2025.COF"; }

// Loads the model once and shares it among the tests. A failed load shows as a test failure rather
// than an abort, and the unloaded model is returned.
const MagneticModel& Model() {
  static const MagneticModel model = [] {
    MagneticModel m;
    EXPECT_TRUE(LoadMagneticModel(m, ModelFile()).Ok());
    return m;
  }();
  return model;
}

// The model's declination at the waypoint, at height 0, for the decimal year of the date: the
// value the CLI is expected to have used.
double Declination(const RoutePoint& p, CalendarDate date) {
  const GeoPos w = p.WayPos();
  return Model()
      .FieldAt(CoordDegrees(w.Lat), CoordDegrees(w.Lon), 0, DecimalYear(date))
      .DeclinationDeg;
}

RouteList Load(const std::filesystem::path& file) {
  RouteList route;
  EXPECT_TRUE(LoadRouteFile(route, file).Ok()) << file;
  return route;
}

TEST(CliMagvar, PlanFillsTheVariationSoTheCourseIsTrackMinusDeclination) {
  TempDir dir;
  const CalendarDate date{2026, 6, 1};
  const test::CliRun r =
      RunCli(dir, {"plan", Examples("moscow-yaroslavl.pln"), "--db", Examples("RSBN.db"),
                   "--magvar", "--date", "2026-06-01", "--csv", "-o", "out.rpl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const RouteList route = Load(dir / "out.rpl");
  ASSERT_GE(RouteCount(route), 3);
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const RoutePoint& p = route.Points[i];
    const double d = Declination(p, date);
    EXPECT_GT(d, 10) << "about 12° east around Moscow and Yaroslavl";
    // The stored variation is the declination negated and narrowed to float, so a declination of
    // 12.1 east is stored as -12.1.
    EXPECT_EQ(p.MagVar, static_cast<float>(-d)) << i;
    // The table shows it negative, as "-12.1".
    EXPECT_NE(r.out.find("," + FormatByPattern("##.#", -d) + ","), std::string::npos) << r.out;
    if (i > 0) {
      // remainder takes away whole turns. For example, track 5 and declination 12 give course 353,
      // and 353 - (5 - 12) = 360 gives 0.
      EXPECT_NEAR(std::remainder(p.MagCourse - (p.TrackAngle - d), 360.0), 0, 1e-4)
          << i << ": МК " << p.MagCourse << ", ЗПУ " << p.TrackAngle << ", D " << d;
    }
  }
  EXPECT_NE(r.out.find(",-12."), std::string::npos) << r.out;

  // Without --magvar the variation stays 0 and the course is the track.
  ASSERT_EQ(RunCli(dir, {"plan", Examples("moscow-yaroslavl.pln"), "--db", Examples("RSBN.db"),
                         "-o", "plain.rpl"})
                .status,
            0);
  const RouteList plain = Load(dir / "plain.rpl");
  EXPECT_EQ(plain.Points[1].MagVar, 0.0f);
  EXPECT_EQ(plain.Points[1].MagCourse, plain.Points[1].TrackAngle);
}

TEST(CliMagvar, FillsEveryPointOrOneAndKeepsTheRest) {
  TempDir dir;
  const RouteList before = Load(Examples("moscow-yaroslavl.rpl"));
  ASSERT_EQ(RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "all.rpl", "--date",
                         "2025-01-01", "--model", ModelFile().string()})
                .status,
            0);
  // The variation changes, and the route is computed anew from it, as calc does.
  const RouteList all = Load(dir / "all.rpl");
  ASSERT_EQ(all.Points.size(), before.Points.size());
  // The expected route is built the way the command should build it: each point's MagVar is set to
  // its negated declination for the date, then CalculateRoute is run. The points are then compared
  // one by one.
  RouteList expected = before;
  for (RoutePoint& p : expected.Points)
    p.MagVar = static_cast<float>(-Declination(p, {2025, 1, 1}));
  CalculateRoute(expected);
  for (std::size_t i = 0; i < all.Points.size(); ++i)
    EXPECT_TRUE(SamePoint(all.Points[i], expected.Points[i])) << i;

  // --point counts from 1, so --point 2 sets only Points[1]; the whole route is still recalculated
  // afterwards.
  const test::CliRun one = RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "one.rpl",
                                        "--point", "2", "--date", "2029-12-31"});
  ASSERT_EQ(one.status, 0) << one.err;
  const RouteList single = Load(dir / "one.rpl");
  expected = before;
  expected.Points[1].MagVar = static_cast<float>(-Declination(before.Points[1], {2029, 12, 31}));
  CalculateRoute(expected);
  for (std::size_t i = 0; i < single.Points.size(); ++i)
    EXPECT_TRUE(SamePoint(single.Points[i], expected.Points[i])) << i;

  // Today's date when none is given.
  EXPECT_EQ(RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "today.rpl"}).status,
            Model().DateFault(Today()).empty() ? 0 : 1);
}

TEST(CliMagvar, DatesOutsideTheModelFailAndWriteNothing) {
  TempDir dir;
  WriteFile(dir / "old.rpl", "old contents");
  const std::string validity = "valid from 2025-01-01 to 2029-12-31";
  // These are the day after the last valid day, the day before the first, and a date further out;
  // each must fail for both magvar and plan --magvar.
  for (const char* date : {"2030-01-01", "2024-12-31", "2031-06-15"}) {
    const test::CliRun r =
        RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "old.rpl", "--date", date});
    EXPECT_EQ(r.status, 1) << date;
    EXPECT_EQ(r.err, "rsbn-route-cli: error: " + std::string(date) +
                         " is outside the validity of WMM-2025: " + validity + "\n");
    const test::CliRun plan =
        RunCli(dir, {"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db"), "--magvar",
                     "--date", date, "-o", "old.rpl"});
    EXPECT_EQ(plan.status, 1);
    EXPECT_EQ(plan.out, "") << "no table";
    EXPECT_NE(plan.err.find(validity), std::string::npos) << plan.err;
    // The failed runs leave the existing output file untouched.
    EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents");
  }
}

TEST(CliMagvar, ModelErrorsNameTheFileAndTheLine) {
  TempDir dir;
  std::string bytes = ReadFile(ModelFile());
  // The first line that opens with degree 2 and order 0 is the g20 line; line4 is where it starts,
  // and the next line end marks where it stops.
  const std::size_t line4 = bytes.find("\n  2  0 ") + 1;  // the coefficient g20 taken out
  WriteFile(dir / "other.COF", bytes.substr(0, line4) + bytes.substr(bytes.find('\n', line4) + 1));
  const struct {
    std::string model, message;
  } cases[] = {
      {"missing.COF", "error: missing.COF: cannot read: No such file or directory"},
      {"other.COF",
       "error: other.COF, line 4: degree 2 and order 1 where degree 2 and order 0 come next"},
  };
  for (const auto& c : cases) {
    const test::CliRun r = RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "out.rpl",
                                        "--model", c.model, "--date", "2026-01-01"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Neither a missing model nor a broken one leaves an output file.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.rpl"));
  }
}

// Another model of the format, a later one say, is taken with its own name and validity.
TEST(CliMagvar, AnotherModelOfTheFormatIsUsedWithItsValidity) {
  TempDir dir;
  const std::string bytes = ReadFile(ModelFile());
  // Only the first line changes, giving epoch 2030.0 and the name WMM-2030. The coefficients stay
  // those of WMM2025, and the validity follows from the epoch: five years from its first day.
  WriteFile(dir / "LATER.COF",
            "    2030.0            WMM-2030     11/13/2029\n" + bytes.substr(bytes.find('\n') + 1));
  const test::CliRun early = RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o",
                                          "out.rpl", "--model", "LATER.COF", "--date", "2029-12-31"});
  EXPECT_EQ(early.status, 1);
  EXPECT_EQ(early.err,
            "rsbn-route-cli: error: 2029-12-31 is outside the validity of WMM-2030: valid from "
            "2030-01-01 to 2034-12-31\n");
  // The same coefficients five years on: the variation of 2030-01-01 is WMM2025's of
  // 2025-01-01.
  ASSERT_EQ(RunCli(dir, {"magvar", Examples("moscow-yaroslavl.rpl"), "-o", "later.rpl", "--model",
                         "LATER.COF", "--date", "2030-01-01"})
                .status,
            0);
  const RouteList later = Load(dir / "later.rpl");
  ASSERT_FALSE(later.Points.empty());
  for (const RoutePoint& p : later.Points)
    EXPECT_EQ(p.MagVar, static_cast<float>(-Declination(p, {2025, 1, 1})));
}

TEST(CliMagvar, PointsNearAMagneticPoleAreFilledAndNamed) {
  TempDir dir;
  // UUEE is an ordinary point, ICE at 84° N 120° E lies where the horizontal field is weak, and
  // BAD at latitude 95 is off the earth.
  const RouteList route = test::MakeRoute({Point("UUEE").At({test::N(55, 58), test::E(37, 25)}),
                                           Point("ICE").At({test::N(84), test::E(120)}),
                                           Point("BAD").At({test::N(95), test::E(0)})});
  ASSERT_TRUE(SaveRouteFile(route, dir / "north.rpl").Ok());
  const test::CliRun r =
      RunCli(dir, {"magvar", "north.rpl", "-o", "out.rpl", "--date", "2026-01-01"});
  EXPECT_EQ(r.status, 0);
  // Warnings number the points from 1 and name them. The blackout point is still filled, while the
  // point over 90° is left at 0, and the run still exits with 0.
  EXPECT_NE(r.err.find("rsbn-route-cli: warning: point 2 (ICE): in the blackout zone near a "
                       "magnetic pole (horizontal field "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("rsbn-route-cli: warning: point 3 (BAD): variation not filled: waypoint "
                       "latitude over 90°"),
            std::string::npos)
      << r.err;
  const RouteList out = Load(dir / "out.rpl");
  EXPECT_NE(out.Points[1].MagVar, 0.0f);
  EXPECT_EQ(out.Points[2].MagVar, 0.0f);
}

TEST(CliMagvar, UsageErrorsExitWithTwo) {
  TempDir dir;
  const std::string route = Examples("moscow-yaroslavl.rpl");
  // Each case is a mistake in the arguments: a missing -o, a malformed or impossible date, a point
  // number that is out of range or not a number, or --date or --model given to plan without
  // --magvar.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"magvar", route}, "missing -o"},
      {{"magvar", route, "-o", "x.rpl", "--date", "2026-13-01"},
       "--date: '2026-13-01' is not a date of the form YYYY-MM-DD"},
      {{"magvar", route, "-o", "x.rpl", "--date", "1.6.2026"},
       "--date: '1.6.2026' is not a date of the form YYYY-MM-DD"},
      {{"magvar", route, "-o", "x.rpl", "--point", "0"}, "--point counts from 1"},
      {{"magvar", route, "-o", "x.rpl", "--point", "8"}, "--point 8: " + route + " has 7 points"},
      {{"magvar", route, "-o", "x.rpl", "--point", "two"}, "--point: 'two' is not a valid integer"},
      {{"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db"), "--date", "2026-01-01"},
       "--date needs --magvar"},
      {{"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db"), "--model", "m.COF"},
       "--model needs --magvar"},
  };
  for (const auto& c : cases) {
    const test::CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // The message follows the program's name, and the usage text is printed as well.
    EXPECT_NE(r.err.find("rsbn-route-cli: " + c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: rsbn-route-cli"), std::string::npos);
    // No usage error creates the output file.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.rpl"));
  }
}

}  // namespace
}  // namespace rsbn
