// The library writers (the program's CSV and RSBN.db), their round trips through the
// readers, and the detection of a library's format by its content.
#include "core/filefaults.h"
#include "core/libraries/beaconcsv.h"
#include "core/libraries/library.h"
#include "core/libraries/rsbndb.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

namespace rsbn {
namespace {

using test::TempDir;

// Builds a beacon with only name, kind and position set and the source fixed to "mine.csv"; every
// optional value stays unknown, so each test sets just the fields it tries.
Beacon Make(std::string name, BeaconKind kind, double lat, double lon) {
  Beacon b;
  b.Name = std::move(name);
  b.Kind = kind;
  b.Position = LatLonDeg{lat, lon};
  b.Source = "mine.csv";
  return b;
}

// Beacons that try the CSV form: awkward texts, every value known or unknown, numbers whose
// shortest form is long.
std::vector<Beacon> AwkwardBeacons() {
  std::vector<Beacon> beacons;
  // The comma and the double quotes in the name force CSV quoting: the field is wrapped in quotes
  // and each inner quote doubled, as the first expected line below shows.
  Beacon a = Make("Comma, \"Quoted\" Name", BeaconKind::Rsbn, 55.5917, 37.2611);
  a.Channel = 12;
  a.Frequency = 939.6;
  a.ElevationM = 209;
  a.RatedRangeKm = 350;
  beacons.push_back(a);
  // -1.0 / 3 and 179.99999999999997 need 16 and 17 significant digits to read back as the same
  // double, and 1e-7 is written in exponent form; ChannelBand 'Y' is written joined to the
  // channel, as 126Y.
  Beacon b = Make(" blanks at the ends ", BeaconKind::Vortac, -1.0 / 3, 179.99999999999997);
  b.Ident = "BLK";
  b.Channel = 126;
  b.ChannelBand = 'Y';
  b.Frequency = 117.95;
  b.StationVariationDeg = -0.1;
  b.ElevationM = 1e-7;
  b.Source = "navaids.csv";
  beacons.push_back(b);
  // Latitude -90 and longitude -180 are the ends of the range, here with a non-ASCII name and a
  // source that holds a comma.
  Beacon c = Make("Восток", BeaconKind::Ndb, -90, -180);
  c.Frequency = 415.5;
  c.Source = "Кавказ, Beacons.lua";
  beacons.push_back(c);
  // An empty name and a position of 0, 0 must still read back equal, so neither an empty name nor
  // zero may be taken as unknown.
  beacons.push_back(Make("", BeaconKind::Dme, 0, 0));
  Beacon e = Make("Negative channel", BeaconKind::Rsbn, 45, 10);
  e.Channel = -3;
  beacons.push_back(e);
  return beacons;
}

// Reads CSV bytes as if they came from a file called mine.csv, giving that name for both names the
// input carries.
LibraryRead ReadCsv(const std::string& bytes) {
  return ReadBeaconCsv({bytes, "mine.csv", "mine.csv"});
}

TEST(BeaconCsvWriter, WhatItWritesReadsBackAsTheSameBeacons) {
  const std::vector<Beacon> beacons = AwkwardBeacons();
  const BeaconCsvText text = EncodeBeaconCsv(beacons);
  EXPECT_EQ(text.Bytes.substr(0, text.Bytes.find('\n')), kBeaconCsvHeader);
  const LibraryRead read = ReadCsv(text.Bytes);
  // No errors and also no warnings, so nothing in the awkward set is dropped or changed on the
  // way.
  EXPECT_TRUE(read.Report.Ok() && read.Report.Warnings.empty()) << read.Report.Text();
  EXPECT_EQ(read.Beacons, beacons);
  // Shortest forms: a person can read the file and compare it line by line.
  EXPECT_NE(text.Bytes.find("\"Comma, \"\"Quoted\"\" Name\",,RSBN,12,939.6,55.5917,37.2611,209,"
                            "350,,mine.csv\n"),
            std::string::npos)
      << text.Bytes;
  // The search starts at the kind column, past the name. The empty field after 1e-07 is the
  // unknown rated range, and -0.1 before the source is the station variation: the same column
  // order as the RSBN line above.
  EXPECT_NE(text.Bytes.find(",VORTAC,126Y,117.95,-0.3333333333333333,179.99999999999997,1e-07,,"
                            "-0.1,navaids.csv\n"),
            std::string::npos)
      << text.Bytes;
}

TEST(BeaconCsvWriter, EveryFixtureConvertsAndReadsBack) {
  // Each library fixture is loaded in its own format, written to the program's CSV and read back.
  // Equality shows that the CSV can carry whatever the other readers produce.
  for (const char* name : {"RSBN.db", "navaids.csv", "earth_nav.dat", "rsbn.dat", "beacons.csv"}) {
    SCOPED_TRACE(name);
    const LibraryLoad load = LoadBeaconLibrary(test::TestData(std::string("libraries/") + name));
    ASSERT_TRUE(load.Report.Ok());
    ASSERT_FALSE(load.Beacons.empty());
    const LibraryRead back = ReadCsv(EncodeBeaconCsv(load.Beacons).Bytes);
    EXPECT_EQ(back.Beacons, load.Beacons);
    // A skipped line would mean the writer produced a line that its own reader rejects.
    EXPECT_EQ(back.SkippedLines, 0u);
  }
}

// Of the four beacons added, the one with no position and the one at latitude 91 share the
// position warning, and the name with a line break gets the other. The NaN frequency is kept and
// written as an empty field, so the five awkward beacons plus one come back.
TEST(BeaconCsvWriter, LeavesOutWhatTheFormCannotHoldAndSaysHowMany) {
  std::vector<Beacon> beacons = AwkwardBeacons();
  Beacon typed;
  typed.Name = "no position yet";
  beacons.push_back(typed);
  beacons.push_back(Make("off the earth", BeaconKind::Rsbn, 91, 0));
  beacons.push_back(Make("two\nlines", BeaconKind::Rsbn, 50, 10));
  Beacon unknown = Make("not a number", BeaconKind::Vor, 50, 10);
  unknown.Frequency = std::numeric_limits<double>::quiet_NaN();
  beacons.push_back(unknown);

  TempDir dir;
  const FileReport report = WriteBeaconCsv(dir / "out.csv", beacons);
  ASSERT_TRUE(report.Ok()) << report.Text();
  std::vector<std::string> warnings;
  for (const Diagnostic& d : report.Warnings) warnings.push_back(d.Message);
  // The beacons left out are counted per reason, the position reason first, and the save still
  // succeeds: leaving beacons out is a warning, not an error.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "2 beacons left out: they have no position on the earth",
                          "1 beacons left out: their names hold a line break",
                      }));
  const LibraryLoad back = LoadBeaconLibrary(dir / "out.csv");
  ASSERT_EQ(back.Beacons.size(), AwkwardBeacons().size() + 1);
  EXPECT_EQ(back.Beacons.back().Frequency, std::nullopt) << "NaN is written as unknown";
}

