// Every change of the open route, one call each: the call pushes one step onto the
// document's history (steps.h), and the document says what changed. After every change the
// whole route is calculated anew (CalculateRoute), so no computed value stays beside inputs
// that changed; a route read from a route file keeps the values stored in it until its
// first change. A change that would leave the route as it was pushes no step and calculates
// nothing.
//
// `row` is the selected row, counted from 1 (0: none): the step gives it back on undo, and
// the row each change leaves selected is named with it.
#pragma once

#include "core/beacons.h"
#include "core/route.h"
#include "document/pointfields.h"
#include "document/routedocument.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace rsbn::command {

// The value of field `field` (position in PointFields()) typed or picked for the point at
// `index`. Typing into one field of one point is one step, until another step comes
// between.
void EditField(RouteDocument& document, int index, std::size_t field, const FieldValue& value);

// "+": a blank point below `row` (the only point of an empty route), selected.
void AddPoint(RouteDocument& document, int row);
// "-": the point of `row`; a route never stays empty: a blank point takes its place.
void DeletePoint(RouteDocument& document, int row);
// The point of `row` exchanged with the one above or below; the selection goes with it.
void MoveUp(RouteDocument& document, int row);
void MoveDown(RouteDocument& document, int row);

// A beacon stored whole (name, channel, position, hemispheres) into the point of `row`:
// "ближайший", "из библиотеки". `text` names the step.
void SetBeacon(RouteDocument& document, int row, const DbBeacon& beacon, const QString& text);
// A new point inserted below `row` and selected; "ППМ от маяка".
void InsertPoint(RouteDocument& document, int row, const RoutePoint& point, const QString& text);
// The point of `row` replaced by `point`; "ППМ от маяка".
void ReplacePoint(RouteDocument& document, int row, const RoutePoint& point, const QString& text);

// A change of the whole route ("Автомат", a fill of values), made by `change` on a copy of
// the route; `row` stays selected. False when `change` left the route as it was.
bool ChangeRoute(RouteDocument& document, const QString& text,
                 const std::function<void(RouteList&)>& change, int row);
// "Расчитать": the route calculated anew; a step when a value changes (a loaded route
// whose stored values differ from what its inputs give).
bool Calculate(RouteDocument& document, int row);

// A route read from `file` replaces the route: "Загрузить" keeps the values stored in the
// file as they are, "Импорт" (`calculate`) computes them. The step carries the file, and
// the history is marked clean at it: the route is what its file holds.
void Open(RouteDocument& document, const QString& text, RouteList opened, bool calculate,
          const DocumentFile& file, int row);

}  // namespace rsbn::command
