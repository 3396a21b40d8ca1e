// A change of the route as the run of points it replaced, whole, and the route's own data
// when that changed too, so that undo and redo give back exactly the route they left.
#pragma once

#include "core/model.h"

#include <optional>
#include <vector>

namespace rsbn {

// From position `First` on, the points `Before` became the points `After`; every point
// outside the run stayed as it was. The route's data went from DataBefore to DataAfter
// when both are set.
struct RouteDelta {
  int First = 0;
  std::vector<Waypoint> Before;
  std::vector<Waypoint> After;
  std::optional<RouteData> DataBefore;
  std::optional<RouteData> DataAfter;

  bool Empty() const { return Before.empty() && After.empty() && !DataBefore; }
};

// The shortest run that turns `before` into `after`: the points both share at the start and
// at the end are left out.
RouteDelta Difference(const Route& before, const Route& after);

// `later` applied after `earlier`, as one run; `now` is the route after both. Points that
// neither changes in the end are left out at both ends. Both runs replace points one for
// one and leave the route's data alone (a field's edits).
RouteDelta Combined(const RouteDelta& earlier, const RouteDelta& later, const Route& now);

}  // namespace rsbn
