// X-Plane earth_nav.dat, versions 810 to 1200: a line "I" or "A", a version line
// ("1100 Version - data cycle ..."), then one navaid per row; a row of "99" ends the data.
// A row of version 1100 and later looks like
//   3  47.435388889 -122.309611111    354 11680 130   19.000 SEA ENRT K1 SEATTLE VORTAC
// row code, latitude, longitude, elevation (ft), frequency (a VOR's and a DME's in units of
// 10 kHz, an NDB's in kHz), class range (NM), variation (a VOR's slaved variation, east
// positive; a DME's bias), ident, from version 1100 on the terminal region and the ICAO
// region, then the name, which ends in the kind ("SEATTLE VORTAC"). Versions before 1100 have
// no region columns: the name follows the ident.
#pragma once

#include "core/libraries/common.h"

#include <optional>
#include <string_view>

namespace rsbn {

// The version of an earth_nav.dat file from its first two lines; nothing when they are not
// those of one (the first "I" or "A", the second beginning with a version of 810 to 1200).
std::optional<int> XPlaneNavVersion(std::string_view data);

// Reads earth_nav.dat. Row codes: 2 NDB (NDB-DME when its name ends so); 3 VOR, VOR-DME or
// VORTAC by the name's ending; 12 and 13 DME (TACAN when the name ends so). A DME with the
// ident of a VOR or NDB within 1 km of it is that station's DME part: the two become one
// beacon at the station's place, a VOR becoming a VOR-DME (a VORTAC stays one) and an NDB an
// NDB-DME, with the DME's channel. Rows of every other code (ILS parts, markers, GLS, ...)
// are left out without a word. Every kind with a DME part gets the channel paired with its
// VHF frequency (PairedTacanChannel). Names lose the kind at their end ("SEATTLE"). A class
// range of 0 or less is unknown.
LibraryRead ReadXPlaneNav(const LibraryInput& input);

}  // namespace rsbn
