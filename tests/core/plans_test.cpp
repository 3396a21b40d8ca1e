// Flight plans of other programs: detection, the readers' failures, names and encodings,
// GPX and the XML position text. Writing is in plans_write_test.cpp.
#include "core/plans/detect.h"

#include "core/plans/common.h"
#include "core/plans/fs9.h"
#include "core/plans/gpx.h"
#include "core/plans/pln.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

using test::E;
using test::MakeRoute;
using test::N;
using test::Point;
using test::S;
using test::TempDir;
using test::W;

// Each call builds a new but equal route. After a failed read a test compares with a fresh one, so
// equality means the reader left the route as it was. The frequency adds a field beyond name and
// position, so a point rebuilt from those two alone would not compare equal.
Route KeptRoute() { return MakeRoute({Point("KEEP").At({N(1), E(2)}).Frequency(5)}); }

const std::string& Name(const Waypoint& p) { return p.Name; }

// Degrees of degrees, minutes and seconds as the readers add them up.
double Dms(double d, double m, double s = 0) { return d + (m + s / 60) / 60; }

// ---------------------------------------------------------------------------------------
// Detection

TEST(DetectPlanFormat, TellsTheFormatFromTheContentAlone) {
  // Only the bytes decide. A leading UTF-8 mark, leading blanks and a gpx namespace prefix are
  // accepted. "RaPl" is taken as kRoute and the JSON with its format key as kRsbn. These give
  // nullopt: XML cut short, a version line with its words swapped, an [FSCFP] file, a [FlightPlan]
  // section without waypoints, and no bytes at all.
  const std::pair<std::string, std::optional<PlanFormat>> cases[] = {
      {"[flightplan]\r\nwaypoint.0=A, A, N1* 0.0', E1* 0.0',\r\n", PlanFormat::kFs9},
      {"<?xml version=\"1.0\"?>\n<SimBase.Document><FlightPlan.FlightPlan/></SimBase.Document>",
       PlanFormat::kMsfs},
      {"\xEF\xBB\xBF<SimBase.Document/>", PlanFormat::kMsfs},
      {"I\n1100 Version\nCYCLE 1710\n", PlanFormat::kXPlane},
      {"I\r\n3 VERSION\r\n1\r\n0\r\n", PlanFormat::kXPlane},
      {"<LittleNavmap><Flightplan/></LittleNavmap>", PlanFormat::kLnm},
      {"  \n<gpx version=\"1.0\"/>", PlanFormat::kGpx},
      {"<gpx:gpx xmlns:gpx=\"http://www.topografix.com/GPX/1/1\"/>", PlanFormat::kGpx},
      {std::string("RaPl"), PlanFormat::kRoute},
      {"{\"format\": \"rsbn-route\", \"version\": 1}", PlanFormat::kRsbn},
      {"[FSCFP]\nDepartAPCode=LIDT\n", std::nullopt},
      {"<kml/>", std::nullopt},
      {"<gpx>", std::nullopt},  // malformed
      {"I\nversion 1100\n", std::nullopt},
      {"[FlightPlan]\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [bytes, format] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(DetectPlanFormat(bytes), format);
  }
}

TEST(PlanFormats, KeysExtensionsAndFilters) {
  EXPECT_EQ(FormatFromKey("fs9"), PlanFormat::kFs9);
  EXPECT_EQ(FormatFromKey("xplane"), PlanFormat::kXPlane);
  EXPECT_EQ(FormatFromKey("fms"), std::nullopt);
  EXPECT_EQ(FormatFromExtension("a/b.PLN"), PlanFormat::kMsfs) << ".pln is the XML layout";
  EXPECT_EQ(FormatFromExtension("b.fms"), PlanFormat::kXPlane);
  EXPECT_EQ(FormatFromExtension("b.lnmpln"), PlanFormat::kLnm);
  EXPECT_EQ(FormatFromExtension("b.Gpx"), PlanFormat::kGpx);
  EXPECT_EQ(FormatFromExtension("b.rpl"), PlanFormat::kRoute);
  EXPECT_EQ(FormatFromExtension("b.rsbn"), PlanFormat::kRsbn);
  EXPECT_EQ(FormatFromKey("rsbn"), PlanFormat::kRsbn);
  EXPECT_EQ(FormatFromExtension("b.txt"), std::nullopt);
  EXPECT_EQ(FormatFromExtension("gpx"), std::nullopt);
  EXPECT_EQ(AllPlansFilter(), "Flight plans (*.pln *.fms *.lnmpln *.gpx *.rpl *.rsbn)");
  // There are seven formats in all. FormatInfo must return the very entry of the table, not a
  // copy, and each entry's filter must name its own extension as (*.ext).
  ASSERT_EQ(PlanFormats().size(), 7u);
  for (const PlanFormatInfo& f : PlanFormats()) {
    EXPECT_EQ(&FormatInfo(f.Format), &f);
    EXPECT_NE(f.Filter.find("(*" + std::string(f.Extension) + ")"), std::string_view::npos);
  }
}

// ---------------------------------------------------------------------------------------
// Failures: one message naming the place, and the route as it was

struct Refusal {
  // Used only by SCOPED_TRACE, to name the failing case.
  const char* what;
  std::string bytes;
  std::string message;  // the whole text of the one error, after "plan: "
};

TEST(ParsePlan, RefusesBadPlansWithOneMessageAndKeepsTheRoute) {
  // The XML formats locate errors by line and column, the text formats by line alone, and a
  // message without a location concerns the whole file. Numbers are quoted at full precision: N90°
  // 0' 0.01" gives 90 + 0.01 / 3600 = 90.00000277777778. Among waypoints without a position, an
  // unnamed one is shown by its index, as #3, and the location is that of the first such waypoint.
  const Refusal cases[] = {
      {"malformed XML", "<gpx>\n  <rte><rtept lat=\"1\" lon=\"2\"></rte>\n</gpx>",
       "line 2, column 33: malformed XML: Start-end tags mismatch"},
      {"XML that ends early", "<?xml version=\"1.0\"?>\n<gpx><rte>",
       "line 2, column 10: malformed XML: Start-end tags mismatch"},
      {"another XML document", "<kml>\n</kml>",
       "line 1, column 1: not a flight plan of a known format (old text plan \"[flightplan]\", "
       "XML .pln, X-Plane .fms, .lnmpln, GPX, route file): its XML root is 'kml'"},
      {"no known format", "hello\n",
       "not a flight plan of a known format (old text plan \"[flightplan]\", XML .pln, X-Plane "
       ".fms, .lnmpln, GPX, route file)"},
      {"an empty file", "", "the file is empty: not a flight plan"},
      {"a route file", "RaPl", "a route file, not a flight plan: it is loaded, not imported"},
      // GPX
      {"GPX point without lon", "<gpx>\n<wpt lat=\"55.5\"><name>A</name></wpt>\n</gpx>",
       "line 2, column 1: waypoint 1 'A': no position (the lon attribute is missing)"},
      {"GPX latitude beyond 90", "<gpx><rte>\n <rtept lat=\"90.000001\" lon=\"0\"/></rte></gpx>",
       "line 2, column 2: waypoint 1: latitude 90.000001 is beyond 90 degrees"},
      {"GPX longitude beyond 180",
       "<gpx><rte><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"-1\" lon=\"-180.5\"/></rte></gpx>",
       "line 1, column 35: waypoint 2: longitude -180.5 is beyond 180 degrees"},
      {"GPX number with letters", "<gpx><wpt lat=\"1x1\" lon=\"2\"/></gpx>",
       "line 1, column 6: waypoint 1: lat '1x1' is not a decimal number"},
      {"GPX without points", "<gpx version=\"1.1\"><rte><name>R</name></rte></gpx>",
       "the plan holds no waypoints (read as GPX file)"},
      // Little Navmap
      {"lnmpln waypoint without Pos",
       "<LittleNavmap><Flightplan><Waypoints>\n<Waypoint><Ident>X</Ident></Waypoint>"
       "</Waypoints></Flightplan></LittleNavmap>",
       "line 2, column 1: waypoint 1 'X': no position (a Pos element with Lat and Lon)"},
      {"lnmpln Lat not a number",
       "<LittleNavmap><Flightplan><Waypoints><Waypoint><Name>Y</Name><Pos Lat=\"5;5\" "
       "Lon=\"1\"/></Waypoint></Waypoints></Flightplan></LittleNavmap>",
       "line 1, column 62: waypoint 1 'Y': Lat '5;5' or Lon '1' is not a decimal number"},
      {"lnmpln without waypoints", "<LittleNavmap><Flightplan/></LittleNavmap>",
       "the plan holds no waypoints (read as Little Navmap flight plan)"},
      // XML .pln
      {"pln without its flight plan", "<SimBase.Document>\n</SimBase.Document>",
       "line 1, column 1: no FlightPlan.FlightPlan element in the plan"},
      {"pln latitude beyond 90",
       "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint id=\"A\">\n<WorldPosition>N90° 0' "
       "0.01\",E1° 0' 0\",+0</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan>"
       "</SimBase.Document>",
       "line 2, column 1: waypoint 1 'A': 'N90° 0' 0.01\",E1° 0' 0\",+0': latitude "
       "90.00000277777778 is beyond 90 degrees"},
      {"pln minutes of 60",
       "<SimBase.Document><FlightPlan.FlightPlan><ATCWaypoint id=\"A\"><WorldPosition>N10° 60' "
       "0\",E1° 0' 0\",+0</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan>"
       "</SimBase.Document>",
       "line 1, column 62: waypoint 1 'A': 'N10° 60' 0\",E1° 0' 0\",+0': latitude with minutes "
       "or seconds of 60 or more"},
      {"pln some waypoints without a position",
       "<SimBase.Document><FlightPlan.FlightPlan>\n<ATCWaypoint id=\"A\"><WorldPosition>N1° 0' "
       "0\",E1° 0' 0\",+0</WorldPosition></ATCWaypoint>\n<ATCWaypoint><ICAO><ICAOIdent>B"
       "</ICAOIdent></ICAO></ATCWaypoint>\n<ATCWaypoint/></FlightPlan.FlightPlan>"
       "</SimBase.Document>",
       "line 3, column 1: 2 of 3 waypoints have no position ('B', #3): the plan names its "
       "waypoints only; save it again with positions"},
      {"pln without waypoints", "<SimBase.Document><FlightPlan.FlightPlan/></SimBase.Document>",
       "the plan holds no waypoints (read as FSX/P3D/MSFS flight plan)"},
      // X-Plane
      {"fms row without a longitude", "I\n1100 Version\nCYCLE 1710\n1 KCUB 0.0 33.9\n",
       "line 4: '1 KCUB 0.0 33.9' is not a waypoint row: type, identifier, via, altitude, "
       "latitude and longitude"},
      {"fms latitude not a number", "I\n3 version\n1\n1\n28 X 0.0 3x.5 10.0\n",
       "line 5: waypoint 1 'X': altitude, latitude and longitude must be decimal numbers, not "
       "'0.0 3x.5 10.0'"},
      {"fms longitude beyond 180", "I\n1100 Version\nNUMENR 1\n28 X DRCT 0 10 181\n",
       "line 4: waypoint 1 'X': longitude 181 is beyond 180 degrees"},
      {"fms of an unknown version", "I\n1200 version\n",
       "line 2: X-Plane plan version '1200 version' is not read (3 and 1100 are)"},
      {"fms without rows", "I\n1100 Version\nCYCLE 1710\nNUMENR 0\n",
       "the plan holds no waypoints (read as X-Plane flight plan)"},
      // The old text plan, through its own reader
      {"old plan with a bad number", "[flightplan]\nwaypoint.0=A, A, N5x* 45.12', E37* 30.05',\n",
       "line 2: '5x' is not a valid integer value"},
      {"old plan without waypoints", "[flightplan]\ntitle=x\n",
       "the plan holds no waypoints (read as FS2004 flight plan)"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    Route route = KeptRoute();
    const PlanRead read = ParsePlan(c.bytes, "plan", route);
    ASSERT_EQ(read.Report.Errors.size(), 1u) << read.Report.Text();
    EXPECT_TRUE(read.Report.Warnings.empty()) << read.Report.Text();
    const std::string text = read.Report.Errors[0].Text();
    EXPECT_EQ(text, (text.rfind("plan, ", 0) == 0 ? "plan, " : "plan: ") + c.message);
    // Equality with a freshly built KeptRoute shows the failed read changed nothing.
    EXPECT_EQ(route, KeptRoute());
  }
}

TEST(ImportPlan, AFileThatCannotBeReadIsNamed) {
  TempDir dir;
  Route route = KeptRoute();
  // The path names a file that is not there: no format is reported, the single error names the
  // file, and the route stays as it was.
  const PlanRead read = ImportPlan(route, dir / "missing.gpx");
  EXPECT_EQ(read.Format, std::nullopt);
  ASSERT_EQ(read.Report.Errors.size(), 1u);
  EXPECT_NE(read.Report.Text().find("missing.gpx: cannot read"), std::string::npos);
  EXPECT_EQ(route, KeptRoute());
}

// The parser reads no DTD: neither an internal entity nor an external one is expanded,
// and no file is opened for it.
TEST(ParsePlan, EntitiesOfADoctypeAreNotExpanded) {
  const std::string gpx =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [\n<!ENTITY in \"INNER\">\n"
      "<!ENTITY out SYSTEM \"file:///etc/hostname\">\n]>\n"
      "<gpx><wpt lat=\"1\" lon=\"2\"><name>&in;&out;&amp;&#x41;</name></wpt></gpx>";
  Route route;
  const PlanRead read = ParsePlan(gpx, "p.gpx", route);
  ASSERT_TRUE(read.Report.Ok()) << read.Report.Text();
  ASSERT_EQ(route.Points.size(), 1u);
  // The predefined &amp; and the character reference &#x41; are still expanded, while both
  // declared entities stay in the name as literal text.
  EXPECT_EQ(Name(route.Points[0]), "&in;&out;&A");
}

// ---------------------------------------------------------------------------------------
// Names and encodings

TEST(ParsePlan, ReadsUtf8WithOrWithoutMarkAndUtf16WithItsMark) {
  // The declaration says UTF-8 even in the UTF-16 copies built below, so those copies pass only if
  // the byte-order mark, not the declaration, decides the encoding.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx><wpt lat=\"55.5\" lon=\"37.25\">"
      "<name>Внуково</name></wpt></gpx>\n";
  // Turns one- and two-byte UTF-8 sequences into UTF-16 code units. A lead byte keeps its low five
  // bits, shifted left by six and joined with the low six bits of the next byte: 0xD0, 0x92 gives
  // (0x10 << 6) | 0x12 = 0x412.
  auto utf16 = [&](bool bigEndian) {
    // The test's text is Cyrillic and ASCII only: one code unit per character.
    std::u16string units;
    for (std::size_t i = 0; i < xml.size();) {
      const auto b = static_cast<unsigned char>(xml[i]);
      if (b < 0x80) {
        units += static_cast<char16_t>(b);
        i += 1;
      } else {
        units += static_cast<char16_t>(((b & 0x1F) << 6) | (xml[i + 1] & 0x3F));
        i += 2;
      }
    }
    // The mark goes first, then each unit as two bytes in the order the mark announces.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : units) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      bytes += bigEndian ? hi : lo;
      bytes += bigEndian ? lo : hi;
    }
    return bytes;
  };
  // The same document must read alike as plain UTF-8, as UTF-8 behind its mark, and as UTF-16 in
  // both byte orders.
  for (const std::string& bytes : {xml, "\xEF\xBB\xBF" + xml, utf16(false), utf16(true)}) {
    Route route;
    const PlanRead read = ParsePlan(bytes, "p.gpx", route);
    ASSERT_TRUE(read.Report.Ok()) << read.Report.Text();
    EXPECT_TRUE(read.Report.Warnings.empty()) << read.Report.Text();
    ASSERT_EQ(route.Points.size(), 1u);
    EXPECT_EQ(route.Points[0].Name, "Внуково");
    // Positions are compared exactly; 55.5 and 37.25 are exact in binary, so no tolerance is
    // needed.
    EXPECT_EQ(route.Points[0].Position, (LatLonDeg{55.5, 37.25}));
  }
}

// Names were cut to 99 bytes and letters code page 1251 lacks became "?": the route holds
// any name now, as every plan writes it.
TEST(ParsePlan, NamesComeAsThePlanWritesThemTrimmed) {
  // One name each with blanks at both ends, with a question mark, with letters outside the
  // Cyrillic range, and of 150 bytes.
  const std::string lnm =
      "<LittleNavmap><Flightplan><Waypoints>"
      "<Waypoint><Ident> Skå </Ident><Pos Lat=\"1\" Lon=\"1\"/></Waypoint>"
      "<Waypoint><Name>Why?</Name><Pos Lat=\"1\" Lon=\"1\"/></Waypoint>"
      "<Waypoint><Name>日本</Name><Pos Lat=\"1\" Lon=\"1\"/></Waypoint>"
      "<Waypoint><Ident>" + std::string(150, 'x') + "</Ident><Pos Lat=\"1\" Lon=\"1\"/></Waypoint>"
      "</Waypoints></Flightplan></LittleNavmap>";
  Route route;
  const PlanRead read = ParsePlan(lnm, "p.lnmpln", route);
  ASSERT_TRUE(read.Report.Ok());
  EXPECT_TRUE(read.Report.Warnings.empty()) << read.Report.Text();
  std::vector<std::string> names;
  for (const Waypoint& p : route.Points) names.push_back(p.Name);
  // Only the outer blanks go: the question mark, the other letters and all 150 bytes stay.
  EXPECT_EQ(names, (std::vector<std::string>{"Skå", "Why?", "日本", std::string(150, 'x')}));
}

// Found by fuzzing: a name that is not UTF-8 was quoted as it stood, and the message was
// not UTF-8 either.
TEST(ParsePlan, BytesThatAreNoUtf8BecomeQuestionMarks) {
  Route route;
  const PlanRead read = ParsePlan(
      "<gpx><wpt lat=\"1\" lon=\"1\"><name>A\xC3(\xFF</name></wpt></gpx>", "p.gpx", route);
  ASSERT_TRUE(read.Report.Ok());
  // In A\xC3(\xFF the lead byte \xC3 has no continuation byte after it and \xFF can begin no UTF-8
  // sequence. Each of the two becomes '?', while '(' stays.
  EXPECT_EQ(Name(route.Points[0]), "A?(?");
  // The same rule holds for the text of an error: \xE0\x80 is no valid sequence, each of its two
  // bytes becomes '?', and the message quotes the name that way. The route is not checked after
  // this read.
  const PlanRead bad = ParsePlan("I\n3 version\n1\n1\n28 \xE0\x80 0 95 1\n", "p.fms", route);
  EXPECT_EQ(bad.Report.Text(),
            "p.fms, line 5: waypoint 1 '?"
            "?': latitude 95 is beyond 90 degrees");
}

// ---------------------------------------------------------------------------------------
// GPX: route first, then waypoints, then a track

TEST(ReadGpx, TakesTheRouteThenTheWaypointsThenTheTrack) {
  const std::string wpt = "<wpt lat=\"1\" lon=\"1\"><name>W</name></wpt>";
  const std::string rte = "<rte><rtept lat=\"2\" lon=\"2\"><name>R</name></rtept></rte>";
  const std::string trk =
      "<trk><trkseg><trkpt lat=\"3\" lon=\"3\"/><trkpt lat=\"3.5\" lon=\"3\"/></trkseg>"
      "<trkseg><trkpt lat=\"4\" lon=\"4\"/></trkseg></trk>";
  // A route without points counts as absent, so the waypoints are read instead. Track points come
  // from every segment of the first track only: two plus one make 3, all without names. Each
  // warning is compared in full.
  const struct {
    std::string body;
    std::size_t count;
    std::string firstName;
    std::string warning;
  } cases[] = {
      {wpt + rte + trk, 1, "R", ""},
      {"<rte><name>empty</name></rte>" + wpt + trk, 1, "W", ""},
      {trk + trk, 3, "",
       "p.gpx, line 1: no route and no waypoints in the file: the track's 3 points became route "
       "points (the first of 2 tracks)"},
      {rte + rte, 1, "R", "p.gpx, line 1: the file holds 2 routes; the first was read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    Route route;
    const PlanRead read = ParsePlan("<gpx>" + c.body + "</gpx>", "p.gpx", route);
    ASSERT_TRUE(read.Report.Ok()) << read.Report.Text();
    ASSERT_EQ(route.Points.size(), c.count);
    EXPECT_EQ(Name(route.Points[0]), c.firstName);
    // Only the first warning is compared, and an empty expectation means there was no warning.
    EXPECT_EQ(read.Report.Warnings.empty() ? "" : read.Report.Warnings[0].Text(), c.warning);
  }
}

// ---------------------------------------------------------------------------------------
// The XML .pln position text

TEST(ParseWorldPosition, ReadsTheFormsSimulatorsAndPlannersWrite) {
  // The cases cover the marks '*' and 'º' beside '°', lowercase hemisphere letters, a decimal
  // comma in minutes and altitude, and missing seconds or altitude. Altitudes are feet, turned
  // into metres at 0.3048 each: +4268.00 gives 1300.8864. An altitude of +0 gives none, matching
  // the +000000.00 the writer puts on points that have no altitude.
  const struct {
    const char* text;
    LatLonDeg pos;
    std::optional<double> altitudeM;
  } cases[] = {
      {"N55° 58' 19.80\",E37° 24' 54.30\",+000584.00", {Dms(55, 58, 19.8), Dms(37, 24, 54.3)},
       584 * 0.3048},
      {"S25* 39' 6.00\",E28* 13' 26.00\",+4268.00", {-Dms(25, 39, 6), Dms(28, 13, 26)},
       4268 * 0.3048},
      {"N36° 44' 38.05\",W6° 3' 53.62\",+000078,00", {Dms(36, 44, 38.05), -Dms(6, 3, 53.62)},
       78 * 0.3048},
      {"N10º 5' 30\",W170° 0' 0\"", {Dms(10, 5, 30), -170}, std::nullopt},
      {"n1° 2,5' 0\",e2° 3'", {Dms(1, 2.5), Dms(2, 3)}, std::nullopt},
      {"S0° 0' 0.00\",W0° 0' 0.00\",+0", {0, 0}, std::nullopt},
      {"N89° 59' 59.99999999\",E179° 59' 59.99999999\",-000010.00",
       {Dms(89, 59, 59.99999999), Dms(179, 59, 59.99999999)}, -10 * 0.3048},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LatLonDeg pos;
    std::optional<double> altitude;
    std::string why;
    ASSERT_TRUE(plans::ParseWorldPosition(c.text, pos, altitude, why)) << why;
    EXPECT_EQ(pos, c.pos);
    // EXPECT_EQ takes -0 and 0 as equal, so the sign bit is checked on its own: S0 must not negate
    // a zero latitude into -0.
    if (pos.Lat == 0) {
      EXPECT_FALSE(std::signbit(pos.Lat)) << "no -0";
    }
    EXPECT_EQ(altitude, c.altitudeM);
  }
  // Each bad text must fail with exactly this reason. Degrees must be whole, each part needs its
  // mark, the comma must follow the latitude at once, and the longitude needs E or W. 180° 0' 0.1"
  // is 180 + 0.1 / 3600, just past the range.
  const std::pair<const char*, const char*> bad[] = {
      {"", "no latitude"},
      {"X55° 58' 19.80\",E37° 24' 54.30\"", "latitude without N or S"},
      {"N55.5° 58' 19.80\",E37° 24' 54.30\"", "latitude without whole degrees"},
      {"N55 58' 19.80\",E37° 24' 54.30\"", "latitude without a degree mark"},
      {"N55° 58 19.80\",E37° 24' 54.30\"", "latitude without minutes"},
      {"N55° 58' 19.80,E37° 24' 54.30\"", "latitude without its seconds mark"},
      {"N55° 58' 19.80\" E37° 24' 54.30\"", "no comma after the latitude"},
      {"N55° 58' 19.80\",S37° 24' 54.30\"", "longitude without E or W"},
      {"N55° 58' 60\",E37° 24' 54.30\"", "latitude with minutes or seconds of 60 or more"},
      {"N55° 58' 19.80\",E180° 0' 0.1\"", "longitude 180.00002777777777 is beyond 180 degrees"},
  };
  for (const auto& [text, why] : bad) {
    LatLonDeg pos;
    std::optional<double> altitude;
    std::string got;
    EXPECT_FALSE(plans::ParseWorldPosition(text, pos, altitude, got)) << text;
    EXPECT_EQ(got, why) << text;
  }
}

}  // namespace
}  // namespace rsbn
