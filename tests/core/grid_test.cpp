/*
 * Tests the route grid's text: the column headers and widths, and the cells GridCell gives for a
 * RoutePoint under DisplaySettings. It covers the range and leg thresholds that hide the computed
 * columns. It also covers the check that names points whose beacon lies beyond a reach in
 * kilometres. Cells come back in CP1251 and are turned into UTF-8 here, so the expected text can
 * be written as plain literals.
 */
#include "core/grid.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rsbn {
namespace {

// Gathers one point's cells for every column, in column order, each converted to UTF-8.
std::vector<std::string> Row(const RoutePoint& p, const DisplaySettings& s = {}) {
  std::vector<std::string> cells;
  for (int c = 0; c < kGridColumnCount; ++c) cells.push_back(Cp1251ToUtf8(GridCell(p, c, s)));
  return cells;
}

TEST(Grid, HeaderRow) {
  std::vector<std::string> headers;
  for (int c = 0; c < kGridColumnCount; ++c) headers.push_back(Cp1251ToUtf8(GridHeader(c)));
  EXPECT_EQ(headers, (std::vector<std::string>{"ППМ", "Частота", "Координаты", "Склон", "РСБН",
                                               "Канал", "Координаты", "Режим", "Азимут",
                                               "Дальность", "ЗПУ", "МК", "Расстояние"}));
  EXPECT_EQ(GridColumnWidth(0), 68);
  EXPECT_EQ(GridColumnWidth(12), 32);
}

TEST(Grid, BlankPointShowsOnlyTheZeroPositions) {
  // A default blank point fills only the two coordinate columns, each with a zero northern and
  // eastern position.
  EXPECT_EQ(Row(BlankPoint()),
            (std::vector<std::string>{"", "", "С00 00.00 / В000 00.00", "", "", "",
                                      "С00 00.00 / В000 00.00", "", "", "", "", "", ""}));
}

TEST(Grid, ComputedPointWithRegionalSeparator) {
  RoutePoint p;
  CopyName(p.WayName, "KUBIN");
  p.Frequency = 118.0f;
  p.WayLatDeg = 55;
  p.WayLatMin = 41.2f;
  p.WayLonDeg = 36;
  p.WayLonMin = 50;
  p.MagVar = -5.25f;
  CopyName(p.RSBNName, "ALFA BRAVO 2");
  p.Channel = 7;
  p.RSBNLatHemi = 1;
  p.RSBNLonHemi = 1;
  p.Azimuth = 53.978f;
  p.Range = 14.21f;
  p.TrackAngle = 291.63f;
  p.MagCourse = 282.13f;
  p.LegDistance = 28.88f;
  // The third field sets the decimal separator. Frequency 118.0 shows as 118,0, 36 degrees as 036,
  // and channel 7 as 07. The name ALFA BRAVO 2 is cut to its first five characters, and MagVar
  // -5.25 shows as -5,3. The beacon's hemisphere flags of 1 print its zero position as south and
  // west.
  const DisplaySettings comma{1, 1, ','};
  EXPECT_EQ(Row(p, comma),
            (std::vector<std::string>{"KUBIN", "118,0", "С55 41,20 / В036 50,00", "-5,3", "ALFA ",
                                      "07", "Ю00 00,00 / З000 00,00", "СРП", "53,98", "14,21",
                                      "291,63", "282,13", "28,88"}));
}

TEST(Grid, ThresholdsOfFrequencyAndRange) {
  struct Case {
    float frequency, range;
    const char* frequencyCell;
    bool computedShown;
  };
  // A frequency of 0.009 shows empty and 0.01 shows. A range of 0.089 hides the computed columns
  // and 0.0901 shows them. NaN in both fields prints as NAN and counts as shown.
  const Case cases[] = {
      {0, 0.09f, "", true},  // the float nearest 0.09 lies just above it
      {0.009f, 0.089f, "", false},
      {0.01f, 0.1f, "000.01", true},
      {118, 0.0901f, "118.0", true},
      {std::nanf(""), std::nanf(""), "NAN", true},  // damage stays visible
  };
  for (const Case& c : cases) {
    RoutePoint p;
    p.Frequency = c.frequency;
    p.Range = c.range;
    const auto row = Row(p);
    EXPECT_EQ(row[kColFrequency], c.frequencyCell) << c.frequency;
    EXPECT_EQ(row[kColMode] == "СРП", c.computedShown) << c.range;
    EXPECT_EQ(row[kColRange].empty(), !c.computedShown) << c.range;
  }
}

// A leg that ends at its own beacon (an airfield with its own RSBN) showed no ЗПУ and МК:
// one test of the range emptied columns 7 to 11.
TEST(Grid, CourseShowsWithTheRangeOrTheLeg) {
  struct Case {
    float range, leg;
    bool beaconShown, courseShown;
  };
  // The course columns need only the range or the leg above its threshold: a leg of 0.009 hides
  // them and 0.0091 shows them. A range of 0.05 is too short for the beacon columns, yet its leg
  // of 0.05 still shows the course.
  const Case cases[] = {
      {0, 0, false, false},         {0, 88.83f, false, true},   // the leg to its own beacon
      {0, 0.009f, false, false},    {0, 0.0091f, false, true},  // the float nearest 0.009 is below
      {14.21f, 28.88f, true, true}, {14.21f, 0, true, true},   {0.05f, 0.05f, false, true},
  };
  for (const Case& c : cases) {
    RoutePoint p;
    p.Range = c.range;
    p.LegDistance = c.leg;
    p.Azimuth = 53.98f;
    p.TrackAngle = 291.63f;
    p.MagCourse = 282.13f;
    const auto row = Row(p);
    SCOPED_TRACE(std::to_string(c.range) + " " + std::to_string(c.leg));
    EXPECT_EQ(row[kColMode] == "СРП", c.beaconShown);
    EXPECT_EQ(row[kColAzimuth] == "53.98", c.beaconShown);
    EXPECT_EQ(row[kColRange].empty(), !c.beaconShown);
    EXPECT_EQ(row[kColTrackAngle] == "291.63", c.courseShown);
    EXPECT_EQ(row[kColMagCourse] == "282.13", c.courseShown);
  }
}

// "Автомат" gave every point the nearest beacon however far: 360 km rows showed no sign.
TEST(Grid, RangesBeyondTheReachAreNamed) {
  RouteList route;
  // Only 360.12 and 300.01 lie past the default reach of 300 km. Neither 300 exactly nor NaN
  // counts, so the comparison is strict.
  const float ranges[] = {0, 360.12f, 300, 300.01f, 0.05f, std::nanf("")};
  for (float range : ranges) {
    RoutePoint p;
    // The names run P1 to P6, numbered from 1 by the count already appended.
    CopyName(p.WayName, "P" + std::to_string(route.Points.size() + 1));
    CopyName(p.RSBNName, "\xC2\xED\xF3\xEA\xEE\xE2\xEE");  // Внуково
    p.Range = range;
    RouteAppend(route, p);
  }
  // The indices here count from 0 while the message counts points from 1, so index 1 is point 2.
  EXPECT_EQ(PointsBeyondReach(route, kDefaultReachKm), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(BeyondReachMessage(route, kDefaultReachKm),
            "beyond the RSBN reach of 300 km: point 2 'P2' 360.12 km from 'Внуково', point 4 'P4' "
            "300.01 km from 'Внуково'");
  EXPECT_EQ(PointsBeyondReach(route, 400), std::vector<std::int32_t>{});
  EXPECT_EQ(BeyondReachMessage(route, 400), "");
  // The comparison is strict here too: 360.12 lies beyond a 360 km reach but not beyond a reach of
  // 360.12.
  EXPECT_TRUE(BeyondReach(route.Points[1], 360));
  EXPECT_FALSE(BeyondReach(route.Points[1], 360.12));
  // Thirty copies of point 2 make 32 points beyond 300 km. The message lists 20 of them (P2, P4
  // and 18 copies named P2) and sums up the last 12.
  for (int i = 0; i < 30; ++i) RouteAppend(route, route.Points[1]);
  EXPECT_NE(BeyondReachMessage(route, 300).find("'P2' 360.12 km from 'Внуково' and 12 more"),
            std::string::npos);
}

}  // namespace
}  // namespace rsbn
