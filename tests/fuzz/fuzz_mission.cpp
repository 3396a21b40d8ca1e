// The mission reader on any bytes: an input that starts as a zip archive is read as a .miz,
// anything else as the Lua of its entry `mission` (with the Lua of a dictionary after a zero
// byte). A refused mission leaves what was read before; a read one has groups of points at
// possible positions with UTF-8 names, and its route and listing follow from them. A route
// moved by a little is written back into the Lua, and read from there where it was put.
#include "core/formats/miz.h"
#include "core/text.h"
#include "core/formats/mizwrite.h"
#include "core/luafields.h"

#include "fuzz_util.h"

#include <cmath>
#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MissionLimits limits;
  limits.Zip.MaxEntryBytes = 1 << 20;
  limits.Lua.MemoryBytes = 16 << 20;
  limits.Lua.Instructions = 1'000'000;
  limits.Lua.Seconds = 5;

  Mission mission;
  mission.Theatre = "kept";
  FileReport report;
  if (bytes.starts_with("PK")) {
    report = ReadMissionArchive(bytes, "m.miz", mission, limits);
  } else {
    const std::size_t zero = bytes.find('\0');
    const std::string_view lua = bytes.substr(0, zero);
    const std::string_view dictionary =
        zero == std::string_view::npos ? std::string_view() : bytes.substr(zero + 1);
    report = ReadMissionLua(lua, dictionary, "m.miz", mission, limits);
  }
  for (const auto* list : {&report.Errors, &report.Warnings})
    for (const Diagnostic& d : *list) {
      const std::string text = d.Text();
      Check(d.File == "m.miz" && !d.Message.empty() && d.Line >= 0, "a message names the file",
            text);
      Check(IsUtf8(text) && text.size() < 600, "a message is short UTF-8", text);
    }
  if (!report.Ok()) {
    Check(report.Errors.size() == 1, "one error", report.Text());
    Check(mission.Theatre == "kept" && mission.Groups.empty(), "a refused mission changes nothing");
    return 0;
  }
  Check(FindTerrain(mission.Theatre) != nullptr, "the terrain is a known one", mission.Theatre);
  std::size_t points = 0;
  for (const MissionGroup& g : mission.Groups) {
    Check(!g.Name.empty() && IsUtf8(g.Name) && IsUtf8(g.Country) && IsUtf8(g.Coalition),
          "a group has a UTF-8 name", g.Name);
    Check(g.Category == "plane" || g.Category == "helicopter", "only flights are read");
    for (const MissionPoint& p : g.Points) {
      Check(!p.Name.empty() && IsUtf8(p.Name) && IsUtf8(p.Type) && IsUtf8(p.Action),
            "a point has a UTF-8 name", p.Name);
      Check(std::fabs(p.Position.Lat) <= 90 && std::fabs(p.Position.Lon) <= 180,
            "a point has a possible position");
      Check(!p.AltitudeM || std::isfinite(*p.AltitudeM), "an altitude is a number");
    }
    const Route route = MissionRoute(g);
    Check(route.Points.size() == g.Points.size() && route.Data.Name == g.Name,
          "the route has the group's points");
    points += g.Points.size();
  }
  const std::string csv = MissionGroupsCsv(mission);
  Check(csv.starts_with("coalition,country,category,group,points\n"), "the listing's header");
  (void)points;

  if (bytes.starts_with("PK") || mission.Groups.empty() || mission.Groups[0].Points.empty())
    return 0;
  const std::string_view lua = bytes.substr(0, bytes.find('\0'));
  const MissionGroup& group = mission.Groups[0];
  Route route = MissionRoute(group);
  Waypoint& first = route.Points[0];
  first.Position->Lat += first.Position->Lat > 0 ? -0.01 : 0.01;
  first.AltitudeM = 1234.5;
  std::string rewritten;
  if (RewriteMissionLua(lua, group, route, rewritten)) return 0;
  Mission back;
  const FileReport again = ReadMissionLua(rewritten, {}, "m.miz", back, limits);
  Check(again.Ok() && back.Groups.size() == mission.Groups.size(),
        "the rewritten mission reads", again.Text());
  const MissionGroup& moved = back.Groups[0];
  Check(moved.Points.size() == group.Points.size(), "the group keeps its points");
  Check(std::fabs(moved.Points[0].Position.Lat - first.Position->Lat) < 1e-6 &&
            std::fabs(moved.Points[0].Position.Lon - first.Position->Lon) < 1e-6,
        "the point is where it was put");
  for (std::size_t i = 1; i < group.Points.size(); ++i)
    Check(moved.Points[i].Grid.NorthM == group.Points[i].Grid.NorthM &&
              moved.Points[i].Grid.EastM == group.Points[i].Grid.EastM,
          "the other points keep their numbers");
  return 0;
}
