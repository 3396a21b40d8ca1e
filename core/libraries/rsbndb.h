// RSBN.db: the text library of RSBN beacons, code page 1251, one beacon per line:
//   12 55 45.50 37 30.25 VNUKOVO
// channel, latitude degrees, latitude minutes, longitude degrees, longitude minutes, then
// the name (the rest of the line, blanks included), each field ended by exactly one blank.
// Every beacon is north and east: the format has no hemispheres.
#pragma once

#include "core/libraries/common.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// Reads the beacons of an RSBN.db file. Carriage returns are dropped wherever they stand
// and a 0x1A byte ends the data; lines of 10 bytes or fewer are skipped without a word.
// Minutes take "." or "," as the decimal separator and are read as float; a position is
// CoordDegrees of whole degrees and those minutes. A line with a field that is no number or
// an impossible position (latitude over 90°, longitude over 180°, minutes of 60 or more,
// negative values) is a bad line. Names are converted to UTF-8 and kept whole.
LibraryRead ReadRsbnDb(const LibraryInput& input);

// One library line (without its line end) as a beacon; false for a line skipped for being
// short. Throws ParseError for a bad line.
bool ParseRsbnDbLine(std::string_view line, Beacon& beacon);

// What the RSBN.db form of some beacons holds, and what it had to leave out: beacons of
// other kinds than RSBN, beacons south of the equator or west of Greenwich (or without a
// position), and beacons whose names hold a line break or a 0x1A byte, which would end
// their line or the file.
struct RsbnDbText {
  std::string Bytes;
  std::size_t OtherKinds = 0;
  std::size_t OutsideHemispheres = 0;
  std::size_t BadNames = 0;
};

// The RSBN.db lines of the beacons in order, each ending in CR LF: minutes with two decimals
// as the library files have them ("03.70"), rounded to the hundredth of a minute (18 m) with
// 60.00 carried into the degrees; names in code page 1251 (a character it lacks becomes "?").
RsbnDbText EncodeRsbnDb(std::span<const Beacon> beacons);

// Writes the beacons as an RSBN.db file, atomically (a failed save leaves the old file). The
// beacons it left out are counted in a warning, one per reason.
FileReport WriteRsbnDb(const std::filesystem::path& file, std::span<const Beacon> beacons);

}  // namespace rsbn
