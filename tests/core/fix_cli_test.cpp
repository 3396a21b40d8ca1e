// The fix command: a point given by a library beacon, an azimuth and a range.
#include "core/format.h"
#include "core/geo.h"

#include "support/cli_run.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace rsbn {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// A library of code page 1251 names: one near the pole, one by the 180th meridian, and a
// name that two beacons share.
constexpr const char* kLibrary =
    "12 55 35.50 37 15.70 \xC2\xED\xF3\xEA\xEE\xE2\xEE\n"  // Внуково
    "7 89 30.00 10 00.00 POLE\n"
    "9 64 44.00 177 44.00 ANADYR\n"
    "3 50 00.00 30 00.00 TWIN\n"
    "4 51 00.00 31 00.00 TWIN\n";

// Each case runs the command against the library in a TempDir and parses the two printed
// coordinates. It then measures back from the beacon: the distance must be within 0.01 of the
// range, and the azimuth within 0.01 when the range is above zero.
TEST(FixCommand, PrintsThePointThatGivesBackTheAzimuthAndRange) {
  struct Case {
    const char* beacon;
    const char* azimuth;
    const char* range;
    GeoPos from;
  };
  const Case cases[] = {
      {"Внуково", "45", "120", {{0, 55, 35.5f}, {0, 37, 15.7f}}},
      {"Внуково", "225.5", "999.99", {{0, 55, 35.5f}, {0, 37, 15.7f}}},
      {"POLE", "180", "300", {{0, 89, 30}, {0, 10, 0}}},
      {"ANADYR", "80", "400", {{0, 64, 44}, {0, 177, 44}}},  // across the 180th meridian
      {"Внуково", "0", "0", {{0, 55, 35.5f}, {0, 37, 15.7f}}},
  };
  TempDir dir;
  WriteFile(dir / "RSBN.db", kLibrary);
  // Output must be exactly two lines. The first holds latitude and longitude with six decimals and
  // a sign only when negative; the second is one formatted line.
  const std::regex lines(R"((-?\d+\.\d{6}) (-?\d+\.\d{6})\n([^\n]+)\n)");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.beacon) + " " + c.azimuth + "/" + c.range);
    const test::CliRun r = RunCli(dir, {"fix", "--db", "RSBN.db", "--beacon", c.beacon, "--azimuth",
                                        c.azimuth, "--range", c.range});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, lines)) << r.out;
    const LatLonDeg at{std::stod(m[1]), std::stod(m[2])};
    const double range = std::stod(c.range), azimuth = std::stod(c.azimuth);
    const LatLonDeg from = PosDegrees(c.from);
    EXPECT_NEAR(CalcDistance(from, at), range, 0.01);
    // At range 0 the point is the beacon itself and has no azimuth from it, so only the distance
    // is checked.
    if (range > 0) {
      EXPECT_NEAR(CalcAzimuth(from, at), azimuth, 0.01);
    }
    // The second line must equal what FormatLatLon prints for Destination with the same beacon,
    // azimuth and range.
    EXPECT_EQ(m[3].str(), FormatLatLon(Destination(from, azimuth, range), '.'));
  }
  const test::CliRun east = RunCli(
      dir, {"fix", "--db", "RSBN.db", "--beacon", "ANADYR", "--azimuth", "80", "--range", "400"});
  // The longitude starts after the first space. From 177°44' east at 64°44' north, 400 km at
  // azimuth 80 moves about 8° of longitude eastward, so it passes 180 and must print negative.
  EXPECT_EQ(east.out.substr(east.out.find(' ') + 1, 1), "-") << "west of the 180th meridian";
  EXPECT_NE(east.out.find("З"), std::string::npos) << east.out;
  // A decimal comma reads as the point does.
  const auto fix = [&](const char* azimuth) {
    return RunCli(dir, {"fix", "--db", "RSBN.db", "--beacon", "POLE", "--azimuth", azimuth,
                        "--range", "12,25"})
        .out;
  };
  // The result for "45,5" must equal that for "45.5" and differ from that for "45". So the comma
  // is read as a decimal separator, not taken as the end of the number 45.
  EXPECT_EQ(fix("45,5"), fix("45.5"));
  EXPECT_NE(fix("45,5"), fix("45"));
}

// Usage errors exit with 2 and must print the full usage refusal for this command. A missing
// beacon or an unreadable library exits with 1, with the message somewhere in standard error.
// Standard output stays empty in every case.
TEST(FixCommand, RefusesWhatItCannotUseWithNothingOnStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<std::string> good = {"--db", "RSBN.db", "--beacon", "POLE"};
  // Builds arguments from the valid library and beacon options plus the given extras, so each case
  // varies only what follows them.
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"fix"};
    args.insert(args.end(), good.begin(), good.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  // The azimuth must be at least 0 and below 360, so 360 and -0.5 are refused. The range may be 0
  // through 20000 inclusive. Empty text, "nan" and trailing characters are not numbers.
  const Case cases[] = {
      {{"fix", "--db", "RSBN.db", "--beacon", "NOWHERE", "--azimuth", "1", "--range", "1"},
       1,
       "RSBN.db: no beacon named 'NOWHERE'"},
      {with({"--azimuth", "360", "--range", "10"}), 2,
       "--azimuth must be from 0 to less than 360, not '360'"},
      {with({"--azimuth", "-0.5", "--range", "10"}), 2,
       "--azimuth must be from 0 to less than 360, not '-0.5'"},
      {with({"--azimuth", "10", "--range", "20000.01"}), 2,
       "--range must be from 0 to 20000, not '20000.01'"},
      {with({"--azimuth", "10", "--range", "-1"}), 2, "--range must be from 0 to 20000, not '-1'"},
      {with({"--azimuth", "abc", "--range", "10"}), 2, "--azimuth must be a number, not 'abc'"},
      {with({"--azimuth", "10", "--range", "nan"}), 2, "--range must be a number, not 'nan'"},
      {with({"--azimuth", "1x2", "--range", "10"}), 2, "--azimuth must be a number, not '1x2'"},
      {with({"--azimuth", "10", "--range", ""}), 2, "--range must be a number, not ''"},
      {{"fix", "--db", "missing.db", "--beacon", "POLE", "--azimuth", "1", "--range", "1"},
       1,
       "rsbn-route-cli: error: missing.db: cannot read: No such file or directory"},
      {with({"--azimuth", "10"}), 2, "missing --range"},
      {with({"--azimuth", "10", "--range", "1", "--speed", "2"}), 2, "unknown option --speed"},
  };
  TempDir dir;
  WriteFile(dir / "RSBN.db", kLibrary);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const test::CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    if (c.status == 2)
      EXPECT_EQ(r.err, test::UsageRefusal(c.message, "fix",
                                          "fix --db RSBN.db --beacon NAME --azimuth A --range R"));
    else
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// With range 0 the printed point is the chosen beacon's own position. Printing 50, 30 shows that
// the first TWIN in the library, channel 3, was taken.
TEST(FixCommand, ASharedNameTakesTheFirstBeaconWithAWarning) {
  TempDir dir;
  WriteFile(dir / "RSBN.db", kLibrary);
  const test::CliRun r = RunCli(
      dir, {"fix", "--db", "RSBN.db", "--beacon", "TWIN", "--azimuth", "90", "--range", "0"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "50.000000 30.000000");
  EXPECT_NE(r.err.find("2 beacons named 'TWIN'; the first is used, channel 3"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace rsbn
