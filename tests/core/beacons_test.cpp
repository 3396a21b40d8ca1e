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

BeaconList Load(const std::string& contents, FileReport* report = nullptr, char separator = '.') {
  TempDir dir;
  WriteFile(dir / "RSBN.db", contents);
  BeaconList list;
  const FileReport r = LoadBeaconFile(list, dir / "RSBN.db", separator);
  if (report) *report = r;
  return list;
}

std::string_view Name(const BeaconList& list, int i) { return NameText(BeaconAt(list, i)->Name); }

bool SameLibrary(const BeaconList& a, const BeaconList& b) {
  return a.Beacons.size() == b.Beacons.size() &&
         std::equal(a.Beacons.begin(), a.Beacons.end(), b.Beacons.begin(),
                    [](const DbBeacon& x, const DbBeacon& y) {
                      return NameText(x.Name) == NameText(y.Name) && x.Channel == y.Channel &&
                             x.Pos == y.Pos;
                    });
}

TEST(BeaconFile, ReadsEveryEdgeOfTheLineGrammar) {
  FileReport report;
  const BeaconList list = Load(kGoodLibrary, &report);
  EXPECT_TRUE(report.Ok());
  EXPECT_TRUE(report.Warnings.empty()) << report.Text();
  ASSERT_EQ(BeaconCount(list), 6);

  EXPECT_EQ(Name(list, 0), "VNUKOVO");
  EXPECT_EQ(BeaconAt(list, 0)->Channel, 12);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lat.Deg, 55);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lat.Min, 45.5f);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lon.Deg, 37);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lon.Min, 30.25f);
  EXPECT_EQ(Name(list, 1), "X");
  EXPECT_EQ(Name(list, 2), "");
  EXPECT_EQ(Name(list, 3), "NAME WITH  BLANKS ");
  EXPECT_EQ(BeaconAt(list, 3)->Pos.Lat.Deg, 5);
  EXPECT_EQ(BeaconAt(list, 3)->Pos.Lon.Deg, 120);
  EXPECT_EQ(Name(list, 4), std::string(99, 'L'));
  EXPECT_EQ(Name(list, 5), "\xCF\xEE\xF1\xEB\xE5\xE4\xED\xE8\xE9")
      << "last line without a line feed";
  for (int i = 0; i < BeaconCount(list); ++i) {
    EXPECT_EQ(BeaconAt(list, i)->Pos.Lat.Hemi, 0);
    EXPECT_EQ(BeaconAt(list, i)->Pos.Lon.Hemi, 0);
  }
}

TEST(BeaconFile, LineEndsAndTheEndOfDataMarker) {
  std::string lf = kGoodLibrary;
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  EXPECT_TRUE(SameLibrary(Load(lf), Load(kGoodLibrary)));
  EXPECT_EQ(BeaconCount(Load("12 55 45.50 37 30.25 A\n\x1A"
                             "13 55 45.50 37 30.25 B\n")),
            1);
  EXPECT_EQ(BeaconCount(Load("")), 0);
}

TEST(BeaconFile, BadLinesAreReportedByLineAndTheGoodOnesKept) {
  BeaconList list;
  BeaconAppend(list, "ALREADY THERE", 1, {});  // the loader appends
  const FileReport report = LoadBeaconFile(list, test::TestData("library-bad-lines.db"));
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(BeaconCount(list), 3);
  EXPECT_EQ(Name(list, 1), "GOOD ONE");
  EXPECT_EQ(Name(list, 2), "GOOD TWO");
  std::vector<std::string> warnings;
  for (const Diagnostic& d : report.Warnings)
    warnings.push_back(std::to_string(d.Line) + ": " + d.Message);
  EXPECT_EQ(warnings,
            (std::vector<std::string>{
                "2: 'xx' is not a valid integer value",
                "3: '' is not a valid floating point value",
                "4: fewer than five fields before the name (each field ends with one blank)",
                "5: '10,5' is not a valid floating point value",
            }));
  EXPECT_NE(report.Warnings[0].Text().find("library-bad-lines.db, line 2: "), std::string::npos);
}

