#include "core/editfields.h"

#include "core/format.h"

#include <charconv>
#include <cmath>

namespace rsbn {
namespace {

// Characters first..last (1-based, inclusive) of a field's text; shorter texts give less.
std::string_view Chars(std::string_view text, std::size_t first, std::size_t last) {
  if (first > text.size()) return {};
  return text.substr(first - 1, last - first + 1);
}

// The digits of a field piece as a whole number; a place that is not a digit counts as 0,
// which the masks never let happen.
std::int32_t Digits(std::string_view piece) {
  std::int32_t value = 0;
  for (char c : piece) value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
  return value;
}

// "45.50" read with "." as the decimal point, correctly rounded to float.
float Decimal(std::string_view piece) {
  std::string plain;
  for (char c : piece) plain += (c >= '0' && c <= '9') || c == '.' ? c : '0';
  float value = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), value);
  return value;
}

}  // namespace

DegreesMinutes ReadLatitudeField(std::string_view text) {
  return {Digits(Chars(text, 1, 2)), Decimal(Chars(text, 4, 8))};
}

DegreesMinutes ReadLongitudeField(std::string_view text) {
  return {Digits(Chars(text, 1, 3)), Decimal(Chars(text, 5, 9))};
}

std::string LatitudeFieldFault(std::string_view text) {
  const DegreesMinutes d = ReadLatitudeField(text);
  return LatitudeFault({0, d.Deg, d.Min});
}

std::string LongitudeFieldFault(std::string_view text) {
  const DegreesMinutes d = ReadLongitudeField(text);
  return LongitudeFault({0, d.Deg, d.Min});
}

float ReadFrequencyField(std::string_view text) { return text == "0000.00" ? 0.0f : Decimal(text); }

float ReadMagVarField(std::string_view text) {
  const float magnitude = Decimal(Chars(text, 3, 6));
  return !text.empty() && text[0] == '-' ? -magnitude : magnitude;
}

std::int32_t ReadChannelField(std::string_view text) { return Digits(Chars(text, 1, 2)); }

bool MagVarFieldHolds(float variation) {
  return std::isfinite(variation) && FormatMagVar(variation).size() == 6;
}

std::string ChannelFieldText(std::int32_t channel) {
  std::string digits = std::to_string(static_cast<std::uint32_t>(channel));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits.substr(digits.size() - 2);
}

}  // namespace rsbn
