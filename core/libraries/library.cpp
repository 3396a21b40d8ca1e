/*
 * Detects which of six beacon library formats some bytes hold and hands them to that format's
 * reader, folding the result into a LibraryLoad. Detection runs from the strongest mark to the
 * weakest: a .lua extension, then marks on the opening text, with RSBN.db last because it has no
 * header and is found by trying lines. The Lua reader comes from the options; when they carry
 * none, a Lua file is detected but reported as unreadable. The other functions choose a writer by
 * format, a writable format by extension, and build a short text of the counts per kind.
 */
#include "core/libraries/library.h"

#include "core/files.h"
#include "core/libraries/beaconcsv.h"
#include "core/libraries/navaids.h"
#include "core/libraries/rsbndat.h"
#include "core/libraries/rsbndb.h"
#include "core/libraries/xplanenav.h"
#include "core/text.h"
#include "core/textfile.h"

#include <cctype>
#include <new>

namespace rsbn {
namespace {

std::string_view FirstLine(std::string_view data) {
  // npos from find keeps the whole data as one line; a trailing carriage return is dropped.
  std::string_view line = data.substr(0, data.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string LowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // Lower case lets ".LUA" and ".Csv" match.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

bool HasLuaExtension(const std::filesystem::path& file) { return LowerExtension(file) == ".lua"; }

// Content that opens as a Lua chunk: a comment, a local, a return, or "beacons =".
bool LooksLikeLua(std::string_view data) {
  std::size_t i = 0;
  while (i < data.size() && std::isspace(static_cast<unsigned char>(data[i]))) ++i;
  data.remove_prefix(i);
  // "return{" with no blank is also taken.
  if (data.starts_with("--") || data.starts_with("local ") || data.starts_with("return ") ||
      data.starts_with("return{"))
    return true;
  if (!data.starts_with("beacons")) return false;
  data.remove_prefix(7);
  while (!data.empty() && (data.front() == ' ' || data.front() == '\t')) data.remove_prefix(1);
  // Example: "  beacons\t= {" is Lua; "beaconsList = {}" is not, since 'L' is neither a blank nor
  // "=".
  return data.starts_with("=");
}

// An earth_nav.dat opens with "I" or "A" alone on its first line (its version is checked by
// the reader, which names a version it does not know).
bool LooksLikeXPlaneNav(std::string_view data) {
  // Blanks around the letter are allowed, so "A " counts.
  const std::string_view first = Trim(FirstLine(data));
  return first == "I" || first == "A";
}

// RSBN.db has no header: the first long lines are tried as beacons, and a file without a
// long line is an empty library.
bool LooksLikeRsbnDb(std::string_view bytes) {
  // Only the first 64 KiB are looked at.
  const TextFile text = MakeTextFile(std::string(bytes.substr(0, 64 * 1024)));
  int tried = 0;
  bool found = false;
  ForEachTextLine(text.Data, [&](std::string_view line, int) {
    // Lines of 10 bytes or fewer are passed over without counting. At most 20 long lines are
    // tried, and the search stops at the first that parses.
    if (found || tried >= 20 || line.size() <= 10) return;
    ++tried;
    try {
      Beacon b;
      // A line that throws counts as tried and not found.
      found = ParseRsbnDbLine(line, b);
    } catch (const ParseError&) {
    }
  });
  // With no long line at all, the bytes count as an empty RSBN.db; so a file of short lines ends
  // here as RSBN.db.
  return found || tried == 0;
}

}  // namespace

std::string_view LibraryFormatName(LibraryFormat format) {
  switch (format) {
    case LibraryFormat::RsbnDb:
      return "RSBN.db";
    case LibraryFormat::Navaids:
      return "OurAirports navaids.csv";
    case LibraryFormat::XPlaneNav:
      return "X-Plane earth_nav.dat";
    case LibraryFormat::RsbnDat:
      return "rsbn.dat";
    case LibraryFormat::BeaconCsv:
      return "rsbn-route CSV";
    case LibraryFormat::DcsLua:
      return "DCS Beacons.lua";
  }
  // Reached only by a value outside the enum's cases, and gives an empty name.
  return {};
}

std::optional<LibraryFormat> DetectLibraryFormat(std::string_view bytes,
                                                 const std::filesystem::path& file) {
  // The extension overrides any content.
  if (HasLuaExtension(file)) return LibraryFormat::DcsLua;
  // The byte order mark is stripped for the marks below, while LooksLikeRsbnDb is given the raw
  // bytes.
  const std::string_view data = WithoutBom(bytes);
  const std::string_view first = FirstLine(data);
  if (LooksLikeXPlaneNav(data)) return LibraryFormat::XPlaneNav;
  if (IsNavaidsHeader(first)) return LibraryFormat::Navaids;
  if (IsBeaconCsvHeader(first)) return LibraryFormat::BeaconCsv;
  if (LooksLikeLua(data)) return LibraryFormat::DcsLua;
  if (LooksLikeRsbnDat(data)) return LibraryFormat::RsbnDat;
  if (LooksLikeRsbnDb(bytes)) return LibraryFormat::RsbnDb;
  return std::nullopt;
}

LibraryLoad ReadBeaconLibrary(const LibraryInput& input, const LibraryOptions& options) {
  LibraryLoad load;
  load.Format = DetectLibraryFormat(input.Bytes, input.File);
  if (!load.Format) {
    load.Report.Errors.push_back(
        {input.DisplayName, 0,
         Translate("core",
                   "not a beacon library of a known format (RSBN.db, navaids.csv, "
                   "earth_nav.dat, rsbn.dat, the program's CSV, Beacons.lua)")});
    return load;
  }
  LibraryRead read;
  switch (*load.Format) {
    case LibraryFormat::RsbnDb:
      read = ReadRsbnDb(input);
      break;
    case LibraryFormat::Navaids:
      read = ReadNavaids(input, options.Ranges);
      break;
    case LibraryFormat::XPlaneNav:
      read = ReadXPlaneNav(input);
      // A version that cannot be read is stored as 0, and LibraryInfoText then shows none.
      load.Version = XPlaneNavVersion(input.Bytes).value_or(0);
      break;
    case LibraryFormat::RsbnDat:
      read = ReadRsbnDat(input);
      break;
    case LibraryFormat::BeaconCsv:
      read = ReadBeaconCsv(input);
      break;
    case LibraryFormat::DcsLua:
      if (options.ReadLua) {
        // The reader gets the options too, such as the rated ranges.
        read = options.ReadLua(input, options);
      } else {
        read.Report.Errors.push_back(
            {input.DisplayName, 0,
             Translate("core", "DCS Beacons.lua libraries cannot be read by this program")});
      }
      break;
  }
  // A library that failed as a whole gives no beacon.
  if (!read.Report.Ok()) read.Beacons.clear();
  load.Beacons = std::move(read.Beacons);
  load.Report = std::move(read.Report);
  // The skipped count is kept even when the beacons were cleared above.
  load.SkippedLines = read.SkippedLines;
  return load;
}

LibraryLoad LoadBeaconLibrary(const std::filesystem::path& file, const LibraryOptions& options) {
  // Running out of memory while reading or parsing becomes an error for the file instead of
  // escaping.
  try {
    std::string bytes;
    if (auto error = ReadFileBytes(file, bytes)) {
      LibraryLoad load;
      load.Report.Errors.push_back(*error);
      return load;
    }
    // SourceName is the file name without its folder.
    return ReadBeaconLibrary({bytes, DisplayPath(file), file.filename().string(), file}, options);
  } catch (const std::bad_alloc&) {
    LibraryLoad load;
    load.Report.Errors.push_back(OutOfMemoryError(file));
    return load;
  }
}

std::optional<LibraryFormat> WritableFormatOfName(const std::filesystem::path& file) {
  const std::string ext = LowerExtension(file);
  // Only .db and .csv map to a format; any other extension gives nothing.
  if (ext == ".db") return LibraryFormat::RsbnDb;
  if (ext == ".csv") return LibraryFormat::BeaconCsv;
  return std::nullopt;
}

FileReport WriteBeaconLibrary(const std::filesystem::path& file, LibraryFormat format,
                              std::span<const Beacon> beacons) {
  if (format == LibraryFormat::BeaconCsv) return WriteBeaconCsv(file, beacons);
  if (format == LibraryFormat::RsbnDb) return WriteRsbnDb(file, beacons);
  // Any other format is refused with an error that names it.
  return {{FileError(file, Arg(Translate("core", "cannot save: the program writes no %1 files"),
                               {std::string(LibraryFormatName(format))}))},
          {}};
}

std::array<std::size_t, kBeaconKindCount> CountByKind(const std::vector<Beacon>& beacons) {
  std::array<std::size_t, kBeaconKindCount> counts{};
  // Each kind's value is its index in counts.
  for (const Beacon& b : beacons) ++counts[static_cast<std::size_t>(b.Kind)];
  return counts;
}

std::string LibraryInfoText(const std::string& displayName, const LibraryLoad& library) {
  // An undetected format, or any error, shows the file as not loaded, with no counts.
  if (!library.Format || !library.Report.Ok())
    return Arg(Translate("core", "%1: not loaded"), {displayName}) + '\n';
  std::string format(LibraryFormatName(*library.Format));
  if (library.Version != 0) format += " " + std::to_string(library.Version);
  std::string text = displayName + ": " + format + '\n';
  const auto counts = CountByKind(library.Beacons);
  // Only kinds with beacons are listed, in enum order, each as "  VOR 12".
  for (std::size_t k = 0; k < counts.size(); ++k)
    if (counts[k] != 0)
      text += "  " + std::string(BeaconKindName(static_cast<BeaconKind>(k))) + ' ' +
              std::to_string(counts[k]) + '\n';
  text += "  " +
          Arg(Translate("core", "skipped lines: %1"), {std::to_string(library.SkippedLines)}) +
          '\n';
  return text;
}

}  // namespace rsbn
