/*
 * Writes a planned route back into a mission archive by editing the text of its `mission` entry in
 * place instead of producing it anew. RewriteMissionLua reads the Lua twice. ReadMissionLua gives
 * the values Lua computes, and ParseLuaData gives the text span of each literal; the two must
 * agree before any number is spliced in. Only spans whose values change are replaced, applied
 * front to back. The spliced text is then read again to confirm that the group holds the intended
 * grids and altitudes. WriteMissionRoute wraps this with the archive: it reads the file, takes the
 * entry, rewrites it, replaces the entry in a copy and writes that copy atomically.
 */
#include "core/formats/mizwrite.h"

#include "core/files.h"
#include "core/formats/luadata.h"
#include "core/formats/ziparchive.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <new>

namespace rsbn {
namespace {

// The shortest text that reads back as the same double ("-6710.505371", "2000").
std::string NumberText(double value) {
  // With no format given, std::to_chars writes the shortest form that reads back as the same
  // double; on a conversion error the result is empty.
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// One edit to the mission text: the bytes covered by Span are replaced by Text.
struct Replacement {
  TextSpan Span;
  std::string Text;
};

// Matches by coalition, country key, category and group key, not by display name, so it also finds
// the group in a fresh reading of edited text; the first match is returned.
const MissionGroup* SameGroup(const Mission& mission, const MissionGroup& group) {
  for (const MissionGroup& g : mission.Groups)
    if (g.Coalition == group.Coalition && g.CountryKey == group.CountryKey &&
        g.Category == group.Category && g.GroupKey == group.GroupKey)
      return &g;
  return nullptr;
}

// The table of the group's points in the parsed text, or nullptr.
const LuaDataNode* PointsNode(const LuaDataNode& mission, const MissionGroup& group) {
  // Descends coalition, the coalition key, country, the country key, the category, group, the
  // group key, route and points, returning nullptr at the first missing table.
  const LuaDataNode* node = &mission;
  const LuaDataNode::Key path[] = {std::string("coalition"), group.Coalition,
                                   std::string("country"),   group.CountryKey,
                                   group.Category,           std::string("group"),
                                   group.GroupKey,           std::string("route"),
                                   std::string("points")};
  for (const LuaDataNode::Key& key : path) {
    node = node->Find(key);
    if (node == nullptr) return nullptr;
  }
  return node;
}

// Only a node of kind Number counts, so a quoted string of digits yields nullptr.
const LuaDataNode* NumberField(const LuaDataNode& point, const char* name) {
  const LuaDataNode* n = point.Find(std::string(name));
  return n != nullptr && n->Type == LuaDataNode::Kind::Number ? n : nullptr;
}

}  // namespace

std::optional<std::string> RewriteMissionLua(std::string_view missionLua,
                                             const MissionGroup& group, const Route& route,
                                             std::string& rewritten) {
  Mission mission;
  // The evaluated reading gives the values Lua computes; when it fails, its first error is the
  // reason returned.
  const FileReport read = ReadMissionLua(missionLua, {}, "mission", mission);
  if (!read.Ok()) return read.Errors.front().Message;
  // The caller's group is matched again in this reading, and its points and grids as read now are
  // what the route is compared against.
  const MissionGroup* target = SameGroup(mission, group);
  if (target == nullptr)
    return Arg(Translate("core", "the mission has no group %1 any more"), {group.Name});
  // Route points and group points are paired by index, so any difference in count refuses the
  // rewrite.
  if (route.Points.size() != target->Points.size())
    return Arg(Translate("core", "the route has %1 points and the group %2: only positions and "
                                 "altitudes are written back, point for point"),
               {std::to_string(route.Points.size()), std::to_string(target->Points.size())});
  const TerrainGrid& terrain = *FindTerrain(mission.Theatre);

  std::string error;
  // This second reading keeps each literal's text span, which is what the replacements are built
  // from.
  const auto parsed = ParseLuaData(missionLua, "mission", error);
  if (!parsed)
    return Arg(Translate("core", "the mission is not plain data, so it is not rewritten: %1"),
               {error});
  // A missing points table is not reported here; every point then fails the plain-number check
  // below.
  const LuaDataNode* points = PointsNode(*parsed, *target);

  std::vector<Replacement> replacements;
  std::vector<GridPointM> grid;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& w = route.Points[i];
    const std::string number = std::to_string(i + 1);
    if (!w.Position)
      return Arg(Translate("core", "point %1 of the route has no position"), {number});
    const MissionPoint& was = target->Points[i];
    // A point not moved keeps its numbers: the grid's inverse and forward projections do
    // not give back the last digits.
    const bool moved = *w.Position != was.Position;
    const GridPointM g = moved ? LatLonToGrid(terrain, *w.Position) : was.Grid;
    // The grid point must project back to latitude and longitude on this terrain; otherwise it
    // lies off the map.
    if (!GridToLatLon(terrain, g))
      return Arg(Translate("core", "point %1 of the route lies off the map of %2"),
                 {number, terrain.Name});
    grid.push_back(g);
    const LuaDataNode* point =
        points != nullptr ? points->Find(target->Points[i].Key) : nullptr;
    // In the mission text x holds the grid's north metres and y its east metres, as the comparison
    // below shows.
    const LuaDataNode* x = point != nullptr ? NumberField(*point, "x") : nullptr;
    const LuaDataNode* y = point != nullptr ? NumberField(*point, "y") : nullptr;
    // The numbers found in the text must be those Lua read for the point.
    if (x == nullptr || y == nullptr || x->Number != was.Grid.NorthM ||
        y->Number != was.Grid.EastM)
      return Arg(Translate("core", "point %1 of the group is not written as plain numbers"),
                 {number});
    // An unmoved point adds no replacement, so its x and y keep their original digits byte for
    // byte.
    if (moved) {
      replacements.push_back({x->Span, NumberText(g.NorthM)});
      replacements.push_back({y->Span, NumberText(g.EastM)});
    }
    const LuaDataNode* alt = NumberField(*point, "alt");
    // An altitude is written only when the route has one and the point already has a numeric alt;
    // a point without an alt field gets nothing added.
    if (w.AltitudeM && alt != nullptr) {
      if (*w.AltitudeM != alt->Number)
        replacements.push_back({alt->Span, NumberText(*w.AltitudeM)});
      // alt_type is replaced only when it is a string literal and the route's datum differs from
      // the mission's: above ground becomes RADIO, otherwise BARO.
      const LuaDataNode* type = point->Find(std::string("alt_type"));
      if (type != nullptr && type->Type == LuaDataNode::Kind::String &&
          w.AltitudeAboveGround != was.AltitudeAboveGround)
        replacements.push_back({type->Span, w.AltitudeAboveGround ? "\"RADIO\"" : "\"BARO\""});
    }
  }

