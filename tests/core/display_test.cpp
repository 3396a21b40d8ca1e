/*
 * Tests how a route point and its computed figures become the cells of the thirteen-column grid.
 * It covers the columns' headings, widths and units, blank cells for what a point lacks, and the
 * decimal separator set in the display settings. It also covers the thresholds below which a
 * frequency or range is hidden, and which cells need a beacon and which need a leg. Finally, it
 * checks the report that names the points whose beacon is beyond the RSBN reach.
 */
#include "core/display.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;
using test::S;
using test::W;

// Asks GridCell for each column index in turn. With the default figures and settings, numbers show
// with '.' as the separator, as the expected rows below show.
std::vector<std::string> Row(const Waypoint& p, const PointFigures& f = {},
                             const DisplaySettings& s = {}) {
  std::vector<std::string> cells;
  for (int c = 0; c < kGridColumnCount; ++c) cells.push_back(GridCell(p, f, c, s));
  return cells;
}

// Fills PointFigures in its field order: azimuth, range, track, magnetic course, leg.
PointFigures Figures(double azimuth, double range, double track, double course, double leg) {
  return {azimuth, range, track, course, leg};
}

TEST(Columns, HeadingsAndWidthsOfTheTableAndTheSheet) {
  std::vector<std::string> headings, sheet;
  for (int c = 0; c < kGridColumnCount; ++c) {
    headings.emplace_back(Column(c).Heading);
    sheet.emplace_back(Column(c).SheetHeading);
  }
  // Two columns share the heading 'Координаты': the point's position and its beacon's position.
  // The sheet headings differ from these for some columns.
  EXPECT_EQ(headings, (std::vector<std::string>{"ППМ", "Частота", "Координаты", "Склон", "РСБН",
                                                "Канал", "Координаты", "Режим", "Азимут",
                                                "Дальность", "ЗПУ", "МК", "Расстояние"}));
  EXPECT_EQ(sheet[kColMagVar], "Маг склон");
  EXPECT_EQ(sheet[kColTrackAngle], "ЗПУ (ИК)");
  EXPECT_EQ(Column(kColWayName).WidthPx, 68);
  EXPECT_EQ(Column(kColLegDistance).WidthPx, 32);
  EXPECT_EQ(Column(kColRange).Unit, "км");
}

// A point without a beacon showed the beacon at "С00 00,00 / В000 00,00".
TEST(Grid, APointWithoutPositionOrBeaconShowsNothingOfThem) {
  // A point with no name, position or beacon gives thirteen empty cells.
  EXPECT_EQ(Row(Point("")), std::vector<std::string>(kGridColumnCount));
  // A position of exactly 0° N 0° E is still shown, while the frequency and beacon cells stay
  // blank.
  EXPECT_EQ(Row(Point("A").At({N(0), E(0)})),
            (std::vector<std::string>{"A", "", "С00 00.00 / В000 00.00", "", "", "", "", "", "",
                                      "", "", "", ""}));
}

TEST(Grid, AComputedPointWithTheRegionalSeparator) {
  const Waypoint p = Point("KUBIN")
                         .At({N(55, 41.2f), E(36, 50)})
                         .Frequency(118)
                         .MagVar(-5.25)
                         .Beacon("ALFA BRAVO 2", 7, {S(1), W(2)});
  // The third field is the decimal separator.
  const DisplaySettings comma{1, 1, ','};
  // A variation of -5.25 shows as '-5,3' and frequency 118 as '118,0'. The beacon name is cut to
  // its first five characters, 'ALFA ', trailing space kept. Channel 7 shows as '07', and a
  // southern, western beacon uses the letters Ю and З with three longitude digits.
  EXPECT_EQ(Row(p, Figures(53.978, 14.21, 291.63, 282.13, 28.88), comma),
            (std::vector<std::string>{"KUBIN", "118,0", "С55 41,20 / В036 50,00", "-5,3", "ALFA ",
                                      "07", "Ю01 00,00 / З002 00,00", "СРП", "53,98", "14,21",
                                      "291,63", "282,13", "28,88"}));
}

// ",31" and ".79" lost their leading zero; an azimuth of exactly 0 (due north) was blank.
TEST(Grid, NumbersKeepTheirLeadingZeroAndZeroIsAValue) {
  // With settings {0, 0, ','}, 0.5 shows as '0,5' and 0.31 as '0,31'. A zero azimuth or track
  // shows as '0' rather than blank.
  const Waypoint p = Point("N").At({N(55), E(37)}).MagVar(0.5).Beacon("B", 1, {N(54), E(37)});
  const auto row = Row(p, Figures(0, 0.31, 0, 0.79, 0.31), {0, 0, ','});
  EXPECT_EQ(row[kColMagVar], "0,5");
  EXPECT_EQ(row[kColAzimuth], "0");
  EXPECT_EQ(row[kColRange], "0,31");
  EXPECT_EQ(row[kColTrackAngle], "0");
  EXPECT_EQ(row[kColMagCourse], "0,79");
  EXPECT_EQ(row[kColLegDistance], "0,31");
  // A variation of 0.04 becomes 0 at one decimal and leaves the cell blank, unlike a zero azimuth.
  EXPECT_EQ(Row(Point("Z").MagVar(0.04))[kColMagVar], "") << "a variation that rounds to 0";
}

