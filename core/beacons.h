// The beacon library: the RSBN beacons known to the program, read from the text file
// RSBN.db. Beacons are addressed by 0-based position, in the order of the file's lines;
// a position out of range selects the last beacon.
#pragma once

#include "core/diagnostic.h"
#include "core/route.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rsbn {

class NearestBeaconIndex;

struct DbBeacon {
  char Name[kNameFieldSize] = {};  // code page 1251, at most 99 bytes
  std::int32_t Channel = 0;
  GeoPos Pos;  // beacons from RSBN.db are always north and east
};

// Beacons are only ever appended.
struct BeaconList {
  std::vector<DbBeacon> Beacons;
};

std::int32_t BeaconCount(const BeaconList& list);
// The name is cut to 99 bytes.
void BeaconAppend(BeaconList& list, std::string_view name, std::int32_t channel, GeoPos pos);
// The beacon at `index` by the position rule, or nullptr for an empty library.
const DbBeacon* BeaconAt(const BeaconList& list, std::int32_t index);

// Reads a beacon library file and appends one beacon per valid line; the list is not
// emptied first. A line looks like
//   12 55 45.50 37 30.25 VNUKOVO
// channel, latitude degrees, latitude minutes, longitude degrees, longitude minutes, then
// the name (the rest of the line, blanks included), each field ended by exactly one blank.
// Lines of 10 bytes or fewer are skipped. Carriage returns are dropped and a 0x1A byte ends
// the data. Minutes take "." as decimal point, and `decimalSeparator` as well.
//
// A file that cannot be read is an error and adds nothing. A malformed line (a field that
// is no number, or an impossible position: latitude over 90°, longitude over 180°, minutes
// of 60 or more, negative values) is skipped with a warning naming its line (the first 20
// such lines; one more warning counts the rest); every good line is still loaded.
FileReport LoadBeaconFile(BeaconList& list, const std::filesystem::path& file,
                          char decimalSeparator = '.');

// Parses one library line (without its line end) into a beacon; false for a line that is
// skipped for being short. Throws ParseError for a malformed line, an impossible position
// included.
bool ParseBeaconLine(std::string_view line, DbBeacon& beacon, char decimalSeparator = '.');

// Loads the library once per run: when `libraryPending` is set, clears it and loads
// `file` into `list`, returning the load's report; otherwise returns nothing. The flag is
// cleared before the file is read, so a failed load is not tried again.
std::optional<FileReport> EnsureLibraryLoaded(bool& libraryPending, BeaconList& list,
                                              const std::filesystem::path& file,
                                              char decimalSeparator = '.');

// The beacon library of a run: its beacons, loaded once, the report of that load, and the
// nearest-beacon index built over them once. The window program reads its library through
// this one owner only.
class BeaconLibrary {
 public:
  BeaconLibrary();
  ~BeaconLibrary();
  BeaconLibrary(const BeaconLibrary&) = delete;
  BeaconLibrary& operator=(const BeaconLibrary&) = delete;

  // Loads `file` on the first call and returns that load's report; every later call does
  // nothing and returns nullptr. A failed load is not tried again.
  const FileReport* EnsureLoaded(const std::filesystem::path& file, char decimalSeparator = '.');

  // Whether the library has not been loaded yet.
  bool Pending() const { return pending_; }
  // Whether the load found no file at all.
  bool FileMissing() const { return fileMissing_; }
  const BeaconList& Beacons() const { return list_; }
  // The report of the load; empty while the library is pending.
  const FileReport& Report() const { return report_; }
  // The nearest-beacon index of the beacons (core/nearest.h), built by the load; an index
  // of no beacons while the library is pending.
  const NearestBeaconIndex& Index() const { return *index_; }

 private:
  bool pending_ = true;
  bool fileMissing_ = false;
  BeaconList list_;
  FileReport report_;
  std::unique_ptr<NearestBeaconIndex> index_;
};

}  // namespace rsbn
