// Flight plans of other programs, written: the round trip route -> every format -> route,
// names a format cannot carry, refusals, atomic writes and each format's layout.
#include "core/plans/detect.h"

#include "core/plans/common.h"
#include "core/plans/fs9.h"
#include "core/plans/gpx.h"
#include "core/plans/pln.h"
#include "core/routefile.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

using test::E;
using test::MakeRoute;
using test::N;
using test::Point;
using test::S;
using test::TempDir;
using test::W;

constexpr PlanFormat kPlanFormats[] = {PlanFormat::kFs9, PlanFormat::kMsfs, PlanFormat::kXPlane,
                                       PlanFormat::kLnm, PlanFormat::kGpx};

RouteList KeptRoute() { return MakeRoute({Point("KEEP").At({N(1), E(2)}).Frequency(5)}); }

std::string Name(const RoutePoint& p) { return Cp1251ToUtf8(NameText(p.WayName)); }

// ---------------------------------------------------------------------------------------
// Writing

// Points at the edges of the position ranges and names with what XML must escape.
RouteList EdgeRoute() {
  return MakeRoute({
      Point("Шереметьево").At({N(55, 58.33f), E(37, 24.905f)}),
      Point("A&B<C>\"q\"'x'").At({S(33, 3.05f), W(70, 42.5331f)}),
      Point("EQUATOR").At({N(0, 0.0001f), W(179, 59.99999f)}),
      Point("POLE").At({N(89, 59.9999f), E(180)}),
      Point("SMALL").At({S(10, 0.000123f), E(0, 7.123457f)}),
      Point("MANY").At({N(45, 1.0f / 3), W(1, 59.123455f)}),
      Point(std::string(99, 'Z')).At({S(90), W(180)}),
  });
}

TEST(ExportPlan, EveryFormatReadsBackAsTheSamePoints) {
  const RouteList route = EdgeRoute();
  for (const PlanFormat format : kPlanFormats) {
    SCOPED_TRACE(FormatInfo(format).Key);
    FileReport written;
    const std::string bytes = EncodePlan(route, format, "out", written);
    ASSERT_TRUE(written.Ok()) << written.Text();
    RouteList back = KeptRoute();
    const PlanRead read = ParsePlan(bytes, "out", back);
    ASSERT_TRUE(read.Report.Ok()) << read.Report.Text() << "\n" << bytes;
    EXPECT_EQ(read.Format, format);
    ASSERT_EQ(back.Points.size(), route.Points.size());
    for (std::size_t i = 0; i < route.Points.size(); ++i) {
      const RoutePoint& want = route.Points[i];
      const RoutePoint& got = back.Points[i];
      std::string name = Name(want);
      if (format == PlanFormat::kXPlane) std::replace(name.begin(), name.end(), ' ', '_');
      EXPECT_EQ(Name(got), name);
      // Exactly the float minutes the route held, not only within 0.0001'.
      EXPECT_EQ(got.WayPos(), want.WayPos()) << name << "\n" << bytes;
    }
  }
}

TEST(ExportPlan, TheRouteFileKeepsEverything) {
  const RouteList route = MakeRoute(
      {Point("A").At({N(55), E(37)}).Beacon("B", 12, {N(56), E(38)}).Computed(1, 2, 3, 4, 5)});
  FileReport report;
  const std::string bytes = EncodePlan(route, PlanFormat::kRoute, "r.rpl", report);
  RouteList back;
  ASSERT_TRUE(ParsePlanOrRoute(bytes, "r.rpl", back).Report.Ok());
  EXPECT_TRUE(test::SameRoute(back, route));
}

