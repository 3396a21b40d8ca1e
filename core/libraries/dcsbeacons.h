// A terrain's beacon list as the simulator keeps it in the terrain's folder (Beacons.lua): a
// Lua file that sets a table `beacons` of records, one per station, such as
//   { display_name = _('Lesnoy'); type = BEACON_TYPE_VOR_DME; callsign = 'LSN';
//     frequency = 113600000.000000; channel = 83; position = { -11250.5, 212.0, 301875.25 };
//     positionGeo = { latitude = 44.8712, longitude = 38.1935 }; };
// The file is run in the Lua sandbox (core/sandbox.h) and its table read afterwards.
//
// Kinds: BEACON_TYPE_RSBN as RSBN, _VOR as VOR, _VOR_DME as VOR-DME, _TACAN as TACAN,
// _VORTAC as VORTAC, _HOMER and _AIRPORT_HOMER as NDB; records of any other type (localizers,
// glide slopes, markers...) are left out without a word. Frequency in Hz, kept in MHz (kHz for
// NDB). Channel: the RSBN channel, or the TACAN channel (band X unless written "35Y"), for the
// kinds that have one. Elevation: `position`'s second number, metres. Position: positionGeo
// {latitude, longitude} in degrees when the record has it; otherwise `position` {x, alt, z}
// as x metres north and z metres east on the terrain's map grid (core/terrain.h).
#pragma once

#include "core/diagnostic.h"
#include "core/model.h"
#include "core/sandbox.h"
#include "core/terrain.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// Reads the beacon list `text` (UTF-8 Lua) and appends a beacon per good record to `beacons`.
// `fileName` names the file in messages and is each beacon's Source. `terrain` places the
// records that have no positionGeo; nullptr when the terrain is not known.
//
// A file that does not run (a syntax error, a forbidden name, a limit reached) or sets no
// table `beacons` is an error and adds nothing, as is a file that places a record on the
// grid while the terrain is not known. A bad record (no position, an impossible one, a
// frequency or channel that is no number) is skipped with a warning naming its index and,
// when Lua can tell it, the line of its name (the first 20 such records; one more warning
// counts the rest); every good record is still read.
FileReport ReadDcsBeacons(std::string_view text, const std::string& fileName,
                          const TerrainGrid* terrain, std::vector<Beacon>& beacons,
                          const SandboxLimits& limits = {});

// The terrain that a folder of the file's path names, the nearest folder first
// (".../terrains/Caucasus/Beacons.lua" is on Caucasus); nullptr when none does.
const TerrainGrid* TerrainOfPath(const std::filesystem::path& file);

// Reads the file (at most 64 MB) as ReadDcsBeacons does. The terrain is `terrainName` when
// it is not empty (an unknown name is an error that lists the known ones), else the one
// its path names.
FileReport LoadDcsBeacons(const std::filesystem::path& file, std::string_view terrainName,
                          std::vector<Beacon>& beacons);

}  // namespace rsbn
