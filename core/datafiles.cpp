#include "core/datafiles.h"

#include <system_error>

// The path from the folder of the programs to the folder of the shipped files, set by the
// build from the install layout (GNUInstallDirs).
#ifndef RSBN_DATA_FROM_PROGRAMS
#define RSBN_DATA_FROM_PROGRAMS "../share/rsbn-route"
#endif

namespace rsbn {

std::vector<std::filesystem::path> DataFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path bin = program.parent_path();
    folders.push_back((bin / RSBN_DATA_FROM_PROGRAMS).lexically_normal());
    folders.push_back(bin / "data");
  }
  folders.emplace_back("data");
  return folders;
}

std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& relative) {
  std::error_code error;
  for (const std::filesystem::path& folder : DataFolders())
    if (std::filesystem::is_regular_file(folder / relative, error)) return folder / relative;
  return std::nullopt;
}

std::filesystem::path WorldNavaidLibraryFile() {
  if (auto found = FindDataFile(kWorldNavaidLibrary)) return *found;
  return DataFolders().front() / kWorldNavaidLibrary;
}

}  // namespace rsbn
