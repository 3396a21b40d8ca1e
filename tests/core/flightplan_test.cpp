/*
 * Tests reading flight plans. ParseWaypointLine turns one "waypoint.N=" line into a name and a
 * position, and keeps hemisphere letters from earlier lines in the WaypointLine it is given.
 * ImportFlightPlan reads a file, and ParseFlightPlan reads text, into a RouteList. A bad header,
 * an unconvertible number, an impossible position or an unreadable file leaves the route exactly
 * as it was. Skipped lines and carried hemispheres only add warnings.
 */
#include "core/flightplan.h"

#include "support/support.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

using test::TempDir;
using test::WriteFile;

// As the cases show, Hemi 0 stands for N or E and 1 for S or W. The defaults let rejected lines
// give only the text and false.
struct LineCase {
  const char* line;
  bool waypoint;
  const char* name = "";
  int latHemi = 0, latDeg = 0;
  float latMin = 0;
  int lonHemi = 0, lonDeg = 0;
  float lonMin = 0;
};

// In both layouts the name is the field just before the one-letter type field: "ABC" before "A",
// "WIK" before "V". Fields after the longitude are ignored. The key matches in any case but must
// start the line, and lower-case hemisphere letters count.
TEST(ParseWaypointLine, ReadsBothLayoutsAndRejectsOtherLines) {
  const LineCase cases[] = {
      {"waypoint.3=ABC, A, N55* 45.12', E37* 30.05',", true, "ABC", 0, 55, 45.12f, 0, 37, 30.05f},
      {"waypoint.0=, ABC, , ABC, A, N55* 45.12', E37* 30.05',", true, "ABC", 0, 55, 45.12f, 0, 37,
       30.05f},
      {"waypoint.0=KK, WIK, , WIK, V, N58* 27.53', W003* 06.02', +000000.00,", true, "WIK", 0, 58,
       27.53f, 1, 3, 6.02f},
      {"WayPoint.1=ABC, A, N55* 45.12', E37* 30.05', +000123.00,", true, "ABC", 0, 55, 45.12f, 0,
       37, 30.05f},
      {"waypoint.1=S1, A, S33* 56.00', W018* 25.50',", true, "S1", 1, 33, 56.0f, 1, 18, 25.5f},
      {"waypoint.1=lower, A, n33* 56.00', w018* 25.50',", true, "lower", 0, 33, 56.0f, 1, 18,
       25.5f},
      {"waypoint.1=TWO WORDS, A, N55* 45.12', E37* 30.05'", true, "TWO WORDS", 0, 55, 45.12f, 0, 37,
       30.05f},
      // Minutes are decimal, and the blank after "*" may be left out.
      {"waypoint.1=D, A, N55*45.12', E37*30.05',", true, "D", 0, 55, 45.12f, 0, 37, 30.05f},
      {"waypoint.1=D, A, N55* 45.5', E37* 30.123',", true, "D", 0, 55, 45.5f, 0, 37, 30.123f},
      {"waypoint.1=D, A, N55* 45.00', E37* 0.0',", true, "D", 0, 55, 45.0f, 0, 37, 0.0f},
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
    // False means the line is not a waypoint line or ends too early. A number that does not
    // convert throws ParseError instead, as the next test shows.
    ASSERT_EQ(ParseWaypointLine(c.line, w), c.waypoint);
    if (!c.waypoint) continue;
    EXPECT_EQ(w.Name, c.name);
    EXPECT_EQ(w.Pos.Lat.Hemi, c.latHemi);
    EXPECT_EQ(w.Pos.Lat.Deg, c.latDeg);
    EXPECT_EQ(w.Pos.Lat.Min, c.latMin);
    EXPECT_EQ(w.Pos.Lon.Hemi, c.lonHemi);
    EXPECT_EQ(w.Pos.Lon.Deg, c.lonDeg);
    EXPECT_EQ(w.Pos.Lon.Min, c.lonMin);
  }
}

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
    // Each message quotes the exact text taken as the number. A stray character inside the whole
    // or fractional minutes, as in "4x" or "1x", appears in the quote.
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>([&] { ParseWaypointLine(line, w); }, message))
        << line;
  }
}

