// Text forms of the values of a route point, UTF-8. The degree-minute form of positions
// lives here and in the file codecs only.
//
// Fixed-width forms fill the masked editor fields and always use "." as the decimal
// point: FormatFrequency, FormatLatitude, FormatLongitude, FormatMagVar.
// Display forms fill the grid and the flight data sheet and use the regional decimal
// separator passed in: FormatLatLon, FormatChannel, ShortenRSBNName, and FormatByPattern.
// Non-finite values (only a damaged route file holds them) format as "NAN", "INF" or "-INF".
#pragma once

#include "core/geo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rsbn {

// Formats a number by a decimal pattern: "0" a mandatory digit, "#" an optional digit,
// "." the place of the decimal separator, other characters (a leading blank) copied.
// The value is taken to 18 significant digits, then rounded to the pattern's decimals,
// halves away from zero. The integer part is padded with zeros up to the placeholders from
// the leftmost "0"; fraction digits beyond the "0" placeholders are written unless they
// are trailing zeros; the separator only when a fraction digit follows. A negative value
// gets "-" in front of everything unless it rounds to zero.
// Examples: ("#000.0#", 5) -> 005.0; ("##.#", 0.5) -> .5; ("####.##", 100) -> 100;
// (" 00.0", -5.3) -> "- 05.3"; ("##.#", 0) -> "".
std::string FormatByPattern(std::string_view pattern, double value, char decimalSeparator = '.');

// "0123.45": 4 digits, ".", 2 digits; "0000.00" for anything below 0.009.
std::string FormatFrequency(float frequency);
// "55 45.50": 2 degree digits, blank, minutes with 2 + 2 digits. Minutes are never carried
// into the degrees (59.999 gives 60.00).
std::string FormatLatitude(std::int32_t degrees, float minutes);
// "037 37.20": 3 degree digits, blank, minutes as in FormatLatitude.
std::string FormatLongitude(std::int32_t degrees, float minutes);
// "+ 05.3" / "- 05.3": sign, blank, 2 digits, ".", 1 digit; "+ 00.0" strictly between
// -0.09 and 0.09.
std::string FormatMagVar(float variation);

// "С55 45.50 / В037 37.20": Cyrillic hemisphere letters (С/Ю, В/З), degrees unsigned,
// minutes with the given separator, rounded to float as the route file keeps them.
std::string FormatLatLon(LatLonDeg pos, char decimalSeparator = '.');
// At least two digits ("07"), empty for channel 0.
std::string FormatChannel(std::uint32_t channel);
// A beacon name (UTF-8) as the grid shows it. count 0 or less: the whole name. method 0:
// the first `count` characters; otherwise: up to and including the count-th blank.
std::string ShortenRSBNName(std::string_view name, std::int32_t method, std::int32_t count);

// The hemisphere letters: С (north), Ю (south), В (east), З (west).
inline constexpr std::string_view kLetterNorth = "С";
inline constexpr std::string_view kLetterSouth = "Ю";
inline constexpr std::string_view kLetterEast = "В";
inline constexpr std::string_view kLetterWest = "З";
inline std::string_view LatitudeLetter(std::int32_t hemi) {
  return hemi == 0 ? kLetterNorth : kLetterSouth;
}
inline std::string_view LongitudeLetter(std::int32_t hemi) {
  return hemi == 0 ? kLetterEast : kLetterWest;
}

}  // namespace rsbn
