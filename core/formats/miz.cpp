/*
 * Reads a mission archive, from a file or from memory, into a Mission of groups and route points.
 * The entry `mission` must be present, and the dictionary entry is optional. The mission Lua runs
 * in the sandbox, its theatre picks the terrain, and then coalitions, countries, plane and
 * helicopter groups and their route points are walked. Each point's grid position is converted to
 * latitude and longitude. Dictionary keys in names are resolved through a Dictionary that runs its
 * Lua only when the first key needs it. Point warnings are capped, and the caller's Mission is
 * replaced only when everything was read.
 */
#include "core/formats/miz.h"

#include "core/diagnostic.h"
#include "core/files.h"
#include "core/luafields.h"
#include "core/plans/common.h"
#include "core/text.h"

#include <limits>
#include <new>

namespace rsbn {
namespace {

// The cap counts every warning already in the report, the dictionary's included.
constexpr std::size_t kListedBadPoints = 20;
constexpr std::string_view kMissionEntry = "mission";
constexpr std::string_view kDictionaryEntry = "l10n/DEFAULT/dictionary";
constexpr std::string_view kDictionaryKey = "DictKey_";

// The texts of the dictionary entry, read when a name first needs one.
class Dictionary {
 public:
  // Keeps references to the file name and the report, which must outlive it.
  Dictionary(std::string_view lua, const SandboxLimits& limits, const std::string& fileName,
             FileReport& report)
      : lua_(lua), limits_(limits), fileName_(fileName), report_(report) {}

  // The text of a name: the dictionary's when the name is a key it has, else the name.
  std::string Resolve(const std::string& name) {
    // Names without the key prefix, or an empty dictionary, never run the sandbox.
    if (!name.starts_with(kDictionaryKey) || lua_.empty()) return name;
    // `loaded_` is set before running, so a failing dictionary is tried and warned about once.
    if (!loaded_) Load();
    // An entry that is no string shows the key itself.
    if (const std::string* text = table_[name].String()) return *text;
    return name;
  }

 private:
  void Load() {
    loaded_ = true;
    LuaSandbox sandbox(limits_);
    auto error = sandbox.Run(lua_);
    if (!error) error = sandbox.Global({"dictionary"}, table_);
    if (error)
      report_.Warnings.push_back(
          {fileName_, error->Line,
           Arg(Translate("core", "%1: %2; names are shown as their keys"),
               {std::string(kDictionaryEntry), error->Message})});
  }

  std::string_view lua_;
  SandboxLimits limits_;
  const std::string& fileName_;
  FileReport& report_;
  bool loaded_ = false;
  LuaValue table_;
};

// A name: valid UTF-8, looked up in the dictionary; empty when the value is no text.
std::string NameOf(const LuaValue& value, Dictionary& dictionary) {
  const std::string* text = value.String();
  if (text == nullptr) return {};
  return ValidUtf8(dictionary.Resolve(*text));
}

// Unlike NameOf, no dictionary lookup, since these values are compared with fixed words such as
// "RADIO".
std::string TextOf(const LuaValue& value) {
  const std::string* text = value.String();
  return text != nullptr ? ValidUtf8(*text) : std::string();
}

// Reads groups into MissionGroup values, sharing the report; `Unlisted` counts the point warnings
// dropped past the cap.
struct GroupReader {
  const TerrainGrid& Terrain;
  Dictionary& Names;
  const std::string& FileName;
  FileReport& Report;
  std::size_t Unlisted = 0;

  void Warn(const std::string& group, std::size_t number, const std::string& message) {
    if (Report.Warnings.size() >= kListedBadPoints) {
      ++Unlisted;
      return;
    }
    Report.Warnings.push_back(
        {FileName, 0,
         Arg(Translate("core", "group %1, point %2: %3"),
             {QuoteInput(group), std::to_string(number), message})});
  }

