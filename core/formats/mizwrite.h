// Writing a planned route back into a mission (core/formats/miz.h), so that it flies in the
// simulator: the positions and altitudes of one group's points are rewritten in place, in a
// copy of the archive, and nothing else changes. In the entry `mission` only the numbers of
// the points' x, y and alt (and alt_type where the route's altitude is measured from the
// other datum) are replaced, each with the shortest text that reads back as the same double;
// a point whose position (altitude) is the one the mission gave keeps its numbers as written.
// Every other entry of the archive keeps its stored, compressed bytes.
#pragma once

#include "core/diagnostic.h"
#include "core/formats/miz.h"
#include "core/model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rsbn {

// The mission's Lua with the points of `group` (found by its coalition, country key,
// category and group key) set from `route`: route point i goes to the group's point i, as
// ReadMissionLua listed them. The route must have as many points as the group, each with a
// position on the terrain's map; a waypoint without an altitude, or a point without an alt,
// keeps the point's altitude. The result is read back in the sandbox and checked before it
// is given. Nothing (and `rewritten` set), or why it cannot be done.
std::optional<std::string> RewriteMissionLua(std::string_view missionLua,
                                             const MissionGroup& group, const Route& route,
                                             std::string& rewritten);

// Writes a copy of the mission archive `source` with the group's points set from `route`
// as `target` (atomically; `target` may be `source`). Errors name the file they are about;
// a failure leaves `target` as it was.
FileReport WriteMissionRoute(const std::filesystem::path& source, const MissionGroup& group,
                             const Route& route, const std::filesystem::path& target);

}  // namespace rsbn
