/*
 * Runs a simulator beacon list in the Lua sandbox and turns each record of its table `beacons`
 * into a Beacon. Read runs the text, fetches `beacons` and any values the file gave the type
 * names, then passes each indexed record to ReadRecord, which settles kind, texts, frequency,
 * channel and position. A ParseError skips one record with a warning; NeedsTerrain refuses the
 * whole file with an error. Beacons are gathered apart and appended only once every record has
 * been read. On running out of memory, ReadDcsBeacons cuts the output back to its old size.
 * LoadDcsBeacons picks the terrain by name or from the path, then reads the file.
 */
#include "core/libraries/dcsbeacons.h"

#include "core/diagnostic.h"
#include "core/geo.h"
#include "core/files.h"
#include "core/luafields.h"
#include "core/numbers.h"
#include "core/plans/common.h"
#include "core/text.h"

#include <cmath>
#include <deque>
#include <new>
#include <unordered_map>

namespace rsbn {
namespace {

// Bad records past the first 20 are only counted, into one closing warning.
constexpr std::size_t kListedBadRecords = 20;
// 64 << 20 bytes is the 64 MB cap.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

struct KindOfType {
  std::string_view Type;
  BeaconKind Kind;
};
// Both homer types map to NDB; a type text matching none of these entries makes the record one
// that is not read.
constexpr KindOfType kKinds[] = {
    {"BEACON_TYPE_RSBN", BeaconKind::Rsbn},       {"BEACON_TYPE_VOR", BeaconKind::Vor},
    {"BEACON_TYPE_VOR_DME", BeaconKind::VorDme},  {"BEACON_TYPE_TACAN", BeaconKind::Tacan},
    {"BEACON_TYPE_VORTAC", BeaconKind::Vortac},   {"BEACON_TYPE_HOMER", BeaconKind::Ndb},
    {"BEACON_TYPE_AIRPORT_HOMER", BeaconKind::Ndb},
};

// The values a file gave the type names itself (BEACON_TYPE_VOR = 3), when it did; a file
// that does not leaves them to the sandbox, which reads each as its own name.
struct TypeValues {
  std::vector<std::pair<double, BeaconKind>> Numbers;
  std::vector<std::pair<std::string, BeaconKind>> Texts;
};

TypeValues ReadTypeValues(LuaSandbox& sandbox) {
  TypeValues values;
  for (const KindOfType& k : kKinds) {
    LuaValue v;
    // A name whose lookup reports an error is skipped. Of the rest, a number or a text enters the
    // table and any other value is ignored.
    if (sandbox.Global({k.Type}, v)) continue;
    if (const auto n = v.Number()) values.Numbers.emplace_back(*n, k.Kind);
    if (const std::string* s = v.String()) values.Texts.emplace_back(*s, k.Kind);
  }
  return values;
}

// The record's kind, or nothing for a type that is not read (localizers, markers...).
std::optional<BeaconKind> KindOf(const LuaValue& type, const TypeValues& values) {
  // A missing type is a bad record, while an unknown one is left out without a word.
  if (type.IsNil()) throw ParseError(Translate("core", "no type"));
  // A number matches only values the file assigned. Example: a file setting BEACON_TYPE_VOR = 3
  // makes type 3 a VOR; without that assignment, 3 matches nothing and the record is left out.
  if (const auto n = type.Number()) {
    for (const auto& [value, kind] : values.Numbers)
      if (value == *n) return kind;
  } else if (const std::string* s = type.String()) {
    for (const auto& [value, kind] : values.Texts)
      if (value == *s) return kind;
    // After the file's own texts, the names themselves are tried, since an unassigned name reads
    // as its own text.
    for (const KindOfType& k : kKinds)
      if (k.Type == *s) return k.Kind;
  }
  return std::nullopt;
}

// A text field: UTF-8 without the blanks around it; empty when the field is missing.
std::string TextField(const LuaValue& record, const char* field) {
  const LuaValue& v = record[field];
  if (v.IsNil()) return {};
  const std::string* s = v.String();
  // A number is not turned into text; any non-text value is a bad record.
  if (s == nullptr)
    throw ParseError(Arg(Translate("core", "%1 is %2, not a text"), {field, DescribeValue(v)}));
  // Bytes that are not UTF-8 are refused here, not read as code page 1251.
  if (!IsUtf8(*s))
    throw ParseError(Arg(Translate("core", "%1 %2 is not UTF-8 text"), {field, QuoteInput(*s)}));
  std::string_view t = *s;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return std::string(t);
}

// The channel field: a whole number from 1 to 999, or a text of one with the band after it
// ("35Y"); 0 and a missing field mean none.
void ReadChannel(const LuaValue& v, Beacon& b) {
  if (v.IsNil()) return;
  double number = -1;
  char band = 0;
  // A number carries no band; only a text such as "35y" can, which gives band Y and number 35.
  if (const auto n = v.Number()) {
    number = *n;
  } else if (const std::string* s = v.String()) {
    std::string_view t = *s;
    if (!t.empty() && (t.back() == 'X' || t.back() == 'Y' || t.back() == 'x' || t.back() == 'y')) {
      band = static_cast<char>(t.back() & ~0x20);  // upper case
      t.remove_suffix(1);
    }
    // An unparsable text sets -1 so the range test below refuses it.
    if (!TryParseDecimal(t, number)) number = -1;
  }
  // Refused: 12.5, -1, 1000, and any band on an RSBN channel ("12X").
  if (!(number >= 0 && number <= 999 && number == std::floor(number)) ||
      (band != 0 && b.Kind == BeaconKind::Rsbn))
    throw ParseError(Arg(Translate("core", "channel %1 is not a channel number"),
                         {DescribeValue(v)}));
  b.Channel = static_cast<std::int32_t>(number);
  // Channel 0 leaves no band, so ChannelText gives nothing; a non-RSBN channel written without a
  // band gets X, and RSBN never gets one.
  if (b.Channel != 0 && b.Kind != BeaconKind::Rsbn) b.ChannelBand = band != 0 ? band : 'X';
}

// Holds references to Read's locals, so it must not outlive that call.
struct RecordContext {
  const TerrainGrid* Terrain;
  const TypeValues& Types;
  const std::string& Source;
};

// A grid position met while the terrain is not known: the whole file is refused.
struct NeedsTerrain {};

// The beacon of one record, nothing for a record of a type that is not read. Throws
// ParseError for a bad record.
std::optional<Beacon> ReadRecord(const LuaValue& record, const RecordContext& context) {
  if (record.Table() == nullptr)
    throw ParseError(Arg(Translate("core", "%1 is no record"), {DescribeValue(record)}));
  const std::optional<BeaconKind> kind = KindOf(record["type"], context.Types);
  if (!kind) return std::nullopt;
  Beacon b;
  b.Kind = *kind;
  b.Source = context.Source;
  b.Ident = TextField(record, "callsign");
  b.Name = TextField(record, "display_name");
  // The name falls back to the callsign; a record with neither is bad.
  if (b.Name.empty()) b.Name = b.Ident;
  if (b.Name.empty()) throw ParseError(Translate("core", "no name and no callsign"));

  const LuaValue& frequency = record["frequency"];
  if (!frequency.IsNil()) {
    // A negative or non-numeric frequency is bad; 0 Hz leaves Frequency unset.
    const auto hz = FiniteNumber(frequency);
    if (!hz || *hz < 0)
      throw ParseError(Arg(Translate("core", "frequency %1 is not a frequency in Hz"),
                           {DescribeValue(frequency)}));
    // Example: 113600000 Hz becomes 113.6 for a kind tuned in MHz, and 375000 Hz becomes 375 for a
    // kind KindTunedInKhz accepts.
    if (*hz > 0) b.Frequency = *hz / (KindTunedInKhz(b.Kind) ? 1e3 : 1e6);
  }
  // Plain VOR and NDB records ignore any channel field.
  if (b.Kind == BeaconKind::Rsbn || b.Kind == BeaconKind::Tacan || b.Kind == BeaconKind::Vortac ||
      b.Kind == BeaconKind::VorDme)
    ReadChannel(record["channel"], b);

  const LuaValue& position = record["position"];
  // Elevation comes from `position` even when positionGeo gives the place; a missing or non-finite
  // value leaves it unset.
  if (const auto alt = FiniteNumber(position[2])) b.ElevationM = *alt;
  const LuaValue& geo = record["positionGeo"];
  // positionGeo wins over the grid, and a record that has it needs no terrain.
  if (!geo.IsNil()) {
    const auto lat = FiniteNumber(geo["latitude"]);
    const auto lon = FiniteNumber(geo["longitude"]);
    if (!lat || !lon)
      throw ParseError(Translate("core", "positionGeo holds no latitude and longitude in degrees"));
    if (const std::string fault = PositionFault(LatLonDeg{*lat, *lon}); !fault.empty())
      throw ParseError(Arg(Translate("core", "positionGeo: %1"), {fault}));
    b.Position = LatLonDeg{*lat, *lon};
    return b;
  }
  const auto north = FiniteNumber(position[1]);
  const auto east = FiniteNumber(position[3]);
  if (!north || !east) throw ParseError(Translate("core", "no position"));
  // Reached only by a record without positionGeo, so a file whose records all carry positionGeo
  // reads with no terrain known.
  if (context.Terrain == nullptr) throw NeedsTerrain{};
  b.Position = GridToLatLon(*context.Terrain, {*north, *east});
  // GridToLatLon gives nothing for a point off the terrain's map, which makes the record bad.
  if (!b.Position)
    throw ParseError(Arg(Translate("core", "position %1, %2 lies outside the map of %3"),
                         {DescribeValue(position[1]), DescribeValue(position[3]),
                          context.Terrain->Name}));
  return b;
}

// The line of each record's name, where `_` noted it: the n-th record named "X" takes the
// line of the n-th call _('X').
class NameLines {
 public:
  explicit NameLines(const std::vector<MarkedText>& marked) {
    // Lines are kept per name in the order MarkedTexts lists them.
    for (const MarkedText& m : marked) lines_[m.Text].push_back(m.Line);
  }
  int Take(const LuaValue& record) {
    const std::string* name = record["display_name"].String();
    if (name == nullptr) return 0;
    const auto it = lines_.find(*name);
    if (it == lines_.end() || it->second.empty()) return 0;
    const int line = it->second.front();
    it->second.pop_front();
    return line;
  }

