// OurAirports navaids.csv: the world's radio navigation aids, a CSV file with a header line
// that names the columns; a row looks like
//   85052,"Nanaimo_DME_CA","1CD","Nanaimo","DME",111450,49.0572013,-123.8720016,83,"CA",
//   111450,"051Y",,,,,18.282,"LO","LOW","CYCD"
// (one line in the file). The columns are found by their names, so their order may change.
#pragma once

#include "core/libraries/common.h"

#include <string_view>

namespace rsbn {

// Whether a header line is the one of navaids.csv (it names ident, type, frequency_khz,
// latitude_deg and longitude_deg).
bool IsNavaidsHeader(std::string_view firstLine);

// Reads navaids.csv. Per row:
// - type: NDB, VOR, VOR-DME, VORTAC, TACAN, DME or NDB-DME (another is a bad line);
// - frequency_khz: kHz; kept in kHz for the NDB kinds, in MHz for the others (113000 kHz is
//   113 MHz). A DME's frequency is the VHF frequency its channel is paired with, and a
//   TACAN's the one the file gives, so both are kept in MHz like a VOR's. -1 or an empty
//   cell: unknown;
// - latitude_deg, longitude_deg: signed decimal degrees (a row without them is bad);
// - elevation_ft: feet, kept in metres; -1 or empty: unknown;
// - dme_channel: "078X", the TACAN/DME channel and band;
// - slaved_variation_deg: the variation the station's radials are aligned to, east
//   positive: the beacon's own variation. magnetic_variation_deg (the local declination at
//   the station, not what the station is aligned to) is not kept;
// - power: HIGH, MEDIUM, LOW give the rated range of `ranges`; anything else none.
LibraryRead ReadNavaids(const LibraryInput& input, const RatedRanges& ranges);

}  // namespace rsbn
