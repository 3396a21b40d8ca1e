// The magnetic model: its file, its field against NOAA's test values, the poles and the
// 180° meridian, the dates it covers, and the calendar it counts them with.
#include "core/magvar.h"
#include "core/calendar.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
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
  EXPECT_EQ(m.At(1, 0).G, -29351.8);
  EXPECT_EQ(m.At(1, 1).H, 4545.4);
  EXPECT_EQ(m.At(12, 12).HDot, -0.1);
  // The default is found where the programs find their shipped files: in the build tree,
  // share/rsbn-route beside bin/, linked to the project's data folder.
  EXPECT_TRUE(std::filesystem::equivalent(MagneticModelFile(), ModelFile())) << MagneticModelFile();
  EXPECT_EQ(MagneticModelFile("elsewhere/WMM.COF"), "elsewhere/WMM.COF");
}

// A coefficient file of the format: `header`, then every coefficient to `degree` with
// `coefficient(n, m)` giving its line's four numbers, then the two lines of 9s.
std::string CoefficientFile(const std::string& header, int degree,
                            const std::function<std::string(int, int)>& coefficient) {
  std::string text = header + "\n";
  for (int n = 1; n <= degree; ++n)
    for (int m = 0; m <= n; ++m)
      text += std::to_string(n) + " " + std::to_string(m) + " " + coefficient(n, m) + "\n";
  const std::string nines(48, '9');
  return text + nines + "\n" + nines + "\n";
}

// A made-up model: an axial dipole of -30,000 nT at 2030.0, growing by 10 nT a year.
std::string Dipole(const std::string& header = "  2030.0  DIPOLE-30  06/15/2029", int degree = 12) {
  return CoefficientFile(header, degree, [](int n, int m) -> std::string {
    return n == 1 && m == 0 ? "-30000.0 0.0 10.0 0.0" : "0.0 0.0 0.0 0.0";
  });
}

TEST(MagneticModel, ReadsAnyModelOfTheFormat) {
  TempDir dir;
  WriteFile(dir / "DIPOLE.COF", Dipole());
  MagneticModel m;
  ASSERT_TRUE(LoadMagneticModel(m, dir / "DIPOLE.COF").Ok());
  EXPECT_EQ(m.Name, "DIPOLE-30");
  EXPECT_EQ(m.Epoch, 2030.0);
  EXPECT_EQ(m.ReleaseDate, "06/15/2029");
  EXPECT_EQ(m.Degree, 12);
  EXPECT_EQ(m.DateFault({2034, 12, 31}), "");
  EXPECT_EQ(m.DateFault({2029, 12, 31}),
            "2029-12-31 is outside the validity of DIPOLE-30: valid from 2030-01-01 to 2034-12-31");
  // An axial dipole points to true north everywhere. On the equator (r = a) its field is
  // horizontal, |g10| (6371.2 / 6378.137)^3; at the pole (r = b) vertical, twice that at b.
  const double g10 = 30000 - 2 * 10;  // at 2032.0
  const double a = 6378.137, b = a * (1 - 1 / 298.257223563), ref = 6371.2;
  const MagneticField equator = m.FieldAt(0, 37, 0, 2032.0), pole = m.FieldAt(90, 0, 0, 2032.0);
  EXPECT_NEAR(equator.HorizontalNt, g10 * std::pow(ref / a, 3), 1e-6);
  EXPECT_NEAR(equator.DownNt, 0, 1e-6);
  EXPECT_NEAR(pole.DownNt, 2 * g10 * std::pow(ref / b, 3), 1e-6);
  for (double lat : {-60.0, -10.0, 0.0, 45.0, 80.0})
    for (double lon : {-170.0, 0.0, 37.6, 120.0})
      EXPECT_NEAR(m.FieldAt(lat, lon, 3, 2033.5).DeclinationDeg, 0, 1e-9) << lat << " " << lon;
}

// Degree 12 is the World Magnetic Model's; WMMHR goes to 133. A file of a higher degree
// is evaluated to its own degree: zero terms beyond 12 give WMM2025 exactly, small ones
// change it a little.
TEST(MagneticModel, EvaluatesAFileToItsOwnDegree) {
  std::string wmm = ReadFile(ModelFile());
  const std::string header = wmm.substr(0, wmm.find('\n'));
  auto higher = [&](int degree, double extra) {
    return CoefficientFile(header, degree, [&](int n, int m) {
      if (n <= 12) {
        const MagneticModel::Coefficient& c = Model().At(n, m);
        return std::to_string(c.G) + " " + std::to_string(c.H) + " " + std::to_string(c.GDot) +
               " " + std::to_string(c.HDot);
      }
      // Alternating signs, so the extra terms do not all add up in one place.
      const double v = ((n + m) % 2 ? 1 : -1) * extra;
      return std::to_string(v) + " " + (m == 0 ? "0" : std::to_string(-v)) + " 0 0";
    });
  };
  const double year = DecimalYear({2027, 3, 1});
  const struct {
    double lat, lon;
  } places[] = {{55.75, 37.62}, {-33.9, 151.2}, {0, -75}, {78, -120}, {90, 0}, {-90, 45}};
  struct Case {
    int degree;
    double extraNt;
    double atLeastDeg, atMostDeg;  // the declination's change
  } cases[] = {{15, 0, 0, 0}, {15, 0.1, 1e-4, 0.2}, {133, 0, 0, 0}, {133, 0.01, 1e-4, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degree) + " degrees, extra terms of " +
                 std::to_string(c.extraNt) + " nT");
    MagneticModel m;
    const FileReport report = ParseMagneticModel(higher(c.degree, c.extraNt), "HR.COF", m);
    ASSERT_TRUE(report.Ok()) << report.Text();
    ASSERT_EQ(m.Degree, c.degree);
    EXPECT_EQ(m.At(c.degree, c.degree).G, -c.extraNt);
    double largest = 0;
    for (const auto& p : places) {
      const MagneticField wmmField = Model().FieldAt(p.lat, p.lon, 0, year);
      const MagneticField f = m.FieldAt(p.lat, p.lon, 0, year);
      ASSERT_TRUE(std::isfinite(f.DeclinationDeg) && std::isfinite(f.TotalNt)) << p.lat;
      const double change = std::fabs(AngleDiff(f.DeclinationDeg, wmmField.DeclinationDeg));
      if (c.extraNt == 0) {
        EXPECT_EQ(f.DeclinationDeg, wmmField.DeclinationDeg) << p.lat << " " << p.lon;
        EXPECT_EQ(f.TotalNt, wmmField.TotalNt) << p.lat << " " << p.lon;
      }
      EXPECT_LE(change, c.atMostDeg) << p.lat << " " << p.lon;
      largest = std::max(largest, change);
    }
    EXPECT_GE(largest, c.atLeastDeg);
  }
}

