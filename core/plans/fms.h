// The X-Plane flight plan (*.fms), text. The 1100 layout of X-Plane 11 and 12:
//   I
//   1100 Version
//   CYCLE 1802
//   ADEP KEYW
//   ADES KHWO
//   NUMENR 10
//   1 KEYW ADEP 3.000000 24.556110 -81.759552
// and the older layout "3 version", whose rows have no via column:
//   I
//   3 version
//   1
//   4
//   1 1N7 372.000000 40.971134 -74.997505
// A row is type, identifier, [via,] altitude (feet; 0 is none), latitude, longitude (decimal
// degrees). The rows decide: the count line (NUMENR, or the fourth line) may disagree with
// them.
#pragma once

#include "core/diagnostic.h"
#include "core/plans/common.h"
#include "core/model.h"

#include <string>
#include <string_view>

namespace rsbn::plans {

// Whether UTF-8 text starts like a .fms plan: "I" (or "A"), then "<number> version".
bool LooksLikeFms(std::string_view utf8);

// The waypoints of a .fms plan (UTF-8 text) into `points`; an error names the line.
FileReport ReadFms(std::string_view utf8, const std::string& fileName, Route& points);

// The 1100 layout of a route: every point a latitude/longitude point (type 28), the first
// also the departure, the last the destination. Blanks in names become "_" (X-Plane splits
// rows at blanks). Assumes CheckRouteForExport passed.
std::string WriteFms(const Route& route, ChangedNames& changed);

}  // namespace rsbn::plans
