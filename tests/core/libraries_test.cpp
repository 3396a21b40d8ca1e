// The beacon library readers on fixtures of our own (tests/data/libraries), one table per
// reader: every beacon with every field, and every bad line with its message.
#include "core/datafiles.h"
#include "core/libraries/library.h"
#include "core/libraries/rsbndb.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {
namespace {

using test::TempDir;
using test::WriteFile;

// A beacon as the tables give it; a position within 1e-9 degrees, every other value exactly.
struct Expected {
  // Ident is compared as text. It is empty where the format has none, as in the RSBN.db rows.
  std::string Name, Ident;
  BeaconKind Kind;
  std::string Channel;  // as ChannelText
  // std::nullopt here requires the reader to leave the value unknown, so a 0 read from the file
  // would not match.
  std::optional<double> Frequency;
  double Lat, Lon;
  std::optional<double> ElevationM, RatedRangeKm, VariationDeg;
};

// Renders a channel as its number followed by its band letter: 77 with band 'X' gives "77X", and
// 12 with band 0 gives "12". A channel and band that are both zero give the empty string, which
// the tables use for beacons without a channel.
std::string ChannelOf(const Beacon& b) {
  if (b.Channel == 0 && b.ChannelBand == 0) return {};
  return std::to_string(b.Channel) + (b.ChannelBand ? std::string(1, b.ChannelBand) : "");
}

// Compares the beacons in order against the table. The size is asserted first so that got[i] stays
// in range, and each failure is traced with the expected name. Kinds are compared through
// BeaconKindName so a mismatch prints readable names. Optional fields are compared whole, so
// having a value and lacking one differ.
void ExpectBeacons(const std::vector<Beacon>& got, const std::vector<Expected>& want,
                   const std::string& source) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].Name);
    const Beacon& b = got[i];
    const Expected& e = want[i];
    EXPECT_EQ(b.Name, e.Name);
    EXPECT_EQ(b.Ident, e.Ident);
    EXPECT_EQ(BeaconKindName(b.Kind), BeaconKindName(e.Kind));
    EXPECT_EQ(ChannelOf(b), e.Channel);
    EXPECT_EQ(b.Frequency, e.Frequency);
    // ASSERT ends this beacon's check before Position is dereferenced on the next lines.
    ASSERT_TRUE(b.Position.has_value());
    EXPECT_NEAR(b.Position->Lat, e.Lat, 1e-9);
    EXPECT_NEAR(b.Position->Lon, e.Lon, 1e-9);
    EXPECT_EQ(b.ElevationM, e.ElevationM);
    EXPECT_EQ(b.RatedRangeKm, e.RatedRangeKm);
    EXPECT_EQ(b.StationVariationDeg, e.VariationDeg);
    EXPECT_EQ(b.Source, source);
  }
}

std::vector<std::string> Warnings(const FileReport& report) {
  std::vector<std::string> lines;
  for (const Diagnostic& d : report.Warnings)
    lines.push_back(std::to_string(d.Line) + ": " + d.Message);
  return lines;
}

// Loads a file from the libraries folder of the test data through LoadBeaconLibrary, whose result
// reports which format it recognised.
LibraryLoad Fixture(const std::string& name, const LibraryOptions& options = {}) {
  return LoadBeaconLibrary(test::TestData("libraries/" + name), options);
}

constexpr auto kNone = std::nullopt;

TEST(RsbnDbReader, ReadsTheFixture) {
  const LibraryLoad load = Fixture("RSBN.db");
  // Ok() stays true although warnings are present. Only errors, like the refusals of unknown
  // versions further down, fail a load.
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Format, LibraryFormat::RsbnDb);
  // Degrees and float minutes, as every codec converts them.
  auto deg = [](int d, float min) { return CoordDegrees(GeoCoord{0, d, min}); };
  ExpectBeacons(load.Beacons,
                {
                    {"ALPHA", "", BeaconKind::Rsbn, "12", kNone, deg(55, 45.5f), deg(37, 30.25f),
                     kNone, kNone, kNone},
                    {"BRAVO WITH BLANKS", "", BeaconKind::Rsbn, "14", kNone, deg(56, 3.7f),
                     deg(38, 0), kNone, kNone, kNone},
                    {"ВОСТОК", "", BeaconKind::Rsbn, "22", kNone, deg(54, 12.5f), deg(39, 10),
                     kNone, kNone, kNone},
                },
                "RSBN.db");
  // Each of the two bad lines gives one warning and is counted in SkippedLines, and the rows
  // around them are still read.
  EXPECT_EQ(Warnings(load.Report),
            (std::vector<std::string>{"5: 'xx' is not a valid integer value",
                                      "6: impossible position: latitude over 90°"}));
  EXPECT_EQ(load.SkippedLines, 2u);
  EXPECT_NE(load.Report.Warnings[0].Text().find("RSBN.db, line 5: "), std::string::npos);
}

