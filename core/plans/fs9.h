// The old text flight plan of FS2004 ("[flightplan]"), written in its long waypoint layout
//   waypoint.0=, UUEE, , UUEE, U, N55* 58.33', E037* 24.905', +000000.00,
// which the import reads back (flightplan.h): names in code page 1251, minutes with as
// many decimals as give the stored float back.
#pragma once

#include "core/geo.h"
#include "core/plans/common.h"
#include "core/route.h"

#include <string>

namespace rsbn::plans {

// The text of a route as an old flight plan, lines ended by CR LF. A comma or a control
// character in a name would end its field: each becomes "?". Assumes CheckRouteForExport
// passed.
std::string WriteFs9(const RouteList& route, ChangedNames& changed);

// "N55* 45.12'" / "E037* 30.05'": hemisphere letter, degrees (three digits for a
// longitude), "* ", minutes with at least two decimals and as many as the float needs.
std::string Fs9Coord(GeoCoord c, bool latitude);

}  // namespace rsbn::plans
