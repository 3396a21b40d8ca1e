// What the editing commands decide from the route and the library, without a window: where
// a new point goes, and which library beacon a typed name means.
#pragma once

#include "core/beacons.h"
#include "core/model.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rsbn {

// Where a point inserted after the point at `after` goes: the middle of the leg to the next
// point (on the great circle); after the last point, that point's position; in an empty
// route, or next to a point without a position, nowhere yet (it is typed). `after` past the
// end counts as the last point.
std::optional<LatLonDeg> InsertedPosition(const Route& route, std::size_t after);

// The library beacons whose name is `name` exactly (letter case aside for Latin and
// Cyrillic letters, blanks at both ends aside), in library order.
std::vector<std::size_t> BeaconsNamed(const BeaconList& library, std::string_view name);

// The one a typed name means for a point at `near`: of several, the nearest (the earliest
// of equal ones); the first when the point has no position. Nothing when none has the name.
std::optional<std::size_t> BeaconForName(const BeaconList& library, std::string_view name,
                                         const std::optional<LatLonDeg>& near);

}  // namespace rsbn