TEST(RsbnDbWriter, WritesTheLinesOfTheOldFiles) {
  std::vector<Beacon> beacons;
  Beacon a = Make("ВНУКОВО", BeaconKind::Rsbn, 55 + 35.5 / 60, 37 + 15.7 / 60);
  a.Channel = 12;
  beacons.push_back(a);
  Beacon b = Make("EDGE", BeaconKind::Rsbn, 59.99999, 0);  // 59°59.9994': carried to 60°00.00'
  b.Channel = 3;
  beacons.push_back(b);
  beacons.push_back(Make("VOR", BeaconKind::Vor, 55, 37));
  beacons.push_back(Make("SOUTH", BeaconKind::Rsbn, -33, 37));
  beacons.push_back(Make("WEST", BeaconKind::Rsbn, 55, -0.5));
  beacons.push_back(
      Make("LINE\x1A"
           "BREAK",
           BeaconKind::Rsbn, 55, 37));
  Beacon none = Make("NOWHERE", BeaconKind::Rsbn, 0, 0);
  none.Position.reset();
  beacons.push_back(none);

  const RsbnDbText text = EncodeRsbnDb(beacons);
  // Only the two RSBN beacons north and east remain. Each line holds the channel, then degrees and
  // minutes of latitude and of longitude, with minutes given to two decimals and zero-padded, then
  // the name, and ends in CR LF.
  EXPECT_EQ(text.Bytes,
            "12 55 35.50 37 15.70 \xC2\xCD\xD3\xCA\xCE\xC2\xCE\r\n"
            "3 60 00.00 0 00.00 EDGE\r\n");
  EXPECT_EQ(text.OtherKinds, 1u);
  // SOUTH at latitude -33, WEST at longitude -0.5 and NOWHERE, whose position is missing, make the
  // three. The VOR is the one of another kind, and the name holding the \x1A byte is the bad name.
  EXPECT_EQ(text.OutsideHemispheres, 3u);
  EXPECT_EQ(text.BadNames, 1u);

  TempDir dir;
  const FileReport report = WriteRsbnDb(dir / "RSBN.db", beacons);
  ASSERT_TRUE(report.Ok());
  std::vector<std::string> warnings;
  for (const Diagnostic& d : report.Warnings) warnings.push_back(d.Message);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "1 beacons left out: RSBN.db holds RSBN beacons only",
                          "3 beacons left out: RSBN.db holds positions north and east only",
                          "1 beacons left out: their names hold a line break",
                      }));
  // The file holds exactly the encoded bytes, so WriteRsbnDb adds nothing around EncodeRsbnDb's
  // text.
  EXPECT_EQ(test::ReadFile(dir / "RSBN.db"), text.Bytes);
}

