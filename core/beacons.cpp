#include "core/beacons.h"

#include "core/diagnostic.h"
#include "core/nearest.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/textfile.h"

#include <new>

namespace rsbn {

std::int32_t BeaconCount(const BeaconList& list) {
  return static_cast<std::int32_t>(list.Beacons.size());
}

void BeaconAppend(BeaconList& list, std::string_view name, std::int32_t channel, GeoPos pos) {
  DbBeacon b;
  CopyName(b.Name, name);
  b.Channel = channel;
  b.Pos = pos;
  list.Beacons.push_back(b);
}

const DbBeacon* BeaconAt(const BeaconList& list, std::int32_t index) {
  if (list.Beacons.empty()) return nullptr;
  if (index < 0 || index >= BeaconCount(list)) return &list.Beacons.back();
  return &list.Beacons[static_cast<std::size_t>(index)];
}

namespace {

// Minutes take "." as the decimal point, and the regional separator as well.
float Minutes(std::string_view field, char decimalSeparator) {
  if (decimalSeparator == '.') return StrToFloat(field);
  std::string text(field);
  if (const std::size_t point = text.find('.'); point != std::string::npos)
    text[point] = decimalSeparator;
  try {
    return StrToFloat(text, decimalSeparator);
  } catch (const ParseError&) {
    throw ParseError(
        Arg(Translate("core", "%1 is not a valid floating point value"), {QuoteInput(field)}));
  }
}

}  // namespace

bool ParseBeaconLine(std::string_view line, DbBeacon& beacon, char decimalSeparator) {
  constexpr std::size_t kShortLine = 10;
  if (line.size() <= kShortLine) return false;
  std::string_view fields[5];
  for (auto& field : fields) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
      throw ParseError(Translate(
          "core", "fewer than five fields before the name (each field ends with one blank)"));
    field = line.substr(0, blank);
    line.remove_prefix(blank + 1);
  }
  DbBeacon b;
  b.Channel = StrToInt(fields[0]);
  b.Pos.Lat.Deg = StrToInt(fields[1]);
  b.Pos.Lat.Min = Minutes(fields[2], decimalSeparator);
  b.Pos.Lon.Deg = StrToInt(fields[3]);
  b.Pos.Lon.Min = Minutes(fields[4], decimalSeparator);
  if (const std::string fault = PositionFault(b.Pos); !fault.empty())
    throw ParseError(Arg(Translate("core", "impossible position: %1"), {fault}));
  CopyName(b.Name, line);
  beacon = b;
  return true;
}

namespace {

// Appends the library's good beacons; the bad lines become warnings.
FileReport ReadBeaconFile(BeaconList& list, const std::filesystem::path& file,
                          char decimalSeparator) {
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
  ForEachTextLine(text.Data, [&](std::string_view line, int lineNumber) {
    try {
      DbBeacon b;
      if (ParseBeaconLine(line, b, decimalSeparator)) list.Beacons.push_back(b);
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

FileReport LoadBeaconFile(BeaconList& list, const std::filesystem::path& file,
                          char decimalSeparator) {
  const std::size_t before = list.Beacons.size();
  try {
    return ReadBeaconFile(list, file, decimalSeparator);
  } catch (const std::bad_alloc&) {
    list.Beacons.resize(before);  // nothing half-loaded
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

std::optional<FileReport> EnsureLibraryLoaded(bool& libraryPending, BeaconList& list,
                                              const std::filesystem::path& file,
                                              char decimalSeparator) {
  if (!libraryPending) return std::nullopt;
  libraryPending = false;
  return LoadBeaconFile(list, file, decimalSeparator);
}

BeaconLibrary::BeaconLibrary() : index_(std::make_unique<NearestBeaconIndex>()) {}

BeaconLibrary::~BeaconLibrary() = default;

const FileReport* BeaconLibrary::EnsureLoaded(const std::filesystem::path& file,
                                              char decimalSeparator) {
  if (!pending_) return nullptr;
  std::error_code ec;
  fileMissing_ = !std::filesystem::exists(file, ec);
  report_ = *EnsureLibraryLoaded(pending_, list_, file, decimalSeparator);
  // The beacons never change after the load: one index serves the whole run.
  index_ = std::make_unique<NearestBeaconIndex>(list_);
  return &report_;
}

}  // namespace rsbn
