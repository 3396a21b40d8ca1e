// The thirteen editable values of a route point, "ППМ" and "Маяк", in keyboard order: for
// each, how a field's value is stored into a point, the one table column that shows the
// stored value, and what is impossible in its text. A field stores only its own value; the
// other values of the point stay as they are, except the beacon's name: a name of a
// library beacon brings that beacon whole (its channel and position), any other name is
// kept as a name alone, without a channel or a position, so nothing is measured from it
// until they are typed.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/geo.h"
#include "core/model.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// What an editor field holds: the text of an edit field (UTF-8; a masked field's text as
// shown, "55 45.50"), or the item picked in a hemisphere list (0 for "С" or "В").
struct FieldValue {
  std::string Text;
  std::int32_t Item = 0;
};

struct PointField {
  // Stores the value into the point; `library` is where a typed beacon name is looked up.
  void (*Store)(Waypoint& point, const FieldValue& value, const BeaconList& library);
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
inline constexpr std::size_t kBeaconNameField = 7;

// The coordinate a latitude or longitude field and its hemisphere list show for signed
// degrees: -0 counts as south or west, so a hemisphere picked before the digits stays.
GeoCoord FieldCoord(double degrees);

}  // namespace rsbn
