// Text-to-number conversions: the one reader of decimal numbers, for every file, field and
// command line of the program, and whole numbers.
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

// The one decimal number reader: an optional sign, digits with at most one decimal
// separator, "." or "," alike, an optional exponent ("1e3"); at least one digit, nothing
// else (no blanks). Independent of the locale; correctly rounded to the result's type.
// A value too large for the type is an error, one too small to be told from zero reads as 0.
// Throws ParseError "'<text>' is not a valid floating point value".
double ParseDecimal(std::string_view text);
float ParseDecimalFloat(std::string_view text);
// The same without the throw: false (and `value` unchanged) for a text that is no number.
bool TryParseDecimal(std::string_view text, double& value);

}  // namespace rsbn
