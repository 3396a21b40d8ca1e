// How a route point's values are shown: the one column table and the one set of display
// rules of the route table, the flight data sheet and the command-line table. UTF-8.
//
// Number cells carry the regional decimal separator; the sheet's fixed-width coordinates
// carry ".". A value under 1 keeps its leading zero ("0,31").
//   frequency   shown when at least 0.009, by "#000.0#"
//   variation   "#0.#", empty for a value that rounds to zero
//   mode "СРП", azimuth and range   shown when the point has a range above 0.09 km
//   track and magnetic course       shown when the point's leg is above 0.009 km (a leg
//                                   that ends at its own beacon included)
//   leg         shown for every point after the first, by "###0.##"; the sheet's total
//               distance by "####0.##"
//   positions   empty for a waypoint or a beacon without one
//   reach       a range shown and above the reach of RSBN (300 km unless set) is marked
#pragma once

#include "core/figures.h"
#include "core/geo.h"
#include "core/model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// How names and numbers are shown: the two display settings and the regional decimal
// separator of the number cells.
struct DisplaySettings {
  std::int32_t NameMethod = 0;  // 0: shorten names by characters, 1: by words
  std::int32_t NameNumber = 0;  // how many; 0 or less shows whole names
  char DecimalSeparator = '.';

  bool operator==(const DisplaySettings&) const = default;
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

// One column of the route table, as the window, the sheet and the command line know it.
struct ColumnInfo {
  std::string_view Heading;       // the table's ("ППМ", "Частота", ...)
  int WidthPx;                    // the window's initial width, pixels
  std::string_view SheetHeading;  // the sheet's ("Маг склон", "ЗПУ (ИК)", ...)
  double SheetWidth;              // the sheet's width, characters
  std::string_view Unit;          // of the value, for a legend ("км", "°"); may be empty
};
// The column `column` (a GridColumn); every column has one.
const ColumnInfo& Column(int column);

inline constexpr double kFrequencyShownFrom = 0.009;  // at least this is shown
inline constexpr double kRangeShownAbove = 0.09;      // km
inline constexpr double kLegShownAbove = 0.009;       // km
// "Дальность действия РСБН, км": how far a beacon is received, km, unless set otherwise.
inline constexpr double kDefaultReachKm = 300;
inline constexpr const char* kFrequencyPattern = "#000.0#";
inline constexpr const char* kMagVarPattern = "#0.#";
inline constexpr const char* kComputedPattern = "###0.##";
inline constexpr const char* kTotalPattern = "####0.##";

// The text of one value of a point, as the route table's column shows it (positions on
// one line, "С55 45.50 / В037 37.20").
std::string GridCell(const Waypoint& p, const PointFigures& f, int column,
                     const DisplaySettings& settings);

// Whether "Режим", "Азимут" and "Дальность" are shown: the range is above 0.09 km.
bool ShowsBeaconValues(const PointFigures& f);
// Whether "ЗПУ" and "МК" are shown: the leg is above 0.009 km.
bool ShowsCourse(const PointFigures& f);

// Whether the point's range is shown and above `reachKm`: its beacon is too far to be
// received there. The grid marks such a range; the sheet does not.
bool BeyondReach(const PointFigures& f, double reachKm);
// The positions of the points beyond reach, in route order.
std::vector<std::int32_t> PointsBeyondReach(const std::vector<PointFigures>& figures,
                                            double reachKm);
// One message naming them, or an empty text when there are none:
// "beyond the RSBN reach of 300 km: point 3 'TAGAN' 360.12 km from 'Ростов', ..."
// (the first 20 named, the rest counted).
std::string BeyondReachMessage(const Route& route, const std::vector<PointFigures>& figures,
                               double reachKm);

// The sheet's coordinate forms: a hemisphere letter and the fixed-width field text,
// "С55 45.50", "В037 37.20".
std::string SheetLatitude(double latDeg);
std::string SheetLongitude(double lonDeg);
// The sheet's total distance.
std::string TotalDistanceText(double totalKm, char decimalSeparator);

}  // namespace rsbn
