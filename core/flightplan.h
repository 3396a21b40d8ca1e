// Flight plan import: a *.pln text file whose first line is "[flightplan]" becomes a new
// route of its waypoint lines. A waypoint line in the short layout
//   waypoint.3=ABC, A, N55* 45.12', E37* 30.05',
// or in the long layout (more than five commas) with three fields before the identifier
//   waypoint.0=, ABC, , ABC, A, N55* 45.12', E37* 30.05', +000000.00,
// gives the identifier and the position. Every other line is ignored.
#pragma once

#include "core/diagnostic.h"
#include "core/route.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rsbn {

inline constexpr std::string_view kFlightPlanFirstLine = "[flightplan]";

// What one waypoint line gives. The hemisphere flags are carried from line to line: a
// line without a hemisphere letter before the degrees keeps the flag the last letter gave.
struct WaypointLine {
  std::int32_t Index = 0;  // the number after the key; checked, not used
  std::string Name;        // the identifier, code page 1251, blanks included
  GeoPos Pos;
  // What the last line parsed said of itself, set anew for every line:
  bool Keyed = false;      // it starts as a waypoint line does, "waypoint.N="
  bool LatLetter = false;  // it named its latitude's hemisphere (N, S)
  bool LonLetter = false;  // it named its longitude's hemisphere (E, W)
};

// Parses one line (without its line end). Returns true for a complete waypoint line;
// false for any other line, or one that ends too early, after which `out` may hold part of
// this line's values. Minutes are decimal ("45.5" is 45.5 minutes) and the blank after
// "*" is optional. Throws ParseError when a piece that must be a number is not one.
bool ParseWaypointLine(std::string_view line, WaypointLine& out);

// The route points of a flight plan's text (carriage returns already dropped).
// All or nothing: the first malformed number ends the parse with an error naming its line,
// and a waypoint at an impossible position (latitude over 90°, longitude over 180°,
// minutes of 60 or more) is an error naming its line; `points` is unchanged then.
// Warnings, the points imported all the same: the lines "waypoint.N=" skipped for being
// incomplete; the complete lines without a hemisphere letter that took it from an earlier
// line; a plan without waypoints.
FileReport ParseFlightPlan(std::string_view text, const std::string& fileName, RouteList& points);

// Replaces the route by the waypoints of the plan. The plan is read and parsed to its end
// first: on any error the route is left exactly as it was.
FileReport ImportFlightPlan(RouteList& list, const std::filesystem::path& file);

}  // namespace rsbn
