// The program's own beacon library: a CSV file (UTF-8, RFC 4180 without line breaks in
// fields) with a header, easy to edit by hand and to compare line by line:
//   name,ident,kind,channel,frequency,latitude,longitude,elevation_m,rated_range_km,variation,source
//   Vnukovo,VNK,RSBN,12,939.6,55.5917,37.2611,209,350,,rsbn.dat
// kind: RSBN, VOR, VOR-DME, VORTAC, TACAN, DME, NDB or NDB-DME; channel: the RSBN channel
// ("12") or the TACAN/DME channel with its band ("78X"); frequency in MHz, for NDB and
// NDB-DME in kHz; latitude and longitude in signed decimal degrees; variation: the station's
// own, degrees east positive; source: the library the beacon came from. An empty cell is an
// unknown value.
#pragma once

#include "core/libraries/common.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// The header line, as written.
inline constexpr std::string_view kBeaconCsvHeader =
    "name,ident,kind,channel,frequency,latitude,longitude,elevation_m,rated_range_km,variation,"
    "source";

// Whether a first line is the header of this format: it names at least the columns kind,
// latitude and longitude (the columns are found by their names, so a file whose columns a
// person reordered or added to still reads).
bool IsBeaconCsvHeader(std::string_view firstLine);

// Reads the format. A row needs a known kind and a position; any other cell may be empty. A
// row's source is its `source` cell, or the file's name when that is empty. Numbers take "."
// or "," (a "," inside a quoted cell) as the decimal separator.
LibraryRead ReadBeaconCsv(const LibraryInput& input);

// What the CSV form of some beacons holds, and what it had to leave out: beacons without a
// position on the earth, and beacons whose name, ident or source holds a line break. A value
// that is not a finite number is written as unknown.
struct BeaconCsvText {
  std::string Bytes;
  std::size_t WithoutPosition = 0;
  std::size_t BadTexts = 0;
};

// The header and one line per beacon, each ending in a line feed. Numbers in the shortest
// form that reads back as the same double, so ReadBeaconCsv gives back the same beacons.
BeaconCsvText EncodeBeaconCsv(std::span<const Beacon> beacons);

// Writes the beacons to `file` atomically (a failed save leaves the old file); the beacons
// left out are counted in a warning, one per reason.
FileReport WriteBeaconCsv(const std::filesystem::path& file, std::span<const Beacon> beacons);

}  // namespace rsbn
