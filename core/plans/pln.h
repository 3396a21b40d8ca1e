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
#include "core/model.h"

#include <optional>
#include <string>
#include <string_view>

namespace rsbn::plans {

// The position and altitude of a WorldPosition text; an empty `why` on success, else what
// was wrong. Degrees are whole; minutes and seconds may carry decimals ("." or ","). The
// altitude, in feet, may be missing; 0 is none.
bool ParseWorldPosition(std::string_view text, LatLonDeg& pos, std::optional<double>& altitudeM,
                        std::string& why);

// The waypoints of a parsed plan (root SimBase.Document) into `points`. Waypoints without
// a position (plans that carry identifiers only) are one error that names them.
FileReport ReadPln(const XmlPlan& xml, Route& points);

// The WorldPosition text of a placed point: seconds with at least two decimals and as many
// as read back the same position, the altitude in feet (+000000.00 for none):
// N55° 45' 7.20",E37° 30' 3.00",+001095.00.
std::string WorldPositionText(const Waypoint& p);

// The XML plan of a route: every point a user waypoint, the first and last also the
// departure and destination. Assumes CheckRouteForExport passed.
std::string WritePln(const Route& route, ChangedNames& changed);

}  // namespace rsbn::plans
