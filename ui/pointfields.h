// The thirteen editor fields of the selected point, "ППМ" and "Маяк": for each, the widget
// that shows it, how its value is stored into a point, and the one table column that
// shows the stored value. A field stores only its own value; the other fields and the
// computed values of the point stay as they are.
#pragma once

#include "core/display.h"
#include "core/route.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class QWidget;

namespace rsbn {

// What an editor field holds: the text of an edit field (code page 1251; a masked field's
// text as shown, "55 45.50"), or the item picked in a hemisphere list (0 for "С" or "В").
struct FieldValue {
  std::string Text;
  std::int32_t Item = 0;
};

struct PointField {
  const char* Widget;  // the widget's objectName
  void (*Store)(RoutePoint& point, const FieldValue& value);
  GridColumn Column;
  const char* Caption;  // what the field holds, naming its edits in the history; UTF-8
  // What is impossible in the field's text ("latitude over 90°"), or an empty text; a field
  // that shows a fault stores nothing. Null for fields whose every text is possible.
  std::string (*Fault)(std::string_view text) = nullptr;
};

// The fields in keyboard order.
std::span<const PointField> PointFields();

// What a field's widget holds now: a hemisphere list's item, a masked field's text as
// shown, or an edit field's text.
FieldValue ReadField(const QWidget& widget);

}  // namespace rsbn
