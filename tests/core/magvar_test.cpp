// The magnetic model: its file, its field against NOAA's test values, the poles and the
// 180° meridian, the dates it covers, and the calendar it counts them with.
#include "core/magvar.h"
#include "core/calendar.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace rsbn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::filesystem::path ModelFile() { return std::filesystem::path(RSBN_DATA) / "WMM2025.COF"; }

const MagneticModel& Model() {
  static const MagneticModel model = [] {
    MagneticModel m;
    const FileReport report = LoadMagneticModel(m, ModelFile());
    EXPECT_TRUE(report.Ok()) << report.Text();
    return m;
  }();
  return model;
}

// The difference of two angles in degrees, in [-180, 180).
double AngleDiff(double a, double b) { return std::remainder(a - b, 360.0); }

TEST(MagneticModel, ReproducesNoaaTestValuesWithinAHundredthOfADegree) {
  // "2025.0    0.0   80.0    0.0    1.28": year, height km, latitude, longitude, declination
  std::istringstream in(ReadFile(std::filesystem::path(RSBN_DATA) / "wmm2025-testvalues.txt"));
  std::string line;
  int cases = 0;
  double largest = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double year, height, lat, lon, declination;
    ASSERT_TRUE(fields >> year >> height >> lat >> lon >> declination) << line;
    const MagneticField f = Model().FieldAt(lat, lon, height, year);
    const double diff = std::fabs(AngleDiff(f.DeclinationDeg, declination));
    EXPECT_LE(diff, 0.01) << line << ": " << f.DeclinationDeg;
    largest = std::max(largest, diff);
    ++cases;
  }
  EXPECT_EQ(cases, 12) << "NOAA's twelve declination cases";
  std::cout << "largest difference from NOAA's test values: " << largest << "°\n";
}

TEST(MagneticModel, LoadsTheShippedFile) {
  const MagneticModel& m = Model();
  EXPECT_EQ(m.Name, "WMM-2025");
  EXPECT_EQ(m.Epoch, 2025.0);
  EXPECT_EQ(m.ReleaseDate, "11/13/2024");
  EXPECT_EQ(m.Degree, 12);
  EXPECT_EQ(m.C[1][0].G, -29351.8);
  EXPECT_EQ(m.C[1][1].H, 4545.4);
  EXPECT_EQ(m.C[12][12].HDot, -0.1);
  EXPECT_EQ(Sha256Hex(ReadFile(ModelFile())), kMagneticModelSha256);
  // The default is found where the programs find their shipped files: in the build tree,
  // share/rsbn-route beside bin/, linked to the project's data folder.
  EXPECT_TRUE(std::filesystem::equivalent(MagneticModelFile(), ModelFile())) << MagneticModelFile();
  EXPECT_EQ(MagneticModelFile("elsewhere/WMM.COF"), "elsewhere/WMM.COF");
}

TEST(MagneticModel, RefusesAFileThatIsNotTheShippedOne) {
  TempDir dir;
  std::string bytes = ReadFile(ModelFile());
  bytes[bytes.find("-29351.8")] = '+';  // parses, but is another model
  WriteFile(dir / "changed.COF", bytes);
  MagneticModel m;
  FileReport report = LoadMagneticModel(m, dir / "changed.COF");
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Errors[0].Text().find("changed.COF: not the WMM2025.COF coefficient file "
                                         "this program ships: its sha256 is "),
            std::string::npos)
      << report.Text();
  EXPECT_FALSE(m.Loaded());

  report = LoadMagneticModel(m, dir / "missing.COF");
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Text().find("missing.COF: cannot read"), std::string::npos) << report.Text();
  EXPECT_FALSE(m.Loaded());
}

