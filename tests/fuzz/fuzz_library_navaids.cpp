// The ReadNavaids reader on any bytes, directly and through the library entry point: it never fails
// on readable bytes but as a whole file, names the line of every bad line, and the beacons
// it gives convert, index, search and list (fuzz_library.h).
#include "core/libraries/navaids.h"

#include "fuzz_library.h"

using namespace rsbn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzLibrary(data, size,
                    [](const LibraryInput& in) { return ReadNavaids(in, RatedRanges{}); });
  return 0;
}