// The old files hold minutes with two decimals: they read back to the same beacons.
TEST(RsbnDbWriter, TheFixtureReadsBackAsTheSameBeacons) {
  const LibraryLoad load = LoadBeaconLibrary(test::TestData("libraries/RSBN.db"));
  ASSERT_EQ(load.Beacons.size(), 3u);
  const RsbnDbText text = EncodeRsbnDb(load.Beacons);
  // Re-encoding the three fixture beacons gives minutes such as 03.70 and 00.00. Two decimals are
  // enough for these values to read back equal.
  EXPECT_EQ(text.Bytes,
            "12 55 45.50 37 30.25 ALPHA\r\n"
            "14 56 03.70 38 00.00 BRAVO WITH BLANKS\r\n"
            "22 54 12.50 39 10.00 \xC2\xCE\xD1\xD2\xCE\xCA\r\n");
  const LibraryRead back = ReadRsbnDb({text.Bytes, "RSBN.db", "RSBN.db"});
  EXPECT_EQ(back.Beacons, load.Beacons);
}

TEST(LibraryWriters, AFailedSaveLeavesTheOldFile) {
  TempDir dir;
  test::WriteFile(dir / "old.csv", "old");
  test::WriteFile(dir / "RSBN.db", "old");
  // Every write call fails with ENOSPC and other file calls go through. The hook is cleared right
  // after both saves, so no later test sees the fault.
  SetFileFaultHook([](FileCall call) { return call == FileCall::Write ? ENOSPC : 0; });
  const FileReport csv = WriteBeaconCsv(dir / "old.csv", AwkwardBeacons());
  const FileReport db = WriteRsbnDb(dir / "RSBN.db", AwkwardBeacons());
  SetFileFaultHook({});
  EXPECT_FALSE(csv.Ok());
  EXPECT_FALSE(db.Ok());
  // A failed save reports only its error, even though the RSBN.db writer would leave most of the
  // awkward beacons out.
  EXPECT_TRUE(csv.Warnings.empty() && db.Warnings.empty());
  EXPECT_EQ(test::ReadFile(dir / "old.csv"), "old");
  EXPECT_EQ(test::ReadFile(dir / "RSBN.db"), "old");
  // Only the two old files remain, so no partial or extra file is left beside them.
  EXPECT_EQ(test::FolderEntries(dir.path()), (std::vector<std::string>{"RSBN.db", "old.csv"}));
}

