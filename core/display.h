// How a route point's values are shown: the one set of display rules of the route table,
// the flight data sheet and the command-line table. Texts are code page 1251.
//
// Number cells carry the regional decimal separator; the sheet's fixed-width coordinates
// carry ".". Thresholds compare the stored float with a double constant:
//   frequency   shown when at least 0.009, by "#000.0#"
//   variation   "##.#" (empty for a value that rounds to zero)
//   mode "СРП", azimuth and range   shown when the range is above 0.09 km, by "####.##"
//   track and magnetic course       shown when the range is above 0.09 km or the leg is
//                                   above 0.009 km (a leg that ends at its own beacon),
//                                   by "####.##"
//   leg         always, by "####.##"; the sheet's total distance by "#####.##"
//   reach       a range shown and above the reach of RSBN (300 km unless set) is marked
// A NaN passes every threshold, so a damaged value stays visible.
#pragma once

#include "core/geo.h"
#include "core/route.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rsbn {

// How names and numbers are shown: the two display settings and the regional decimal
// separator of the number cells.
struct DisplaySettings {
  std::int32_t NameMethod = 0;  // 0: shorten names by characters, 1: by words
  std::int32_t NameNumber = 0;  // how many; 0 or less shows whole names
  char DecimalSeparator = '.';
};

// The values of a point as the route table orders them.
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
inline constexpr int kGridColumnCount = 13;

inline constexpr double kFrequencyShownFrom = 0.009;  // at least this is shown
inline constexpr double kRangeShownAbove = 0.09;      // km
inline constexpr double kLegShownAbove = 0.009;       // km
// "Дальность действия РСБН, км": how far a beacon is received, km, unless set otherwise.
inline constexpr double kDefaultReachKm = 300;
inline constexpr const char* kFrequencyPattern = "#000.0#";
inline constexpr const char* kMagVarPattern = "##.#";
inline constexpr const char* kComputedPattern = "####.##";
inline constexpr const char* kTotalPattern = "#####.##";

// The text of one value of a point, as the route table's column shows it (positions on
// one line, "С55 45.50 / В037 37.20").
std::string GridCell(const RoutePoint& p, int column, const DisplaySettings& settings);

// Whether "Режим", "Азимут" and "Дальность" are shown: the beacon range is above 0.09 km.
bool ShowsBeaconValues(const RoutePoint& p);
// Whether "ЗПУ" and "МК" are shown: the beacon range is above 0.09 km, or the leg above
// 0.009 km.
bool ShowsCourse(const RoutePoint& p);

// Whether the point's range is shown and above `reachKm`: its beacon is too far to be
// received there. The grid marks such a range; the sheet does not.
bool BeyondReach(const RoutePoint& p, double reachKm);
// The positions of the points beyond reach, in route order.
std::vector<std::int32_t> PointsBeyondReach(const RouteList& route, double reachKm);
// One message naming them, UTF-8, or an empty text when there are none:
// "beyond the RSBN reach of 300 km: point 3 'TAGAN' 360.12 km from 'Ростов', ..."
// (the first 20 named, the rest counted).
std::string BeyondReachMessage(const RouteList& route, double reachKm);

// The sheet's coordinate forms: a hemisphere letter and the fixed-width field text,
// "С55 45.50", "В037 37.20".
std::string SheetLatitude(GeoCoord lat);
std::string SheetLongitude(GeoCoord lon);
// The sheet's total distance.
std::string TotalDistanceText(float totalKm, char decimalSeparator);

}  // namespace rsbn
