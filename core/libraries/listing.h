// The text forms of the beacons a search finds, as the command-line program prints them:
// CSV with a header, and a plain table for people.
//
// Numbers use "." whatever the locale: latitude and longitude with 6 decimals (0.1 m),
// frequency with up to 3 decimals (trailing zeros dropped; MHz, for NDB and NDB-DME kHz),
// elevation in metres with 1 decimal, distance in km with 2 decimals (the distance is within
// 0.002 km of the sphere's), bearing in degrees with 1 decimal (one that rounds to 360.0 shown as
// 0.0). An unknown value is an empty cell.
#pragma once

#include "core/beaconindex.h"
#include "core/model.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

inline constexpr std::string_view kNearCsvHeader =
    "name,ident,kind,channel,frequency,latitude,longitude,elevation_m,distance_km,bearing_deg,"
    "source";
inline constexpr std::string_view kSearchCsvHeader =
    "name,ident,kind,channel,frequency,latitude,longitude,elevation_m,source";

// The header and one line per hit, in the order given, each ending in a line feed. A hit
// refers to libraries[hit.Library][hit.Index].
std::string NearCsv(std::span<const std::span<const Beacon>> libraries,
                    const std::vector<BeaconHit>& hits);
std::string SearchCsv(std::span<const std::span<const Beacon>> libraries,
                      const std::vector<BeaconRef>& found);

// The same as lines for people: name, ident, kind, channel, frequency with its unit,
// position, (distance and bearing,) source, separated by two blanks, without a header.
std::string NearText(std::span<const std::span<const Beacon>> libraries,
                     const std::vector<BeaconHit>& hits);
std::string SearchText(std::span<const std::span<const Beacon>> libraries,
                       const std::vector<BeaconRef>& found);

// A frequency with up to 3 decimals, trailing zeros dropped: "113", "111.45", "415.5".
std::string FrequencyText(double frequency);

}  // namespace rsbn