TEST(MagneticModel, ParseErrorsNameTheLineAndLeaveTheModel) {
  const std::string head = "    2025.0            WMM-2025     11/13/2024\n";
  const std::string ends = "999999999999999999999999999999999999999999999999\n";
  const std::string n1 =
      "  1  0  -29351.8       0.0       12.0        0.0\n"
      "  1  1   -1410.8    4545.4        9.7      -21.5\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "m.COF: the closing line of 9s is missing"},
      {"2025.0 WMM-2025\n" + n1 + ends,
       "m.COF, line 1: the first line must hold epoch, name and date"},
      {"2025.5 WMM 1/1/2025\n" + n1 + ends,
       "m.COF, line 1: the epoch '2025.5' is not a whole year"},
      {head + "  1  0  -29351.x 0.0 12.0 0.0\n", "m.COF, line 2: '-29351.x' is not a valid number"},
      {head + "  1  0  -29351.8 0.0 12.0\n", "m.COF, line 2: a coefficient line has six fields"},
      {head + n1 + "  1  1 1 2 3 4\n", "m.COF, line 4: degree 1 and order 1 appear twice"},
      {head + "  1  2 1 2 3 4\n", "m.COF, line 2: degree 1 and order 2 are outside"},
      {head + " 13  0 1 2 3 4\n", "m.COF, line 2: degree 13 and order 0 are outside"},
      {head + n1 + "  2  0 1 2 3 4\n" + ends, "m.COF: degree 2 and order 1 are missing"},
      {head + n1, "m.COF: the closing line of 9s is missing"},
      {head + ends, "m.COF: no coefficients"},
  };
  for (const auto& c : cases) {
    MagneticModel m;
    m.Name = "kept";
    const FileReport report = ParseMagneticModel(c.text, "m.COF", m);
    ASSERT_EQ(report.Errors.size(), 1u) << c.text;
    EXPECT_EQ(report.Errors[0].Text().substr(0, c.message.size()), c.message);
    EXPECT_EQ(m.Name, "kept");
  }
  MagneticModel small;
  EXPECT_TRUE(ParseMagneticModel(head + n1 + ends, "m.COF", small).Ok());
  EXPECT_EQ(small.Degree, 1);
}

TEST(MagneticModel, CoversTheFirstDayOf2025ToTheLastDayOf2029) {
  const MagneticModel& m = Model();
  EXPECT_EQ(m.DateFault({2025, 1, 1}), "");
  EXPECT_EQ(m.DateFault({2027, 7, 15}), "");
  EXPECT_EQ(m.DateFault({2029, 12, 31}), "");
  EXPECT_EQ(m.DateFault({2024, 12, 31}),
            "2024-12-31 is outside the validity of WMM-2025: valid from 2025-01-01 to 2029-12-31");
  EXPECT_EQ(m.DateFault({2030, 1, 1}),
            "2030-01-01 is outside the validity of WMM-2025: valid from 2025-01-01 to 2029-12-31");
  EXPECT_EQ(m.DateFault({1999, 6, 1}).substr(0, 10), "1999-06-01");
}

TEST(MagneticModel, PolesFollowTheGivenMeridian) {
  // At a geographic pole the horizontal field is one fixed vector; the frame's north is the
  // direction of the given meridian, so the declination turns with the longitude: D - lon
  // is the same for every meridian at the north pole, D + lon at the south pole.
  const MagneticModel& m = Model();
  const double year = DecimalYear({2026, 6, 1});
  const double north0 = m.FieldAt(90, 0, 0, year).DeclinationDeg;
  const double south0 = m.FieldAt(-90, 0, 0, year).DeclinationDeg;
  for (double lon : {0.0, 45.0, 90.0, 179.5, 180.0, -180.0, -90.0, -0.5}) {
    const MagneticField n = m.FieldAt(90, lon, 0, year), s = m.FieldAt(-90, lon, 0, year);
    EXPECT_NEAR(AngleDiff(n.DeclinationDeg - lon, north0), 0, 1e-6) << lon;
    EXPECT_NEAR(AngleDiff(s.DeclinationDeg + lon, south0), 0, 1e-6) << lon;
    EXPECT_TRUE(std::isfinite(n.HorizontalNt) && n.HorizontalNt > 0);
    // And the pole is the limit along its meridian.
    EXPECT_NEAR(AngleDiff(m.FieldAt(89.9999, lon, 0, year).DeclinationDeg, n.DeclinationDeg), 0,
                0.01)
        << lon;
    EXPECT_NEAR(AngleDiff(m.FieldAt(-89.9999, lon, 0, year).DeclinationDeg, s.DeclinationDeg), 0,
                0.01)
        << lon;
  }
  EXPECT_EQ(m.FieldAt(90, 0, 0, year).Zone(), FieldZone::Blackout) << "about 1,800 nT in 2026";
}

