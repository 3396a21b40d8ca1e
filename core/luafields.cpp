/*
 * Turns copied Lua values into what the planner's readers need: finite numbers from numbers or
 * decimal strings, text with invalid UTF-8 replaced, and a value's wording for messages.
 */
#include "core/luafields.h"

#include "core/diagnostic.h"
#include "core/numbers.h"
#include "core/plans/common.h"
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace rsbn {

// A Lua number wins over string parsing; finiteness is checked after either, so an infinite Lua
// number is refused too.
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

std::string ValidUtf8(std::string_view s) {
  std::string text;
  text.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = Utf8CharLength(s, i);
    // A length of 0 marks a byte starting no character: one U+FFFD is written and only that byte
    // is skipped, so the next byte is tried again.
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
  if (const std::string* text = value.String()) return QuoteInput(*text);
  if (const auto n = value.Number()) {
    char buf[32];
    // Whole numbers as a file would write them ("9000000", not "9e+06").
    const bool whole = std::fabs(*n) < 1e15 && *n == std::trunc(*n);
    const auto [end, ec] = whole ? std::to_chars(buf, buf + sizeof buf, *n, std::chars_format::fixed)
                                 : std::to_chars(buf, buf + sizeof buf, *n);
    // If formatting fails, the quotes hold nothing.
    return "'" + std::string(buf, ec == std::errc() ? end : buf) + "'";
  }
  if (value.GetKind() == LuaValue::Kind::Nil) return Translate("core", "nothing");
  //: %1: a Lua type's name ("table", "boolean", "function")
  return Arg(Translate("core", "a %1"), {value.TypeName()});
}

}  // namespace rsbn
