/*
 * Tests the beacon file loader and BeaconLibrary. Each test writes a library text into a temporary
 * folder or uses a test data file, loads it with LoadBeaconFile and checks the beacons kept, their
 * names and positions, and the warnings or errors reported. Lines hold a channel and four position
 * fields, each ending with one blank, followed by the rest of the line as the name. The last test
 * checks that a BeaconLibrary loads its file only once and keeps that first report.
 */
#include "core/beacons.h"
#include "core/nearest.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rsbn {
namespace {

using test::TempDir;
using test::WriteFile;

// Every edge of the line grammar, with CR LF line ends and no line feed after the last line.
const std::string kGoodLibrary =
    "12 55 45.50 37 30.25 VNUKOVO\r\n"
    "1234567890\r\n"        // 10 bytes: skipped
    "\r\n"                  // empty: skipped
    "1 2 3 4 5 X\r\n"       // 11 bytes: read
    "7 50 1.5 40 2.5 \r\n"  // ends right after the fifth blank: empty name
    "9 5 0 120 0 NAME WITH  BLANKS \r\n"
    "33 60 59.99 30 00.01 " +
    std::string(120, 'L') +
    "\r\n"
    "44 45 12.5 39 10 \xCF\xEE\xF1\xEB\xE5\xE4\xED\xE8\xE9";  // Последний

// Loads into an empty list from RSBN.db in a fresh folder; the report is copied out only when
// asked for.
BeaconList Load(const std::string& contents, FileReport* report = nullptr) {
  TempDir dir;
  WriteFile(dir / "RSBN.db", contents);
  BeaconList list;
  const FileReport r = LoadBeaconFile(list, dir / "RSBN.db");
  if (report) *report = r;
  return list;
}

int Count(const BeaconList& list) { return static_cast<int>(list.Beacons.size()); }
// at() makes a wrong index throw instead of reading past the list.
const Beacon& At(const BeaconList& list, int i) { return list.Beacons.at(static_cast<std::size_t>(i)); }
const std::string& Name(const BeaconList& list, int i) { return At(list, i).Name; }

TEST(BeaconFile, ReadsEveryEdgeOfTheLineGrammar) {
  FileReport report;
  const BeaconList list = Load(kGoodLibrary, &report);
  EXPECT_TRUE(report.Ok());
  EXPECT_TRUE(report.Warnings.empty()) << report.Text();
  // Eight lines give six beacons: the 10-byte line and the empty line are skipped, while the
  // 11-byte line is read.
  ASSERT_EQ(Count(list), 6);

  EXPECT_EQ(Name(list, 0), "VNUKOVO");
  EXPECT_EQ(At(list, 0).Channel, 12);
  EXPECT_EQ(At(list, 0).Kind, BeaconKind::Rsbn);
  EXPECT_EQ(At(list, 0).Source, "RSBN.db");
  // 55°45.50' becomes 55 + 45.5/60, about 55.7583 degrees.
  EXPECT_EQ(At(list, 0).Position, (LatLonDeg{55 + 45.5 / 60, 37 + 30.25 / 60}));
  EXPECT_EQ(Name(list, 1), "X");
  // A line ending right after its fifth blank gives an empty name, not a bad line.
  EXPECT_EQ(Name(list, 2), "");
  // The name is not trimmed: its inner double blank and its trailing blank stay.
  EXPECT_EQ(Name(list, 3), "NAME WITH  BLANKS ");
  EXPECT_EQ(At(list, 3).Position, (LatLonDeg{5, 120}));
  EXPECT_EQ(Name(list, 4), std::string(120, 'L')) << "names of any length";
  EXPECT_EQ(Name(list, 5), "Последний") << "last line without a line feed";
}

TEST(BeaconFile, LineEndsAndTheEndOfDataMarker) {
  std::string lf = kGoodLibrary;
  // Removing every CR leaves LF-only line ends, which must give the same beacons.
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  EXPECT_EQ(Load(lf).Beacons, Load(kGoodLibrary).Beacons);
  // Lines after the \x1A marker are not read, so only A is kept.
  EXPECT_EQ(Count(Load("12 55 45.50 37 30.25 A\n\x1A"
                       "13 55 45.50 37 30.25 B\n")),
            1);
  EXPECT_EQ(Count(Load("")), 0);
}

TEST(BeaconFile, BadLinesAreReportedByLineAndTheGoodOnesKept) {
  BeaconList list;
  // The beacon already present shows that the loader appends, so the loaded ones start at index 1.
  list.Beacons.push_back(test::RsbnBeacon("ALREADY THERE", 1, {}));  // the loader appends
  const FileReport report = LoadBeaconFile(list, test::TestData("library-bad-lines.db"));
  // Bad lines are warnings, so the report stays Ok.
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(Count(list), 4);
  EXPECT_EQ(Name(list, 1), "GOOD ONE");
  EXPECT_EQ(Name(list, 2), "COMMA") << "either decimal separator";
  EXPECT_EQ(Name(list, 3), "GOOD TWO");
  std::vector<std::string> warnings;
  for (const Diagnostic& d : report.Warnings)
    warnings.push_back(std::to_string(d.Line) + ": " + d.Message);
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "2: 'xx' is not a valid integer value",
                "3: '' is not a valid floating point value",
                "4: fewer than five fields before the name (each field ends with one blank)",
            }));
  // Text() puts the file name and line number in front of the message.
  EXPECT_NE(report.Warnings[0].Text().find("library-bad-lines.db, line 2: "), std::string::npos);
}

