// Where the programs find the files they ship: the magnetic model, the map's outlines, the
// world navaid library and the help manual. One layout serves everywhere: an installed program finds them in
// share/rsbn-route under its own prefix (/usr/bin/rsbn-route and /usr/share/rsbn-route), and
// the build tree mirrors that layout (build/bin and build/share/rsbn-route, links into the
// source tree), so no build path is written into the programs.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace rsbn {

// The folders searched for a shipped file, in order: share/rsbn-route as it lies from the
// running program's folder (../share/rsbn-route for the standard layout), data/ beside the
// program (a folder unpacked by hand), and data/ in the working directory (the source tree
// when run from there). Absolute, except the last.
std::vector<std::filesystem::path> DataFolders();

// The first of DataFolders() that holds the regular file `relative`, joined to it; nothing
// when none does.
std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& relative);

// The world navaid library shipped with the programs (OurAirports navaids.csv), as its
// place under the shipped files' folder.
inline constexpr const char* kWorldNavaidLibrary = "ourairports/navaids.csv";

// The world navaid library: FindDataFile of it, or where it was first looked for when it is
// nowhere (so that the error of a load names that place).
std::filesystem::path WorldNavaidLibraryFile();

}  // namespace rsbn
