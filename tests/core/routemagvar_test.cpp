// The variation of route points filled from the magnetic model: its sign, its dates, the
// points it fills, leaves and names.
#include "core/routemagvar.h"
#include "core/figures.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;
using test::S;
using test::W;

// Loads the model from the data folder once, in a function-local static, and shares it across
// tests. A load failure is reported in whichever test calls this first.
const MagneticModel& Model() {
  static const MagneticModel model = [] {
    MagneticModel m;
    const FileReport report =
        LoadMagneticModel(m, std::filesystem::path(RSBN_DATA) / "WMM2025.COF");
    EXPECT_TRUE(report.Ok()) << report.Text();
    return m;
  }();
  return model;
}

// A date inside the model's validity, used when a test gives none.
constexpr CalendarDate kDate{2026, 6, 1};

// Declination at height 0 for the given date, passed to the model as a decimal year.
double Declination(GeoPos pos, CalendarDate date = kDate) {
  return Model()
      .FieldAt(CoordDegrees(pos.Lat), CoordDegrees(pos.Lon), 0, DecimalYear(date))
      .DeclinationDeg;
}

TEST(FillMagVar, StoresMinusTheDeclinationSoTheCourseIsTrackMinusDeclination) {
  const GeoPos moscow{N(55, 45), E(37, 37)}, yaroslavl{N(57, 37), E(39, 51)};
  Route route = test::MakeRoute({Point("UUEE").At(moscow), Point("UUDL").At(yaroslavl)});
  const MagVarReport report = FillAllMagVar(route, Model(), kDate);
  ASSERT_TRUE(report.Ok()) << report.Error;
  EXPECT_TRUE(report.Warnings.empty());
  EXPECT_EQ(report.Filled, 2);

  // The filled variation is the negated declination narrowed to float, so exact equality is
  // expected.
  const double d = Declination(moscow);
  EXPECT_GT(d, 11) << "the declination at Moscow is about 12° east";
  EXPECT_LT(d, 13);
  EXPECT_EQ(route.Points[0].MagVarDeg, static_cast<float>(-d));
  EXPECT_EQ(route.Points[1].MagVarDeg, static_cast<float>(-Declination(yaroslavl)));

  const PointFigures b = ComputeFigures(route)[1];
  // Adding 360 before fmod keeps the result between 0 and 360 when the track is smaller than the
  // declination: a 5° track with a 12° declination gives 353°.
  const double expected = std::fmod(*b.TrackDeg - Declination(yaroslavl) + 360, 360);
  EXPECT_NEAR(*b.MagCourseDeg, expected, 1e-4);
}

TEST(FillMagVar, ADateOutsideTheModelChangesNothing) {
  const Route before = test::MakeRoute({Point("A").At({N(55), E(37)}).MagVar(7.5f)});
  // One day before the validity and the first day after it. Both must be refused with the valid
  // range in the message, with nothing filled and the route unchanged, whether the whole route or
  // a single point is filled.
  for (const CalendarDate date : {CalendarDate{2024, 12, 31}, CalendarDate{2030, 1, 1}}) {
    Route route = before;
    const MagVarReport report = FillAllMagVar(route, Model(), date);
    EXPECT_FALSE(report.Ok());
    EXPECT_EQ(report.Error, DateText(date) +
                                " is outside the validity of WMM-2025: valid from 2025-01-01 to "
                                "2029-12-31");
    EXPECT_EQ(report.Filled, 0);
    EXPECT_TRUE(route == before);
    EXPECT_FALSE(FillMagVar(route, 0, Model(), date).Ok());
    EXPECT_TRUE(route == before);
  }
  Route route = before;
  // A default model counts as not loaded, and February 30 is rejected as not a date; neither
  // touches any point.
  EXPECT_EQ(FillAllMagVar(route, MagneticModel{}, kDate).Error, "the magnetic model is not loaded");
  EXPECT_EQ(FillAllMagVar(route, Model(), {2026, 2, 30}).Error, "2026-02-30 is not a date");
  EXPECT_TRUE(route == before);
  // The ends of the validity are filled.
  EXPECT_TRUE(FillAllMagVar(route, Model(), {2025, 1, 1}).Ok());
  EXPECT_TRUE(FillAllMagVar(route, Model(), {2029, 12, 31}).Ok());
}

