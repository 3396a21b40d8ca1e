/*
 * Tests writing an edited route back into a mission archive. A group's route is loaded from a zip
 * and its positions and altitudes are changed. WriteMissionRoute must then produce an archive
 * whose other entries keep their stored bytes, and whose mission reloads with the new values.
 * RewriteMissionLua is also checked directly: for the exact Lua text it produces, and for each
 * input it refuses, where it returns an error message and leaves its output string alone. A
 * refused save must leave an existing target file unchanged.
 */
#include "core/formats/mizwrite.h"

#include "core/files.h"
#include "mission_fixture.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <charconv>

namespace rsbn {
namespace {

using test::MakeZip;
using test::MissionLua;
using test::TempDir;

// The stored (compressed) bytes and checksum of each entry but `except`, for comparing.
std::vector<std::string> StoredEntries(const std::string& archive, std::string_view except) {
  std::vector<std::string> entries;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* za = zip_open_from_source(source, ZIP_RDONLY, &error);
  EXPECT_NE(za, nullptr);
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
    if (except == st.name) continue;
    // ZIP_FL_COMPRESSED reads the raw compressed bytes without inflating them, so an entry that
    // was recompressed differs here even when its content is the same.
    zip_file_t* raw = zip_fopen_index(za, static_cast<zip_uint64_t>(i), ZIP_FL_COMPRESSED);
    std::string bytes(static_cast<std::size_t>(st.comp_size), '\0');
    zip_fread(raw, bytes.data(), st.comp_size);
    zip_fclose(raw);
    // Name, checksum and method go into one string per entry, so comparing the vectors also
    // catches a change in the order of entries.
    entries.push_back(std::string(st.name) + " " + std::to_string(st.crc) + " " +
                      std::to_string(st.comp_method) + " " + bytes);
  }
  zip_discard(za);
  zip_error_fini(&error);
  return entries;
}

TEST(MizWrite, PositionsAndAltitudesGoBackAndNothingElseChanges) {
  const TempDir dir;
  const std::string lua = MissionLua("Caucasus");
  const std::string archive = MakeZip({{"options", "options = { [\"difficulty\"] = {} }\n"},
                                       {"mission", lua},
                                       {"l10n/DEFAULT/dictionary", "dictionary = {}"}});
  const std::filesystem::path source = dir / "in.miz", target = dir / "out.miz";
  test::WriteFile(source, archive);
  Mission mission;
  ASSERT_TRUE(LoadMission(source, mission).Ok());
  const MissionGroup& owl = mission.Groups[0];
  Route route = MissionRoute(owl);
  route.Points[1].Position = LatLonDeg{45.25, 38.5};
  route.Points[1].AltitudeM = 3150.5;
  route.Points[2].AltitudeAboveGround = false;  // now above sea level

  const FileReport report = WriteMissionRoute(source, owl, route, target);
  ASSERT_TRUE(report.Ok()) << report.Text();
  const std::string written = test::ReadFile(target);
  // Every entry but the mission must be copied as stored, not merely hold the same text after
  // decompression.
  EXPECT_EQ(StoredEntries(written, "mission"), StoredEntries(archive, "mission"));

  Mission back;
  ASSERT_TRUE(LoadMission(target, back).Ok());
  const MissionPoint& moved = back.Groups[0].Points[1];
  EXPECT_NEAR(moved.Position.Lat, 45.25, 1e-9);
  EXPECT_NEAR(moved.Position.Lon, 38.5, 1e-9);
  EXPECT_EQ(moved.AltitudeM, 3150.5);
  EXPECT_FALSE(back.Groups[0].Points[2].AltitudeAboveGround);

  // In the Lua, only the moved point's numbers and the other's datum changed: the points
  // not moved keep their numbers to the last digit.
  std::string rewritten;
  // An empty optional means success; the rewritten text is compared below against the fixture with
  // only the expected edits made.
  ASSERT_FALSE(RewriteMissionLua(lua, owl, route, rewritten));
  const GridPointM g = LatLonToGrid(*FindTerrain("Caucasus"), {45.25, 38.5});
  // std::to_chars without a format writes the shortest text that reads back to the same double, so
  // the expected coordinates must match the writer digit for digit.
  auto number = [](double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
  };
  std::string expected = lua;
  // Point 2's line in the fixture; if the fixture changes so that find returns npos, replace
  // throws instead of comparing the wrong text.
  const std::string before = "[\"x\"] = 25000.25, [\"y\"] = 310000.5, [\"alt\"] = 2000,";
  expected.replace(expected.find(before), before.size(),
                   "[\"x\"] = " + number(g.NorthM) + ", [\"y\"] = " + number(g.EastM) +
                       ", [\"alt\"] = 3150.5,");
  const std::string radio = "[\"alt\"] = 300, [\"alt_type\"] = \"RADIO\"";
  // Point 3 lost AltitudeAboveGround, so its datum turns from RADIO to BARO while its altitude
  // stays 300.
  expected.replace(expected.find(radio), radio.size(), "[\"alt\"] = 300, [\"alt_type\"] = \"BARO\"");
  EXPECT_EQ(rewritten, expected);
}

TEST(MizWrite, WhatCannotBeWrittenBackIsRefused) {
  const std::string lua = MissionLua("Caucasus");
  Mission mission;
  ASSERT_TRUE(ReadMissionLua(lua, {}, "m", mission).Ok());
  const MissionGroup& owl = mission.Groups[0];
  MissionGroup gone = owl;
  // A key the mission does not hold, so the group cannot be found in the Lua.
  gone.GroupKey = 9;
  Route shorter = MissionRoute(owl);
  shorter.Points.pop_back();
  Route unplaced = MissionRoute(owl);
  unplaced.Points[1].Position.reset();
  Route far = MissionRoute(owl);
  far.Points[2].Position = LatLonDeg{-45, -100};
  std::string code = lua;
  code.replace(code.find("[\"alt\"] = 18"), 12, "[\"alt\"] = 9 * 2");

  const struct {
    std::string lua;
    // A reference member: it binds to owl or gone, which outlive the array.
    const MissionGroup& group;
    Route route;
    std::string message;
  } cases[] = {
      {lua, owl, shorter,
       "the route has 2 points and the group 3: only positions and altitudes are written back, "
       "point for point"},
      {lua, gone, MissionRoute(owl), "the mission has no group Owl, 1 any more"},
      {lua, owl, unplaced, "point 2 of the route has no position"},
      {lua, owl, far, "point 3 of the route lies off the map of Caucasus"},
      {code, owl, MissionRoute(owl),
       "the mission is not plain data, so it is not rewritten: line 13: '}' expected"},
      {"mission = { theatre = 'Nowhere' }", owl, MissionRoute(owl),
       "the mission's terrain 'Nowhere' is not known; the known terrains are " + TerrainNameList()},
  };
  for (const auto& c : cases) {
    // Preset so that each refusal can be seen to leave the output string untouched.
    std::string rewritten = "untouched";
    const auto error = RewriteMissionLua(c.lua, c.group, c.route, rewritten);
    ASSERT_TRUE(error) << c.message;
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(rewritten, "untouched");
  }

  // A failed save leaves the target as it was.
  const TempDir dir;
  test::WriteFile(dir / "in.miz", MakeZip({{"mission", lua}}));
  test::WriteFile(dir / "out.miz", "old");
  const FileReport report = WriteMissionRoute(dir / "in.miz", owl, shorter, dir / "out.miz");
  ASSERT_FALSE(report.Ok());
  // The error is attributed to the source archive, because the failure lies in its mission.
  EXPECT_EQ(report.Errors[0].File, DisplayPath(dir / "in.miz"));
  EXPECT_EQ(test::ReadFile(dir / "out.miz"), "old");
}

}  // namespace
}  // namespace rsbn
