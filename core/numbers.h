// Text-to-number conversions of the file readers, with the messages users know from them.
#pragma once

#include <cstdint>
#include <string_view>

namespace rsbn {

// A whole number: an optional sign and decimal digits, nothing else, within int32.
// Throws ParseError "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);

// A decimal number: optional sign, digits with at most one decimal point, an optional
// exponent; at least one digit. The decimal point is `decimalPoint`. The result is the
// float nearest to the decimal value.
// Throws ParseError "'<text>' is not a valid floating point value".
float StrToFloat(std::string_view text, char decimalPoint = '.');

}  // namespace rsbn