// A beacon at a place no beacon can stand (a typing slip in the library) was taken as it
// was and measured from; it is now named like any bad line and left out.
TEST(BeaconFile, ImpossiblePositionsAreBadLines) {
  BeaconList list;
  const FileReport report = LoadBeaconFile(list, test::TestData("library-impossible.db"));
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(BeaconCount(list), 2);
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

TEST(BeaconFile, CommaLocaleAcceptsBothSeparators) {
  const BeaconList list = Load("1 55 45,5 37 30.25 A\n", nullptr, ',');
  ASSERT_EQ(BeaconCount(list), 1);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lat.Min, 45.5f);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lon.Min, 30.25f);
}

TEST(BeaconFile, UnreadableFileIsAnErrorAndAddsNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder.db");
  const std::pair<const char*, const char*> cases[] = {
      {"RSBN.db", "RSBN.db: cannot read: No such file or directory"},
      {"folder.db", "folder.db: cannot read: it is a folder"},
  };
  for (const auto& [name, message] : cases) {
    BeaconList list;
    BeaconAppend(list, "ALREADY THERE", 1, {});
    const FileReport report = LoadBeaconFile(list, dir / name);
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_NE(report.Text().find(message), std::string::npos) << report.Text();
    EXPECT_EQ(BeaconCount(list), 1);
  }
}

TEST(BeaconList, PositionsFollowThePositionRule) {
  BeaconList list;
  EXPECT_EQ(BeaconAt(list, 0), nullptr);
  for (int i = 1; i <= 3; ++i)
    BeaconAppend(list, "B" + std::to_string(i), i, {{1, i, 0.5f}, {1, i, 0.25f}});
  EXPECT_EQ(Name(list, 5), "B3");
  EXPECT_EQ(Name(list, -1), "B3");
  EXPECT_EQ(BeaconAt(list, 1)->Channel, 2);
  EXPECT_EQ(BeaconAt(list, 0)->Pos.Lat.Hemi, 1);
  BeaconAppend(list, std::string(120, 'n'), 0, {});
  EXPECT_EQ(Name(list, 3).size(), 99u);
}

TEST(BeaconLibrary, LoadsOnceEvenWhenTheLoadFails) {
  TempDir dir;
  bool pending = true;
  BeaconList list;
  const auto first = EnsureLibraryLoaded(pending, list, dir / "RSBN.db");
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->Ok());
  EXPECT_FALSE(pending);
  WriteFile(dir / "RSBN.db", "12 55 45.50 37 30.25 A\n");
  EXPECT_FALSE(EnsureLibraryLoaded(pending, list, dir / "RSBN.db").has_value());
  EXPECT_EQ(BeaconCount(list), 0);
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
    const FileReport* report = library.EnsureLoaded(dir / "RSBN.db");
    ASSERT_EQ(report, &library.Report());
    EXPECT_FALSE(library.Pending());
    EXPECT_EQ(library.FileMissing(), c.missing);
    EXPECT_EQ(report->Ok(), c.ok);
    EXPECT_EQ(static_cast<int>(report->Warnings.size()), c.warnings);
    EXPECT_EQ(BeaconCount(library.Beacons()), c.beacons);
    // The index is built over exactly the beacons loaded.
    EXPECT_EQ(library.Index().Size(), c.beacons);

    // Loaded once: a later call reads nothing and keeps the first report.
    WriteFile(dir / "RSBN.db", "1 11 11.11 11 11.11 ONE MORE\n");
    EXPECT_EQ(library.EnsureLoaded(dir / "RSBN.db"), nullptr);
    EXPECT_EQ(BeaconCount(library.Beacons()), c.beacons);
    EXPECT_EQ(library.Report().Ok(), c.ok);
    EXPECT_EQ(library.Index().Size(), c.beacons);
  }
}

}  // namespace
}  // namespace rsbn
