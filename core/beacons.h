// The beacon library: the beacons known to the program, read from the text file RSBN.db.
// Beacons are addressed by 0-based position, in the order of the file's lines.
#pragma once

#include "core/diagnostic.h"
#include "core/model.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace rsbn {

class NearestBeaconIndex;

// The beacons of a library, in the order of its file.
struct BeaconList {
  std::vector<Beacon> Beacons;
};

// Reads an RSBN.db library file and appends one RSBN beacon per valid line; the list is
// not emptied first. A line looks like
//   12 55 45.50 37 30.25 VNUKOVO
// channel, latitude degrees, latitude minutes, longitude degrees, longitude minutes, then
// the name (the rest of the line, blanks included, code page 1251), each field ended by
// exactly one blank. Every position is north and east. Lines of 10 bytes or fewer are
// skipped. Carriage returns are dropped and a 0x1A byte ends the data. Minutes take "." or
// "," as the decimal separator, and are read as float, as the file's writer kept them.
// Each beacon's Source is the file's name.
//
// A file that cannot be read is an error and adds nothing. A malformed line (a field that
// is no number, or an impossible position: latitude over 90°, longitude over 180°, minutes
// of 60 or more, negative values) is skipped with a warning naming its line (the first 20
// such lines; one more warning counts the rest); every good line is still loaded.
FileReport LoadBeaconFile(BeaconList& list, const std::filesystem::path& file);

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
  const FileReport* EnsureLoaded(const std::filesystem::path& file);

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
