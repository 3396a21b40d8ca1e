// Faults the fuzzers and the large-file trials found in the file readers, each pinned by
// the small file in data/ that shows it.
#include "core/beacons.h"
#include "core/plans/fs9.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rsbn {
namespace {

std::filesystem::path Regress(const char* name) {
  return std::filesystem::path(RSBN_REGRESS_DATA) / name;
}

std::string Ending(const std::string& text, const char* from) {
  return text.substr(text.find(from));
}

// A field of control bytes was quoted with four characters per byte, 240 for 60 bytes.
TEST(ReadersRegress, ControlBytesInAFieldGiveAShortMessage) {
  BeaconList list;
  const FileReport report = LoadBeaconFile(list, Regress("library-control-bytes.db"));
  ASSERT_EQ(report.Warnings.size(), 1u);
  std::string quoted = "'52";
  for (int i = 0; i < 14; ++i) quoted += "\\x00";
  EXPECT_EQ(
      Ending(report.Warnings[0].Text(), "library-control-bytes.db"),
      "library-control-bytes.db, line 1: " + quoted + "...' is not a valid floating point value");
  ASSERT_EQ(list.Beacons.size(), 1u);
  EXPECT_EQ(list.Beacons[0].Name, "GOOD");
}

// An empty plan was reported at line 1, a line it does not have.
TEST(ReadersRegress, AnEmptyPlanSaysItIsEmpty) {
  Route route = test::MakeRoute({test::Point("KEEP")});
  const Route before = route;
  const FileReport report = ImportFlightPlan(route, Regress("empty.pln"));
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_EQ(Ending(report.Errors[0].Text(), "empty.pln"),
            "empty.pln: not a flight plan: the file is empty");
  EXPECT_EQ(route, before);
}

// The import reserved a route point (then 284 bytes) for every line: a 100 MB plan of blank
// lines asked for 28 GB and ended the program.
TEST(ReadersRegress, BlankLinesOfAPlanReserveNoPoints) {
  Route route;
  ASSERT_TRUE(ImportFlightPlan(route, Regress("plan-blank-lines.pln")).Ok());
  ASSERT_EQ(route.Points.size(), 1u);
  EXPECT_EQ(route.Points[0].Name, "ONLY");
  EXPECT_LE(route.Points.capacity(), 2u);
}

// Every bad line of a library was kept as a message: a large file that is no library
// filled memory with messages and the screen with millions of lines.
TEST(ReadersRegress, ALibraryListsTwentyBadLinesAndCountsTheRest) {
  BeaconList list;
  const FileReport report = LoadBeaconFile(list, Regress("library-many-bad-lines.db"));
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(list.Beacons.size(), 2u);
  EXPECT_EQ(list.Beacons[1].Name, "GOOD TWO");
  ASSERT_EQ(report.Warnings.size(), 21u);
  EXPECT_EQ(Ending(report.Warnings[0].Text(), "library-many-bad-lines.db"),
            "library-many-bad-lines.db, line 2: '30.25x' is not a valid floating point value");
  EXPECT_EQ(report.Warnings[19].Line, 21);
  EXPECT_EQ(Ending(report.Warnings[20].Text(), "library-many-bad-lines.db"),
            "library-many-bad-lines.db: 5 more bad lines skipped (the first 20 are listed)");
}

}  // namespace
}  // namespace rsbn
