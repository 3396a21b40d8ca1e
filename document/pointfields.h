// The thirteen editable values of a route point, "ППМ" and "Маяк", in keyboard order: for
// each, how a field's value is stored into a point, the one table column that shows the
// stored value, and what is impossible in its text. A field stores only its own value; the
// other values and the computed ones of the point stay as they are.
#pragma once

#include "core/display.h"
#include "core/route.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// What an editor field holds: the text of an edit field (code page 1251; a masked field's
// text as shown, "55 45.50"), or the item picked in a hemisphere list (0 for "С" or "В").
struct FieldValue {
  std::string Text;
  std::int32_t Item = 0;
};

struct PointField {
  void (*Store)(RoutePoint& point, const FieldValue& value);
  GridColumn Column;
  const char* Caption;  // what the field holds, naming its edits in the history; UTF-8
  // What is impossible in the field's text ("latitude over 90°"), or an empty text; a field
  // that shows a fault stores nothing. Null for fields whose every text is possible.
  std::string (*Fault)(std::string_view text) = nullptr;
};

// The fields in keyboard order: waypoint name, frequency, latitude, its hemisphere,
// longitude, its hemisphere, variation; beacon name, channel, latitude, its hemisphere,
// longitude, its hemisphere.
std::span<const PointField> PointFields();
inline constexpr std::size_t kPointFieldCount = 13;

}  // namespace rsbn