TEST(LibraryWriters, TheNameOfTheTargetChoosesTheFormat) {
  // The format goes by the file name alone: the folder does not matter, the extension is matched
  // without regard to case, and a name of a format that cannot be written gives no format.
  EXPECT_EQ(WritableFormatOfName("lib/RSBN.db"), LibraryFormat::RsbnDb);
  EXPECT_EQ(WritableFormatOfName("mine.CSV"), LibraryFormat::BeaconCsv);
  EXPECT_EQ(WritableFormatOfName("earth_nav.dat"), std::nullopt);
  TempDir dir;
  const std::vector<Beacon> beacons = AwkwardBeacons();
  ASSERT_TRUE(WriteBeaconLibrary(dir / "a.csv", LibraryFormat::BeaconCsv, beacons).Ok());
  EXPECT_EQ(LoadBeaconLibrary(dir / "a.csv").Beacons, beacons);
  // Asking for a format that has no writer is refused before any file is created.
  const FileReport refused = WriteBeaconLibrary(dir / "nav.dat", LibraryFormat::XPlaneNav, beacons);
  ASSERT_EQ(refused.Errors.size(), 1u);
  EXPECT_EQ(refused.Errors[0].Message,
            "cannot save: the program writes no X-Plane earth_nav.dat files");
  EXPECT_FALSE(std::filesystem::exists(dir / "nav.dat"));
}

TEST(LibraryDetection, TheContentNamesTheFormat) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<LibraryFormat> format;
  };
  // Every case is given the neutral name library.txt, so only the content decides. An empty file
  // and a file of short lines count as RSBN.db, a bad line before a good one does not change that,
  // and content of no known format gives no format.
  const Case cases[] = {
      {"RSBN.db", "12 55 45.50 37 30.25 A\n", LibraryFormat::RsbnDb},
      {"RSBN.db after bad lines", "xx 1 2 3 4 BAD\n12 55 45.50 37 30.25 A\n",
       LibraryFormat::RsbnDb},
      {"empty", "", LibraryFormat::RsbnDb},
      {"only short lines", "\n\nshort\n", LibraryFormat::RsbnDb},
      {"navaids.csv, another extension",
       "\xEF\xBB\xBF\"id\",\"ident\",\"type\",\"frequency_khz\",\"latitude_deg\","
       "\"longitude_deg\"\n",
       LibraryFormat::Navaids},
      {"earth_nav.dat", "A\r\n1200 Version\r\n99\r\n", LibraryFormat::XPlaneNav},
      {"earth_nav.dat of an unknown version", "I\n1300 Version\n", LibraryFormat::XPlaneNav},
      {"rsbn.dat", "# c\n\n12|A|AA|939.6|55|37|100\n", LibraryFormat::RsbnDat},
      {"the program's CSV", "kind,latitude,longitude\n", LibraryFormat::BeaconCsv},
      {"the full header", std::string(kBeaconCsvHeader) + "\r\n", LibraryFormat::BeaconCsv},
      {"Lua by its opening", "\n  -- beacons\n", LibraryFormat::DcsLua},
      {"Lua assignment", "beacons\t= {}", LibraryFormat::DcsLua},
      {"a plan", "<?xml version=\"1.0\"?>\n<SimBase.Document>\n", std::nullopt},
      {"a CSV of something else", "alpha,beta,gamma\n1,2,3\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DetectLibraryFormat(c.bytes, "library.txt"), c.format);
  }
  // A .lua extension, in any case, wins over content that on its own would be taken for RSBN.db.
  EXPECT_EQ(DetectLibraryFormat("12 55 45.50 37 30.25 A\n", "Beacons.LUA"), LibraryFormat::DcsLua);
  EXPECT_EQ(LoadBeaconLibrary(test::TestData("libraries/beacons.lua")).Format,
            LibraryFormat::DcsLua);
}

