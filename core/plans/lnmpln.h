// The Little Navmap flight plan (*.lnmpln). A waypoint, under Flightplan/Waypoints:
//   <Waypoint>
//     <Name>Texas Capitol</Name>
//     <Ident>TXC</Ident>
//     <Type>USER</Type>
//     <Pos Lon="-97.740349" Lat="30.274189" Alt="2000.00"/>
//   </Waypoint>
// Its name is the identifier, or the Name when there is no identifier; Alt is in feet (0 is
// none).
#pragma once

#include "core/diagnostic.h"
#include "core/plans/common.h"
#include "core/plans/xml.h"
#include "core/model.h"

#include <string>

namespace rsbn::plans {

// The waypoints of a parsed plan (root LittleNavmap) into `points`.
FileReport ReadLnmpln(const XmlPlan& xml, Route& points);

// The plan of a route: every point a user waypoint whose identifier and name are the
// point's name. Assumes CheckRouteForExport passed.
std::string WriteLnmpln(const Route& route, ChangedNames& changed);

}  // namespace rsbn::plans
