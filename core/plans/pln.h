// The XML flight plan (*.pln) of FSX, P3D, MSFS 2020 and MSFS 2024. A waypoint:
//   <ATCWaypoint id="KYKM">
//       <ATCWaypointType>Airport</ATCWaypointType>
//       <WorldPosition>N46° 33' 56.10",W120° 31' 54.28",+001095.00</WorldPosition>
//       <ICAO><ICAOIdent>KYKM</ICAOIdent></ICAO>
//   </ATCWaypoint>
// The degree sign may be "*"; the seconds carry decimals; the altitude may have a decimal
// comma. Its name is the ICAO identifier, or the id attribute when there is none.
#pragma once

#include "core/diagnostic.h"
#include "core/geo.h"
#include "core/plans/common.h"
#include "core/plans/xml.h"
#include "core/route.h"

#include <string>
#include <string_view>

namespace rsbn::plans {

// The position of a WorldPosition text; an empty `why` on success, else what was wrong.
// Degrees are whole; minutes and seconds may carry decimals ("." or ",").
bool ParseWorldPosition(std::string_view text, GeoPos& pos, std::string& why);

// The waypoints of a parsed plan (root SimBase.Document) into `points`. Waypoints without
// a position (plans that carry identifiers only) are one error that names them.
FileReport ReadPln(const XmlPlan& xml, RouteList& points);

// The WorldPosition text of a position, seconds at full precision, altitude 0:
// N55° 45' 7.2",E37° 30' 3",+000000.00 (seconds with at least two decimals).
std::string WorldPositionText(GeoPos pos);

// The XML plan of a route: every point a user waypoint, the first and last also the
// departure and destination. Assumes CheckRouteForExport passed.
std::string WritePln(const RouteList& route, ChangedNames& changed);

}  // namespace rsbn::plans