TEST(ExportPlan, NamesAFormatCannotCarryAreChangedWithOneWarning) {
  const RouteList route = MakeRoute({
      Point("Орёл, Южный").At({N(52, 56.3f), E(36, 2.7f)}),
      Point("").At({N(52), E(36)}),
      Point("TAB\tEND").At({N(53), E(37)}),
  });
  const struct {
    PlanFormat format;
    std::vector<std::string> names;  // as read back
    std::string warning;
  } cases[] = {
      {PlanFormat::kFs9,
       {"Орёл? Южный", "WP2", "TAB?END"},
       "names written changed to fit the FS2004 flight plan format: 'Орёл, Южный' as 'Орёл? "
       "Южный', 'TAB?END' as 'TAB?END'"},
      {PlanFormat::kXPlane,
       {"Орёл,_Южный", "WP2", "TAB_END"},
       "names written changed to fit the X-Plane flight plan format: 'Орёл, Южный' as "
       "'Орёл,_Южный', 'TAB?END' as 'TAB_END'"},
      {PlanFormat::kMsfs,
       {"Орёл, Южный", "WP2", "TAB?END"},
       "names written changed to fit the FSX/P3D/MSFS flight plan format: 'TAB?END' as "
       "'TAB?END'"},
      {PlanFormat::kGpx,
       {"Орёл, Южный", "", "TAB?END"},
       "names written changed to fit the GPX file format: 'TAB?END' as 'TAB?END'"},
      {PlanFormat::kLnm,
       {"Орёл, Южный", "", "TAB?END"},
       "names written changed to fit the Little Navmap flight plan format: 'TAB?END' as "
       "'TAB?END'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatInfo(c.format).Key);
    FileReport report;
    const std::string bytes = EncodePlan(route, c.format, "out", report);
    ASSERT_TRUE(report.Ok()) << report.Text();
    ASSERT_EQ(report.Warnings.size(), 1u);
    EXPECT_EQ(report.Warnings[0].Text(), "out: " + c.warning);
    RouteList back;
    ASSERT_TRUE(ParsePlan(bytes, "out", back).Report.Ok()) << bytes;
    std::vector<std::string> names;
    for (const RoutePoint& p : back.Points) names.push_back(Name(p));
    EXPECT_EQ(names, c.names);
  }
}

TEST(ExportPlan, RefusesAnEmptyRouteAndImpossiblePositionsAndKeepsTheOldFile) {
  TempDir dir;
  test::WriteFile(dir / "old.gpx", "old");
  const std::pair<RouteList, std::string> cases[] = {
      {RouteList{}, "the route has no points: nothing to write"},
      {MakeRoute({Point("A").At({N(1), E(1)}), Point("HIGH").At({N(90, 0.5f), E(1)})}),
       "point 2 'HIGH': latitude 90.00833333333334 is beyond 90 degrees"},
      {MakeRoute({Point("FAR").At({N(1), W(179, 75)})}),
       "point 1 'FAR': longitude -180.25 is beyond 180 degrees"},
      {MakeRoute({Point("NEG").At({{0, -1, 0}, E(1)})}), "point 1 'NEG': negative degrees"},
      {MakeRoute({Point("NAN").At({N(1, std::numeric_limits<float>::quiet_NaN()), E(1)})}),
       "point 1 'NAN': minutes that are negative or not a number"},
  };
  for (const auto& [route, message] : cases) {
    for (const PlanFormat format : kPlanFormats) {
      const FileReport report = ExportPlan(route, dir / "old.gpx", format);
      ASSERT_EQ(report.Errors.size(), 1u);
      EXPECT_EQ(report.Errors[0].Text(), (dir / "old.gpx").string() + ": " + message);
      EXPECT_EQ(test::ReadFile(dir / "old.gpx"), "old");
    }
  }
  // Minutes of 60 or more are a position all the same: written as the angle they make.
  RouteList back;
  FileReport report;
  const std::string bytes =
      EncodePlan(MakeRoute({Point("M").At({N(10, 75), E(1)})}), PlanFormat::kGpx, "o", report);
  ASSERT_TRUE(ParsePlan(bytes, "o", back).Report.Ok());
  EXPECT_EQ(back.Points[0].WayPos(), (GeoPos{N(11, 15), E(1)}));
}

TEST(ExportPlan, WritesAtomicallyAndReportsAFolderItCannotWriteTo) {
  TempDir dir;
  const RouteList route = MakeRoute({Point("A").At({N(55, 30), E(37, 15)})});
  ASSERT_TRUE(ExportPlan(route, dir / "a.fms", PlanFormat::kXPlane).Ok());
  EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"a.fms"});
  const FileReport report = ExportPlan(route, dir / "no" / "a.fms", PlanFormat::kXPlane);
  ASSERT_EQ(report.Errors.size(), 1u);
  EXPECT_NE(report.Text().find("a.fms: cannot save"), std::string::npos);
}

