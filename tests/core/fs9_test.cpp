/*
 * Tests the reader for text flight plans, one line at a time and then whole files.
 * ParseWaypointLine fills a WaypointLine with a name and a latitude and longitude held as
 * hemisphere, degrees and minutes. The same WaypointLine, reused, keeps the last hemisphere letter
 * seen for lines that omit it. ImportFlightPlan reads a file into a Route only when the whole file
 * succeeds, otherwise leaving the route as it was, and returns a FileReport of errors and
 * warnings. TempDir and WriteFile put the test files on disk.
 */
#include "core/plans/fs9.h"

#include "core/files.h"

#include "support/support.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

using test::TempDir;
using test::WriteFile;

// The defaults let a row that must be rejected give just the line and false.
struct LineCase {
  const char* line;
  bool waypoint;
  const char* name = "";
  int latHemi = 0, latDeg = 0;
  double latMin = 0;
  int lonHemi = 0, lonDeg = 0;
  double lonMin = 0;
};

// Rows that should be rejected return false instead of throwing: a leading blank, a wrong keyword,
// a missing index, or a line cut short. The keyword itself may be in any case. Hemisphere letters
// may be lower case, names may hold blanks, and the trailing comma is optional.
TEST(ParseWaypointLine, ReadsBothLayoutsAndRejectsOtherLines) {
  const LineCase cases[] = {
      {"waypoint.3=ABC, A, N55* 45.12', E37* 30.05',", true, "ABC", 0, 55, 45.12, 0, 37, 30.05},
      {"waypoint.0=, ABC, , ABC, A, N55* 45.12', E37* 30.05',", true, "ABC", 0, 55, 45.12, 0, 37,
       30.05},
      {"waypoint.0=KK, WIK, , WIK, V, N58* 27.53', W003* 06.02', +000000.00,", true, "WIK", 0, 58,
       27.53, 1, 3, 6.02},
      {"WayPoint.1=ABC, A, N55* 45.12', E37* 30.05', +000123.00,", true, "ABC", 0, 55, 45.12, 0,
       37, 30.05},
      {"waypoint.1=S1, A, S33* 56.00', W018* 25.50',", true, "S1", 1, 33, 56.0, 1, 18, 25.5},
      {"waypoint.1=lower, A, n33* 56.00', w018* 25.50',", true, "lower", 0, 33, 56.0, 1, 18,
       25.5},
      {"waypoint.1=TWO WORDS, A, N55* 45.12', E37* 30.05'", true, "TWO WORDS", 0, 55, 45.12, 0, 37,
       30.05},
      // Minutes are decimal, and the blank after "*" may be left out.
      {"waypoint.1=D, A, N55*45.12', E37*30.05',", true, "D", 0, 55, 45.12, 0, 37, 30.05},
      {"waypoint.1=D, A, N55* 45.5', E37* 30.123',", true, "D", 0, 55, 45.5, 0, 37, 30.123},
      {"waypoint.1=D, A, N55* 45.00', E37* 0.0',", true, "D", 0, 55, 45.0, 0, 37, 0.0},
      // Not waypoint lines, or ending too early.
      {" waypoint.1=ABC, A, N55* 45.12', E37* 30.05',", false},
      {"waypoints.1=ABC, A, N55* 45.12', E37* 30.05',", false},
      {"waypoint=ABC, A, N55* 45.12', E37* 30.05',", false},
      {"waypoint", false},
      {"departure_id=EGPB, N59* 52.88', W001* 17.63', +000020.00", false},
      {"waypoint.1=ABC", false},
      {"waypoint.1=ABC, A", false},
      {"waypoint.1=ABC, A, N55*", false},
      {"waypoint.1=ABC, A, N55* 45.12'", false},
      {"waypoint.1=ABC, A, N55* 45.12', E37*", false},
      {"waypoint.1=ABC, A, N55* 45.12', E37* 30", false},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    WaypointLine w;
    // ASSERT stops a row whose acceptance is wrong before its fields are checked. The minutes are
    // then compared exactly, so parsing "45.12" must yield the same double as the literal.
    ASSERT_EQ(ParseWaypointLine(c.line, w), c.waypoint);
    if (!c.waypoint) continue;
    EXPECT_EQ(w.Name, c.name);
    EXPECT_EQ(w.Lat.Hemi, c.latHemi);
    EXPECT_EQ(w.Lat.Deg, c.latDeg);
    EXPECT_EQ(w.Lat.Min, c.latMin);
    EXPECT_EQ(w.Lon.Hemi, c.lonHemi);
    EXPECT_EQ(w.Lon.Deg, c.lonDeg);
    EXPECT_EQ(w.Lon.Min, c.lonMin);
  }
}