  // Splicing walks the text once from the start, which needs the spans in text order.
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.Span.Begin < b.Span.Begin; });
  std::string text;
  // Eight bytes per replacement is room for longer numbers; the string still grows if it needs
  // more.
  text.reserve(missionLua.size() + replacements.size() * 8);
  std::size_t from = 0;
  for (const Replacement& r : replacements) {
    // A span that begins before the previous one ended would overlap it, so the rewrite is
    // refused.
    if (r.Span.Begin < from) return Translate("core", "the mission could not be rewritten");
    text.append(missionLua.substr(from, r.Span.Begin - from));
    text += r.Text;
    from = r.Span.End;
  }
  text.append(missionLua.substr(from));

  // Lua itself reads the result: the group's points are where they were meant to go.
  Mission check;
  const MissionGroup* written = nullptr;
  // A failed re-read leaves written null, which makes the comparison below fail.
  if (ReadMissionLua(text, {}, "mission", check).Ok()) written = SameGroup(check, group);
  // The edited text must still list as many groups as before, and the group as many points as the
  // route.
  bool same = written != nullptr && written->Points.size() == grid.size() &&
              check.Groups.size() == mission.Groups.size();
  for (std::size_t i = 0; same && i < grid.size(); ++i) {
    const MissionPoint& p = written->Points[i];
    const Waypoint& w = route.Points[i];
    // Grids must match exactly, which works because NumberText keeps full round-trip precision;
    // altitudes are compared only where both sides have one.
    same = p.Grid.NorthM == grid[i].NorthM && p.Grid.EastM == grid[i].EastM &&
           (!w.AltitudeM || !p.AltitudeM || *p.AltitudeM == *w.AltitudeM);
  }
  if (!same) return Translate("core", "the mission could not be rewritten");
  // rewritten is assigned only here, so every failure leaves the caller's string as it was.
  rewritten = std::move(text);
  return std::nullopt;
}

FileReport WriteMissionRoute(const std::filesystem::path& source, const MissionGroup& group,
                             const Route& route, const std::filesystem::path& target) {
  try {
    std::string archive;
    // Each step stops at its first error; errors up to the rewrite name the source, and the entry
    // replacement's error names the target.
    if (auto error = ReadFileBytes(source, archive)) return FileReport{{*error}, {}};
    ZipArchive zip;
    if (auto error = zip.OpenBytes(archive)) return FileReport{{FileError(source, *error)}, {}};
    std::string lua;
    if (auto error = zip.Read("mission", lua)) return FileReport{{FileError(source, *error)}, {}};
    std::string rewritten;
    if (auto error = RewriteMissionLua(lua, group, route, rewritten))
      return FileReport{{FileError(source, *error)}, {}};
    std::string copy;
    // Only the mission entry changes; ReplaceZipEntry builds the new archive bytes in copy.
    if (auto error = ReplaceZipEntry(archive, "mission", rewritten, copy))
      return FileReport{{SaveError(target, *error)}, {}};
    // The target is written only after the whole new archive exists in memory.
    return WriteFileAtomically(target, copy);
  } catch (const std::bad_alloc&) {
    // An allocation failure at any step becomes one out-of-memory error about the source.
    return FileReport{{OutOfMemoryError(source)}, {}};
  }
}

}  // namespace rsbn