TEST(Grid, ThresholdsOfFrequencyAndRange) {
  struct Case {
    double frequency, range;
    const char* frequencyCell;
    bool computedShown;
  };
  // A range of 0.09 km or less hides both 'СРП' and the range, while 0.0901 shows them. A
  // frequency of 0.009 shows as '000.01', yet 0.0089, which also rounds to 0.01, stays blank. So
  // the cut is made on the unrounded value.
  const Case cases[] = {
      {0, 0.0901, "", true},
      {0.009, 0.09, "000.01", false},
      {0.0089, 0.1, "", true},
      {118, 0.0901, "118.0", true},
  };
  for (const Case& c : cases) {
    const auto row = Row(Point("").Frequency(c.frequency), Figures(1, c.range, 1, 1, 1));
    EXPECT_EQ(row[kColFrequency], c.frequencyCell) << c.frequency;
    EXPECT_EQ(row[kColMode] == "СРП", c.computedShown) << c.range;
    EXPECT_EQ(row[kColRange].empty(), !c.computedShown) << c.range;
  }
}

// A leg that ends at its own beacon (an airfield with its own RSBN) showed no ЗПУ and МК.
TEST(Grid, TheCourseShowsWithALegAndTheRangeWithABeacon) {
  struct Case {
    std::optional<double> range, leg;
    bool beaconShown, courseShown;
  };
  // The beacon cells need a range over 0.09 km, and the course cells need a leg over 0.009 km. The
  // leg cell is blank only when there is no leg at all, as with 0.009.
  const Case cases[] = {
      {0, 88.83, false, true},  // the leg to its own beacon
      {std::nullopt, 0.0091, false, true},   {14.21, 0.009, true, false},
      {14.21, 28.88, true, true},            {14.21, std::nullopt, true, false},  // the first point
  };
  for (const Case& c : cases) {
    PointFigures f{53.98, c.range, 291.63, 282.13, c.leg};
    // Mirrors ComputeFigures: no range comes with no azimuth, and no leg comes with no track or
    // course.
    if (!c.range) f.AzimuthDeg.reset();
    if (!c.leg) f.TrackDeg.reset(), f.MagCourseDeg.reset();
    const auto row = Row(Point(""), f);
    SCOPED_TRACE(std::to_string(c.range.value_or(-1)) + " " + std::to_string(c.leg.value_or(-1)));
    EXPECT_EQ(row[kColMode] == "СРП", c.beaconShown);
    EXPECT_EQ(row[kColAzimuth] == "53.98", c.beaconShown);
    EXPECT_EQ(row[kColTrackAngle] == "291.63", c.courseShown);
    EXPECT_EQ(row[kColMagCourse] == "282.13", c.courseShown);
    EXPECT_EQ(row[kColLegDistance].empty(), !c.leg);
  }
}

// "Автомат" gave every point the nearest beacon however far: 360 km rows showed no sign.
TEST(Grid, RangesBeyondTheReachAreNamed) {
  Route route;
  std::vector<PointFigures> figures;
  // Five points share one beacon. The ranges beyond reach count only when strictly over it: 300 is
  // within, 300.01 is beyond.
  for (double range : {0.0, 360.12, 300.0, 300.01, 0.05}) {
    route.Points.push_back(Point("P" + std::to_string(route.Points.size() + 1))
                               .Beacon("Внуково", 12, {N(55), E(37)}));
    figures.push_back(Figures(1, range, 1, 1, 1));
  }
  // PointsBeyondReach gives zero-based indices, while the message numbers points from 1. The
  // default reach is 300 km.
  EXPECT_EQ(PointsBeyondReach(figures, kDefaultReachKm), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(BeyondReachMessage(route, figures, kDefaultReachKm),
            "beyond the RSBN reach of 300 km: point 2 'P2' 360.12 km from 'Внуково', point 4 'P4' "
            "300.01 km from 'Внуково'");
  EXPECT_EQ(BeyondReachMessage(route, figures, 400), "");
  // Strictly greater: 360.12 is beyond a reach of 360, but not beyond a reach of 360.12.
  EXPECT_TRUE(BeyondReach(figures[1], 360));
  EXPECT_FALSE(BeyondReach(figures[1], 360.12));
  // Thirty more copies of point 2 make 32 points beyond reach. The message lists 20 of them and
  // sums up the rest as '12 more'.
  for (int i = 0; i < 30; ++i) {
    route.Points.push_back(route.Points[1]);
    figures.push_back(figures[1]);
  }
  EXPECT_NE(BeyondReachMessage(route, figures, 300).find("'P2' 360.12 km from 'Внуково' and 12 more"),
            std::string::npos);
}

}  // namespace
}  // namespace rsbn