// Each fault of the format is refused with the file and its line, and the model is left.
TEST(MagneticModel, RefusesAFileThatBreaksTheFormat) {
  const std::string good = Dipole();
  // `good` with line `number` (from 1) replaced by `line`, or taken out when it is empty.
  auto with = [&](int number, const std::string& line) {
    std::size_t at = 0;
    for (int i = 1; i < number; ++i) at = good.find('\n', at) + 1;
    const std::size_t end = good.find('\n', at) + 1;
    return good.substr(0, at) + (line.empty() ? "" : line + "\n") + good.substr(end);
  };
  const std::string nines(48, '9');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "m.COF: the file is empty"},
      {with(1, "2025.0 WMM-2025"), "m.COF, line 1: the first line must hold epoch, name and date"},
      {with(1, "2025.5 WMM 1/1/2025"),
       "m.COF, line 1: the epoch '2025.5' is not a whole year from 1900 to 9000"},
      {with(1, "1850.0 WMM 1/1/1849"),
       "m.COF, line 1: the epoch '1850.0' is not a whole year from 1900 to 9000"},
      {with(1, "2025.0 WMM 2024-11-13"),
       "m.COF, line 1: the release date '2024-11-13' is not of the form MM/DD/YYYY"},
      {with(1, "2025.0 WMM 02/30/2024"),
       "m.COF, line 1: the release date '02/30/2024' is not of the form MM/DD/YYYY"},
      {with(1, "2025.0 W\x01MM 11/13/2024"),
       "m.COF, line 1: the model's name 'W\\x01MM' is not printable text"},
      {with(2, "1 0 -29351.x 0.0 12.0 0.0"),
       "m.COF, line 2: '-29351.x' is not a valid floating point value"},
      {with(2, "1 0 -29351.8 0.0 12.0"), "m.COF, line 2: a coefficient line has six fields"},
      {with(3, "1 1 150000 0 0 0"),
       "m.COF, line 3: the coefficient '150000' is beyond 100000 nT either way"},
      {with(3, "1 1 0 -1e6 0 0"),
       "m.COF, line 3: the coefficient '-1e6' is beyond 100000 nT either way"},
      {with(3, "1 1 0 0 0 1500.5"),
       "m.COF, line 3: the yearly change '1500.5' is beyond 1000 nT either way"},
      {with(2, "1 0 -30000 5 0 0"), "m.COF, line 2: order 0 has no h"},
      {with(5, ""), "m.COF, line 5: degree 2 and order 2 where degree 2 and order 1 come next"},
      {with(5, "2 2 0 0 0 0"),
       "m.COF, line 5: degree 2 and order 2 where degree 2 and order 1 come next"},
      {with(4, "2 1 0 0 0 0"),
       "m.COF, line 4: degree 2 and order 1 where degree 2 and order 0 come next"},
      {with(2, "x 0 0 0 0 0"), "m.COF, line 2: 'x' is not a valid integer value"},
      {with(91, ""), "m.COF, line 91: degree 12 ends before its order 12"},
      {Dipole("2030.0 DIPOLE-30 06/15/2029", 11),
       "m.COF, line 79: the coefficients end at degree 11, before 12"},
      {good.substr(0, good.find(nines)), "m.COF: the closing line of 9s is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    MagneticModel m;
    m.Name = "kept";
    const FileReport report = ParseMagneticModel(c.text, "m.COF", m);
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_EQ(report.Errors[0].Text().substr(0, c.message.size()), c.message);
    EXPECT_EQ(m.Name, "kept");
    EXPECT_FALSE(m.Loaded());
  }
  // Blank lines, tabs, CR LF line ends and a decimal comma are of no matter.
  std::string loose = "\t2030.0\tDIPOLE-30\t6/15/2029\r\n\r\n" + good.substr(good.find('\n') + 1);
  loose.replace(loose.find("-30000.0"), 8, "-30000,0");
  MagneticModel m;
  ASSERT_TRUE(ParseMagneticModel(loose, "m.COF", m).Ok());
  EXPECT_EQ(m.At(1, 0).G, -30000);

  // A file that cannot be read is named as such.
  TempDir dir;
  const FileReport report = LoadMagneticModel(m, dir / "missing.COF");
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Text().find("missing.COF: cannot read"), std::string::npos) << report.Text();
  EXPECT_EQ(m.Name, "DIPOLE-30");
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
