#include "core/numbers.h"

#include "core/diagnostic.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace rsbn {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal exponent of the first significant digit of a valid, non-zero plain number
// ("123e5" gives 7, "0.004" gives -3), clamped far beyond any float.
long DecimalMagnitude(std::string_view plain) {
  const std::size_t e = plain.find('e');
  long exponent = 0;
  if (e != std::string_view::npos) {
    bool negative = false;
    std::size_t i = e + 1;
    if (i < plain.size() && (plain[i] == '+' || plain[i] == '-')) negative = plain[i++] == '-';
    for (; i < plain.size(); ++i) exponent = std::min(exponent * 10 + (plain[i] - '0'), 100000L);
    if (negative) exponent = -exponent;
    plain = plain.substr(0, e);
  }
  const std::size_t point = plain.find('.');
  const std::size_t intEnd = point == std::string_view::npos ? plain.size() : point;
  long position = 0;  // exponent of the digit being looked at
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (!IsDigit(plain[i])) continue;
    position = i < intEnd ? static_cast<long>(intEnd - i) - 1 : -static_cast<long>(i - intEnd);
    if (plain[i] != '0') return position + exponent;
  }
  return 0;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  std::int64_t value = 0;
  bool ok = !digits.empty();
  for (char c : digits) {
    if (!IsDigit(c)) {
      ok = false;
      break;
    }
    value = value * 10 + (c - '0');
    if (value > std::int64_t{INT32_MAX} + 1) {
      ok = false;
      break;
    }
  }
  if (negative) value = -value;
  if (!ok || value > INT32_MAX || value < INT32_MIN)
    throw ParseError(Arg(Translate("core", "%1 is not a valid integer value"), {QuoteInput(text)}));
  return static_cast<std::int32_t>(value);
}

namespace {

// Checks the shape of a decimal text and converts it; `points` are the characters taken
// as the decimal separator. False for a text that is no number or out of range.
template <typename T>
bool ConvertDecimal(std::string_view text, std::string_view points, T& out) {
  // Validate the shape first, then hand a plain "." text to from_chars, which rounds
  // correctly and knows no locale.
  std::string plain;
  plain.reserve(text.size());
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      plain += c;
      ++mantissaDigits;
    } else if (!seenPoint && points.find(c) != std::string_view::npos) {
      plain += '.';
      seenPoint = true;
    } else
      break;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      plain += text[i];
      ++exponentDigits;
    }
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;
  T value = 0;
  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    // Too large is an error; too small to be told from zero reads as zero.
    if (DecimalMagnitude(plain) >= 0) return false;
    value = plain[0] == '-' ? -T(0) : T(0);
  } else if (ec != std::errc() || end != last) {
    return false;
  }
  out = value;
  return true;
}

[[noreturn]] void NotANumber(std::string_view text) {
  throw ParseError(
      Arg(Translate("core", "%1 is not a valid floating point value"), {QuoteInput(text)}));
}

}  // namespace

float StrToFloat(std::string_view text, char decimalPoint) {
  float value = 0;
  if (!ConvertDecimal(text, std::string_view(&decimalPoint, 1), value)) NotANumber(text);
  return value;
}

double ParseDecimal(std::string_view text) {
  double value = 0;
  if (!ConvertDecimal(text, ".,", value)) NotANumber(text);
  return value;
}

float ParseDecimalFloat(std::string_view text) {
  float value = 0;
  if (!ConvertDecimal(text, ".,", value)) NotANumber(text);
  return value;
}

bool TryParseDecimal(std::string_view text, double& value) {
  return ConvertDecimal(text, ".,", value);
}

}  // namespace rsbn