TEST(ParseWaypointLine, HemispheresCarryOverFromTheLastLetterSeen) {
  WaypointLine w;
  ASSERT_TRUE(ParseWaypointLine("waypoint.0=A, A, S10* 00.00', W20* 00.00',", w));
  ASSERT_TRUE(ParseWaypointLine("waypoint.1=B, A, 10* 00.00', 20* 00.00',", w));
  EXPECT_EQ(w.Pos.Lat.Hemi, 1);
  EXPECT_EQ(w.Pos.Lon.Hemi, 1);
  // This line is rejected as incomplete, but its N still replaces the latitude letter. So D below
  // gets N latitude while its longitude keeps W from A.
  ASSERT_FALSE(ParseWaypointLine("waypoint.2=C, A, N10*", w))
      << "incomplete, but its letter counts";
  ASSERT_TRUE(ParseWaypointLine("waypoint.3=D, A, 10* 00.00', 20* 00.00',", w));
  EXPECT_EQ(w.Pos.Lat.Hemi, 0);
  EXPECT_EQ(w.Pos.Lon.Hemi, 1);
}

std::vector<std::string> Names(const RouteList& route) {
  std::vector<std::string> names;
  for (const RoutePoint& p : route.Points) names.emplace_back(NameText(p.WayName));
  return names;
}

// Range 3 gives the kept point a field an import would not set. SamePoint can then tell whether
// the route was replaced.
RouteList KeptRoute() {
  RouteList route;
  RoutePoint p;
  CopyName(p.WayName, "KEEP");
  p.Range = 3;
  RouteAppend(route, p);
  return route;
}

TEST(ImportFlightPlan, ReplacesTheRouteWithTheWaypointsInFileOrder) {
  TempDir dir;
  // The plan has CRLF line ends, an unrelated line, waypoint numbers out of order, and a last line
  // with no hemisphere letters and no final newline.
  WriteFile(dir / "plan.pln",
            "[flightplan]\r\ntitle=test\r\nwaypoint.2=TWO, I, N55* 45.12', E37* 30.05',\r\n"
            "waypoint.0=, ZERO, , ZERO, A, S01* 00.00', W002* 30.00', +000000.00,\r\n"
            "garbage line\r\nwaypoint.1=ONE, I, 10* 15.00', 20* 00.5'");
  RouteList route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
  ASSERT_TRUE(report.Ok()) << report.Text();
  // Points follow the order of the lines, not the numbers after "waypoint.".
  EXPECT_EQ(Names(route), (std::vector<std::string>{"TWO", "ZERO", "ONE"}));
  const RoutePoint& one = route.Points[2];
  EXPECT_EQ(one.WayLatHemi, 1) << "carried over from ZERO";
  EXPECT_EQ(one.WayLonHemi, 1) << "carried over from ZERO";
  EXPECT_EQ(one.WayLatDeg, 10);
  EXPECT_EQ(one.WayLatMin, 15.0f);
  EXPECT_EQ(one.WayLonMin, 0.5f);
  // With name and position cleared, ONE must equal BlankPoint, so an import sets no other field.
  RoutePoint blank = one;  // everything but the name and position is zero
  CopyName(blank.WayName, "");
  blank.WayLatHemi = blank.WayLatDeg = blank.WayLonHemi = blank.WayLonDeg = 0;
  blank.WayLatMin = blank.WayLonMin = 0;
  EXPECT_TRUE(SamePoint(blank, BlankPoint()));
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
    RouteList route = KeptRoute();
    const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
    ASSERT_EQ(report.Errors.size(), 1u);
    // Only the text from the file name on is compared, so whatever Text prints before it, such as
    // the folder, does not matter.
    EXPECT_EQ(report.Errors[0].Text().substr(report.Errors[0].Text().find("plan.pln")), message);
    ASSERT_EQ(RouteCount(route), 1);
    EXPECT_TRUE(SamePoint(route.Points[0], KeptRoute().Points[0]));
  }
  // Files that cannot be read change nothing either.
  std::filesystem::create_directory(dir / "folder.pln");
  for (const char* name : {"missing.pln", "folder.pln"}) {
    RouteList route = KeptRoute();
    const FileReport report = ImportFlightPlan(route, dir / name);
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_NE(report.Text().find(std::string(name) + ": cannot read: "), std::string::npos)
        << report.Text();
    ASSERT_EQ(RouteCount(route), 1);
    EXPECT_TRUE(SamePoint(route.Points[0], KeptRoute().Points[0]));
  }
}

