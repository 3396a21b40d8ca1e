// What the readers and writers of the plan formats share: names between code page 1251
// and UTF-8, decimal numbers without the locale, positions checked and written at full
// precision.
#pragma once

#include "core/diagnostic.h"
#include "core/geo.h"
#include "core/route.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn::plans {

// Names that changed on their way into or out of a file, for one warning that lists them.
class ChangedNames {
 public:
  // Records `original` when `written` differs from it (both UTF-8).
  void Note(std::string_view original, std::string_view written);
  bool Empty() const { return count_ == 0; }
  // "<what>: 'Skå' as 'Sk?', 'Å' as '?' and 3 more", as one warning about the file.
  void AddWarning(FileReport& report, const std::string& fileName, std::string_view what) const;

 private:
  std::vector<std::pair<std::string, std::string>> shown_;  // the first few
  std::size_t count_ = 0;
};

// A plan's name (UTF-8) as a route point's name: code page 1251, a character it lacks as
// "?" (noted in `changed`), cut to 99 bytes.
std::string RouteName(std::string_view utf8, ChangedNames& changed);

// A route point holding a name (code page 1251) and a position only.
RoutePoint PlanPoint(std::string_view cp1251Name, GeoPos pos);

// A decimal number: an optional sign, digits with at most one decimal point ("." or, when
// `comma` is set, ","), at least one digit; no exponent, no blanks. Independent of the locale.
bool ParseDecimal(std::string_view text, double& value, bool comma = false);

// Why signed decimal degrees are no position: "latitude 91.5 is beyond 90 degrees", or
// an empty text for a possible position.
std::string PositionFault(double latDeg, double lonDeg);

// The position of signed decimal degrees, as CoordFromDegrees gives it.
GeoPos PosFromDegrees(double latDeg, double lonDeg);

// A piece of input quoted for a message (UTF-8): about `maxBytes` bytes of it shown, a
// longer piece cut (at a character's start) and ended by "..."; control characters and
// bytes that are no UTF-8 character as "?".
std::string Quote(std::string_view utf8, std::size_t maxBytes = 32);

// "waypoint 3 'ABC'", or "waypoint 3" for one without a name.
std::string WaypointLabel(std::size_t number, std::string_view utf8Name);

// ---------------------------------------------------------------------------------------
// Writing

// A route point's coordinate as the writers write it: minutes in [0, 60) and hemisphere 0
// or 1 (a stored 10 degrees 75 minutes is written as 11 degrees 15 minutes); 0 degrees 0
// minutes is north or east.
GeoCoord WrittenCoord(GeoCoord c);

// Signed decimal degrees of a coordinate with the fewest decimals (6 to 15) that read back,
// through CoordFromDegrees, as exactly the same coordinate: "55.750000", "-37.508333333".
std::string DegreesText(GeoCoord c);

// Fixed-point text of a value with `decimals` decimals ("." whatever the locale).
std::string FixedText(double value, int decimals);

// The errors that keep a route from being written: no points, or a point whose position is
// not a possible one. True when there is none.
bool CheckRouteForExport(const RouteList& route, const std::string& fileName, FileReport& report);

// A route point's name (code page 1251) as UTF-8.
std::string Utf8Name(const char (&field)[kNameFieldSize]);

// A name for a format that cannot carry every character: each byte (code page 1251) for
// which `keep` is false becomes `replacement`; the change is noted (in UTF-8).
std::string FittedName(std::string_view cp1251, bool (*keep)(unsigned char), char replacement,
                       ChangedNames& changed);

// Whether XML text may carry a byte of a name as it is (control characters may not).
inline bool KeepInXml(unsigned char c) { return c >= 0x20; }

// The name a format that needs one writes for a point without a name: "WP3" for point 3.
std::string GeneratedName(std::size_t number);

}  // namespace rsbn::plans