TEST(FillMagVar, NamesPointsNearTheMagneticPolesAndPointsItCannotFill) {
  // Seven points, of which five are filled. BAD and NOWHERE keep their variations of 3 and 4,
  // while points in the pole zones are filled and also warned about.
  Route route = test::MakeRoute({
      Point("UUEE").At({N(55, 45), E(37, 37)}),
      Point("ICE").At({N(84), E(120)}),               // blackout, about 400 nT
      Point("").At({N(78), W(120)}),                  // caution, about 3,000 nT
      Point("BAD").At({N(91), E(10)}).MagVar(3),      // not a latitude
      Point("NOWHERE").MagVar(4),                     // no position
      Point("POLE").At({N(90), E(0)}),                // blackout
      Point("DATELINE").At({S(16, 30), W(180)}),
  });
  const MagVarReport report = FillAllMagVar(route, Model(), kDate);
  ASSERT_TRUE(report.Ok());
  EXPECT_EQ(report.Filled, 5);
  EXPECT_EQ(route.Points[3].MagVarDeg, 3.0) << "left as it was";
  EXPECT_EQ(route.Points[4].MagVarDeg, 4.0);
  EXPECT_EQ(route.Points[1].MagVarDeg, static_cast<float>(-Declination({N(84), E(120)})));
  // The point at W(180) is checked against E(180), the same meridian, and no warning is expected
  // for it.
  EXPECT_EQ(route.Points[6].MagVarDeg, static_cast<float>(-Declination({S(16, 30), E(180)})));
  const std::string text = report.Text(route);
  // Warnings number points from 1 and give the name in parentheses; the unnamed point 3 has none.
  const std::vector<std::string> lines = {
      "point 2 (ICE): in the blackout zone near a magnetic pole (horizontal field ",
      "point 3: in the caution zone near a magnetic pole (horizontal field ",
      "point 4 (BAD): variation not filled: waypoint latitude 91 is beyond 90 degrees",
      "point 5 (NOWHERE): variation not filled: the waypoint has no position",
      "point 6 (POLE): in the blackout zone",
  };
  ASSERT_EQ(report.Warnings.size(), lines.size()) << text;
  for (std::size_t k = 0; k < lines.size(); ++k)
    EXPECT_EQ(report.Warnings[k].Text(route).substr(0, lines[k].size()), lines[k]) << text;
  EXPECT_NE(text.find("nT, under 2000 nT): the variation is unreliable"), std::string::npos);
  EXPECT_NE(text.find("nT, under 6000 nT): the variation may be unreliable"), std::string::npos);
}

TEST(FillMagVar, OnePointFillsOnlyThatPoint) {
  const Route before = test::MakeRoute({Point("A").At({N(55), E(37)}).MagVar(1),
                                            Point("B").At({N(56), E(38)}).MagVar(2),
                                            Point("C").At({N(57), E(39)}).MagVar(3)});
  Route route = before;
  MagVarReport report = FillMagVar(route, 1, Model(), kDate);
  ASSERT_TRUE(report.Ok());
  EXPECT_EQ(report.Filled, 1);
  EXPECT_EQ(route.Points[0], before.Points[0]);
  EXPECT_EQ(route.Points[2], before.Points[2]);
  EXPECT_EQ(route.Points[1].MagVarDeg, static_cast<float>(-Declination({N(56), E(38)})));
}

TEST(MagVarOfDeclination, IsTheNegativeWithoutMinusZero) {
  // Both 0.0 and -0.0 must give positive zero, so a zero declination never stores a negative zero
  // variation.
  EXPECT_EQ(MagVarOfDeclination(12.25), -12.25f);
  EXPECT_EQ(MagVarOfDeclination(-7.5), 7.5f);
  EXPECT_FALSE(std::signbit(MagVarOfDeclination(0.0)));
  EXPECT_FALSE(std::signbit(MagVarOfDeclination(-0.0)));
}

}  // namespace
}  // namespace rsbn
