/*
 * Tests the reading of mission archives and their Lua. Each test builds its input with the
 * fixture's MissionLua and, where an archive is needed, MakeZip. It then reads it through
 * ReadMissionArchive, ReadMissionLua or LoadMission and checks the groups and points that come
 * out. Positions are compared with GeographicLib's exact transverse Mercator inverse. The other
 * tests cover the route and CSV made from a group, names looked up in the dictionary, warnings for
 * bad points, and the refusal of hostile or broken archives, which must leave the target Mission
 * as it was.
 */
#include "core/formats/miz.h"

#include "core/files.h"
#include "mission_fixture.h"
#include "support/support.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace rsbn {
namespace {

using test::MakeZip;
using test::MissionLua;
using test::TempDir;

// GeographicLib's own inverse of the terrain's grid, by the exact transverse Mercator.
LatLonDeg Inverse(double lon0, double falseEasting, double falseNorthing, double north,
                  double east) {
  // Built once and shared by every call: the WGS84 ellipsoid with a central scale factor of
  // 0.9996.
  static const GeographicLib::TransverseMercatorExact tm(
      GeographicLib::Constants::WGS84_a(), GeographicLib::Constants::WGS84_f(), 0.9996);
  LatLonDeg p;
  // Reverse takes easting before northing, so `east` goes first. In the mission's Lua, x is the
  // north coordinate and y the east one, and the callers pass them in that order.
  tm.Reverse(lon0, east - falseEasting, north - falseNorthing, p.Lat, p.Lon);
  return p;
}

// A flat-earth estimate at 111320 m per degree, with longitude shrunk by the cosine of a's
// latitude. It is close enough for differences well under a kilometre: 0.00001 degrees of latitude
// gives about 1.1 m.
double MetresApart(LatLonDeg a, LatLonDeg b) {
  const double dn = (a.Lat - b.Lat) * 111320;
  const double de = (a.Lon - b.Lon) * 111320 * std::cos(a.Lat * M_PI / 180);
  return std::hypot(dn, de);
}

TEST(Miz, GroupsOnTwoTerrains) {
  struct Case {
    const char* theatre;
    double lon0, fe, fn;
  };
  // Each terrain's central meridian and false origin, as given to Inverse. The reader's own
  // conversion must land within a metre of GeographicLib's result.
  for (const Case& c : {Case{"Caucasus", 33, -99516.9999999732, -4998114.999999984},
                        Case{"Falklands", -57, 147639.99999997593, 5815417.000000032}}) {
    SCOPED_TRACE(c.theatre);
    const std::string archive = MakeZip({{"mission", MissionLua(c.theatre)},
                                         {"options", "options = {}"}});
    Mission mission;
    const FileReport report = ReadMissionArchive(archive, "m.miz", mission);
    ASSERT_TRUE(report.Ok()) << report.Text();
    EXPECT_TRUE(report.Warnings.empty()) << report.Text();
    EXPECT_EQ(mission.Theatre, c.theatre);
    // The vehicle group is not a flight and is left out. Blue's plane group comes first here,
    // although red comes first in the Lua.
    ASSERT_EQ(mission.Groups.size(), 2u);
    const MissionGroup& owl = mission.Groups[0];
    EXPECT_EQ(owl.Coalition, "blue");
    EXPECT_EQ(owl.Country, "Freedonia");
    EXPECT_EQ(owl.Category, "plane");
    EXPECT_EQ(owl.Name, "Owl, 1");
    ASSERT_EQ(owl.Points.size(), 3u);
    const struct {
      const char* name;
      double north, east, alt;
      bool radio;
      const char* type;
    } points[] = {{"Home field", -6710.505371, 294536.875, 18, false, "TakeOffParking"},
                  {"Owl, 1 2", 25000.25, 310000.5, 2000, false, "Turning Point"},
                  {"Low \"pass\"", -150000, 150000, 300, true, "Turning Point"}};
    for (std::size_t i = 0; i < 3; ++i) {
      const MissionPoint& p = owl.Points[i];
      EXPECT_EQ(p.Name, points[i].name);
      EXPECT_LT(MetresApart(p.Position, Inverse(c.lon0, c.fe, c.fn, points[i].north,
                                                points[i].east)),
                1.0);
      EXPECT_EQ(p.AltitudeM, points[i].alt);
      // alt_type "RADIO" sets AltitudeAboveGround; "BARO" leaves it false.
      EXPECT_EQ(p.AltitudeAboveGround, points[i].radio);
      EXPECT_EQ(p.Type, points[i].type);
    }
    EXPECT_EQ(owl.Points[0].AirdromeId, 12);
    EXPECT_EQ(owl.Points[2].Action, "Fly Over Point");
    const MissionGroup& hawk = mission.Groups[1];
    EXPECT_EQ(hawk.Coalition, "red");
    EXPECT_EQ(hawk.Category, "helicopter");
    ASSERT_EQ(hawk.Points.size(), 1u);
    // The helicopter's point has no name at all and gets the same group-and-number name.
    EXPECT_EQ(hawk.Points[0].Name, "Hawk 1");
  }
}

TEST(Miz, CaucasusCheckPointFromAMission) {
  Mission mission;
  ASSERT_TRUE(ReadMissionLua(MissionLua("Caucasus"), "", "m", mission).Ok());
  // A fixed position for the Caucasus take-off point, to within 0.1 m.
  EXPECT_LT(MetresApart(mission.Groups[0].Points[0].Position, {44.966653, 37.996805}), 0.1);
}

TEST(Miz, RouteAndListing) {
  Mission mission;
  ASSERT_TRUE(ReadMissionLua(MissionLua("Syria"), "", "m", mission).Ok());
  // The route takes its name from the group and its departure from the first point's name.
  const Route route = MissionRoute(mission.Groups[0]);
  EXPECT_EQ(route.Data.Name, "Owl, 1");
  EXPECT_EQ(route.Data.Departure, "Home field");
  EXPECT_EQ(route.Data.Destination, "");
  ASSERT_EQ(route.Points.size(), 3u);
  EXPECT_EQ(route.Points[1].Name, "Owl, 1 2");
  EXPECT_EQ(route.Points[1].Position, mission.Groups[0].Points[1].Position);
  EXPECT_EQ(route.Points[1].AltitudeM, 2000);
  EXPECT_FALSE(route.Points[1].AltitudeAboveGround);
  EXPECT_TRUE(route.Points[2].AltitudeAboveGround);
  EXPECT_FALSE(route.Points[0].AssignedBeacon);

  // The group name holds a comma, so it is quoted; the vehicle group has no row.
  EXPECT_EQ(MissionGroupsCsv(mission),
            "coalition,country,category,group,points\n"
            "blue,Freedonia,plane,\"Owl, 1\",3\n"
            "red,Ruritania,helicopter,Hawk,1\n");
}

TEST(Miz, NamesFromTheDictionary) {
  std::string lua = MissionLua("Caucasus");
  // The lengths replaced include the quotes: 6 characters for "Hawk" and 12 for "Home field".
  lua.replace(lua.find("\"Hawk\""), 6, "\"DictKey_GroupName_7\"");
  lua.replace(lua.find("\"Home field\""), 12, "\"DictKey_WptName_8\"");
  const std::string archive = MakeZip(
      {{"mission", lua},
       {"l10n/DEFAULT/dictionary",
        "dictionary = { [\"DictKey_GroupName_7\"] = \"Sokol\", [\"DictKey_WptName_8\"] = \"\" }"}});
  Mission mission;
  ASSERT_TRUE(ReadMissionArchive(archive, "m.miz", mission).Ok());
  EXPECT_EQ(mission.Groups[1].Name, "Sokol");
  EXPECT_EQ(mission.Groups[1].Points[0].Name, "Sokol 1");
  // The dictionary maps the waypoint key to an empty text, so the point falls back to the group
  // name and number, and NamedInMission stays false.
  EXPECT_EQ(mission.Groups[0].Points[0].Name, "Owl, 1 1");  // an empty text is no name
  EXPECT_FALSE(mission.Groups[0].Points[0].NamedInMission);

  // A dictionary that does not run leaves the keys, with a warning.
  Mission keys;
  // The dictionary's Lua calls os.exit and is refused. The mission is still read, with the keys as
  // names and a warning rather than an error.
  const FileReport report = ReadMissionArchive(
      MakeZip({{"mission", lua}, {"l10n/DEFAULT/dictionary", "dictionary = { os.exit() }"}}),
      "m.miz", keys);
  ASSERT_TRUE(report.Ok());
  EXPECT_EQ(keys.Groups[1].Name, "DictKey_GroupName_7");
  EXPECT_EQ(report.Text(), "m.miz, line 1: l10n/DEFAULT/dictionary: the Lua code uses 'os', which "
                           "a data file may not use; names are shown as their keys");
}

TEST(Miz, BadPointsAreSkippedWithAWarning) {
  std::string lua = MissionLua("Caucasus");
  // 16 characters is `["x"] = 25000.25`, so point 2 loses its numeric north coordinate. Below, 14
  // characters is `["y"] = 150000`, which moves point 3 to 9e6 m east, off the Caucasus map. Both
  // points are skipped.
  lua.replace(lua.find("[\"x\"] = 25000.25"), 16, "[\"x\"] = \"north\"");
  lua.replace(lua.find("[\"y\"] = 150000"), 14, "[\"y\"] = 9e6");
  Mission mission;
  const FileReport report = ReadMissionLua(lua, "", "m.miz", mission);
  ASSERT_TRUE(report.Ok());
  EXPECT_EQ(report.Text(),
            "m.miz: group 'Owl, 1', point 2: no position (x and y in metres)\n"
            "m.miz: group 'Owl, 1', point 3: position '-150000', '9000000' lies outside the map "
            "of Caucasus");
  ASSERT_EQ(mission.Groups[0].Points.size(), 1u);
}

// The byte offsets of a zip's size fields for the entry `name`: in its local header and in
// the central directory.
void DeclareSize(std::string& zipBytes, std::string_view name, std::uint32_t size) {
  // Writes the 4 bytes of `size` over the uncompressed-size field. In a local header (PK 3 4) the
  // name starts at offset 30 and the field sits at 22. In a central directory entry (PK 1 2) the
  // name starts at 46 and the field sits at 24.
  auto put = [&](std::size_t at) { std::memcpy(&zipBytes[at], &size, 4); };
  for (std::size_t at = 0; (at = zipBytes.find("PK\x03\x04", at)) != std::string::npos; at += 4)
    if (zipBytes.compare(at + 30, name.size(), name) == 0) put(at + 22);
  for (std::size_t at = 0; (at = zipBytes.find("PK\x01\x02", at)) != std::string::npos; at += 4)
    if (zipBytes.compare(at + 46, name.size(), name) == 0) put(at + 24);
}

TEST(Miz, HostileAndBrokenArchivesAreRefused) {
  const std::string lua = MissionLua("Caucasus");
  std::string noise;  // bytes that do not compress
  // The top byte of each step of a linear congruential sequence gives bytes that deflate cannot
  // shrink. 2u << 20 makes 2 MiB, twice the small limit below.
  for (std::uint32_t x = 1; noise.size() < (2u << 20);) {
    x = x * 1664525u + 1013904223u;
    noise += static_cast<char>(x >> 24);
  }
  // Declared as 1000 bytes, in the local header and in the central directory alike.
  std::string lying = MakeZip({{"mission", lua + "--[[" + noise + "]]", ZIP_CM_STORE}});
  // The entry is stored uncompressed but claims 1000 bytes. The reader must still refuse it on its
  // real size, not on the size the archive declares.
  DeclareSize(lying, "mission", 1000);
  MissionLimits small;
  // 1 << 20 is 1048576 bytes, the "1 MB" of the messages.
  small.Zip.MaxEntryBytes = 1 << 20;

  struct Case {
    const char* what;
    std::string archive;
    MissionLimits limits;
    std::string message;
  };
  // Cases with {} use the default limits. Under them, 4 MiB of spaces deflates by far more than
  // 100 times and is refused as a zip bomb.
  const Case cases[] = {
      {"not a zip", "mission = {}", {}, "m.miz: not a readable zip archive: Not a zip archive"},
      {"no mission", MakeZip({{"options", "x"}}), {}, "m.miz: the archive has no entry 'mission'"},
      {"encrypted", MakeZip({{"mission", lua, ZIP_CM_DEFLATE, true}}), {},
       "m.miz: the archive's entry 'mission' is encrypted"},
      {"zip bomb", MakeZip({{"mission", lua + "--" + std::string(4 << 20, ' ')}}), {},
       "m.miz: the archive's entry 'mission' is compressed more than 100 times: refused as a "
       "possible zip bomb"},
      {"too large", MakeZip({{"mission", lua + "--[[" + noise + "]]"}}), small,
       "m.miz: the archive's entry 'mission' is larger than 1 MB"},
      {"lying size", lying, small, "m.miz: the archive's entry 'mission' is larger than 1 MB"},
      {"hostile Lua", MakeZip({{"mission", "mission = {}\nio.write('x')"}}), {},
       "m.miz, line 2: mission: the Lua code uses 'io', which a data file may not use"},
      {"unknown terrain", MakeZip({{"mission", MissionLua("Atlantis")}}), {},
       "m.miz: the mission's terrain 'Atlantis' is not known; the known terrains are " +
           TerrainNameList()},
      {"no terrain", MakeZip({{"mission", "mission = { coalition = {} }"}}), {},
       "m.miz: the mission names no terrain (mission.theatre)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mission mission;
    mission.Theatre = "kept";
    const FileReport report = ReadMissionArchive(c.archive, "m.miz", mission, c.limits);
    ASSERT_FALSE(report.Ok());
    EXPECT_EQ(report.Text(), c.message);
    // A refused file leaves the Mission untouched, so Theatre keeps the marker set before the
    // read.
    EXPECT_EQ(mission.Theatre, "kept");
  }
}

TEST(Miz, EntryNamesLeadNowhere) {
  // Names that would escape a folder are only names: nothing is extracted.
  const TempDir dir;
  // Entries named with a parent step and with a leading slash sit beside the real mission.
  const std::string archive = MakeZip({{"../escaped", "x"}, {"/absolute", "y"},
                                       {"mission", MissionLua("Caucasus")}});
  const std::filesystem::path file = dir / "m.miz";
  test::WriteFile(file, archive);
  Mission mission;
  EXPECT_TRUE(LoadMission(file, mission).Ok());
  EXPECT_EQ(mission.Groups.size(), 2u);
  // Only the archive itself is in the folder, so reading wrote no entry to disk.
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"m.miz"});

  const FileReport missing = LoadMission(dir / "none.miz", mission);
  ASSERT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Errors[0].File, DisplayPath(dir / "none.miz"));
  // A folder given as the mission file fails like a missing file.
  EXPECT_FALSE(LoadMission(dir.path(), mission).Ok());  // a folder
}

}  // namespace
}  // namespace rsbn
