// Flight plans of other programs through the window: "Импорт" of every format, its failures
// and warnings, and "Экспорт плана..." there and back.
#include "window_fixture.h"

#include "core/formats/rpl.h"
#include "core/plans/detect.h"

#include <QFileInfo>

#include <cmath>
#include <cstring>

namespace rsbn::test {
namespace {

using Plans = WindowTest;

std::string NameOf(const Waypoint& p) { return p.Name; }

// Signed degrees of a point's position.
double LatOf(const Waypoint& p) { return p.Position.value().Lat; }
// std::optional::value throws when a point has no position, so a blank point fails the test
// instead of being read.
double LonOf(const Waypoint& p) { return p.Position.value().Lon; }

// The filters of the import dialog: every plan, then each format.
QString ImportFilters() {
  // The first filter covers every plan; each format except the route format follows, and Qt's ";;"
  // separates them into one string.
  QStringList filters{QString::fromStdString(AllPlansFilter())};
  for (const PlanFormatInfo& f : PlanFormats())
    if (f.Format != PlanFormat::kRoute)
      filters << QString::fromUtf8(f.Filter.data(), f.Filter.size());
  return filters.join(";;");
}

// One plan of each family; the name says nothing of the format, the content does.
TEST_F(Plans, ImportReadsEveryFormatFromItsContent) {
  const struct {
    const char* file;
    std::string bytes;
    std::vector<std::string> names;
    // Expected signed degrees, negative for south and west; for example, N55* 58.33' gives 55 +
    // 58.33 / 60 = 55.97217.
    double firstLat, firstLon, lastLat, lastLon;
  } cases[] = {
      {"old.txt",
       "[flightplan]\nwaypoint.0=UUEE, A, N55* 58.33', E037* 24.90',\n"
       "waypoint.1=UUDD, A, N55* 24.50', E037* 54.35',\n",
       {"UUEE", "UUDD"},
       55 + 58.33 / 60,
       37 + 24.90 / 60,
       55 + 24.50 / 60,
       37 + 54.35 / 60},
      {"msfs.xml",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document>"
       "<FlightPlan.FlightPlan>\n<ATCWaypoint id=\"SCVH\"><ATCWaypointType>Airport"
       "</ATCWaypointType><WorldPosition>S33° 3' 3.00\",W70° 42' 31.99\",+002139.00"
       "</WorldPosition><ICAO><ICAOIdent>SCVH</ICAOIdent></ICAO></ATCWaypoint>\n"
       "<ATCWaypoint id=\"B\"><WorldPosition>N1* 30' 0\",E2* 0' 0\",+000078,00</WorldPosition>"
       "</ATCWaypoint>\n</FlightPlan.FlightPlan></SimBase.Document>\n",
       {"SCVH", "B"},
       -(33 + 3 / 60.0 + 3 / 3600.0),
       -(70 + 42 / 60.0 + 31.99 / 3600.0),
       1.5,
       2},
      {"xplane.dat",
       "I\n1100 Version\nCYCLE 1710\nNUMENR 5\n1 KCUB ADEP 0.000000 33.970470 -80.995247\n"
       "28 WP1 DRCT 3000.000000 34.5 -80.5\n",
       {"KCUB", "WP1"},
       33.970470,
       -80.995247,
       34.5,
       -80.5},
      {"lnm.plan",
       "<?xml version=\"1.0\"?>\n<LittleNavmap><Flightplan><Waypoints>\n<Waypoint><Ident>EDDF"
       "</Ident><Pos Lon=\"8.546506\" Lat=\"50.024780\" Alt=\"354.00\"/></Waypoint>\n<Waypoint>"
       "<Name>Поле</Name><Pos Lon=\"12.238889\" Lat=\"41.800278\" Alt=\"14.00\"/></Waypoint>\n"
       "</Waypoints></Flightplan></LittleNavmap>\n",
       {"EDDF", "Поле"},
       50.024780,
       8.546506,
       41.800278,
       12.238889},
      {"route.gpx",
       "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"9\" lon=\"9\">"
       "<name>NOT</name></wpt><rte><rtept lat=\"59.345100\" lon=\"17.740500\"><name>ESSE</name>"
       "</rtept><rtept lat=\"-57.1686\" lon=\"-13.4402\"><name>ESMY</name></rtept></rte></gpx>",
       {"ESSE", "ESMY"},
       59.3451,
       17.7405,
       -57.1686,
       -13.4402},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case starts from the same one-point route, so the undo at the end has a known route to
    // return to.
    SetRoute({Way("OLD", 1, 2, 3, 4)});
    WriteFile(c.file, c.bytes);
    // Cleared so that the check below sees only the filters of this import's dialog.
    Fake->Filters.clear();
    Fake->FileNames = {PathIn(c.file)};
    Click("importButton");
    EXPECT_EQ(Fake->Filters, QStringList{ImportFilters()});
    // Google Test evaluates the streamed text only when the assertion fails, which is the only
    // time Messages[0] exists.
    ASSERT_TRUE(Fake->Messages.empty()) << Fake->Messages[0].Text.toStdString();
    const Route& route = W->Route();
    ASSERT_EQ(route.Points.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(NameOf(route.Points[i]), c.names[i]);
    EXPECT_NEAR(LatOf(route.Points.front()), c.firstLat, 1e-6);
    EXPECT_NEAR(LonOf(route.Points.front()), c.firstLon, 1e-6);
    EXPECT_NEAR(LatOf(route.Points.back()), c.lastLat, 1e-6);
    EXPECT_NEAR(LonOf(route.Points.back()), c.lastLon, 1e-6);
    EXPECT_EQ(Model()->rowCount(), static_cast<int>(c.names.size()));
    // value() throws if the leg was not computed; a positive leg shows the figures were computed
    // after the import.
    EXPECT_GT(W->Document().Figures().back().LegKm.value(), 0) << "its values are computed";
    // An import of another format leaves the route unchanged since the last save, unlike a route
    // file imported below.
    EXPECT_FALSE(W->RouteChangedSinceSaved());
    // The import is one step: undo gives the route back.
    Action("undoAction")->trigger();
    EXPECT_TRUE(SameRoute(W->Route(), MakeRoute({Way("OLD", 1, 2, 3, 4)})));
  }
}

// A plan that cannot be read in full changes nothing and says where it went wrong.
TEST_F(Plans, FailedImportSaysWhereAndLeavesTheRoute) {
  const struct {
    const char* file;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"bad.gpx", "<gpx>\n  <rte><rtept lat=\"1\" lon=\"2\"></rte>\n</gpx>",
       "bad.gpx, line 2, column"},
      {"names.pln",
       "<SimBase.Document><FlightPlan.FlightPlan>\n<ATCWaypoint><ICAO><ICAOIdent>TOBIS"
       "</ICAOIdent></ICAO></ATCWaypoint>\n</FlightPlan.FlightPlan></SimBase.Document>",
       "save it again with positions"},
      {"far.fms", "I\n1100 Version\nNUMENR 1\n28 X DRCT 0 10 181\n",
       "far.fms, line 4: waypoint 1 'X': longitude 181 is beyond 180 degrees"},
      {"empty.lnmpln", "<LittleNavmap><Flightplan/></LittleNavmap>", "empty.lnmpln"},
      {"notes.txt", "just some notes\n", "notes.txt: not a flight plan of a known format"},
      {"missing.gpx", "", "missing.gpx: cannot read"},
  };
  Start();
  // Two points with selection on row 2, so the checks can tell whether rows, selection and history
  // stayed as they were.
  const Route kept = MakeRoute({Way("KEEP", 1, 2, 3, 4), Way("TOO", 5, 6, 7, 8)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetRoute(kept.Points, 2);
    // An empty content writes no file, so the missing.gpx case meets a file that is not there.
    if (!c.bytes.empty()) WriteFile(c.file, c.bytes);
    // The history size is taken first; a failed import must add no undo step.
    const int steps = History()->count();
    const QStringList row1 = Row(1);
    Fake->Messages.clear();
    Fake->FileNames = {PathIn(c.file)};
    Click("importButton");
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message)) << Fake->Messages[0].Text.toStdString();
    EXPECT_TRUE(SameRoute(W->Route(), kept));
    EXPECT_EQ(History()->count(), steps);
    EXPECT_EQ(Row(1), row1);
    // Row 2 is the selection SetRoute made; the failure must not move it.
    EXPECT_EQ(SelectedRow(), 2);
  }
}

// What the import passed over is shown, with the file and the place; the rest is imported.
// Names are taken in any script.
TEST_F(Plans, ImportShowsItsWarnings) {
  Start();
  WriteFile("track.gpx",
            "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/><trkpt lat=\"1.5\" lon=\"2.5\"/>"
            "<trkpt lat=\"2\" lon=\"3\"/></trkseg></trk></gpx>");
  WriteFile("names.gpx",
            "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>Ålesund</name></rtept></rte></gpx>");
  const struct {
    const char* file;
    std::size_t points;
    // Null means the case expects no warning at all.
    const char* message;  // none: no warning
  } cases[] = {{"track.gpx", 3, "track.gpx"}, {"names.gpx", 1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Fake->Messages.clear();
    Fake->FileNames = {PathIn(c.file)};
    Click("importButton");
    EXPECT_EQ(W->Route().Points.size(), c.points);
    if (!c.message) {
      EXPECT_TRUE(Fake->Messages.empty());
      continue;
    }
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message)) << Fake->Messages[0].Text.toStdString();
  }
  // The last case ran last, so the route is the one from names.gpx, its name read with its
  // non-ASCII letter.
  EXPECT_EQ(NameOf(W->Route().Points[0]), "Ålesund");
}