// The line grammar of the old reader holds: short lines, one blank per field, 0x1A, CR.
TEST(RsbnDbReader, KeepsTheLineGrammar) {
  struct Case {
    const char* bytes;
    std::size_t beacons;
    std::vector<std::string> warnings;
  };
  // In the 0x1A case only the first record comes out, and with no warning: nothing from that byte
  // on gives a beacon. In the two-blank case the empty field between the blanks is what the
  // message quotes as ''.
  const Case cases[] = {
      {"", 0, {}},
      {"1234567890\n1 2 3 4 5 X", 1, {}},  // 10 bytes skipped, 11 read, no final line feed
      {"12 55 45.50 37 30.25 A\n\x1A"
       "13 55 45.50 37 30.25 B\n",
       1,
       {}},
      {"1\r2 55 45.50 37 30.25 A\r\n", 1, {}},  // every CR dropped: channel 12
      {"12 55  45.50 37 30.25 TWO BLANKS\n", 0, {"1: '' is not a valid floating point value"}},
      {"12 55 45.50 37 NO-FIFTH-BLANK\n",
       0,
       {"1: fewer than five fields before the name (each field ends with one blank)"}},
      {"12 55 60.00 37 00.00 SIXTY MINUTES\n",
       0,
       {"1: impossible position: latitude minutes of 60 or more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const LibraryRead read = ReadRsbnDb({c.bytes, "RSBN.db", "RSBN.db"});
    EXPECT_EQ(read.Beacons.size(), c.beacons);
    EXPECT_EQ(Warnings(read.Report), c.warnings);
  }
  Beacon b;
  // ParseRsbnDbLine takes a single line on its own and accepts a comma as the decimal mark in the
  // minutes.
  ASSERT_TRUE(ParseRsbnDbLine("12 55 45,50 37 30.25 " + std::string(120, 'L'), b));
  EXPECT_EQ(b.Name.size(), 120u) << "a model beacon keeps its whole name";
  EXPECT_EQ(b.Channel, 12);
}

TEST(RsbnDbReader, NamesTheFirstTwentyBadLinesAndCountsTheRest) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) bytes += "xx 55 45.50 37 30.25 BAD\n";
  bytes += "12 55 45.50 37 30.25 GOOD\n";
  const LibraryRead read = ReadRsbnDb({bytes, "RSBN.db", "RSBN.db"});
  EXPECT_EQ(read.Beacons.size(), 1u);
  EXPECT_EQ(read.SkippedLines, 25u);
  ASSERT_EQ(read.Report.Warnings.size(), 21u);
  EXPECT_EQ(read.Report.Warnings[19].Line, 20);
  EXPECT_EQ(read.Report.Warnings[20].Text(),
            "RSBN.db: 5 more bad lines skipped (the first 20 are listed)");
}

TEST(NavaidsReader, ReadsTheFixture) {
  const LibraryLoad load = Fixture("navaids.csv");
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  // Elevations are feet times 0.3048: Amberfield's 21.336 m is 70 ft, and Dunmere's 524.256 m is
  // 1720 ft.
  EXPECT_EQ(load.Format, LibraryFormat::Navaids);
  // kHz for the NDB kinds, MHz for the others; feet to metres; power to the rated range;
  // the slaved variation as the station's own; -1 and empty cells unknown.
  ExpectBeacons(
      load.Beacons,
      {
          {"Amberfield", "AMB", BeaconKind::Ndb, "", 373, 52.5, -55.75, 21.336, 90, kNone},
          {"Birchmoor, North", "BRC", BeaconKind::VorDme, "77X", 113, -37.0046, 174.814, 3.9624,
           240, 19.011},
          {"Cedarvale", "CDV", BeaconKind::Dme, "51Y", 111.45, 49.0572, -123.872, 25.2984, 74,
           kNone},
          {"Dunmere", "DNM", BeaconKind::NdbDme, "34X", 250, 49.0175, -118.424, 524.256, 46, kNone},
          {"Elmstead", "ELM", BeaconKind::Vor, "", kNone, 13.8451, 20.845, kNone, kNone, kNone},
          {"Fernhill", "FRN", BeaconKind::Tacan, "67X", 134, 57.1039, 9.99281, 17.3736, 240, 1.008},
          {"Glenbrook", "GLB", BeaconKind::Vortac, "80X", 113.3, 30.908, 41.1422, 551.9928, kNone,
           -2.007},
      },
      "navaids.csv");
  // Each bad row costs one warning and is left out, and the report still counts as Ok.
  EXPECT_EQ(Warnings(load.Report),
            (std::vector<std::string>{
                "9: unknown beacon kind 'ILS'",
                "10: impossible position: latitude 95.5 is beyond 90 degrees",
                "11: 6 fields where the header names 19",
                "12: '51Z' is not a TACAN channel",
                "13: text after the closing quote of a field",
            }));
}

