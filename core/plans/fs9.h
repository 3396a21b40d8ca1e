// The old text flight plan of FS2004 ("[flightplan]"), read and written. A waypoint line
// in the short layout
//   waypoint.3=ABC, A, N55* 45.12', E37* 30.05',
// or in the long layout (more than five commas) with three fields before the identifier
//   waypoint.0=, UUEE, , UUEE, U, N55* 58.33', E037* 24.905', +000000.00,
// gives the identifier and the position; every other line is ignored. Names are code page
// 1251. The writer writes the long layout, minutes with as many decimals as read back the
// same position.
#pragma once

#include "core/diagnostic.h"
#include "core/model.h"
#include "core/plans/common.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rsbn {

inline constexpr std::string_view kFlightPlanFirstLine = "[flightplan]";

// One axis of a waypoint line: hemisphere flag (0 north or east, 1 south or west), whole
// degrees, decimal minutes.
struct Fs9Axis {
  std::int32_t Hemi = 0;
  std::int32_t Deg = 0;
  double Min = 0;

  bool operator==(const Fs9Axis&) const = default;
};

// What one waypoint line gives. The hemisphere flags are carried from line to line: a
// line without a hemisphere letter before the degrees keeps the flag the last letter gave.
struct WaypointLine {
  std::int32_t Index = 0;  // the number after the key; checked, not used
  std::string Name;        // the identifier, code page 1251, blanks included
  Fs9Axis Lat, Lon;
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

// The signed decimal degrees of an axis: degrees + minutes / 60, negative for flag 1.
double Fs9Degrees(const Fs9Axis& axis);

// The waypoints of a flight plan's text (carriage returns already dropped).
// All or nothing: the first malformed number ends the parse with an error naming its line,
// and a waypoint at an impossible position (latitude over 90°, longitude over 180°,
// minutes of 60 or more) is an error naming its line; so is a plan without waypoints.
// `points` is unchanged after an error. Warnings, the points read all the same: the lines
// "waypoint.N=" skipped for being incomplete; the complete lines without a hemisphere
// letter that took it from an earlier line.
FileReport ParseFlightPlan(std::string_view text, const std::string& fileName, Route& points);

// Replaces the route by the waypoints of the plan file. The plan is read and parsed to its
// end first: on any error the route is left exactly as it was.
FileReport ImportFlightPlan(Route& route, const std::filesystem::path& file);

namespace plans {

// The text of a route as an old flight plan, lines ended by CR LF. A comma or a control
// character in a name would end its field, and a letter code page 1251 lacks cannot be
// written: each becomes "?". Assumes CheckRouteForExport passed.
std::string WriteFs9(const Route& route, ChangedNames& changed);

// "N55* 45.12'" / "E037* 30.05'": hemisphere letter, degrees (three digits for a
// longitude), "* ", minutes with at least two decimals and as many as read back the same
// signed decimal degrees.
std::string Fs9Coord(double degrees, bool latitude);

}  // namespace plans
}  // namespace rsbn