TEST(ImportFlightPlan, APlanWithoutWaypointsEmptiesTheRouteAndSaysSo) {
  TempDir dir;
  WriteFile(dir / "plan.pln", "[flightplan]\ntitle=nothing\n");
  RouteList route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, dir / "plan.pln");
  // An empty plan is a success, not an error. The route is emptied and a warning says so.
  EXPECT_TRUE(report.Ok());
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].Message, "the plan has no waypoints: the route is now empty");
  EXPECT_EQ(RouteCount(route), 0);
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
  RouteList route = KeptRoute();
  const FileReport report = ImportFlightPlan(route, test::TestData("plan-impossible.pln"));
  // Every bad line gets its own error in file order, and the kept route survives. Latitude over
  // 90, minutes of 60 or more, negative or non-numeric minutes, and longitude over 180 are each
  // refused.
  EXPECT_EQ(Messages(report.Errors),
            (std::vector<std::string>{
                "4: waypoint 'LAT' has an impossible position: latitude over 90°",
                "5: waypoint 'MIN' has an impossible position: latitude minutes of 60 or more",
                "6: waypoint 'NEG' has an impossible position: latitude minutes are negative or "
                "not a number",
                "7: waypoint 'LON' has an impossible position: longitude over 180°",
            }));
  EXPECT_NE(report.Errors[0].Text().find("plan-impossible.pln, line 4: "), std::string::npos);
  ASSERT_EQ(RouteCount(route), 1);
  EXPECT_TRUE(SamePoint(route.Points[0], KeptRoute().Points[0]));
}

// Skipped lines and hemispheres taken from earlier lines were silent; they are named now,
// and the import goes on as before.
TEST(ImportFlightPlan, NamesSkippedLinesAndCarriedHemispheres) {
  RouteList route;
  const FileReport report = ImportFlightPlan(route, test::TestData("plan-skipped-and-carried.pln"));
  EXPECT_TRUE(report.Ok());
  // Warnings name the line numbers. For carried hemispheres they also show which letters came from
  // an earlier line.
  EXPECT_EQ(Messages(report.Warnings),
            (std::vector<std::string>{
                "incomplete waypoint lines skipped: lines 5, 7",
                "waypoint lines without a hemisphere letter took it from an earlier line: lines "
                "6 (N, W), 10 (W)",
            }));
  EXPECT_EQ(Names(route), (std::vector<std::string>{"NOLETTER", "SOUTHWEST", "CARRIED", "OWNLAT"}));
  // Expected (latitude, longitude) hemispheres of the four imported points, with 1 meaning S or W.
  const std::pair<int, int> hemispheres[] = {{0, 0}, {1, 1}, {0, 1}, {1, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(route.Points[i].WayLatHemi, hemispheres[i].first) << i;
    EXPECT_EQ(route.Points[i].WayLonHemi, hemispheres[i].second) << i;
  }
}

TEST(ImportFlightPlan, ListsTenLinesAndCountsTheRest) {
  std::string plan = "[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\n";
  for (int i = 0; i < 25; ++i) plan += "waypoint.1=CUT, A\n";
  RouteList route;
  // Reads the plan from memory; "p.pln" only names the source in messages.
  const FileReport report = ParseFlightPlan(plan, "p.pln", route);
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].Message,
            "incomplete waypoint lines skipped: lines 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 and 15 more");
  EXPECT_EQ(RouteCount(route), 1);
}

TEST(ImportFlightPlan, LongIdentifiersAreCutTo99Bytes) {
  TempDir dir;
  WriteFile(dir / "plan.pln", "[flightplan]\nwaypoint.0=" + std::string(150, 'I') +
                                  ", A, N55* 45.12', E37* 30.05',\n");
  RouteList route;
  ASSERT_TRUE(ImportFlightPlan(route, dir / "plan.pln").Ok());
  // A 150-byte identifier keeps its first 99 bytes and the rest is dropped.
  EXPECT_EQ(NameText(route.Points[0].WayName), std::string(99, 'I'));
}

}  // namespace
}  // namespace rsbn
