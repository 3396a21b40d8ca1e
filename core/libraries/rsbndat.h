// rsbn.dat: RSBN stations as some simulator aircraft keep them, one per line, fields
// separated by "|":
//   12|Vnukovo|VNK|939.6|55.5917|37.2611|209
// channel, name, ident, frequency (MHz), latitude and longitude (signed decimal degrees),
// elevation (metres). Lines starting with "#" are comments.
#pragma once

#include "core/libraries/common.h"

#include <string_view>

namespace rsbn {

// Whether the data looks like rsbn.dat: its first line that is neither blank nor a comment
// has at least six fields separated by "|".
bool LooksLikeRsbnDat(std::string_view data);

// Reads rsbn.dat, tolerantly: blank lines and comments are skipped, and so is a header line
// (a first line whose channel and latitude are no numbers); blanks around fields are
// dropped; fields after the seventh are ignored. Channel, ident, frequency and elevation may
// be empty (unknown; channel 0), latitude and longitude may not. Names and idents are UTF-8,
// or code page 1251 where they are not UTF-8.
LibraryRead ReadRsbnDat(const LibraryInput& input);

}  // namespace rsbn