// The index, the degrees and the two parts of the minutes, split at '.', are each converted as
// integers and throw ParseError when they do not convert. In the last row the minutes lack a '.',
// so the integer text runs to the next '.' in the line: "45', E37* 30".
TEST(ParseWaypointLine, ANumberThatDoesNotConvertIsAnError) {
  const std::pair<const char*, const char*> cases[] = {
      {"waypoint.x=ABC, A, N55* 45.12', E37* 30.05',", "'x' is not a valid integer value"},
      {"waypoint.=ABC, A, N55* 45.12', E37* 30.05',", "'' is not a valid integer value"},
      {"waypoint.1=ABC, A, N5 5* 45.12', E37* 30.05',", "'5 5' is not a valid integer value"},
      {"waypoint.1=ABC, A, N55* 4x.12', E37* 30.05',", "'4x' is not a valid integer value"},
      {"waypoint.1=ABC, A, N55* 45.1x', E37* 30.05',", "'1x' is not a valid integer value"},
      {"waypoint.1=ABC, A, N55* 45.', E37* 30.05',", "'' is not a valid integer value"},
      {"waypoint.1=ABC, A, N55* 45', E37* 30.05',", "'45', E37* 30' is not a valid integer value"},
  };
  for (const auto& [line, message] : cases) {
    WaypointLine w;
    // ThrowsWithMessage checks both the exception type and its text.
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>([&] { ParseWaypointLine(line, w); }, message))
        << line;
  }
}

// Hemisphere 1 is south or west here, as set by S and W on the first line.
TEST(ParseWaypointLine, HemispheresCarryOverFromTheLastLetterSeen) {
  WaypointLine w;
  ASSERT_TRUE(ParseWaypointLine("waypoint.0=A, A, S10* 00.00', W20* 00.00',", w));
  ASSERT_TRUE(ParseWaypointLine("waypoint.1=B, A, 10* 00.00', 20* 00.00',", w));
  EXPECT_EQ(w.Lat.Hemi, 1);
  EXPECT_EQ(w.Lon.Hemi, 1);
  // The line is rejected, but its N has already been recorded, so line D below gets north latitude
  // while keeping the carried west longitude.
  ASSERT_FALSE(ParseWaypointLine("waypoint.2=C, A, N10*", w))
      << "incomplete, but its letter counts";
  ASSERT_TRUE(ParseWaypointLine("waypoint.3=D, A, 10* 00.00', 20* 00.00',", w));
  EXPECT_EQ(w.Lat.Hemi, 0);
  EXPECT_EQ(w.Lon.Hemi, 1);
}

// Collects the point names in route order, so a whole route can be compared in one assertion.
std::vector<std::string> Names(const Route& route) {
  std::vector<std::string> names;
  for (const Waypoint& p : route.Points) names.push_back(p.Name);
  return names;
}

// A one-point route that lets a test see whether an import touched the route.
Route KeptRoute() { return test::MakeRoute({test::Point("KEEP").At({test::N(1), test::E(2)})}); }

// Order follows the file, not the waypoint.N index (2, 0, 1). CRLF line ends, a line that is not a
// waypoint, and a last line with no comma or newline are all read.
TEST(ImportFlightPlan, ReplacesTheRouteWithTheWaypointsInFileOrder) {
  TempDir dir;
  WriteFile(dir / "plan.pln",
            "[flightplan]\r\ntitle=test\r\nwaypoint.2=TWO, I, N55* 45.12', E37* 30.05',\r\n"
            "waypoint.0=, ZERO, , ZERO, A, S01* 00.00', W002* 30.00', +000000.00,\r\n"
            "garbage line\r\nwaypoint.1=ONE, I, 10* 15.00', 20* 00.5'");
  Route route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
  ASSERT_TRUE(report.Ok()) << report.Text();
  EXPECT_EQ(Names(route), (std::vector<std::string>{"TWO", "ZERO", "ONE"}));
  // Default-constructed apart from name and position, so the comparison also proves the import
  // sets no other field.
  Waypoint one;  // a name and a position, nothing else
  one.Name = "ONE";
  // Carried from line ZERO (S and W), so both values are negative. "00.5" minutes is 0.5/60 of a
  // degree.
  one.Position = LatLonDeg{-(10 + 15.0 / 60), -(20 + 0.5 / 60)};  // hemispheres carried over
  EXPECT_EQ(route.Points[2], one);
}

