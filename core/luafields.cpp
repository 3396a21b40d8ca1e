#include "core/luafields.h"

#include "core/numbers.h"
#include "core/plans/common.h"
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace rsbn {

std::optional<double> FiniteNumber(const LuaValue& value) {
  double number = 0;
  if (const auto n = value.Number()) {
    number = *n;
  } else if (const std::string* text = value.String()) {
    if (!TryParseDecimal(*text, number)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

namespace {

// The length of the UTF-8 character at s[i], or 0 when none starts there.
std::size_t CharLength(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                                     : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  char32_t cp = len == 1 ? b : len == 2 ? b & 0x1Fu : len == 3 ? b & 0x0Fu : b & 0x07u;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3Fu);
  }
  const char32_t min = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = CharLength(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string ValidUtf8(std::string_view s) {
  std::string text;
  text.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = CharLength(s, i);
    if (len == 0) {
      text += "\xEF\xBF\xBD";
      ++i;
    } else {
      text.append(s.substr(i, len));
      i += len;
    }
  }
  return text;
}

std::string DescribeValue(const LuaValue& value) {
  if (const std::string* text = value.String()) return plans::Quote(*text);
  if (const auto n = value.Number()) {
    char buf[32];
    // Whole numbers as a file would write them ("9000000", not "9e+06").
    const bool whole = std::fabs(*n) < 1e15 && *n == std::trunc(*n);
    const auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, *n, std::chars_format::fixed)
                                 : std::to_chars(buf, buf + sizeof buf, *n);
    return "'" + std::string(buf, ec == std::errc() ? end : buf) + "'";
  }
  if (value.GetKind() == LuaValue::Kind::Nil) return Translate("core", "nothing");
  //: %1: a Lua type's name ("table", "boolean", "function")
  return Arg(Translate("core", "a %1"), {value.TypeName()});
}

}  // namespace rsbn
