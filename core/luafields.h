// Reading the values of a Lua data file (copied out of the sandbox) into the planner's
// fields: numbers, names and what a message says of a value.
#pragma once

#include "core/luavalue.h"

#include <optional>
#include <string>
#include <string_view>

namespace rsbn {

// A finite number: a Lua number, or a string that ParseDecimal reads ("113.6", "113,6").
// Nothing for anything else, NaN and infinities included.
std::optional<double> FiniteNumber(const LuaValue& value);

// The bytes with every byte that starts no UTF-8 character replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// A value as a message shows it: a string or number quoted ("'VOR'", "'12.5'"), any other
// value by its type ("a table", "nil").
std::string DescribeValue(const LuaValue& value);

}  // namespace rsbn
