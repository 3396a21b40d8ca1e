// A change of the route as the run of points it replaced, whole and bit for bit (computed
// values and Reserved included), so that undo and redo give back exactly the route they
// left.
#pragma once

#include "core/route.h"

#include <vector>

namespace rsbn {

// From position `First` on, the points `Before` became the points `After`; every point
// outside the run stayed as it was.
struct RouteDelta {
  int First = 0;
  std::vector<RoutePoint> Before;
  std::vector<RoutePoint> After;

  bool Empty() const { return Before.empty() && After.empty(); }
};

// Byte for byte: filler after a name's zero byte and the bits of a NaN count too.
bool SameBytes(const RoutePoint& a, const RoutePoint& b);

// The shortest run that turns `before` into `after`: the points both share at the start and
// at the end, byte for byte, are left out.
RouteDelta Difference(const RouteList& before, const RouteList& after);

// `later` applied after `earlier`, as one run; `now` is the route after both. Points that
// neither changes in the end are left out at both ends.
RouteDelta Combined(const RouteDelta& earlier, const RouteDelta& later, const RouteList& now);

}  // namespace rsbn