// A route file chosen in the import dialog is loaded as "Загрузить" loads it: a stored
// value that is not what the positions give is computed anew, and the route counts as
// changed.
TEST_F(Plans, ImportOfARouteFileLoadsIt) {
  Start();
  std::string bytes =
      EncodeRpl(MakeRoute({Way("STORED", 55, 45.5f, 37, 37.2f), Way("NEXT", 56, 0, 38, 0)}));
  const float course = 123.5f;  // the second point's magnetic course
  // Overwrites the stored course in the encoded bytes with a value the positions do not give, so
  // the load has to compute it anew.
  std::memcpy(&bytes[4 + kRplRecordSize + 276], &course, sizeof course);
  WriteFile("kept.rpl", bytes);
  Fake->FileNames = {PathIn("kept.rpl")};
  Click("importButton");
  EXPECT_TRUE(Fake->Messages.empty());
  Route loaded;
  // Loading the same file directly gives the route the window should hold.
  ASSERT_TRUE(LoadRpl(loaded, PathIn("kept.rpl").toStdString()).Report.Ok());
  EXPECT_TRUE(SameRoute(W->Route(), loaded));
  // The cell must show the course computed from the positions, not the 123.5 written into the
  // file.
  EXPECT_EQ(Cell(2, kColMagCourse), FromUtf8(GridCell(loaded.Points[1], ComputeFigures(loaded)[1],
                                                       kColMagCourse, Display())));
  // A recomputed value differs from the file, so the route counts as changed, unlike an import of
  // another format.
  EXPECT_TRUE(W->RouteChangedSinceSaved());
}

