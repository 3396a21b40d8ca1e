// Flight plans of other programs, written: the round trip route -> every format -> route,
// names a format cannot carry, refusals, atomic writes and each format's layout.
#include "core/plans/detect.h"

#include "core/figures.h"
#include "core/plans/common.h"
#include "core/plans/fs9.h"
#include "core/plans/gpx.h"
#include "core/plans/pln.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace rsbn {
namespace {

using test::E;
using test::MakeRoute;
using test::N;
using test::Point;
using test::S;
using test::TempDir;
using test::W;

// The five formats of other programs. kRoute and kRsbn are left out here and used only where a
// test names them.
constexpr PlanFormat kPlanFormats[] = {PlanFormat::kFs9, PlanFormat::kMsfs, PlanFormat::kXPlane,
                                       PlanFormat::kLnm, PlanFormat::kGpx};

// The read-back route starts as this one point, so a reader that appended to it instead of
// replacing it would fail the size check.
Route KeptRoute() { return MakeRoute({Point("KEEP").At({N(1), E(2)}).Frequency(5)}); }

// Points at the edges of the position ranges, names with what XML must escape, positions
// whose minutes or seconds are tiny or need every digit, and altitudes.
Route EdgeRoute() {
  // Every point has a position, so no format refuses this route. Several points have no altitude,
  // which checks that an absent altitude also survives the trip.
  return MakeRoute({
      Point("Шереметьево").At({N(55, 58.33f), E(37, 24.905f)}).Altitude(190),
      Point("A&B<C>\"q\"'x'").At({S(33, 3.05f), W(70, 42.5331f)}),
      Point("EQUATOR").At({N(0, 0.0001f), W(179, 59.99999f)}).Altitude(-12.5),
      Point("POLE").At({N(89, 59.9999f), E(180)}),
      Point("SMALL").At({S(10, 0.000123f), E(0, 7.123457f)}),
      Point("MANY").At({N(45, 1.0f / 3), W(1, 59.123455f)}).Altitude(3000),
      // Seconds of 0.000108" once read back as another float: the writers wrote too few digits.
      Point("TINY").At({S(33, 0.0000018f), E(151, 0.0000001f)}),
      Point("ANY").At(LatLonDeg{12.345678901234567, -98.76543210987654}).Altitude(1234.5678),
      Point(std::string(120, 'Z')).At({S(90), W(180)}),
  });
}

// Every number of every format reads back as the same double: positions exactly, and the
// altitudes the format carries.
TEST(ExportPlan, EveryFormatReadsBackAsTheSamePoints) {
  const Route route = EdgeRoute();
  // ParsePlanOrRoute is used so that kRsbn, a route document, reads back through the same call as
  // the five plan formats.
  for (const PlanFormat format : {PlanFormat::kFs9, PlanFormat::kMsfs, PlanFormat::kXPlane,
                                  PlanFormat::kLnm, PlanFormat::kGpx, PlanFormat::kRsbn}) {
    SCOPED_TRACE(FormatInfo(format).Key);
    FileReport written;
    const std::string bytes = EncodePlan(route, format, "out", written);
    ASSERT_TRUE(written.Ok()) << written.Text();
    Route back = KeptRoute();
    const PlanRead read = ParsePlanOrRoute(bytes, "out", back);
    ASSERT_TRUE(read.Report.Ok()) << read.Report.Text() << "\n" << bytes;
    EXPECT_EQ(read.Format, format);
    ASSERT_EQ(back.Points.size(), route.Points.size());
    // kFs9 carries no altitude, so for it only names and positions are compared.
    const bool altitudes = format != PlanFormat::kFs9;
    for (std::size_t i = 0; i < route.Points.size(); ++i) {
      const Waypoint& want = route.Points[i];
      const Waypoint& got = back.Points[i];
      std::string name = want.Name;
      // The kXPlane writer replaces blanks in names with underscores, and its reader keeps them.
      if (format == PlanFormat::kXPlane) std::replace(name.begin(), name.end(), ' ', '_');
      EXPECT_EQ(got.Name, name);
      // Positions must come back as the same doubles, so the writers must print enough digits for
      // every double.
      EXPECT_EQ(got.Position, want.Position) << name << "\n" << bytes;
      // Feet do not turn into every metre exactly: the altitude comes back within 1 µm.
      if (altitudes) {
        ASSERT_EQ(got.AltitudeM.has_value(), want.AltitudeM.has_value()) << name;
        if (want.AltitudeM) {
          EXPECT_NEAR(*got.AltitudeM, *want.AltitudeM, 1e-6) << name;
        }
      }
    }
  }
}

// A route file holds float minutes: what it keeps comes back exactly.
TEST(ExportPlan, TheRouteFileAndTheDocumentKeepTheirRoute) {
  const Route route =
      MakeRoute({Point("A").At({N(55, 45.5f), E(37, 37.2f)}).Beacon("B", 12, {N(56), E(38)})});
  // Both formats keep the beacon as well as the point. FileRecord is cleared after the read so
  // that only what the source route holds is compared.
  for (const PlanFormat format : {PlanFormat::kRoute, PlanFormat::kRsbn}) {
    FileReport report;
    const std::string bytes = EncodePlan(route, format, "r", report);
    EXPECT_TRUE(report.Ok() && report.Warnings.empty()) << report.Text();
    Route back;
    ASSERT_TRUE(ParsePlanOrRoute(bytes, "r", back).Report.Ok());
    back.Points[0].FileRecord.clear();
    EXPECT_EQ(back, route) << FormatInfo(format).Key;
  }
  // What the route file cannot keep is said as it is written.
  FileReport report;
  EncodePlan(MakeRoute({Point("A").At({N(1), E(1)}).Altitude(100)}), PlanFormat::kRoute, "r.rpl",
             report);
  ASSERT_EQ(report.Warnings.size(), 1u);
  // The warning counts the points whose altitude was dropped, here one.
  EXPECT_EQ(report.Warnings[0].Text(), "r.rpl: 1 altitudes are left out");
}

TEST(ExportPlan, NamesAFormatCannotCarryAreChangedWithOneWarning) {
  // A comma, an empty name, a tab and Greek letters: each format changes a different subset of
  // these.
  const Route route = MakeRoute({
      Point("Орёл, Южный").At({N(52, 56.3f), E(36, 2.7f)}),
      Point("").At({N(52), E(36)}),
      Point("TAB\tEND").At({N(53), E(37)}),
      Point("Ωμέγα").At({N(54), E(38)}),
  });
  // kFs9 turns the comma, the tab and each letter it cannot carry into '?', one per letter.
  // kXPlane turns blanks and the tab into '_' and keeps the letters, and the XML formats change
  // only the tab. kFs9, kXPlane and kMsfs replace the empty name with WP2, after its place in the
  // route, while GPX and kLnm keep it empty. The warning lists only names that were changed, never
  // the generated one.
  const struct {
    PlanFormat format;
    std::vector<std::string> names;  // as read back
    std::string warning;
  } cases[] = {
      {PlanFormat::kFs9,
       {"Орёл? Южный", "WP2", "TAB?END", "???" "??"},
       "names written changed to fit the FS2004 flight plan format: 'Орёл, Южный' as 'Орёл? "
       "Южный', 'TAB\\x09END' as 'TAB?END', 'Ωμέγα' as '" + std::string(5, '?') + "'"},
      {PlanFormat::kXPlane,
       {"Орёл,_Южный", "WP2", "TAB_END", "Ωμέγα"},
       "names written changed to fit the X-Plane flight plan format: 'Орёл, Южный' as "
       "'Орёл,_Южный', 'TAB\\x09END' as 'TAB_END'"},
      {PlanFormat::kMsfs,
       {"Орёл, Южный", "WP2", "TAB?END", "Ωμέγα"},
       "names written changed to fit the FSX/P3D/MSFS flight plan format: 'TAB\\x09END' as "
       "'TAB?END'"},
      {PlanFormat::kGpx,
       {"Орёл, Южный", "", "TAB?END", "Ωμέγα"},
       "names written changed to fit the GPX file format: 'TAB\\x09END' as 'TAB?END'"},
      {PlanFormat::kLnm,
       {"Орёл, Южный", "", "TAB?END", "Ωμέγα"},
       "names written changed to fit the Little Navmap flight plan format: 'TAB\\x09END' as "
       "'TAB?END'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatInfo(c.format).Key);
    FileReport report;
    const std::string bytes = EncodePlan(route, c.format, "out", report);
    ASSERT_TRUE(report.Ok()) << report.Text();
    ASSERT_EQ(report.Warnings.size(), 1u);
    // Exactly one warning, starting with the file name given to EncodePlan.
    EXPECT_EQ(report.Warnings[0].Text(), "out: " + c.warning);
    Route back;
    ASSERT_TRUE(ParsePlan(bytes, "out", back).Report.Ok()) << bytes;
    std::vector<std::string> names;
    for (const Waypoint& p : back.Points) names.push_back(p.Name);
    EXPECT_EQ(names, c.names);
  }
}

// A name of blanks was written by one format and read back as no name by another: every
// reader now takes names alike, blanks at both ends left out.
TEST(ExportPlan, NamesOfBlanksReadBackAlikeInEveryFormat) {
  const Route route = MakeRoute({Point(std::string(100, ' ')).At({N(1), E(1)}),
                                 Point("  PADDED  ").At({N(2), E(2)})});
  for (const PlanFormat format : kPlanFormats) {
    FileReport report;
    const std::string bytes = EncodePlan(route, format, "o", report);
    Route back;
    ASSERT_TRUE(ParsePlan(bytes, "o", back).Report.Ok()) << FormatInfo(format).Key;
    // The first point is checked only where the format neither generates a name for an empty one
    // nor turns blanks into underscores.
    const bool generated = format == PlanFormat::kFs9 || format == PlanFormat::kMsfs;
    // kXPlane turns the outer blanks of "  PADDED  " into underscores, so none are trimmed and all
    // four come back.
    EXPECT_EQ(back.Points[1].Name, format == PlanFormat::kXPlane ? "__PADDED__" : "PADDED")
        << FormatInfo(format).Key;
    if (!generated && format != PlanFormat::kXPlane) {
      EXPECT_EQ(back.Points[0].Name, "") << FormatInfo(format).Key;
    }
  }
}

TEST(ExportPlan, RefusesAnEmptyRouteAndPointsWithoutAPositionAndKeepsTheOldFile) {
  TempDir dir;
  test::WriteFile(dir / "old.gpx", "old");
  // Each refusal is tried with all five formats. The old file must still hold "old" afterwards, so
  // a refused export writes nothing. Points are counted from 1 in the messages.
  const std::pair<Route, std::string> cases[] = {
      {Route{}, "the route has no points: nothing to write"},
      {MakeRoute({Point("A").At({N(1), E(1)}), Point("NOWHERE")}),
       "point 2 'NOWHERE': it has no position"},
      {MakeRoute({Point("HIGH").At(LatLonDeg{90.5, 1})}),
       "point 1 'HIGH': latitude 90.5 is beyond 90 degrees"},
  };
  for (const auto& [route, message] : cases) {
    for (const PlanFormat format : kPlanFormats) {
      const FileReport report = ExportPlan(route, dir / "old.gpx", format);
      ASSERT_EQ(report.Errors.size(), 1u);
      // The error begins with the full target path.
      EXPECT_EQ(report.Errors[0].Text(), (dir / "old.gpx").string() + ": " + message);
      EXPECT_EQ(test::ReadFile(dir / "old.gpx"), "old");
    }
  }
}

TEST(ExportPlan, WritesAtomicallyAndReportsAFolderItCannotWriteTo) {
  TempDir dir;
  const Route route = MakeRoute({Point("A").At({N(55, 30), E(37, 15)})});
  ASSERT_TRUE(ExportPlan(route, dir / "a.fms", PlanFormat::kXPlane).Ok());
  // After a successful save the folder holds only the target, so nothing used on the way is left
  // behind.
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"a.fms"});
  // The subfolder "no" does not exist, so the save fails with one error naming the file.
  const FileReport report = ExportPlan(route, dir / "no" / "a.fms", PlanFormat::kXPlane);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Text().find("a.fms: cannot save"), std::string::npos);
}

