// GPX 1.1 (and 1.0), the exchange file of GPS receivers and moving maps. A route point:
//   <rtept lat="59.345100" lon="17.740500"><name>ESSE</name></rtept>
// The route (rte/rtept) is read first; without one the waypoints (wpt); without either
// the track (trk/trkseg/trkpt), with a warning that says how many points it made.
#pragma once

#include "core/diagnostic.h"
#include "core/plans/common.h"
#include "core/plans/xml.h"
#include "core/figures.h"
#include "core/model.h"

#include <string>

namespace rsbn::plans {

// The points of a parsed GPX file (root gpx) into `points`.
FileReport ReadGpx(const XmlPlan& xml, Route& points);

// A GPX 1.1 file of one route with one rtept per point: its elevation (metres) where it
// has an altitude, its name, and in desc the beacon,
// channel, azimuth and range when a beacon is assigned (azimuth and range only when the
// route table shows them). Assumes CheckRouteForExport passed.
std::string WriteGpx(const Route& route, ChangedNames& changed);

// The desc text of a point: "РСБН Внуково, канал 12, азимут 123.45°, дальность 67.89 км",
// or an empty text when no beacon is assigned. UTF-8.
std::string BeaconDescription(const Waypoint& p, const PointFigures& f);

}  // namespace rsbn::plans