// The route exported in each format imports back with its names and positions.
TEST_F(Plans, ExportedPlansImportBack) {
  Start();
  const std::vector<Waypoint> points = {Way("UUEE", 55, 58.3333f, 37, 24.9012f),
                                        Way("Внуково", 0, 0, 0, 0),
                                        Point("FAR").At({S(89, 59.9999f), test::W(179, 59.9999f)})};
  SetRoute(points);
  const Route sent = W->Route();
  for (const PlanFormatInfo& f : PlanFormats()) {
    if (f.Format == PlanFormat::kRoute) continue;
    SCOPED_TRACE(std::string(f.Key));
    // The base name has no extension; the chosen filter must pick the format and add its
    // extension.
    const QString base = QStringLiteral("out-") + QString::fromUtf8(f.Key.data(), f.Key.size());
    Fake->Messages.clear();
    Fake->FileNames = {PathIn(base)};
    Fake->ChosenFilters = {QString::fromUtf8(f.Filter.data(), f.Filter.size())};
    Action("exportPlanAction")->trigger();
    ASSERT_TRUE(Fake->Messages.empty()) << Fake->Messages[0].Text.toStdString();
    const QString written =
        PathIn(base + QString::fromUtf8(f.Extension.data(), f.Extension.size()));
    ASSERT_TRUE(QFileInfo::exists(written));
    // The written file must be recognised by its content as the same format it was exported in.
    EXPECT_EQ(DetectPlanFormat(ReadFile(QFileInfo(written).fileName())), f.Format);

    Fake->FileNames = {written};
    Click("importButton");
    ASSERT_TRUE(Fake->Messages.empty()) << Fake->Messages[0].Text.toStdString();
    const Route& back = W->Route();
    ASSERT_EQ(back.Points.size(), sent.Points.size());
    for (std::size_t i = 0; i < sent.Points.size(); ++i) {
      const Waypoint &a = sent.Points[i], &b = back.Points[i];
      EXPECT_EQ(NameOf(b), NameOf(a)) << i;
      // Compared in minutes of arc, to a ten-thousandth of a minute.
      EXPECT_NEAR(LatOf(b) * 60, LatOf(a) * 60, 1e-4) << i;
      EXPECT_NEAR(LonOf(b) * 60, LonOf(a) * 60, 1e-4) << i;
    }
    // The import replaced the route, so the original is set again before the next format.
    SetRoute(sent.Points);
  }
}

// Without a filter the extension decides; a name that says nothing, or a folder that is
// not there, gives a message and no file.
TEST_F(Plans, ExportTakesTheExtensionOrSaysWhyNot) {
  Start();
  SetRoute({Way("ONE", 1, 2, 3, 4), Way("TWO", 5, 6, 7, 8)});
  // No filter is chosen here, so the .gpx extension alone must decide the format.
  Fake->FileNames = {PathIn("by-name.gpx")};
  Action("exportPlanAction")->trigger();
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(DetectPlanFormat(ReadFile("by-name.gpx")), PlanFormat::kGpx);

  const struct {
    QString file;
    const char* message;
  } cases[] = {{PathIn("plan.doc"), "plan.doc"}, {PathIn("no/such/dir/p.gpx"), "p.gpx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    Fake->Messages.clear();
    Fake->FileNames = {c.file};
    Action("exportPlanAction")->trigger();
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message)) << Fake->Messages[0].Text.toStdString();
    // A failed export leaves no file behind.
    EXPECT_FALSE(QFileInfo::exists(c.file));
  }
  EXPECT_FALSE(W->RouteChangedSinceSaved()) << "an export is no change of the route";
}

}  // namespace
}  // namespace rsbn::test
