/*
 * Formats numbers by a small digit pattern, and builds the fixed-width texts for frequencies,
 * coordinates, variations, channels and shortened names. FormatByPattern splits the pattern into
 * prefix, digit body and suffix. It writes the magnitude with 18 significant digits and reads
 * those digits and the exponent back. It lays out the pattern's integer and fraction places,
 * rounds halves away from zero on the next digit, then trims leading zeros and optional trailing
 * fraction zeros. Every other formatter here calls it with a fixed pattern.
 */
#include "core/format.h"

#include <charconv>
#include <cmath>

namespace rsbn {
namespace {

// Rounding sees only these 18 digits; digitAt gives '0' for every place beyond them.
constexpr int kSignificantDigits = 18;

struct Pattern {
  std::string_view Prefix, Suffix;
  int IntMin = 0;   // integer digits always written
  int Places = 0;   // fraction placeholders
  int FracMin = 0;  // fraction digits always written
};

// "0.##" gives IntMin 1, Places 2, FracMin 0. " 00.00" gives prefix " ", IntMin 2, Places 2,
// FracMin 2.
Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  const std::size_t bodyStart = std::min(pattern.find_first_of("0#."), pattern.size());
  std::size_t bodyEnd = bodyStart;
  while (bodyEnd < pattern.size() &&
         (pattern[bodyEnd] == '0' || pattern[bodyEnd] == '#' || pattern[bodyEnd] == '.'))
    ++bodyEnd;
  p.Prefix = pattern.substr(0, bodyStart);
  p.Suffix = pattern.substr(bodyEnd);
  const std::string_view body = pattern.substr(bodyStart, bodyEnd - bodyStart);
  const std::size_t point = body.find('.');
  const std::string_view intPart = body.substr(0, point);
  // Counts from the first '0' to the end of the integer part: "#0" gives 1, "0#" gives 2.
  if (const std::size_t zero = intPart.find('0'); zero != std::string_view::npos)
    p.IntMin = static_cast<int>(intPart.size() - zero);
  if (point != std::string_view::npos) {
    for (char c : body.substr(point + 1)) {
      if (c == '.') continue;
      ++p.Places;
      // FracMin is the place of the last '0', so ".0#" always writes one fraction digit.
      if (c == '0') p.FracMin = p.Places;
    }
  }
  return p;
}

}  // namespace

std::string FormatByPattern(std::string_view pattern, double value, char decimalSeparator) {
  const Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NAN" : "INF";
    // The suffix is dropped; a sign is written only for negative infinity.
    return (std::isinf(value) && value < 0 ? "-" : "") + std::string(p.Prefix) + word;
  }

  // The magnitude to 18 significant digits: d0.d1...d17 times 10^exponent.
  char sci[48];
  const auto written = std::to_chars(sci, sci + sizeof sci, std::fabs(value),
                                     std::chars_format::scientific, kSignificantDigits - 1);
  char digits[kSignificantDigits];
  int count = 0;
  const char* at = sci;
  for (; *at != 'e'; ++at)
    if (*at != '.') digits[count++] = *at;
  int exponent = 0;
  // from_chars takes no '+', so it is skipped; a '-' is parsed. For "1.5e-03", parsing starts at
  // '-' and gives -3.
  std::from_chars(at + (at[1] == '+' ? 2 : 1), written.ptr, exponent);
  // The digit of the decimal place 10^place, from the 18 significant ones.
  auto digitAt = [&](int place) {
    // For 123.45 the exponent is 2: place 2 gives index 0, the '1', and place -1 gives index 3,
    // the '4'.
    const int index = exponent - place;
    return index >= 0 && index < count ? digits[index] : '0';
  };

  // The fixed-point digits: integer places, then the pattern's fraction places, with room
  // in front for a carry. A double has at most 309 integer digits.
  char number[400];
  const int intCount = exponent >= 0 ? exponent + 1 : 0;
  const int places = p.Places;
  char* first = number + 1;
  int length = intCount + places;
  for (int k = 0; k < length; ++k) first[k] = digitAt(intCount - 1 - k);
  // 0.96 with "0.#": the only place holds '9' and the next digit is '6', so the carry clears it. A
  // '1' is prepended, giving "1.0", and the zero fraction is trimmed to "1".
  if (digitAt(-places - 1) >= '5') {  // halves away from zero
    int k = length - 1;
    for (; k >= 0 && first[k] == '9'; --k) first[k] = '0';
    if (k >= 0) {
      ++first[k];
    } else {
      *--first = '1';
      ++length;
    }
  }
  const int intDigits = length - places;
  int lead = 0;
  while (lead < intDigits && first[lead] == '0') ++lead;
  int fracLength = places;
  const char* fraction = first + intDigits;
  // A result that rounds to zero gets no minus sign: -0.001 with "0.##" prints "0".
  bool isZero = lead == intDigits;
  for (int k = 0; k < places && isZero; ++k) isZero = fraction[k] == '0';
  while (fracLength > p.FracMin && fraction[fracLength - 1] == '0') --fracLength;

  std::string text;
  text.reserve(p.Prefix.size() + static_cast<std::size_t>(intDigits + places) + p.Suffix.size() +
               4);
  if (value < 0 && !isZero) text += '-';
  text += p.Prefix;
  // Zero with "0.##" leaves no integer digits after the zeros are trimmed, so IntMin pads one '0'
  // back.
  if (intDigits - lead < p.IntMin)
    text.append(static_cast<std::size_t>(p.IntMin - (intDigits - lead)), '0');
  text.append(first + lead, static_cast<std::size_t>(intDigits - lead));
  if (fracLength > 0) {
    text += decimalSeparator;
    text.append(fraction, static_cast<std::size_t>(fracLength));
  }
  text += p.Suffix;
  return text;
}