TEST(ImportFlightPlan, IsAllOrNothing) {
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\nwaypoint.1=B, A, N55* 4x.12', "
       "E37* 30.05',\n",
       "plan.pln, line 3: '4x' is not a valid integer value"},
      {"[FlightPlan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\n",
       "plan.pln, line 1: not a flight plan: the first line must be \"[flightplan]\""},
      {"\n[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\n",
       "plan.pln, line 1: not a flight plan: the first line must be \"[flightplan]\""},
      {"", "plan.pln: not a flight plan: the file is empty"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n",
       "plan.pln, line 1: not a flight plan: the first line must be \"[flightplan]\" (XML flight "
       "plans are not read)"},
  };
  for (const auto& [contents, message] : cases) {
    WriteFile(dir / "plan.pln", contents);
    Route route = KeptRoute();
    const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
    ASSERT_EQ(report.Errors.size(), 1u);
    // Cutting at "plan.pln" drops the temporary directory from the message before comparing.
    EXPECT_EQ(report.Errors[0].Text().substr(report.Errors[0].Text().find("plan.pln")), message);
    EXPECT_EQ(route, KeptRoute());
  }
  // Files that cannot be read change nothing either.
  std::filesystem::create_directory(dir / "folder.pln");
  // A missing file and a directory both fail as unreadable and leave the route as it was.
  for (const char* name : {"missing.pln", "folder.pln"}) {
    Route route = KeptRoute();
    const FileReport report = ImportFlightPlan(route, dir / name);
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_NE(report.Text().find(std::string(name) + ": cannot read: "), std::string::npos)
        << report.Text();
    EXPECT_EQ(route, KeptRoute());
  }
}

// A plan without waypoints gave an error and then a warning that the route was now empty,
// though nothing had changed: one message, and the route as it was.
TEST(ImportFlightPlan, APlanWithoutWaypointsIsOneErrorAndKeepsTheRoute) {
  // An error with no line number, and no warning about an empty route.
  TempDir dir;
  WriteFile(dir / "plan.pln", "[flightplan]\ntitle=nothing\n");
  Route route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
  EXPECT_EQ(report.Text(),
            DisplayPath(dir / "plan.pln") +
                ": the plan holds no waypoints (read as FS2004 flight plan)");
  EXPECT_EQ(route, KeptRoute());
}

std::vector<std::string> Messages(const std::vector<Diagnostic>& list) {
  std::vector<std::string> messages;
  for (const Diagnostic& d : list)
    messages.push_back((d.Line ? std::to_string(d.Line) + ": " : "") + d.Message);
  return messages;
}

// A waypoint no place on earth has was imported and measured from; the whole import is
// refused now, with every such line named.
TEST(ImportFlightPlan, AnImpossiblePositionRefusesTheImport) {
  // Every impossible line is reported rather than only the first, and each message names the file
  // and its line.
  Route route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, test::TestData("plan-impossible.pln"));
  EXPECT_EQ(Messages(report.Errors),
            (std::vector<std::string>{
                "4: waypoint 'LAT' has an impossible position: latitude over 90°",
                "5: waypoint 'MIN' has an impossible position: latitude minutes of 60 or more",
                "6: waypoint 'NEG' has an impossible position: latitude minutes are negative or "
                "not a number",
                "7: waypoint 'LON' has an impossible position: longitude over 180°",
            }));
  EXPECT_NE(report.Errors[0].Text().find("plan-impossible.pln, line 4: "), std::string::npos);
  EXPECT_EQ(route, KeptRoute());
}

// Skipped lines and hemispheres taken from earlier lines were silent; they are named now,
// and the import goes on as before.
TEST(ImportFlightPlan, NamesSkippedLinesAndCarriedHemispheres) {
  Route route;
  const FileReport report = ImportFlightPlan(route, test::TestData("plan-skipped-and-carried.pln"));
  EXPECT_TRUE(report.Ok());
  EXPECT_EQ(Messages(report.Warnings),
            (std::vector<std::string>{
                "incomplete waypoint lines skipped: lines 5, 7",
                "waypoint lines without a hemisphere letter took it from an earlier line: lines "
                "6 (N, W), 10 (W)",
            }));
  EXPECT_EQ(Names(route), (std::vector<std::string>{"NOLETTER", "SOUTHWEST", "CARRIED", "OWNLAT"}));
  const std::pair<bool, bool> southWest[] = {{false, false}, {true, true}, {false, true}, {true, true}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(route.Points[i].Position->Lat < 0, southWest[i].first) << i;
    EXPECT_EQ(route.Points[i].Position->Lon < 0, southWest[i].second) << i;
  }
}

TEST(ImportFlightPlan, ListsTenLinesAndCountsTheRest) {
  std::string plan = "[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\n";
  for (int i = 0; i < 25; ++i) plan += "waypoint.1=CUT, A\n";
  Route route;
  const FileReport report = ParseFlightPlan(plan, "p.pln", route);
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].Message,
            "incomplete waypoint lines skipped: lines 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 15 more");
  EXPECT_EQ(route.Points.size(), 1u);
}

// A 150-character name shows there is no length limit. The byte after it lies outside ASCII, and
// the expected name is the file read as code page 1251.
TEST(ImportFlightPlan, IdentifiersOfAnyLengthInCodePage1251) {
  TempDir dir;
  WriteFile(dir / "plan.pln", "[flightplan]\nwaypoint.0=" + std::string(150, 'I') +
                                  "\xDE, A, N55* 45.12', E37* 30.05',\n");
  Route route;
  ASSERT_TRUE(ImportFlightPlan(route, dir / "plan.pln").Ok());
  EXPECT_EQ(route.Points[0].Name, std::string(150, 'I') + "Ю");
}

}  // namespace
}  // namespace rsbn
