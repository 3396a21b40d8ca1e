// Beacon libraries of every format the program reads, recognised by their content, behind
// one entry point; and the summary of a loaded library.
#pragma once

#include "core/libraries/common.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

enum class LibraryFormat : std::uint8_t {
  RsbnDb,     // RSBN.db (core/libraries/rsbndb.h)
  Navaids,    // OurAirports navaids.csv (navaids.h)
  XPlaneNav,  // X-Plane earth_nav.dat (xplanenav.h)
  RsbnDat,    // the pipe-separated rsbn.dat of simulator aircraft (rsbndat.h)
  BeaconCsv,  // the program's own CSV (beaconcsv.h)
  DcsLua,     // DCS Beacons.lua, read by a reader the program plugs in (LibraryOptions)
};

// "RSBN.db", "OurAirports navaids.csv", "X-Plane earth_nav.dat", "rsbn.dat",
// "rsbn-route CSV", "DCS Beacons.lua".
std::string_view LibraryFormatName(LibraryFormat format);

struct LibraryOptions {
  // The rated ranges of the power classes, for libraries that give the class only.
  RatedRanges Ranges;
  // The DCS terrain a Beacons.lua belongs to ("Caucasus"), which the file does not name;
  // empty: the Lua reader finds it from the file's place (LibraryInput::File) if it can.
  std::string TerrainName;
  // The reader of DCS Beacons.lua. Without one a Lua library is an error.
  std::function<LibraryRead(const LibraryInput&, const LibraryOptions&)> ReadLua;
};

// The format of a library from its content: a file named *.lua, or content that opens as Lua
// does ("--", "local ", "return ", "beacons ="), is DCS Beacons.lua; first lines "I" or "A"
// and a version are earth_nav.dat; a header naming navaids.csv's columns is navaids.csv, one
// naming kind, latitude and longitude the program's CSV; a first line of six or more fields
// separated by "|" is rsbn.dat; one of the first 20 lines of over 10 bytes that reads as an
// RSBN.db line, or no such line at all (an empty file), is RSBN.db. Nothing for anything else.
std::optional<LibraryFormat> DetectLibraryFormat(std::string_view bytes,
                                                 const std::filesystem::path& file = {});

// A library as loaded: its format (none when the file could not be read or is of no known
// format, which Report.Errors then says), the version of the format where it has one
// (earth_nav.dat), the beacons, and the report with the count of skipped lines.
struct LibraryLoad {
  std::optional<LibraryFormat> Format;
  int Version = 0;
  std::vector<Beacon> Beacons;
  FileReport Report;
  std::size_t SkippedLines = 0;
};

// Reads a library from bytes in memory, of the format its content shows.
LibraryLoad ReadBeaconLibrary(const LibraryInput& input, const LibraryOptions& options = {});

// Reads the library file `file`. A file that cannot be read, or that is no library of a
// known format, is an error and gives no beacon; a bad line is a warning and the rest loads.
// Each beacon's Source is the file's name without its folder.
LibraryLoad LoadBeaconLibrary(const std::filesystem::path& file,
                              const LibraryOptions& options = {});

// The format a library written under this name takes: RSBN.db for a name ending in ".db",
// the program's CSV for one ending in ".csv" (letter case ignored); nothing for any other.
std::optional<LibraryFormat> WritableFormatOfName(const std::filesystem::path& file);

// Writes the beacons as a library of `format`, atomically: the program's CSV
// (WriteBeaconCsv) or RSBN.db (WriteRsbnDb), the two formats the program writes; any other
// format is an error and writes nothing. Beacons the format cannot hold are counted in
// warnings.
FileReport WriteBeaconLibrary(const std::filesystem::path& file, LibraryFormat format,
                              std::span<const Beacon> beacons);

// How many beacons of each kind, indexed by BeaconKind.
std::array<std::size_t, kBeaconKindCount> CountByKind(const std::vector<Beacon>& beacons);

// The summary of a loaded library, one line each: "<name>: <format>", then for every kind it
// holds "  <kind> <count>" in the order of BeaconKind, then "  skipped lines: <count>". For a
// library that did not load, the first line only, with "not loaded" for the format.
std::string LibraryInfoText(const std::string& displayName, const LibraryLoad& library);

}  // namespace rsbn