  MissionGroup Read(const LuaValue& group, std::string coalition, std::string country,
                    std::string category, std::int64_t key) {
    // CountryKey stays 0 here; the caller sets it.
    MissionGroup g{std::move(coalition), std::move(country), std::move(category), {}, {}, 0, key};
    g.Name = NameOf(group["name"], Names);
    if (g.Name.empty()) g.Name = Arg(Translate("core", "group %1"), {std::to_string(key)});
    // A group without route points is kept with no points.
    const LuaTable* points = group["route"]["points"].Table();
    if (points == nullptr) return g;
    std::size_t number = 0;
    for (const auto& [index, point] : points->Indexed) {
      // `number` counts every entry, skipped ones too, so a fallback name such as "Owl 1 3"
      // matches the point's place in the file.
      ++number;
      const auto north = FiniteNumber(point["x"]);
      const auto east = FiniteNumber(point["y"]);
      if (!north || !east) {
        Warn(g.Name, number, Translate("core", "no position (x and y in metres)"));
        continue;
      }
      MissionPoint p;
      p.Key = index;
      p.Grid = {*north, *east};
      const auto position = GridToLatLon(Terrain, p.Grid);
      if (!position) {
        Warn(g.Name, number,
             Arg(Translate("core", "position %1, %2 lies outside the map of %3"),
                 {DescribeValue(point["x"]), DescribeValue(point["y"]), Terrain.Name}));
        continue;
      }
      p.Position = *position;
      p.AltitudeM = FiniteNumber(point["alt"]);
      // Any other alt_type, none included, means above sea level.
      p.AltitudeAboveGround = TextOf(point["alt_type"]) == "RADIO";
      p.Type = TextOf(point["type"]);
      p.Action = TextOf(point["action"]);
      // Only whole numbers from 0 to 1e9 are kept; 12.5 or -1 leave AirdromeId empty.
      if (const auto id = FiniteNumber(point["airdromeId"]);
          id && *id >= 0 && *id <= 1e9 && *id == static_cast<double>(static_cast<std::int64_t>(*id)))
        p.AirdromeId = static_cast<std::int64_t>(*id);
      p.Name = NameOf(point["name"], Names);
      p.NamedInMission = !p.Name.empty();
      if (!p.NamedInMission) p.Name = g.Name + " " + std::to_string(number);
      g.Points.push_back(std::move(p));
    }
    return g;
  }
};

// The coalitions in the order a navigator knows them, then any other the file has.
std::vector<std::pair<std::string, const LuaValue*>> Coalitions(const LuaTable& coalitions) {
  std::vector<std::pair<std::string, const LuaValue*>> list;
  for (const char* known : {"blue", "red", "neutrals"})
    if (const LuaValue* c = coalitions.Find(std::string_view(known))) list.emplace_back(known, c);
  for (const auto& [name, value] : coalitions.Named)
    if (name != "blue" && name != "red" && name != "neutrals")
      list.emplace_back(ValidUtf8(name), &value);
  return list;
}

// The steps run in order: run the Lua, read the theatre, find the terrain, read the coalitions.
// Each error returns before `mission` is touched.
FileReport ReadLua(std::string_view missionLua, std::string_view dictionaryLua,
                   const std::string& fileName, Mission& mission, const MissionLimits& limits) {
  FileReport report;
  // Returns the report so that each failure site can return the call directly.
  auto luaError = [&](const SandboxError& e) {
    report.Errors.push_back(
        {fileName, e.Line, Arg(Translate("core", "%1: %2"), {std::string(kMissionEntry), e.Message})});
    return report;
  };
  LuaSandbox sandbox(limits.Lua);
  if (auto error = sandbox.Run(missionLua)) return luaError(*error);
  LuaValue theatre, coalitions;
  if (auto error = sandbox.Global({"mission", "theatre"}, theatre)) return luaError(*error);
  const std::string* theatreName = theatre.String();
  if (theatreName == nullptr) {
    report.Errors.push_back(
        {fileName, 0, Translate("core", "the mission names no terrain (mission.theatre)")});
    return report;
  }
  const TerrainGrid* terrain = FindTerrain(*theatreName);
  if (terrain == nullptr) {
    report.Errors.push_back(
        {fileName, 0,
         Arg(Translate("core", "the mission's terrain %1 is not known; the known terrains are %2"),
             {QuoteInput(*theatreName), TerrainNameList()})});
    return report;
  }
  if (auto error = sandbox.Global({"mission", "coalition"}, coalitions)) return luaError(*error);

  Mission read;
  read.Theatre = terrain->Name;
  Dictionary dictionary(dictionaryLua, limits.Lua, fileName, report);
  GroupReader groups{*terrain, dictionary, fileName, report};
  // Coalitions that are no table give a mission with its theatre and no groups, with no error.
  if (const LuaTable* table = coalitions.Table()) {
    for (const auto& [coalition, side] : Coalitions(*table)) {
      const LuaTable* countries = (*side)["country"].Table();
      if (countries == nullptr) continue;
      for (const auto& [countryKey, country] : countries->Indexed) {
        std::string countryName = TextOf(country["name"]);
        if (countryName.empty())
          countryName = Arg(Translate("core", "country %1"), {std::to_string(countryKey)});
        // Only these two categories are read; others in the country are ignored.
        for (const char* category : {"plane", "helicopter"}) {
          const LuaTable* list = country[category]["group"].Table();
          if (list == nullptr) continue;
          for (const auto& [groupKey, group] : list->Indexed)
            if (group.Table() != nullptr) {
              read.Groups.push_back(groups.Read(group, coalition, countryName, category, groupKey));
              read.Groups.back().CountryKey = countryKey;
            }
        }
      }
    }
  }
  // One summary warning for all the point warnings past the cap.
  if (groups.Unlisted != 0)
    report.Warnings.push_back(
        {fileName, 0,
         Arg(Translate("core", "%1 more bad route points skipped (the first %2 are listed)"),
             {std::to_string(groups.Unlisted), std::to_string(kListedBadPoints)})});
  // The only write to the caller's mission.
  mission = std::move(read);
  return report;
}

// The dictionary entry is optional; if it cannot be read, a warning is given and it is emptied, so
// names stay as their keys.
FileReport ReadArchive(const ZipArchive& zip, const std::string& fileName, Mission& mission,
                       const MissionLimits& limits) {
  std::string missionLua, dictionaryLua;
  if (auto error = zip.Read(kMissionEntry, missionLua, limits.Zip))
    return FileReport{{{fileName, 0, *error}}, {}};
  FileReport report;
  if (zip.Has(kDictionaryEntry)) {
    if (auto error = zip.Read(kDictionaryEntry, dictionaryLua, limits.Zip)) {
      report.Warnings.push_back(
          {fileName, 0,
           Arg(Translate("core", "%1; names are shown as their keys"), {*error})});
      dictionaryLua.clear();
    }
  }
  FileReport lua = ReadMissionLua(missionLua, dictionaryLua, fileName, mission, limits);
  // Archive warnings come first; they were kept apart, so they do not count toward the point
  // warning cap.
  lua.Warnings.insert(lua.Warnings.begin(), report.Warnings.begin(), report.Warnings.end());
  return lua;
}

}  // namespace

FileReport ReadMissionLua(std::string_view missionLua, std::string_view dictionaryLua,
                          const std::string& fileName, Mission& mission,
                          const MissionLimits& limits) {
  // Running out of memory anywhere in reading gives a single error and leaves `mission` as it was.
  try {
    return ReadLua(missionLua, dictionaryLua, fileName, mission, limits);
  } catch (const std::bad_alloc&) {
    return FileReport{{{fileName, 0, Translate("core", "not enough memory to read it")}}, {}};
  }
}

FileReport ReadMissionArchive(std::string_view archive, const std::string& fileName,
                              Mission& mission, const MissionLimits& limits) {
  try {
    ZipArchive zip;
    if (auto error = zip.OpenBytes(archive)) return FileReport{{{fileName, 0, *error}}, {}};
    return ReadArchive(zip, fileName, mission, limits);
  } catch (const std::bad_alloc&) {
    return FileReport{{{fileName, 0, Translate("core", "not enough memory to read it")}}, {}};
  }
}

FileReport LoadMission(const std::filesystem::path& file, Mission& mission) {
  {
    // The archive is read in parts, as needed; its size is no limit.
    InputFile input;
    // Opened only to check that the file can be opened; it is closed at the end of the block,
    // before the zip opens the file by path.
    if (auto error = input.Open(file, std::numeric_limits<std::uintmax_t>::max()))
      return FileReport{{*error}, {}};
  }
  const std::string fileName = DisplayPath(file);
  try {
    ZipArchive zip;
    if (auto error = zip.OpenFile(file)) return FileReport{{FileError(file, *error)}, {}};
    // The file is read with the default limits.
    return ReadArchive(zip, fileName, mission, {});
  } catch (const std::bad_alloc&) {
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

}  // namespace rsbn
