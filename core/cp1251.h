// Conversion between code page 1251 (the single-byte Cyrillic code page of every text in
// the route files, the beacon library and the flight plans) and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace rsbn {

// Every byte maps to one character; the one byte the code page leaves undefined (0x98)
// maps to U+0098, so a name survives a round trip through UTF-8 unchanged.
std::string Cp1251ToUtf8(std::string_view cp1251);

// A character that code page 1251 lacks, and every byte of a malformed UTF-8 sequence,
// becomes "?".
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace rsbn