TEST(ExportPlan, LayoutsOfTheFormats) {
  // The second point's 333.756 m is exactly 1095 ft, since 1095 × 0.3048 = 333.756, which keeps
  // the feet whole in every layout.
  const Route route = MakeRoute({Point("UUEE").At({N(55, 58.33f), E(37, 24.905f)}),
                                 Point("Ю").At({S(5, 6.5f), W(7, 0.25f)}).Altitude(333.756)});
  auto encode = [&](PlanFormat f) {
    FileReport r;
    return EncodePlan(route, f, "o", r);
  };
  const std::string fs9 = encode(PlanFormat::kFs9);
  // kFs9 ends lines with CR LF, pads degrees to two and three digits, writes decimal minutes, and
  // writes +000000.00 even for the point that has an altitude.
  EXPECT_EQ(fs9.substr(0, 14), "[flightplan]\r\n");
  EXPECT_NE(fs9.find("\r\nwaypoint.0=, UUEE, , UUEE, U, N55* 58.33', E037* 24.905', "
                     "+000000.00,\r\nwaypoint.1=, \xDE, , \xDE, U, S05* 06.50', W007* 00.25', "
                     "+000000.00,\r\n"),
            std::string::npos)
      << fs9;
  const std::string fms = encode(PlanFormat::kXPlane);
  // In kXPlane the first point is labelled DEP and the last DES. Altitudes are feet with six
  // decimals, and positions are decimal degrees with every digit a double needs.
  EXPECT_EQ(fms,
            "I\n1100 Version\nCYCLE 2401\nDEP UUEE\nDES Ю\nNUMENR 2\n"
            "28 UUEE DEP 0.000000 55.972166666666666 37.415083333333335\n"
            "28 Ю DES 1095.000000 -5.108333333333333 -7.004166666666666\n");
  const std::string pln = encode(PlanFormat::kMsfs);
  // kMsfs writes whole degrees, whole minutes and seconds to two decimals: 58.33' becomes 58'
  // 19.80", since 0.33 × 60 = 19.8.
  EXPECT_NE(pln.find("<ATCWaypoint id=\"UUEE\">\n            <ATCWaypointType>User</"
                     "ATCWaypointType>\n            <WorldPosition>N55° 58' 19.80\",E37° 24' "
                     "54.30\",+000000.00</WorldPosition>"),
            std::string::npos)
      << pln;
  EXPECT_NE(pln.find("<WorldPosition>S5° 6' 30.00\",W7° 0' 15.00\",+001095.00</WorldPosition>"),
            std::string::npos)
      << pln;
  EXPECT_NE(pln.find("<DestinationID>Ю</DestinationID>"), std::string::npos);
  const std::string gpx = encode(PlanFormat::kGpx);
  // GPX keeps the altitude in metres, as given.
  EXPECT_NE(gpx.find("<rtept lat=\"-5.108333333333333\" lon=\"-7.004166666666666\">\n"
                     "            <ele>333.756</ele>\n            <name>Ю</name>"),
            std::string::npos)
      << gpx;
  const std::string lnm = encode(PlanFormat::kLnm);
  // kLnm writes Lon before Lat, and Alt in feet with two decimals.
  EXPECT_NE(lnm.find("<Pos Lon=\"37.415083333333335\" Lat=\"55.972166666666666\" Alt=\"0.00\" />"),
            std::string::npos)
      << lnm;
  EXPECT_NE(lnm.find("Alt=\"1095.00\""), std::string::npos) << lnm;
}

TEST(WriteGpx, DescribesTheBeaconAndShowsAzimuthAndRangeOnlyWhenTheTableDoes) {
  const struct {
    Waypoint point;
    PointFigures figures;
    std::string desc;
  } cases[] = {
      {Point("A").At({N(1), E(1)}), {}, ""},
      {Point("A").At({N(1), E(1)}).Beacon("Внуково", 12, {N(2), E(2)}), {}, "РСБН Внуково, канал 12"},
      {Point("A").At({N(1), E(1)}).Beacon("Внуково", 7, {N(2), E(2)}),
       {5.5, 123.456, {}, {}, {}},
       "РСБН Внуково, канал 07, азимут 5.50°, дальность 123.46 км"},
      {Point("A").At({N(1), E(1)}).Beacon("X", 0, {N(2), E(2)}), {1, 0.05, {}, {}, {}}, "РСБН X"},
  };
  for (const auto& c : cases) EXPECT_EQ(plans::BeaconDescription(c.point, c.figures), c.desc);
}

}  // namespace
}  // namespace rsbn
