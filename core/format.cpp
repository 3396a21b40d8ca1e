#include "core/format.h"

#include <charconv>
#include <cmath>

namespace rsbn {
namespace {

constexpr int kSignificantDigits = 18;

struct Pattern {
  std::string_view Prefix, Suffix;
  int IntMin = 0;   // integer digits always written
  int Places = 0;   // fraction placeholders
  int FracMin = 0;  // fraction digits always written
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  const std::size_t bodyStart = std::min(pattern.find_first_of("0#."), pattern.size());
  std::size_t bodyEnd = bodyStart;
  while (bodyEnd < pattern.size() && (pattern[bodyEnd] == '0' || pattern[bodyEnd] == '#' || pattern[bodyEnd] == '.'))
    ++bodyEnd;
  p.Prefix = pattern.substr(0, bodyStart);
  p.Suffix = pattern.substr(bodyEnd);
  const std::string_view body = pattern.substr(bodyStart, bodyEnd - bodyStart);
  const std::size_t point = body.find('.');
  const std::string_view intPart = body.substr(0, point);
  if (const std::size_t zero = intPart.find('0'); zero != std::string_view::npos)
    p.IntMin = static_cast<int>(intPart.size() - zero);
  if (point != std::string_view::npos) {
    for (char c : body.substr(point + 1)) {
      if (c == '.') continue;
      ++p.Places;
      if (c == '0') p.FracMin = p.Places;
    }
  }
  return p;
}

// Adds one unit in the last place of a digit string; returns true on a carry out.
bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

}  // namespace

std::string FormatByPattern(std::string_view pattern, double value, char decimalSeparator) {
  const Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) {
    const char* word = std::isnan(value) ? "NAN" : "INF";
    return (std::isinf(value) && value < 0 ? "-" : "") + std::string(p.Prefix) + word;
  }

  // The magnitude to 18 significant digits: digits d0.d1...d17 times 10^exponent.
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                    kSignificantDigits - 1);
  const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

  std::string intDigits, fracDigits;
  if (exponent >= 0) {
    const auto intCount = static_cast<std::size_t>(exponent) + 1;
    if (intCount >= digits.size()) {
      intDigits = digits + std::string(intCount - digits.size(), '0');
    } else {
      intDigits = digits.substr(0, intCount);
      fracDigits = digits.substr(intCount);
    }
  } else {
    fracDigits = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }

  // Round to the pattern's places, halves away from zero.
  const auto places = static_cast<std::size_t>(p.Places);
  const bool roundUp = fracDigits.size() > places && fracDigits[places] >= '5';
  fracDigits.resize(places, '0');
  if (roundUp) {
    std::string all = intDigits + fracDigits;
    if (Increment(all)) all.insert(all.begin(), '1');
    intDigits = all.substr(0, all.size() - places);
    fracDigits = all.substr(all.size() - places);
  }

  intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
  const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
  if (intDigits.size() < static_cast<std::size_t>(p.IntMin))
    intDigits.insert(0, static_cast<std::size_t>(p.IntMin) - intDigits.size(), '0');
  std::size_t fracLength = fracDigits.size();
  while (fracLength > static_cast<std::size_t>(p.FracMin) && fracDigits[fracLength - 1] == '0') --fracLength;
  fracDigits.resize(fracLength);

  std::string text;
  if (value < 0 && !isZero) text += '-';
  text += p.Prefix;
  text += intDigits;
  if (!fracDigits.empty()) {
    text += decimalSeparator;
    text += fracDigits;
  }
  text += p.Suffix;
  return text;
}

std::string FormatFrequency(float frequency) {
  if (static_cast<double>(frequency) < 0.009) return "0000.00";
  return FormatByPattern("0000.00", frequency);
}

std::string FormatLatitude(std::int32_t degrees, float minutes) {
  return (degrees < 10 ? "0" : "") + std::to_string(degrees) + FormatByPattern(" 00.00", minutes);
}

std::string FormatLongitude(std::int32_t degrees, float minutes) {
  const char* pad = degrees < 10 ? "00" : degrees < 100 ? "0" : "";
  return pad + std::to_string(degrees) + FormatByPattern(" 00.00", minutes);
}

std::string FormatMagVar(float variation) {
  const double v = variation;
  if (std::isnan(v)) return "NAN";
  if (v > -0.09 && v < 0.09) return "+ 00.0";
  std::string t = FormatByPattern(" 00.0", v);
  if (v < 0) t.erase(0, 1);
  return (v < 0 ? "-" : "+") + t;
}

std::string FormatLatLon(std::int32_t latHemi, std::uint32_t latDeg, float latMin, std::int32_t lonHemi,
                         std::uint32_t lonDeg, float lonMin, char decimalSeparator) {
  std::string text(1, LatitudeLetter(latHemi));
  if (latDeg < 10) text += '0';
  text += std::to_string(latDeg);
  text += ' ';
  text += FormatByPattern("00.00", latMin, decimalSeparator);
  text += " / ";
  text += LongitudeLetter(lonHemi);
  if (lonDeg < 100) text += '0';
  if (lonDeg < 10) text += '0';
  text += std::to_string(lonDeg);
  text += ' ';
  text += FormatByPattern("00.00", lonMin, decimalSeparator);
  return text;
}

std::string FormatChannel(std::uint32_t channel) {
  if (channel == 0) return {};
  return (channel < 10 ? "0" : "") + std::to_string(channel);
}

std::string ShortenRSBNName(std::string_view name, std::int32_t method, std::int32_t count) {
  if (count <= 0) return std::string(name);
  if (method == 0) return std::string(name.substr(0, static_cast<std::size_t>(count)));
  std::int32_t blanks = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == ' ' && ++blanks == count) return std::string(name.substr(0, i + 1));
  return std::string(name);
}

}  // namespace rsbn