TEST(NavaidsReader, PowerClassesTakeTheRangesOfTheOptions) {
  LibraryOptions options;
  // With these two options, the NDB Amberfield and the VOR-DME Birchmoor take 100 and 300 km.
  // Under the defaults they have the 90 and 240 km seen in the fixture test.
  options.Ranges.NdbMediumKm = 100;
  options.Ranges.VorHighKm = 300;
  const LibraryLoad load = Fixture("navaids.csv", options);
  ASSERT_GE(load.Beacons.size(), 2u);
  EXPECT_EQ(load.Beacons[0].RatedRangeKm, 100);
  EXPECT_EQ(load.Beacons[1].RatedRangeKm, 300);
}

TEST(XPlaneNavReader, ReadsTheFixtureOfVersion1100) {
  const LibraryLoad load = Fixture("earth_nav.dat");
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Format, LibraryFormat::XPlaneNav);
  // Ranges come out as multiples of 1.852 km, one nautical mile: 92.6 km is 50 NM and 240.76 km is
  // 130 NM. Elevations are feet times 0.3048, so 152.4 m is 500 ft. The two PINE rows lie 0.1
  // degree of latitude apart, about 11 km, well past the 1 km join limit, so the DME stays a
  // beacon of its own.
  EXPECT_EQ(load.Version, 1100);
  // A DME within 1 km of the VOR or NDB of its ident is joined to it; one farther away, or
  // of an ILS, stays a DME. Channels are paired with the VHF frequencies; ILS parts, markers
  // and everything after "99" are left out.
  ExpectBeacons(
      load.Beacons,
      {
          {"AMBERFIELD", "AMB", BeaconKind::Ndb, "", 373, 52.5, -55.75, 21.336, 92.6, kNone},
          {"HARBOUR", "HRB", BeaconKind::Vortac, "115X", 116.8, 47.435, -122.31, 107.8992, 240.76,
           19},
          {"LAKESIDE", "LKE", BeaconKind::VorDme, "77X", 113, 45, 10, 152.4, 240.76, 2},
          {"PINE", "PNE", BeaconKind::Vor, "", 114.5, 46, 11, 182.88, 74.08, -1.5},
          {"PINE", "PNE", BeaconKind::Dme, "92X", 114.5, 46.1, 11, 182.88, 74.08, kNone},
          {"QUARRY", "QRY", BeaconKind::NdbDme, "34X", 415, 48, 12, 30.48, 46.3, kNone},
          {"RIDGE", "RDG", BeaconKind::Tacan, "57Y", 112.05, 49, 13, 60.96, 185.2, kNone},
          {"HARBOUR RWY 16", "IHRB", BeaconKind::Dme, "40X", 110.3, 47.4, -122.3, 121.92, 33.336,
           kNone},
      },
      "earth_nav.dat");
  EXPECT_EQ(Warnings(load.Report), (std::vector<std::string>{
                                       "18: impossible position: latitude 95 is beyond 90 degrees",
                                       "19: 'abc' is not a valid floating point value",
                                       "20: the row ends before the ident",
                                       "21: 'X' is not a valid integer value",
                                   }));
}

TEST(XPlaneNavReader, Version810HasNoRegionColumnsAndOthersAreRefused) {
  const LibraryLoad load = Fixture("earth_nav-810.dat");
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Version, 810);
  ExpectBeacons(
      load.Beacons,
      {
          {"AMBERFIELD", "AMB", BeaconKind::Ndb, "", 373, 52.5, -55.75, 21.336, 92.6, kNone},
          {"LAKESIDE", "LKE", BeaconKind::VorDme, "77X", 113, 45, 10, 152.4, 240.76, 2},
      },
      "earth_nav-810.dat");
  for (const char* bytes : {"I\n740 Version\n99\n", "A\n1300 Version\n99\n", "I\n\n99\n"}) {
    const LibraryLoad refused = ReadBeaconLibrary({bytes, "nav.dat", "nav.dat"});
    ASSERT_EQ(refused.Report.Errors.size(), 1u) << bytes;
    EXPECT_EQ(refused.Report.Errors[0].Text(),
              "nav.dat: not an earth_nav.dat file of a version from 810 to 1200 (its first "
              "line is I or A, its second the version)");
    EXPECT_TRUE(refused.Beacons.empty());
  }
}