TEST(ExportPlan, LayoutsOfTheFormats) {
  const RouteList route = MakeRoute({Point("UUEE").At({N(55, 58.33f), E(37, 24.905f)}),
                                     Point("Ю").At({S(5, 6.5f), W(7, 0.25f)})});
  auto encode = [&](PlanFormat f) {
    FileReport r;
    return EncodePlan(route, f, "o", r);
  };
  const std::string fs9 = encode(PlanFormat::kFs9);
  EXPECT_EQ(fs9.substr(0, 14), "[flightplan]\r\n");
  EXPECT_NE(fs9.find("\r\nwaypoint.0=, UUEE, , UUEE, U, N55* 58.33', E037* 24.905', "
                     "+000000.00,\r\nwaypoint.1=, \xDE, , \xDE, U, S05* 06.50', W007* 00.25', "
                     "+000000.00,\r\n"),
            std::string::npos)
      << fs9;
  const std::string fms = encode(PlanFormat::kXPlane);
  EXPECT_EQ(fms,
            "I\n1100 Version\nCYCLE 2401\nDEP UUEE\nDES Ю\nNUMENR 2\n"
            "28 UUEE DEP 0.000000 55.9721667 37.41508334\n"
            "28 Ю DES 0.000000 -5.10833333 -7.0041666667\n");
  const std::string pln = encode(PlanFormat::kMsfs);
  EXPECT_NE(pln.find("<ATCWaypoint id=\"UUEE\">\n            <ATCWaypointType>User</"
                     "ATCWaypointType>\n            <WorldPosition>N55° 58' 19.80\",E37° 24' "
                     "54.30\",+000000.00</WorldPosition>"),
            std::string::npos)
      << pln;
  EXPECT_NE(pln.find("<DestinationID>Ю</DestinationID>"), std::string::npos);
  const std::string gpx = encode(PlanFormat::kGpx);
  EXPECT_NE(
      gpx.find("<rtept lat=\"-5.10833333\" lon=\"-7.0041666667\">\n            <name>Ю</name>"),
      std::string::npos)
      << gpx;
  const std::string lnm = encode(PlanFormat::kLnm);
  EXPECT_NE(lnm.find("<Pos Lon=\"37.41508334\" Lat=\"55.9721667\" Alt=\"0.00\" />"),
            std::string::npos)
      << lnm;
}

TEST(WriteGpx, DescribesTheBeaconAndShowsAzimuthAndRangeOnlyWhenTheTableDoes) {
  const struct {
    RoutePoint point;
    std::string desc;
  } cases[] = {
      {Point("A").At({N(1), E(1)}), ""},
      {Point("A").At({N(1), E(1)}).Beacon("Внуково", 12, {N(2), E(2)}), "РСБН Внуково, канал 12"},
      {Point("A")
           .At({N(1), E(1)})
           .Beacon("Внуково", 7, {N(2), E(2)})
           .Computed(5.5f, 123.456f, 0, 0, 0),
       "РСБН Внуково, канал 07, азимут 5.50°, дальность 123.46 км"},
      {Point("A").At({N(1), E(1)}).Beacon("X", 0, {N(2), E(2)}).Computed(1, 0.05f, 0, 0, 0),
       "РСБН X"},
  };
  for (const auto& c : cases) EXPECT_EQ(plans::BeaconDescription(c.point), c.desc);
}

}  // namespace
}  // namespace rsbn
