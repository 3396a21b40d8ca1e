// The simulator's missions (.miz): a zip archive whose entry `mission` is a Lua chunk that
// sets the table `mission`. Its terrain and its flights' routes are read, written as
//   mission = { ["theatre"] = "Caucasus", ["coalition"] = { ["blue"] = { ["country"] = {
//     [1] = { ["name"] = "Freedonia", ["plane"] = { ["group"] = { [1] = { ["name"] = "Owl 1",
//     ["route"] = { ["points"] = { [1] = { ["x"] = -6710.505371, ["y"] = 294536.875,
//     ["alt"] = 2000, ["alt_type"] = "BARO", ["type"] = "Turning Point",
//     ["action"] = "Turning Point", ["name"] = "Bend", ["speed"] = 220 }, ... } } } } } } } } } }
// A route point's x is metres north and y metres east on the terrain's map grid
// (core/terrain.h); alt is metres above sea level ("BARO") or above the ground ("RADIO").
// Names written as dictionary keys ("DictKey_WptName_5") are looked up in the archive's
// entry l10n/DEFAULT/dictionary, a Lua chunk that sets the table `dictionary`.
//
// The Lua runs in the sandbox (core/sandbox.h); the archive's entries are read in memory
// within ZipLimits (core/formats/ziparchive.h).
#pragma once

#include "core/diagnostic.h"
#include "core/formats/ziparchive.h"
#include "core/model.h"
#include "core/sandbox.h"
#include "core/terrain.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

struct MissionPoint {
  // The point's own name, or its group's name, a blank and its number counted from 1.
  std::string Name;
  bool NamedInMission = false;  // the name is the point's own
  GridPointM Grid;              // as the mission gives it: metres north (x) and east (y)
  LatLonDeg Position;
  std::optional<double> AltitudeM;  // none when the point has no altitude
  bool AltitudeAboveGround = false;  // alt_type "RADIO": AltitudeM is above the ground
  std::string Type;    // "Turning Point", "TakeOffParking", "Land", ...
  std::string Action;  // "Turning Point", "Fly Over Point", ...
  std::optional<std::int64_t> AirdromeId;  // the airfield a take-off or landing point is on
  std::int64_t Key = 0;  // its index in the group's list of points
};

struct MissionGroup {
  std::string Coalition;  // "blue", "red", "neutrals"
  std::string Country;    // the country's name
  std::string Category;   // "plane" or "helicopter"
  std::string Name;
  std::vector<MissionPoint> Points;
  std::int64_t CountryKey = 0;  // the country's index in its coalition's list
  std::int64_t GroupKey = 0;    // the group's index in its country's list of the category
};

struct Mission {
  std::string Theatre;  // the mission's terrain, named as core/terrain.h names it
  std::vector<MissionGroup> Groups;  // coalitions blue, red, neutrals; then as the file has them
};

struct MissionLimits {
  ZipLimits Zip;
  SandboxLimits Lua;
};

// Reads a mission's Lua (`missionLua`, the entry `mission`; `dictionaryLua`, the entry
// l10n/DEFAULT/dictionary, may be empty) into `mission`. Errors (Lua that does not run, no
// table `mission`, a terrain that is not known) leave `mission` as it was. A route point
// without a position, or with one off the terrain's map, is skipped with a warning naming
// its group and number (the first 20; one more warning counts the rest).
FileReport ReadMissionLua(std::string_view missionLua, std::string_view dictionaryLua,
                          const std::string& fileName, Mission& mission,
                          const MissionLimits& limits = {});

// Reads a mission archive held in memory (the bytes of a .miz) as ReadMissionLua does.
FileReport ReadMissionArchive(std::string_view archive, const std::string& fileName,
                              Mission& mission, const MissionLimits& limits = {});

// Reads the mission file; errors name the file.
FileReport LoadMission(const std::filesystem::path& file, Mission& mission);

// The route of a group: a waypoint per point with its name, position and altitude (marked
// AltitudeAboveGround where the mission gives it above the ground); the route is named
// after the group, and the departure (destination) is the first (last) point's own name
// when that point takes off from (lands on) an airfield.
Route MissionRoute(const MissionGroup& group);

// The groups as a CSV table for a listing, a row per group:
//   coalition,country,category,group,points
//   blue,Freedonia,plane,Owl 1,5
// Fields holding a comma, a quote or a line end are quoted, quotes doubled; lines end "\n".
std::string MissionGroupsCsv(const Mission& mission);

}  // namespace rsbn
