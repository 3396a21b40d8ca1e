#include "core/beacons.h"

#include "core/cp1251.h"
#include "core/diagnostic.h"
#include "core/libraries/rsbndb.h"
#include "core/nearest.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/textfile.h"

#include <new>

namespace rsbn {

namespace {

// Appends the library's good beacons; the bad lines become warnings.
FileReport ReadBeaconFile(BeaconList& list, const std::filesystem::path& file) {
  FileReport report;
  TextFile text;
  if (auto error = ReadTextFile(file, text)) {
    report.Errors.push_back(*error);
    return report;
  }
  // The first bad lines are listed one by one and the rest counted, so a file that is not
  // a library at all gives a message that can be read, in memory that does not grow with it.
  constexpr std::size_t kListedBadLines = 20;
  std::size_t unlisted = 0;
  const std::string name = DisplayPath(file);
  const std::string source = file.filename().string();
  ForEachTextLine(text.Data, [&](std::string_view line, int lineNumber) {
    try {
      Beacon b;
      if (ParseRsbnDbLine(line, b)) {
        b.Source = source;
        list.Beacons.push_back(std::move(b));
      }
    } catch (const ParseError& e) {
      if (report.Warnings.size() < kListedBadLines)
        report.Warnings.push_back({name, lineNumber, e.what()});
      else
        ++unlisted;
    }
  });
  if (unlisted != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 more bad lines skipped (the first %2 are listed)"),
             {std::to_string(unlisted), std::to_string(kListedBadLines)})});
  return report;
}

}  // namespace

FileReport LoadBeaconFile(BeaconList& list, const std::filesystem::path& file) {
  const std::size_t before = list.Beacons.size();
  try {
    return ReadBeaconFile(list, file);
  } catch (const std::bad_alloc&) {
    list.Beacons.resize(before);  // nothing half-loaded
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

BeaconLibrary::BeaconLibrary() : index_(std::make_unique<NearestBeaconIndex>()) {}

BeaconLibrary::~BeaconLibrary() = default;

const FileReport* BeaconLibrary::EnsureLoaded(const std::filesystem::path& file) {
  if (!pending_) return nullptr;
  pending_ = false;  // a failed load is not tried again
  std::error_code ec;
  fileMissing_ = !std::filesystem::exists(file, ec);
  report_ = LoadBeaconFile(list_, file);
  // The beacons never change after the load: one index serves the whole run.
  index_ = std::make_unique<NearestBeaconIndex>(list_);
  return &report_;
}

}  // namespace rsbn