std::string FormatFrequency(float frequency) {
  // Values below 0.009, negatives included, print as all zeros.
  if (static_cast<double>(frequency) < 0.009) return "0000.00";
  return FormatByPattern("0000.00", frequency);
}

std::string FormatLatitude(std::int32_t degrees, float minutes) {
  // Degrees get two digits and the pattern supplies the blank: 5 and 7.5 give "05 07.50".
  return (degrees < 10 ? "0" : "") + std::to_string(degrees) + FormatByPattern(" 00.00", minutes);
}

std::string FormatLongitude(std::int32_t degrees, float minutes) {
  const char* pad = degrees < 10 ? "00" : degrees < 100 ? "0" : "";
  return pad + std::to_string(degrees) + FormatByPattern(" 00.00", minutes);
}

std::string FormatMagVar(float variation) {
  const double v = variation;
  if (std::isnan(v)) return "NAN";
  // Values inside ±0.09 print as "+ 00.0" with a plus sign, so 0.05 is never shown as 0.1.
  if (v > -0.09 && v < 0.09) return "+ 00.0";
  std::string t = FormatByPattern(" 00.0", v);
  // The pattern puts its minus before the blank. It is removed here, then the sign is written in
  // front: -3.5 gives "- 03.5" and 12.25 gives "+ 12.3".
  if (v < 0) t.erase(0, 1);
  return (v < 0 ? "-" : "+") + t;
}

std::string FormatLatLon(LatLonDeg degrees, char decimalSeparator) {
  const GeoPos pos = PosFromDegrees(degrees);
  const auto latDeg = static_cast<std::uint32_t>(pos.Lat.Deg);
  const auto lonDeg = static_cast<std::uint32_t>(pos.Lon.Deg);
  // Latitude degrees take two digits and longitude degrees three, each followed by minutes as
  // "00.00" with the given separator.
  std::string text(LatitudeLetter(pos.Lat.Hemi));
  if (latDeg < 10) text += '0';
  text += std::to_string(latDeg);
  text += ' ';
  text += FormatByPattern("00.00", pos.Lat.Min, decimalSeparator);
  text += " / ";
  text += LongitudeLetter(pos.Lon.Hemi);
  if (lonDeg < 100) text += '0';
  if (lonDeg < 10) text += '0';
  text += std::to_string(lonDeg);
  text += ' ';
  text += FormatByPattern("00.00", pos.Lon.Min, decimalSeparator);
  return text;
}

std::string FormatChannel(std::uint32_t channel) {
  // Channel 0 gives an empty text; 7 gives "07".
  if (channel == 0) return {};
  return (channel < 10 ? "0" : "") + std::to_string(channel);
}

std::string ShortenRSBNName(std::string_view name, std::int32_t method, std::int32_t count) {
  if (count <= 0) return std::string(name);
  if (method == 0) {
    // Characters, not bytes: a UTF-8 character's continuation bytes are 10xxxxxx.
    std::int32_t chars = 0;
    // Returns the prefix at the start byte of the character numbered `count` from 0: "ABCD" with a
    // count of 2 gives "AB".
    for (std::size_t i = 0; i < name.size(); ++i)
      if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80 && chars++ == count)
        return std::string(name.substr(0, i));
    return std::string(name);
  }
  std::int32_t blanks = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ' ' && ++blanks == count) return std::string(name.substr(0, i + 1));
  return std::string(name);
}

}  // namespace rsbn
