// Every change of the open route, one call each: the call pushes one step onto the
// document's history (steps.h), and the document says what changed and computes the
// route's values anew. A change that would leave the route as it was pushes no step.
//
// `row` is the selected row, counted from 1 (0: none): the step gives it back on undo, and
// the row each change leaves selected is named with it.
#pragma once

#include "core/beacons.h"
#include "core/model.h"
#include "document/pointfields.h"
#include "document/routedocument.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace rsbn::command {

// The value of field `field` (position in PointFields()) typed or picked for the point at
// `index`. Typing into one field of one point is one step, until another step comes
// between.
void EditField(RouteDocument& document, int index, std::size_t field, const FieldValue& value);

// "+": a new point below `row` (the only point of an empty route), selected: in the middle
// of the leg to the next point, at the last point's position after the last, and without
// a position in an empty route or beside a point without one.
void AddPoint(RouteDocument& document, int row);
// "-": the point of `row`; a route never stays empty: a blank point takes its place.
void DeletePoint(RouteDocument& document, int row);
// The point of `row` exchanged with the one above or below; the selection goes with it.
void MoveUp(RouteDocument& document, int row);
void MoveDown(RouteDocument& document, int row);

// A beacon stored whole into the point of `row` ("ближайший", "из библиотеки"), or none.
// `text` names the step.
void SetBeacon(RouteDocument& document, int row, const std::optional<Beacon>& beacon,
               const QString& text);
// A new point inserted below `row` and selected; "ППМ от маяка".
void InsertPoint(RouteDocument& document, int row, const Waypoint& point, const QString& text);
// The point of `row` replaced by `point`; "ППМ от маяка".
void ReplacePoint(RouteDocument& document, int row, const Waypoint& point, const QString& text);

// A change of the whole route ("Автомат", a fill of values), made by `change` on a copy of
// the route; `row` stays selected. False when `change` left the route as it was.
bool ChangeRoute(RouteDocument& document, const QString& text,
                 const std::function<void(Route&)>& change, int row);

// A route read from `file` replaces the route. The step carries the file, and the history
// is marked clean at it: the route is what its file holds, unless `differsFromFile` (a
// route file whose stored values are not the ones its positions give): then the route is
// modified from the start, and saving it writes the true values. The opened route shows
// with its first row selected.
void Open(RouteDocument& document, const QString& text, Route opened, const DocumentFile& file,
          int row, bool differsFromFile = false);

}  // namespace rsbn::command