// A file that cannot be read, one of unknown format, and a Beacons.lua with no Lua reader in the
// options each give exactly one error and no beacons.
TEST(LibraryLoad, ErrorsOfTheWholeFileGiveNoBeacon) {
  TempDir dir;
  test::WriteFile(dir / "plan.pln", "<?xml version=\"1.0\"?>\n<SimBase.Document>\n");
  test::WriteFile(dir / "Beacons.lua", "beacons = {}\n");
  const std::pair<std::string, std::string> cases[] = {
      {"missing.db", "missing.db: cannot read: No such file or directory"},
      {"plan.pln",
       "plan.pln: not a beacon library of a known format (RSBN.db, navaids.csv, earth_nav.dat, "
       "rsbn.dat, the program's CSV, Beacons.lua)"},
      {"Beacons.lua", "Beacons.lua: DCS Beacons.lua libraries cannot be read by this program"},
  };
  for (const auto& [name, message] : cases) {
    const LibraryLoad load = LoadBeaconLibrary(dir / name);
    ASSERT_EQ(load.Report.Errors.size(), 1u) << name;
    EXPECT_NE(load.Report.Errors[0].Text().find(message), std::string::npos)
        << load.Report.Errors[0].Text();
    EXPECT_TRUE(load.Beacons.empty());
  }
}

// The reader of Beacons.lua is plugged in by the program and gets the file and the options.
TEST(LibraryLoad, TheLuaReaderIsAHook) {
  LibraryOptions options;
  options.TerrainName = "Caucasus";
  // The hook receives both the input and the options passed to LoadBeaconLibrary. The beacon's
  // name therefore shows the terrain name and the file name, and its source comes from the input's
  // source name.
  options.ReadLua = [](const LibraryInput& input, const LibraryOptions& o) {
    LibraryRead read;
    Beacon b = Make(o.TerrainName + " " + input.File.filename().string(), BeaconKind::Rsbn, 1, 2);
    b.Source = input.SourceName;
    read.Beacons.push_back(b);
    return read;
  };
  const LibraryLoad load = LoadBeaconLibrary(test::TestData("libraries/beacons.lua"), options);
  ASSERT_TRUE(load.Report.Ok());
  ASSERT_EQ(load.Beacons.size(), 1u);
  EXPECT_EQ(load.Beacons[0].Name, "Caucasus beacons.lua");
  EXPECT_EQ(load.Beacons[0].Source, "beacons.lua");
}

TEST(LibraryInfo, SaysTheFormatTheKindsAndTheSkippedLines) {
  // The summary gives the format with its earth_nav.dat version, a count for each beacon kind, and
  // the number of lines the reader skipped.
  EXPECT_EQ(LibraryInfoText("earth_nav.dat",
                            LoadBeaconLibrary(test::TestData("libraries/earth_nav.dat"))),
            "earth_nav.dat: X-Plane earth_nav.dat 1100\n"
            "  VOR 1\n"
            "  VOR-DME 1\n"
            "  VORTAC 1\n"
            "  TACAN 1\n"
            "  DME 2\n"
            "  NDB 1\n"
            "  NDB-DME 1\n"
            "  skipped lines: 4\n");
  EXPECT_EQ(LibraryInfoText("RSBN.db", LoadBeaconLibrary(test::TestData("libraries/RSBN.db"))),
            "RSBN.db: RSBN.db\n"
            "  RSBN 3\n"
            "  skipped lines: 2\n");
  EXPECT_EQ(LibraryInfoText("gone.db", LoadBeaconLibrary("gone.db")), "gone.db: not loaded\n");
}

}  // namespace
}  // namespace rsbn
