#include "core/grid.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rsbn {
namespace {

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

}  // namespace
}  // namespace rsbn
