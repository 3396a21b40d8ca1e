// The texts of the masked editor fields and the values they stand for. A field always
// holds a text of fixed layout with a digit in every digit place:
//   frequency "0118.00", latitude "55 45.50", longitude "037 37.20",
//   variation "- 05.5" (sign place, blank, 2 digits, ".", 1 digit), channel "07".
// The "." of a field is always "."; the regional separator plays no part here.
#pragma once

#include "core/geo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rsbn {

struct DegreesMinutes {
  std::int32_t Deg = 0;
  float Min = 0;
};

// Degrees from characters 1-2, minutes from characters 4-8 ("55 75.00" is 55 and 75.0).
DegreesMinutes ReadLatitudeField(std::string_view text);
// Degrees from characters 1-3, minutes from characters 5-9.
DegreesMinutes ReadLongitudeField(std::string_view text);
// What is impossible in a latitude or longitude field's text ("latitude over 90°",
// "longitude minutes of 60 or more"), or an empty text. A field that shows a fault keeps
// it out of the point: the point keeps its value. UTF-8.
std::string LatitudeFieldFault(std::string_view text);
std::string LongitudeFieldFault(std::string_view text);
// 0 for "0000.00", otherwise the decimal number.
float ReadFrequencyField(std::string_view text);
// The number of characters 3-6, negative when character 1 is "-" ("7 05.5" is +5.5).
float ReadMagVarField(std::string_view text);
// The two digits as a whole number.
std::int32_t ReadChannelField(std::string_view text);

// Whether the variation field can show `variation` as FormatMagVar writes it: two whole
// digits, so under 100 once rounded to tenths (99.94 can be shown, 99.96 cannot). Only
// near the magnetic poles does a variation come this large.
bool MagVarFieldHolds(float variation);

// The channel as the two-digit field shows it: "05" for 5, "00" for 0. Channels above 99
// (only a damaged file or library holds them) show their last two digits.
std::string ChannelFieldText(std::int32_t channel);

}  // namespace rsbn
