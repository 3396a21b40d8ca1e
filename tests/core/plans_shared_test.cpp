// The readers on flight plans written by other programs, kept outside the project (beside
// it, in shared/testdata). Counts and the first and last positions are those the folders'
// README files give, as the files write them. Skipped where the folder is absent.
#include "core/plans/detect.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace rsbn {
namespace {

// Every table path is joined onto this root. Each test first checks through
// SKIP_WITHOUT_SHARED_DATA that the root is a folder, so a missing root skips the tests rather
// than failing them.
const std::filesystem::path kShared = RSBN_SHARED_TESTDATA;

// Degrees of a position written as degrees, minutes and seconds; negative for S and W.
double Dms(double d, double m, double s) { return d + m / 60 + s / 3600; }

// One plan expected to import without errors or warnings. count is the number of points read. Only
// the first and last points are compared, by name and by position within kToleranceDeg.
struct SharedPlan {
  const char* file;  // under shared/testdata
  PlanFormat format;
  std::size_t count;
  const char* firstName;
  double firstLat, firstLon;
  const char* lastName;
  double lastLat, lastLon;
};

// Half the last decimal of the numbers the table gives.
constexpr double kToleranceDeg = 1e-6;

// Paths must equal the relative path strings the coverage test builds under kShared, or that test
// reports the file as in no table. The kMsfs rows give seconds through Dms and negate for S and W,
// e.g. Dms(54, 54, 44.66) = 54 + 0.9 + 0.0124056 = 54.9124056. The kFs9 row adds decimal minutes
// by hand, and the rest are decimal degrees. Rows whose first and last entries match are plans
// that end where they start.
const SharedPlan kPlans[] = {
    {"plans/msfs/albar965_atoolstest_MSFS_EDXW_EDDH.PLN", PlanFormat::kMsfs, 10, "EDXW",
     Dms(54, 54, 44.66), Dms(8, 20, 29.46), "EDDH", Dms(53, 38, 1.22), Dms(9, 59, 6.80)},
    {"plans/msfs/xp-soaring_xp-soaring.github.io_SSC_Chile_400.pln", PlanFormat::kMsfs, 7, "SCVH",
     -Dms(33, 3, 3.00), -Dms(70, 42, 31.99), "SCVH", -Dms(33, 3, 3.00), -Dms(70, 42, 31.99)},
    {"plans/msfs/alfonsosiloniz_FPL2SCN_test.pln", PlanFormat::kMsfs, 13, "LEJR",
     Dms(36, 44, 38.05), -Dms(6, 3, 53.62), "LEJR", Dms(36, 44, 41.01), -Dms(6, 3, 35.99)},
    {"plans/msfs/FJCinSA_MSFS-SA-FlightPlans_SOLO_FAWB_FAPN.pln", PlanFormat::kMsfs, 6, "FAWB",
     -Dms(25, 39, 6.00), Dms(28, 13, 26.00), "FAPN", -Dms(25, 20, 7.74), Dms(27, 10, 17.88)},
    {"plans/msfs/"
     "xp-soaring_xp-soaring.github.io_IFR_Yakima_Air_Term_Mcallister_to_Spokane_Intl.PLN",
     PlanFormat::kMsfs, 2, "KYKM", Dms(46, 33, 56.10), -Dms(120, 31, 54.28), "KGEG",
     Dms(47, 36, 51.29), -Dms(117, 32, 37.74)},
    {"plans/msfs/albar965_atoolstest_IFR_Eduardo_Gomes_(SBEG)_to_Val_De_Cans_Intl_(SBBE).pln",
     PlanFormat::kMsfs, 15, "SBEG", -Dms(3, 2, 20.00), -Dms(60, 2, 46.00), "SBBE",
     -Dms(1, 23, 5.00), -Dms(48, 28, 44.00)},
    {"plans/msfs/fboes_aerofly-missions_khwo-msfs2024.pln", PlanFormat::kMsfs, 8, "RW27",
     Dms(24, 33, 22.30), -Dms(81, 45, 8.35), "RW28L", Dms(25, 59, 53.66), -Dms(80, 14, 5.86)},
    {"plans/xplane/mitchellh_libflightplan_xplane11.fms", PlanFormat::kXPlane, 6, "KHHR", 33.922861,
     -118.335083, "KSBP", 35.237278, -120.642611},
    {"plans/xplane/xp-soaring_xp-soaring.github.io_example.fms", PlanFormat::kXPlane, 9, "KCUB",
     33.970470, -80.995247, "KRDU", 35.877640, -78.787476},
    {"plans/xplane/xp-soaring_xp-soaring.github.io_VFR_BLAIRSTOWN_to_BLAIRSTOWN.fms",
     PlanFormat::kXPlane, 4, "1N7", 40.971146, -74.997475, "1N7", 40.971146, -74.997475},
    {"plans/xplane/albar965_atoolstest_FMMT-FJDG.fms", PlanFormat::kXPlane, 15, "-18.119_+049.393",
     -18.119253, 49.393639, "FJDG", -7.313259, 72.411057},
    {"plans/xplane/fboes_aerofly-missions_khwo-xplane12.fms", PlanFormat::kXPlane, 10, "KEYW",
     24.556110, -81.759552, "KHWO", 26.001223, -80.240723},
    {"plans/xplane/xp-soaring_xp-soaring.github.io_1N7-Slatington.fms", PlanFormat::kXPlane, 5,
     "1N7", 40.971134, -74.997505, "FINISH", 40.973095, -74.992821},
    {"plans/lnm/beckerdo_FlightPlanCommenter_VFR_Bird_s_Nest_(KEDC)_to_Bird_s_Nest_(KEDC).lnmpln",
     PlanFormat::kLnm, 3, "KEDC", 30.397495, -97.566391, "KEDC", 30.397495, -97.566391},
    {"plans/lnm/albar965_atoolstest_test_airway.lnmpln", PlanFormat::kLnm, 31, "EDDF", 50.024780,
     8.546506, "LIRF", 41.800278, 12.238889},
    {"plans/lnm/xp-soaring_xp-soaring.github.io_Race_99.lnmpln", PlanFormat::kLnm, 6, "LFQN",
     50.729446, 2.235834, "EGIQ", 51.091980, 0.988405},
    {"plans/lnm/richardjlyon_python-flightplan_VFR_Newcastle_(EGNT)_to_Inverness_(EGPE).lnmpln",
     PlanFormat::kLnm, 13, "EGNT", 55.038055, -1.689722, "EGPE", 57.542500, -4.047500},
    {"plans/gpx/avl_SwFlightPlanner_Airnavdesk.gpx", PlanFormat::kGpx, 12, "ESSE", 59.345100,
     17.740500, "ESSE", 59.345100, 17.740500},
    // A route and a track: the route is read.
    {"plans/gpx/xp-soaring_xp-soaring.github.io_2022-07-15_HusBos_110km_AS33.gpx", PlanFormat::kGpx,
     8, "EGKO", 52.438984, -1.045133, "EGKO", 52.438984, -1.045133},
    {"plans/gpx/"
     "xp-soaring_xp-soaring.github.io_Georg_AS33_VFR_La_Victoria_De_Chacabuco_Airport_SCVH_to_La_"
     "Victoria_De_Chacabuco_Airport_SCVH.gpx",
     PlanFormat::kGpx, 7, "SCVH", -33.050835, -70.708885, "SCVH", -33.050835, -70.708885},
    // Waypoints and a route of the same places: the route is read.
    {"plans/gpx/avl_SwFlightPlanner_Airnavipad.gpx", PlanFormat::kGpx, 6, "ESSE", 59.345100,
     17.740500, "ESMY", 57.168600, 13.440200},
    {"plans/gpx/fboes_aerofly-missions_EGOV.gpx", PlanFormat::kGpx, 13, "EGOV", 53.248167,
     -4.535333, "EGOV", 53.248167, -4.535333},
    {"pln/albar965_atoolstest_flightplan-fs9.pln", PlanFormat::kFs9, 13, "EGPB", 59 + 52.88 / 60,
     -(1 + 17.63 / 60), "EISG", 54 + 16.82 / 60, -(8 + 35.95 / 60)},
    {"pln/xml/albar965_atoolstest_IFR_LSZH_EIDW.pln", PlanFormat::kMsfs, 32, "LSZH",
     Dms(47, 27, 29.01), Dms(8, 32, 53.00), "EIDW", Dms(53, 25, 17.01), -Dms(6, 16, 12.00)},
    {"pln/xml/albar965_atoolstest_MSFS_EDDH_EDDF.PLN", PlanFormat::kMsfs, 25, "EDDH",
     Dms(53, 38, 1.22), Dms(9, 59, 6.80), "EDDF", Dms(50, 1, 57.39), Dms(8, 32, 26.37)},
};

// A plan expected to be refused. format is what detection reports, and nullopt when no reader
// recognises the content. message must appear somewhere inside the text of the single error.
struct RefusedPlan {
  const char* file;
  std::optional<PlanFormat> format;
  const char* message;  // a part of the one error
};

// The two kMsfs rows name their waypoints without positions. The last row is recognised as no
// format at all.
const RefusedPlan kRefused[] = {
    {"plans/msfs/fboes_aerofly-missions_simbrief-mfs2024.pln", PlanFormat::kMsfs,
     "line 16, column 9: 7 of 7 waypoints have no position ('TOBIS', 'LANGO', 'ALASA', 'GALSO' "
     "and 3 more): the plan names its waypoints only; save it again with positions"},
    {"pln/xml/albar965_atoolstest_EDDF_EDDM_MSFS24.pln", PlanFormat::kMsfs,
     "4 of 4 waypoints have no position ('NEKLO', 'BADLI', 'ABGAN', 'ROKIL')"},
    {"pln/not-a-plan/albar965_atoolstest_LIDTLSZS_FSC.pln", std::nullopt,
     "LIDTLSZS_FSC.pln: not a flight plan of a known format"},
};

// GTEST_SKIP returns from the test body, so the macro has to be the first statement: nothing after
// it runs when the shared folder is absent.
#define SKIP_WITHOUT_SHARED_DATA()             \
  if (!std::filesystem::is_directory(kShared)) \
  GTEST_SKIP() << "no shared test data beside the project (" << kShared << ")"

TEST(SharedPlans, EveryPlanImportsWithItsCountAndFirstAndLastPositions) {
  SKIP_WITHOUT_SHARED_DATA();
  for (const SharedPlan& c : kPlans) {
    SCOPED_TRACE(c.file);
    const auto file = kShared / c.file;
    // ADD_FAILURE and continue report a missing file without hiding the rows after it, while an
    // ASSERT further down ends the whole test at the first bad read.
    if (!std::filesystem::exists(file)) {
      ADD_FAILURE() << "missing";
      continue;
    }
    Route route;
    const PlanRead read = ImportPlan(route, file);
    // A failed read ends the test here, so the rows after it go unchecked until it passes.
    ASSERT_TRUE(read.Report.Ok()) << read.Report.Text();
    EXPECT_EQ(read.Format, c.format);
    EXPECT_TRUE(read.Report.Warnings.empty()) << read.Report.Text();
    // The count is asserted before front() and back(), which would be undefined on an empty route.
    ASSERT_EQ(route.Points.size(), c.count);
    const Waypoint& first = route.Points.front();
    const Waypoint& last = route.Points.back();
    EXPECT_EQ(first.Name, c.firstName);
    EXPECT_EQ(last.Name, c.lastName);
    // Positions are compared to 1e-6 degrees rather than exactly, since the table gives figures
    // rounded to its last decimal.
    EXPECT_NEAR(first.Position->Lat, c.firstLat, kToleranceDeg);
    EXPECT_NEAR(first.Position->Lon, c.firstLon, kToleranceDeg);
    EXPECT_NEAR(last.Position->Lat, c.lastLat, kToleranceDeg);
    EXPECT_NEAR(last.Position->Lon, c.lastLon, kToleranceDeg);
    // Copying only these three fields into a default Waypoint and comparing with operator== fails
    // whenever the reader gave any other field a non-default value.
    for (const Waypoint& p : route.Points) {  // a name, a position, an altitude; no more
      Waypoint bare;
      bare.Name = p.Name;
      bare.Position = p.Position;
      bare.AltitudeM = p.AltitudeM;
      EXPECT_EQ(p, bare);
    }
  }
}

TEST(SharedPlans, PlansWithoutPositionsAndOtherFormatsAreRefusedAndTheRouteIsKept) {
  SKIP_WITHOUT_SHARED_DATA();
  for (const RefusedPlan& c : kRefused) {
    SCOPED_TRACE(c.file);
    // The route starts with one point, so a refused import can be seen to leave it alone: the
    // comparison with before at the end fails if the reader cleared or changed it.
    Route route = test::MakeRoute({test::Point("KEEP").At({test::N(55), test::E(37)})});
    const Route before = route;
    const PlanRead read = ImportPlan(route, kShared / c.file);
    // Exactly one error, whatever its cause: a second message or none fails the row.
    ASSERT_EQ(read.Report.Errors.size(), 1u);
    EXPECT_EQ(read.Format, c.format);
    // Only part of the error is matched, so the file name and location in front of it may vary.
    EXPECT_NE(read.Report.Errors[0].Text().find(c.message), std::string::npos)
        << read.Report.Text();
    EXPECT_EQ(route, before);
  }
}

// Checks one direction only: every regular file under plans and pln must be listed. A listed file
// absent from disk is reported as missing by the import test instead.
TEST(SharedPlans, TheTablesCoverEveryFileOfTheFolders) {
  SKIP_WITHOUT_SHARED_DATA();
  std::set<std::string> listed;
  for (const SharedPlan& c : kPlans) listed.insert(c.file);
  for (const RefusedPlan& c : kRefused) listed.insert(c.file);
  for (const char* folder : {"plans", "pln"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kShared / folder)) {
      // Folders and the README.md files that describe them are not plans, so they are passed over.
      if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
      // The path relative to kShared is the form the table rows use.
      const std::string relative = std::filesystem::relative(entry.path(), kShared).string();
      EXPECT_TRUE(listed.count(relative)) << relative << " is in no table";
    }
  }
}

}  // namespace
}  // namespace rsbn
