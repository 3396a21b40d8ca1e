// The route table as the main window's grid and the command-line program show it:
// 13 columns, a header row, and one row per route point. Texts are code page 1251.
#pragma once

#include "core/route.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rsbn {

inline constexpr int kGridColumnCount = 13;

// How names and numbers are shown: the two display settings and the regional decimal
// separator of the number cells.
struct DisplaySettings {
  std::int32_t NameMethod = 0;  // 0: shorten names by characters, 1: by words
  std::int32_t NameNumber = 0;  // how many; 0 or less shows whole names
  char DecimalSeparator = '.';
};

enum GridColumn : int {
  kColWayName,
  kColFrequency,
  kColWayPosition,
  kColMagVar,
  kColRSBNName,
  kColChannel,
  kColRSBNPosition,
  kColMode,
  kColAzimuth,
  kColRange,
  kColTrackAngle,
  kColMagCourse,
  kColLegDistance,
};

std::string_view GridHeader(int column);  // "ППМ", "Частота", ...
int GridColumnWidth(int column);          // initial width in pixels

// The text of one cell of a point's row.
std::string GridCell(const RoutePoint& p, int column, const DisplaySettings& settings);

// Whether the computed columns 7 to 11 are shown: the beacon range is above 0.09 km
// (an uncomputed point has 0). A NaN range shows, so damage stays visible.
bool HasBeaconValues(const RoutePoint& p);

}  // namespace rsbn