TEST(MagneticModel, TheAntimeridianIsOneLine) {
  const MagneticModel& m = Model();
  const double year = DecimalYear({2026, 6, 1});
  for (double lat : {-60.0, 0.0, 52.5, 65.0}) {
    const double east = m.FieldAt(lat, 180, 0, year).DeclinationDeg;
    EXPECT_NEAR(m.FieldAt(lat, -180, 0, year).DeclinationDeg, east, 1e-9) << lat;
    EXPECT_NEAR(m.FieldAt(lat, 540, 0, year).DeclinationDeg, east, 1e-9) << lat;
    EXPECT_NEAR(m.FieldAt(lat, 179.999, 0, year).DeclinationDeg,
                m.FieldAt(lat, -179.999, 0, year).DeclinationDeg, 0.01)
        << lat;
  }
}

TEST(MagneticModel, ZonesNearTheMagneticPolesGoByTheHorizontalField) {
  const MagneticModel& m = Model();
  const double year = DecimalYear({2026, 6, 1});
  const struct {
    double lat, lon;
    FieldZone zone;
  } cases[] = {
      {55.75, 37.62, FieldZone::Normal},  // Moscow, about 16,600 nT
      {78, -120, FieldZone::Caution},     // about 3,000 nT
      {84, 120, FieldZone::Blackout},     // about 400 nT
      {-80, 240, FieldZone::Normal},      // about 16,900 nT, near the south geographic pole
  };
  for (const auto& c : cases) EXPECT_EQ(m.FieldAt(c.lat, c.lon, 0, year).Zone(), c.zone) << c.lat;
  MagneticField f;
  f.HorizontalNt = 1999.9;
  EXPECT_EQ(f.Zone(), FieldZone::Blackout);
  f.HorizontalNt = 2000;
  EXPECT_EQ(f.Zone(), FieldZone::Caution);
  f.HorizontalNt = 5999.9;
  EXPECT_EQ(f.Zone(), FieldZone::Caution);
  f.HorizontalNt = 6000;
  EXPECT_EQ(f.Zone(), FieldZone::Normal);
}

TEST(Sha256Hex, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CalendarDate, ParsesAndWritesIsoDates) {
  EXPECT_EQ(ParseDate("2025-01-01"), (CalendarDate{2025, 1, 1}));
  EXPECT_EQ(ParseDate("2028-02-29"), (CalendarDate{2028, 2, 29}));
  EXPECT_EQ(ParseDate("2000-02-29"), (CalendarDate{2000, 2, 29}));
  EXPECT_EQ(DateText({2029, 12, 31}), "2029-12-31");
  EXPECT_EQ(DateText({987, 3, 4}), "0987-03-04");
  for (const char* bad :
       {"", "2025-1-01", "2025/01/01", "2025-00-10", "2025-13-01", "2025-02-29", "2100-02-29",
        "2025-04-31", "2025-01-00", "20250101xx", " 2025-01-01", "2025-01-0a", "0000-01-01"})
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>(
        [&] { ParseDate(bad); }, "'" + std::string(bad) + "' is not a date of the form YYYY-MM-DD"))
        << bad;
  const CalendarDate today = Today();
  EXPECT_TRUE(IsValidDate(today));
  EXPECT_GE(today.Year, 2024);
}

TEST(CalendarDate, DecimalYearCountsDaysFromTheFirstOfJanuary) {
  const struct {
    CalendarDate date;
    double year;
  } cases[] = {
      {{2025, 1, 1}, 2025.0},
      {{2025, 1, 2}, 2025 + 1 / 365.0},
      {{2025, 7, 2}, 2025 + 182 / 365.0},
      {{2025, 12, 31}, 2025 + 364 / 365.0},
      {{2028, 3, 1}, 2028 + 60 / 366.0},  // after a leap day
      {{2028, 12, 31}, 2028 + 365 / 366.0},
      {{2029, 12, 31}, 2029 + 364 / 365.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(DecimalYear(c.date), c.year) << DateText(c.date);
}

}  // namespace
}  // namespace rsbn