 private:
  std::unordered_map<std::string, std::deque<int>> lines_;
};

FileReport Read(std::string_view text, const std::string& fileName, const TerrainGrid* terrain,
                std::vector<Beacon>& beacons, const SandboxLimits& limits) {
  FileReport report;
  LuaSandbox sandbox(limits);
  if (auto error = sandbox.Run(text)) {
    report.Errors.push_back({fileName, error->Line, error->Message});
    return report;
  }
  LuaValue list;
  // A failed run and a failed lookup of `beacons` both end the file with the sandbox's line and
  // message.
  if (auto error = sandbox.Global({"beacons"}, list)) {
    report.Errors.push_back({fileName, error->Line, error->Message});
    return report;
  }
  const LuaTable* records = list.Table();
  if (records == nullptr) {
    report.Errors.push_back({fileName, 0,
                             Arg(Translate("core", "the file sets no table 'beacons' (it is %1)"),
                                 {DescribeValue(list)})});
    return report;
  }
  // Type values can be read only after the run, once the file's own assignments are made.
  const TypeValues types = ReadTypeValues(sandbox);
  NameLines lines(sandbox.MarkedTexts());
  const RecordContext context{terrain, types, fileName};
  std::vector<Beacon> read;
  std::size_t unlisted = 0;
  for (const auto& [index, record] : records->Indexed) {
    // Taken before ReadRecord, so records of types left out and bad records still use up their
    // line, keeping later same-named records on their own lines.
    const int line = lines.Take(record);
    try {
      if (auto b = ReadRecord(record, context)) read.push_back(std::move(*b));
    } catch (const ParseError& e) {
      if (report.Warnings.size() < kListedBadRecords)
        report.Warnings.push_back(
            {fileName, line,
             Arg(Translate("core", "record %1: %2"), {std::to_string(index), e.what()})});
      else
        ++unlisted;
    } catch (const NeedsTerrain&) {
      // The record warnings so far are dropped and `read` is never appended, so the file gives
      // only this error and no beacons.
      report.Warnings.clear();
      report.Errors.push_back(
          {fileName, line,
           Arg(Translate("core", "record %1 is placed on a terrain's map grid, and the terrain "
                                 "is not known: name it (%2)"),
               {std::to_string(index), TerrainNameList()})});
      return report;
    }
  }
  if (unlisted != 0)
    report.Warnings.push_back(
        {fileName, 0,
         Arg(Translate("core", "%1 more bad records skipped (the first %2 are listed)"),
             {std::to_string(unlisted), std::to_string(kListedBadRecords)})});
  // Appended after the whole table, so a file refused partway leaves `beacons` as it was.
  beacons.insert(beacons.end(), std::make_move_iterator(read.begin()),
                 std::make_move_iterator(read.end()));
  return report;
}

}  // namespace

FileReport ReadDcsBeacons(std::string_view text, const std::string& fileName,
                          const TerrainGrid* terrain, std::vector<Beacon>& beacons,
                          const SandboxLimits& limits) {
  const std::size_t before = beacons.size();
  try {
    return Read(text, fileName, terrain, beacons, limits);
  } catch (const std::bad_alloc&) {
    // A bad_alloc from any step, even during the append, is undone by cutting `beacons` back to
    // its size on entry.
    beacons.resize(before);
    return FileReport{{{fileName, 0, Translate("core", "not enough memory to read it")}}, {}};
  }
}

const TerrainGrid* TerrainOfPath(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::absolute(file, ec);
  // When absolute fails, the path as given is walked instead.
  if (ec) folder = file;
  // Walks up from the file's folder. Example: ".../terrains/Caucasus/Beacons.lua" tries "Caucasus"
  // first and stops there.
  for (folder = folder.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (const TerrainGrid* t = FindTerrain(folder.filename().string())) return t;
    // The root is its own parent, so the loop ends there instead of repeating forever.
    if (folder == folder.root_path()) break;
  }
  return nullptr;
}

FileReport LoadDcsBeacons(const std::filesystem::path& file, std::string_view terrainName,
                          std::vector<Beacon>& beacons) {
  const TerrainGrid* terrain = nullptr;
  // An explicit name wins over the path, and an unknown one fails before the file is read.
  if (!terrainName.empty()) {
    terrain = FindTerrain(terrainName);
    if (terrain == nullptr)
      return FileReport{{FileError(file, Arg(Translate("core", "unknown terrain %1; the known "
                                                               "terrains are %2"),
                                             {QuoteInput(terrainName), TerrainNameList()}))},
                        {}};
  } else {
    terrain = TerrainOfPath(file);
  }
  std::string text;
  if (auto error = ReadFileBytes(file, text, kMaxFileBytes)) return FileReport{{*error}, {}};
  return ReadDcsBeacons(text, DisplayPath(file), terrain, beacons);
}

}  // namespace rsbn