TEST(RsbnDatReader, ReadsTheFixtureTolerantly) {
  const LibraryLoad load = Fixture("rsbn.dat");
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Format, LibraryFormat::RsbnDat);
  ExpectBeacons(
      load.Beacons,
      {
          {"Alpha Field", "ALF", BeaconKind::Rsbn, "12", 939.6, 55.5917, 37.2611, 209, kNone,
           kNone},
          {"Bravo Point", "BRV", BeaconKind::Rsbn, "14", 873.6, -33.5, -70.25, kNone, kNone, kNone},
          {"Charlie", "", BeaconKind::Rsbn, "21", kNone, 44.25, 40.5, kNone, kNone, kNone},
      },
      "rsbn.dat");
  // Rows split on '|' must have seven fields. Charlie's unknown frequency and empty ident show
  // that empty fields are tolerated rather than warned about.
  EXPECT_EQ(Warnings(load.Report),
            (std::vector<std::string>{
                "8: 'x' is not a valid integer value",
                "9: 5 fields separated by | where 7 are expected",
                "10: impossible position: longitude 181 is beyond 180 degrees",
            }));
}

TEST(BeaconCsvReader, ReadsTheFixture) {
  const LibraryLoad load = Fixture("beacons.csv");
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Format, LibraryFormat::BeaconCsv);
  ASSERT_EQ(load.Beacons.size(), 4u);
  // The source cell is kept; an empty one gives the file's name.
  EXPECT_EQ(load.Beacons[0].Source, "rsbn.dat");
  EXPECT_EQ(load.Beacons[1].Source, "navaids.csv");
  EXPECT_EQ(load.Beacons[2].Source, "beacons.csv");
  std::vector<Beacon> sourced = load.Beacons;
  // All sources are overwritten with one name so that ExpectBeacons, which checks a single source,
  // can compare every other field.
  for (Beacon& b : sourced) b.Source = "beacons.csv";
  ExpectBeacons(
      sourced,
      {
          {"Alpha Field", "ALF", BeaconKind::Rsbn, "12", 939.6, 55.5917, 37.2611, 209, 350, kNone},
          {"Birchmoor, North", "BRC", BeaconKind::VorDme, "77X", 113, -37.0046, 174.814, 3.962, 240,
           19.011},
          {"Amberfield", "AMB", BeaconKind::Ndb, "", 373, 52.5, -55.75, 21.336, 90, kNone},
          {"Ridge", "RDG", BeaconKind::Tacan, "57Y", 112.05, 49, 13, kNone, kNone, kNone},
      },
      "beacons.csv");
  EXPECT_EQ(Warnings(load.Report),
            (std::vector<std::string>{
                "6: unknown beacon kind 'LORAN'",
                "7: impossible position: latitude -90.5 is beyond 90 degrees",
                "8: '3o0' is not a valid floating point value",
            }));
}

// The shipped world navaid library is found where the programs find their shipped files (in
// the build tree, share/rsbn-route beside bin/, linked to the project's data folder) and
// loads whole: every row a beacon of its kind.
TEST(WorldNavaidLibrary, IsFoundAndLoadsEveryRow) {
  const std::filesystem::path file = WorldNavaidLibraryFile();
  // equivalent() compares the files themselves, following links, so the path found may differ as
  // text from the data folder's path.
  EXPECT_TRUE(std::filesystem::equivalent(
      file, std::filesystem::path(RSBN_DATA) / "ourairports" / "navaids.csv"))
      << file;
  const LibraryLoad load = LoadBeaconLibrary(file);
  ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
  EXPECT_EQ(load.Format, LibraryFormat::Navaids);
  EXPECT_EQ(load.Beacons.size(), 11008u);
  EXPECT_EQ(load.SkippedLines, 0u) << load.Report.Text();
  // The seven kind counts add up to 11008, the whole total, so every beacon falls under one of
  // these kinds and none is RSBN.
  const auto counts = CountByKind(load.Beacons);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Ndb)], 6609u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::VorDme)], 2601u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Vortac)], 744u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Tacan)], 442u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Vor)], 308u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Dme)], 167u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::NdbDme)], 137u);
  EXPECT_EQ(counts[static_cast<int>(BeaconKind::Rsbn)], 0u);
  // One row as the file has it: 85052,"Nanaimo_DME_CA","1CD","Nanaimo","DME",111450,
  // 49.05720138549805,-123.87200164794922,83,"CA",111450,"051Y",,,,,18.282,"LO","LOW","CYCD"
  ASSERT_GE(load.Beacons.size(), 3u);
  // In the third beacon, the name comes from the fourth cell, not the first. 111450 kHz becomes
  // 111.45 MHz and 83 ft becomes 25.2984 m. The channel 051Y loses its leading zero, and the
  // 18.282 in the row does not become the station's variation.
  ExpectBeacons({load.Beacons[2]},
                {{"Nanaimo", "1CD", BeaconKind::Dme, "51Y", 111.45, 49.05720138549805,
                  -123.87200164794922, 25.2984, 74, kNone}},
                "navaids.csv");
}

}  // namespace
}  // namespace rsbn
