/*
 * Tests the loader of Lua beacon files. Each record becomes a Beacon with a kind, frequency,
 * channel, elevation, position and source. A bad record is skipped with a message naming its index
 * and line, while the other records still load. Positions given on a map grid need a terrain,
 * taken from the file's folder or from a given name. A file that fails to run, uses a forbidden
 * library or sets no 'beacons' table adds nothing. Most cases load one fixture; the rest pass Lua
 * text straight to ReadDcsBeacons.
 */
#include "core/libraries/dcsbeacons.h"

#include "core/files.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

using test::TempDir;
using test::TestData;

// The fixture sits in a folder named after a terrain, so loading it with an empty terrain name
// takes the terrain from its path.
const std::filesystem::path kFixture = TestData("dcs/Caucasus/Beacons.lua");

// Converts a north/east grid pair on the Caucasus terrain to degrees. Both results are
// dereferenced, so the terrain must be known and the pair must lie on its map.
LatLonDeg OnCaucasus(double north, double east) {
  return *GridToLatLon(*FindTerrain("Caucasus"), {north, east});
}

TEST(DcsBeacons, KindsFrequenciesChannelsAndPositions) {
  std::vector<Beacon> beacons;
  const FileReport report = LoadDcsBeacons(kFixture, "", beacons);
  ASSERT_TRUE(report.Ok()) << report.Text();
  const std::string source = DisplayPath(kFixture);
  // One row per loaded beacon, in file order. An empty frequency or elevation means the beacon has
  // none, and channel 0 or band 0 means it has no channel or band.
  struct Expected {
    const char* name;
    const char* ident;
    BeaconKind kind;
    std::optional<double> frequency;
    int channel;
    char band;
    std::optional<double> elevationM;
    LatLonDeg position;
  };
  // Frequencies come out of the file's Hz in each kind's own unit: the typed-numbers test below
  // reads an NDB's 400e3 Hz as 400. The two records named Sosnovka differ in ident and kind, and
  // both are kept.
  const Expected expected[] = {
      {"Sosnovka", "SN", BeaconKind::Rsbn, {}, 32, 0, 150.5, OnCaucasus(-12000, 280000)},
      {"Lesnoy", "LSN", BeaconKind::VorDme, 113.6, 83, 'X', 212, {44.8712, 38.1935}},
      {"Kamenka", "KMK", BeaconKind::Vor, 108.2, 0, 0, 20, {45.1, 37.4}},
      {"Ozerny", "OZR", BeaconKind::Tacan, 1088, 45, 'X', 0, {45, 38}},
      {"Gornaya", "GRN", BeaconKind::Tacan, {}, 77, 'Y', {}, {43.5, 41.25}},
      {"Mayak", "MYK", BeaconKind::Vortac, 115.3, 100, 'X', {}, {-43.5, -41.25}},
      {"Polyana", "PL", BeaconKind::Ndb, 385, 0, 0, 310.25, {45.05, 37.8}},
      {"Sosnovka", "SS", BeaconKind::Ndb, 1210, 0, 0, 151, OnCaucasus(-12100, 280100)},
  };
  // Asserted rather than expected, so the loop below cannot index past either array.
  ASSERT_EQ(beacons.size(), std::size(expected));
  for (std::size_t i = 0; i < beacons.size(); ++i) {
    const Beacon& b = beacons[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(b.Name, e.name);
    EXPECT_EQ(b.Ident, e.ident);
    EXPECT_EQ(b.Kind, e.kind);
    EXPECT_EQ(b.Frequency, e.frequency);
    EXPECT_EQ(b.Channel, e.channel);
    EXPECT_EQ(b.ChannelBand, e.band);
    EXPECT_EQ(b.ElevationM, e.elevationM);
    ASSERT_TRUE(b.Position);
    EXPECT_EQ(*b.Position, e.position);
    // Every beacon carries the display path of the file it was read from.
    EXPECT_EQ(b.Source, source);
  }
  // x is north and z east: the first one lies 5 km south and 14.5 km west of the Caucasus
  // grid's check point (-6710.5 north, 294536.9 east; 44.9667 N, 37.9968 E).
  EXPECT_NEAR(beacons[0].Position->Lat, 44.927, 0.001);
  EXPECT_NEAR(beacons[0].Position->Lon, 37.809, 0.001);
}

// The first test finds this same load Ok, so a skipped record is only a warning and does not fail
// the file. Each message names the record by its 1-based index and, where the record has one, its
// line. Text joins the messages with newlines and no trailing one.
TEST(DcsBeacons, BadRecordsAreSkippedAndNamedByIndexAndLine) {
  std::vector<Beacon> beacons;
  const FileReport report = LoadDcsBeacons(kFixture, "", beacons);
  const std::string f = DisplayPath(kFixture);
  EXPECT_EQ(report.Text(),
            f + ", line 30: record 11: frequency 'fast' is not a frequency in Hz\n" +
            f + ", line 31: record 12: no position\n" +
            f + ", line 32: record 13: positionGeo: latitude 95 is beyond 90 degrees\n" +
            f + ": record 14: no name and no callsign\n" +
            f + ": record 15: 'not a record' is no record\n" +
            f + ", line 35: record 16: channel '7.5' is not a channel number\n" +
            f + ", line 36: record 17: position '0', '9000000' lies outside the map of Caucasus");
}

TEST(DcsBeacons, TerrainFromTheFolderOrByName) {
  const TempDir dir;
  const std::filesystem::path elsewhere = dir / "Beacons.lua";
  test::WriteFile(elsewhere, test::ReadFile(kFixture));
  std::vector<Beacon> beacons(1);  // what the list held stays

  // The copy lies outside any terrain folder and no name is given. The first grid-placed record
  // then fails the whole load with a single error that lists the known terrains, and nothing is
  // appended.
  FileReport report = LoadDcsBeacons(elsewhere, "", beacons);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_EQ(report.Errors[0].Text(),
            DisplayPath(elsewhere) +
                ", line 5: record 1 is placed on a terrain's map grid, and the terrain is not "
                "known: name it (" + TerrainNameList() + ")");
  EXPECT_TRUE(report.Warnings.empty());
  EXPECT_EQ(beacons.size(), 1u);

  // An unknown terrain name also gives exactly one error, with its own message.
  report = LoadDcsBeacons(elsewhere, "Caucasus-North", beacons);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_EQ(report.Errors[0].Message,
            "unknown terrain 'Caucasus-North'; the known terrains are " + TerrainNameList());

  // Terrain names match in any letter case. The eight beacons are appended after the entry already
  // held, so the first loaded one is at index 1.
  report = LoadDcsBeacons(elsewhere, "caucasus", beacons);
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(beacons.size(), 9u);
  EXPECT_EQ(beacons[1].Position, OnCaucasus(-12000, 280000));

  // Another terrain puts the same grid numbers elsewhere.
  beacons.clear();
  // A given name wins over the folder: the Caucasus fixture read as Nevada puts the same grid
  // numbers at Nevada's coordinates.
  report = LoadDcsBeacons(kFixture, "Nevada", beacons);
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(beacons[0].Position, GridToLatLon(*FindTerrain("Nevada"), {-12000, 280000}));
  // A folder anywhere along the path may name the terrain, whether directly above the file or
  // deeper up. A path with no terrain folder gives null.
  EXPECT_EQ(TerrainOfPath("Mods/terrains/Syria/Beacons.lua"), FindTerrain("Syria"));
  EXPECT_EQ(TerrainOfPath("Syria/sub/Beacons.lua"), FindTerrain("Syria"));
  EXPECT_EQ(TerrainOfPath("/nowhere/Beacons.lua"), nullptr);
}

TEST(DcsBeacons, FilesThatDoNotRunOrHoldNoListAddNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first text has an unclosed table, the second calls the 'os' library, and the last two set
  // no table under the name 'beacons'.
  const Case cases[] = {
      {"beacons = {\n{ display_name = _('A'), type = BEACON_TYPE_VOR }\n",
       "f.lua, line 3: Lua syntax error: '}' expected (to close '{' at line 1) near <eof>"},
      {"beacons = {}\nos.execute('rm -rf /')", "f.lua, line 2: the Lua code uses 'os', which a "
                                               "data file may not use"},
      {"beacon = {}", "f.lua: the file sets no table 'beacons' (it is nothing)"},
      {"beacons = 'VOR'", "f.lua: the file sets no table 'beacons' (it is 'VOR')"},
  };
  for (const Case& c : cases) {
    std::vector<Beacon> beacons(2);
    // Takes the text itself, a name used only in messages, and a terrain pointer in place of a
    // path.
    const FileReport report = ReadDcsBeacons(c.text, "f.lua", FindTerrain("Caucasus"), beacons);
    EXPECT_EQ(report.Text(), c.message);
    EXPECT_EQ(beacons.size(), 2u);
  }
}

TEST(DcsBeacons, TypesTheFileNumbersItself) {
  // A file may set the type names itself; its records are read by those values.
  std::vector<Beacon> beacons;
  // The type names are set as globals before the list, and one record uses the bare number 8. The
  // localizer record is dropped without a message: the report is Ok and only two beacons come
  // back. No terrain is needed, since every record gives positionGeo.
  const FileReport report = ReadDcsBeacons(
      "BEACON_TYPE_VOR = 1 BEACON_TYPE_HOMER = 8 BEACON_TYPE_ILS_LOCALIZER = 9\n"
      "beacons = { { display_name = 'V', type = BEACON_TYPE_VOR, frequency = 112e6,"
      "  positionGeo = { latitude = 1, longitude = 2 } },"
      "{ display_name = 'N', type = 8, frequency = 400e3, positionGeo = { latitude = 1, "
      "  longitude = 2 } },"
      "{ display_name = 'L', type = BEACON_TYPE_ILS_LOCALIZER, frequency = 110e6,"
      "  positionGeo = { latitude = 1, longitude = 2 } } }",
      "f.lua", nullptr, beacons);
  EXPECT_TRUE(report.Ok()) << report.Text();
  ASSERT_EQ(beacons.size(), 2u);
  EXPECT_EQ(beacons[0].Kind, BeaconKind::Vor);
  EXPECT_EQ(beacons[1].Kind, BeaconKind::Ndb);
  // The 400e3 Hz of the NDB record is stored as 400.
  EXPECT_EQ(beacons[1].Frequency, 400.0);
}

}  // namespace
}  // namespace rsbn