// A beacon at a place no beacon can stand (a typing slip in the library) was taken as it
// was and measured from; it is now named like any bad line and left out.
TEST(BeaconFile, ImpossiblePositionsAreBadLines) {
  BeaconList list;
  const FileReport report = LoadBeaconFile(list, test::TestData("library-impossible.db"));
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(Count(list), 2);
  EXPECT_EQ(Name(list, 0), "GOOD");
  EXPECT_EQ(Name(list, 1), "NORTH POLE ON THE DATE LINE");
  std::vector<std::string> warnings;
  for (const Diagnostic& d : report.Warnings)
    warnings.push_back(std::to_string(d.Line) + ": " + d.Message);
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "2: impossible position: latitude over 90°",
                          "3: impossible position: latitude over 90°",
                          "4: impossible position: latitude minutes of 60 or more",
                          "5: impossible position: latitude minutes are negative or not a number",
                          "6: impossible position: longitude over 180°",
                          "7: impossible position: latitude degrees -5 are negative, longitude "
                          "degrees -120 are negative",
                      }));
}

TEST(BeaconFile, EitherDecimalSeparatorIsRead) {
  const BeaconList list = Load("1 55 45,5 37 30.25 A\n");
  ASSERT_EQ(Count(list), 1);
  EXPECT_EQ(At(list, 0).Position, (LatLonDeg{55 + 45.5 / 60, 37 + 30.25 / 60}));
}

TEST(BeaconFile, UnreadableFileIsAnErrorAndAddsNothing) {
  TempDir dir;
  // A folder named folder.db makes the path exist without being a readable file.
  std::filesystem::create_directory(dir / "folder.db");
  const std::pair<const char*, const char*> cases[] = {
      {"RSBN.db", "RSBN.db: cannot read: No such file or directory"},
      {"folder.db", "folder.db: cannot read: it is a folder"},
  };
  for (const auto& [name, message] : cases) {
    BeaconList list;
    list.Beacons.push_back(test::RsbnBeacon("ALREADY THERE", 1, {}));
    const FileReport report = LoadBeaconFile(list, dir / name);
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_NE(report.Text().find(message), std::string::npos) << report.Text();
    // On an error the list keeps only the beacon it started with.
    EXPECT_EQ(Count(list), 1);
  }
}

TEST(BeaconLibrary, OwnerKeepsTheBeaconsAndTheReportOfItsOneLoad) {
  struct Case {
    const char* name;
    const char* contents;  // nullptr: no file
    bool missing, ok;
    int beacons, warnings;
  };
  const Case cases[] = {
      {"no file", nullptr, true, false, 0, 0},
      {"good file", "12 55 45.50 37 30.25 A\n", false, true, 1, 0},
      {"bad line", "12 55 45.50 37 30.25 A\nx 1 1 1 1 B\n", false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.contents) WriteFile(dir / "RSBN.db", c.contents);
    BeaconLibrary library;
    EXPECT_TRUE(library.Pending());
    // The first load returns a pointer to the library's own report.
    const FileReport* report = library.EnsureLoaded(dir / "RSBN.db");
    ASSERT_EQ(report, &library.Report());
    EXPECT_FALSE(library.Pending());
    EXPECT_EQ(library.FileMissing(), c.missing);
    EXPECT_EQ(report->Ok(), c.ok);
    EXPECT_EQ(static_cast<int>(report->Warnings.size()), c.warnings);
    EXPECT_EQ(Count(library.Beacons()), c.beacons);
    // The index is built over exactly the beacons loaded.
    EXPECT_EQ(library.Index().Size(), c.beacons);

    // Loaded once: a later call reads nothing and keeps the first report.
    WriteFile(dir / "RSBN.db", "1 11 11.11 11 11.11 ONE MORE\n");
    // The second call returns null and does not read the rewritten file.
    EXPECT_EQ(library.EnsureLoaded(dir / "RSBN.db"), nullptr);
    EXPECT_EQ(Count(library.Beacons()), c.beacons);
    EXPECT_EQ(library.Report().Ok(), c.ok);
    EXPECT_EQ(library.Index().Size(), c.beacons);
  }
}

}  // namespace
}  // namespace rsbn
