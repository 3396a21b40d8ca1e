// The open route without a window: what each change tells the views, undo and redo giving
// back the route, the selection and the modified state, field edits merged into one step,
// the file of each step, and the library read on its worker.
#include "core/figures.h"
#include "document/commands.h"
#include "document/libraryload.h"
#include "document/routedocument.h"
#include "support/support.h"

#include <QDir>
#include <QUndoStack>

#include <functional>
#include <string>
#include <vector>

namespace rsbn::test {
namespace {

// Everything the document says, in order, and a copy of the route kept up to date from
// pointsReplaced alone, as the table model keeps its rows.
struct Listener {
  explicit Listener(const RouteDocument& document) : mirror(document.Route().Points) {
    const auto say = [this](std::string text) { said.push_back(std::move(text)); };
    QObject::connect(&document, &RouteDocument::pointsReplaced, [&, say](int f, int r, int i) {
      say("points " + std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(i));
      mirror.erase(mirror.begin() + f, mirror.begin() + f + r);
      mirror.insert(mirror.begin() + f, document.Route().Points.begin() + f,
                    document.Route().Points.begin() + f + i);
    });
    QObject::connect(&document, &RouteDocument::fieldEdited, [say](int index, int field) {
      say("field " + std::to_string(index) + " " + std::to_string(field));
    });
    QObject::connect(&document, &RouteDocument::changeApplied,
                     [say](int row) { say("row " + std::to_string(row)); });
    QObject::connect(&document, &RouteDocument::routeOpened, [say] { say("opened"); });
    QObject::connect(&document, &RouteDocument::libraryChanged, [say] { say("library"); });
    QObject::connect(&document, &RouteDocument::settingsChanged, [say] { say("settings"); });
    QObject::connect(&document, &RouteDocument::fileChanged, [this] { ++fileChanges; });
  }
  // What was said since the last call, file changes aside.
  std::vector<std::string> Take() { return std::exchange(said, {}); }

  std::vector<Waypoint> mirror;
  std::vector<std::string> said;
  int fileChanges = 0;
};

bool SameRoute(const std::vector<Waypoint>& a, const Route& b) { return a == b.Points; }

// Three points with beacons.
Route Three() {
  Route route;
  const char* names[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i)
    route.Points.push_back(Point(names[i])
                               .At({N(55 + i, 10), E(37 + i, 20)})
                               .Beacon("BEACON", 10 + i, {N(55), E(37)}));
  return route;
}

class Document : public ::testing::Test {
 protected:
  RouteDocument doc;
  Listener heard{doc};

  // Opens Three() from "three.rpl" with row 2 selected, and forgets what that said.
  void OpenThree() {
    command::Open(doc, "Open", Three(), {"three.rpl", "three.rpl", PlanFormat::kRoute}, 2);
    heard.Take();
  }
};

TEST_F(Document, ANewDocumentHoldsOneBlankPointAndNoFile) {
  ASSERT_EQ(doc.PointCount(), 1);
  EXPECT_EQ(doc.Route().Points[0], Waypoint{});
  EXPECT_EQ(doc.Figures(), std::vector<PointFigures>(1)) << "nothing to compute";
  EXPECT_TRUE(doc.File().File.isEmpty());
  EXPECT_TRUE(doc.File().Origin.isEmpty());
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.Library().Pending());
  EXPECT_EQ(doc.History().count(), 0);
}

// Every change says which points it replaced and which row it leaves selected; undo and
// redo say the same of their way back and forth, and a listener that follows the points
// alone keeps the route as the document holds it.
TEST_F(Document, EachChangeSaysWhatItReplacedAndWhichRowItSelects) {
  struct Case {
    const char* name;
    std::function<void(RouteDocument&)> change;
    int rowAfter;  // the row the change selects; undo selects row 2 again
  };
  const Case cases[] = {
      {"add", [](RouteDocument& d) { command::AddPoint(d, 2); }, 3},
      {"delete", [](RouteDocument& d) { command::DeletePoint(d, 2); }, 2},
      {"up", [](RouteDocument& d) { command::MoveUp(d, 2); }, 1},
      {"down", [](RouteDocument& d) { command::MoveDown(d, 2); }, 3},
      {"beacon",
       [](RouteDocument& d) {
         Beacon far;
         far.Name = "FAR";
         far.Position = LatLonDeg{60, 40};
         command::SetBeacon(d, 2, far, "far");
       },
       2},
      {"insert",
       [](RouteDocument& d) {
         command::InsertPoint(d, 2, Point("NEW").At({N(1), E(1)}), "new");
       },
       3},
      {"replace",
       [](RouteDocument& d) {
         command::ReplacePoint(d, 2, Point("NEW").At({N(1), E(1)}), "new");
       },
       2},
      {"whole route",
       [](RouteDocument& d) {
         command::ChangeRoute(
             d, "all", [](Route& r) { r.Points[0].MagVarDeg = 10; }, 2);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenThree();
    heard.mirror = doc.Route().Points;
    const Route before = doc.Route();

    c.change(doc);
    std::vector<std::string> said = heard.Take();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].rfind("points ", 0), 0u) << said[0];
    EXPECT_EQ(said[1], "row " + std::to_string(c.rowAfter));
    EXPECT_TRUE(SameRoute(heard.mirror, doc.Route()));
    EXPECT_TRUE(doc.Modified());
    // The values shown follow every change, its undo and its redo.
    EXPECT_EQ(doc.Figures(), ComputeFigures(doc.Route()));
    const Route after = doc.Route();

    doc.History().undo();
    said = heard.Take();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "row 2");
    EXPECT_TRUE(SameRoute(heard.mirror, doc.Route()));
    EXPECT_TRUE(SameRoute(before.Points, doc.Route())) << "bit for bit";
    EXPECT_EQ(doc.Figures(), ComputeFigures(doc.Route()));
    EXPECT_FALSE(doc.Modified());

    doc.History().redo();
    EXPECT_EQ(heard.Take().back(), "row " + std::to_string(c.rowAfter));
    EXPECT_TRUE(SameRoute(after.Points, doc.Route()));
    EXPECT_TRUE(SameRoute(heard.mirror, doc.Route()));
    EXPECT_EQ(doc.Figures(), ComputeFigures(doc.Route()));
  }
}

// A change that would leave the route as it was pushes no step and replaces nothing, but
// still says which row to show.
TEST_F(Document, AChangeThatChangesNothingIsNoStep) {
  OpenThree();
  const int steps = doc.History().count();
  command::MoveUp(doc, 1);
  command::SetBeacon(doc, 2, doc.Route().Points[1].AssignedBeacon, "same beacon");
  command::ChangeRoute(
      doc, "none", [](Route&) {}, 3);
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"row 1", "row 2", "row 3"}));
  EXPECT_EQ(doc.History().count(), steps);
  EXPECT_FALSE(doc.Modified());
}

// Typing into one field of one point is one step, however many keys; the field shows the
// value already, so the first redo selects nothing.
TEST_F(Document, FieldEditsOfOneFieldMergeIntoOneStep) {
  OpenThree();
  const Route loaded = doc.Route();
  const int steps = doc.History().count();
  constexpr std::size_t kWayName = 0, kWayLat = 2;

  command::EditField(doc, 1, kWayLat, {"56 45.00"});
  command::EditField(doc, 1, kWayLat, {"57 45.00"});
  EXPECT_EQ(heard.Take(),
            (std::vector<std::string>{"points 1 1 1", "field 1 2", "points 1 1 1", "field 1 2"}));
  EXPECT_EQ(doc.History().count(), steps + 1);
  EXPECT_EQ(doc.Route().Points[1].Position->Lat, 57.75);

  command::EditField(doc, 1, kWayName, {"B"});
  command::EditField(doc, 2, kWayName, {"C"});
  EXPECT_EQ(doc.History().count(), steps + 3) << "another field, another point: other steps";
  heard.Take();

  doc.History().undo();
  doc.History().undo();
  EXPECT_EQ(heard.Take().back(), "row 2");
  doc.History().undo();
  EXPECT_TRUE(SameRoute(loaded.Points, doc.Route()));
  EXPECT_FALSE(doc.Modified());

  // Typing a value back to where it began leaves no step.
  doc.History().redo();
  command::EditField(doc, 0, kWayName, {"X"});
  command::EditField(doc, 0, kWayName, {"AAA"});
  EXPECT_EQ(doc.History().count(), steps + 1);
  EXPECT_EQ(doc.History().index(), steps + 1);
}

// The file follows the history: an opening carries its file, a save renames the file of the
// current step, and undoing an opening goes back to the file before it.
TEST_F(Document, TheFileAndTheModifiedStateFollowTheHistory) {
  command::EditField(doc, 0, 0, {"NEW"});
  EXPECT_TRUE(doc.Modified());
  doc.MarkSaved("new.rpl");
  EXPECT_EQ(doc.File().File, "new.rpl");
  EXPECT_FALSE(doc.Modified());

  heard.Take();
  const int before = heard.fileChanges;
  command::Open(doc, "Import", Three(), {QString(), "plan.pln", PlanFormat::kFs9}, 1);
  EXPECT_GT(heard.fileChanges, before);
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"points 0 1 3", "row 1", "opened"}));
  EXPECT_TRUE(doc.File().File.isEmpty()) << "an imported plan has no route file";
  EXPECT_EQ(doc.File().Origin, "plan.pln");
  EXPECT_EQ(doc.File().Format, PlanFormat::kFs9);
  EXPECT_FALSE(doc.Modified()) << "a plan holds what it holds";

  doc.History().undo();
  EXPECT_EQ(doc.File().File, "new.rpl");
  EXPECT_TRUE(doc.Modified());
  doc.History().redo();
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"points 0 3 1", "row 1", "opened",
                                                     "points 0 1 3", "row 1", "opened"}))
      << "the undo and the redo of an opening put a whole other route in place too";
  doc.MarkSaved("plan.rpl");
  EXPECT_EQ(doc.File().File, "plan.rpl");
  doc.History().undo();
  EXPECT_EQ(doc.File().File, "new.rpl");
  doc.History().redo();
  EXPECT_EQ(doc.File().Origin, "plan.rpl");

  // A route file whose stored values are not the computed ones is changed from the start:
  // saving it writes the true values.
  command::Open(doc, "Open", Three(), {"old.rpl", "old.rpl", PlanFormat::kRoute}, 1,
                /*differsFromFile=*/true);
  EXPECT_EQ(doc.File().File, "old.rpl");
  EXPECT_TRUE(doc.Modified());
}

TEST_F(Document, SettingsAndLibrarySayTheyChanged) {
  DocumentSettings settings;
  settings.Display.NameNumber = 3;
  settings.ReachKm = 150;
  doc.SetSettings(settings);
  EXPECT_EQ(doc.Settings().ReachKm, 150);
  auto library = std::make_unique<BeaconLibrary>();
  library->EnsureLoaded("no-such-library.db");
  doc.SetLibrary(std::move(library));
  EXPECT_FALSE(doc.Library().Pending());
  EXPECT_EQ(heard.Take(), (std::vector<std::string>{"settings", "library"}));
}

// The worker reads the library of the working directory as it was when it started; a
// library taken once is not taken again.
TEST(LibraryLoad, TheWorkerReadsTheLibraryFoundAtItsStart) {
  TempDir dir;
  WriteFile(dir / "RSBN.db", "12 55 00.00 37 00.00 ALFA\n7 56 00.00 38 00.00 BRAVO\n");
  const QString old = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(dir.path().string()));
  LibraryLoad load;
  load.Start();
  QDir::setCurrent(old);
  LoadedLibrary loaded = load.Take();
  ASSERT_TRUE(loaded.Library);
  EXPECT_FALSE(loaded.Library->Pending());
  EXPECT_EQ(loaded.Library->Beacons().Beacons.size(), 2u);
  EXPECT_TRUE(loaded.Place.Found);
  EXPECT_TRUE(load.Take().Library->Pending());
}

}  // namespace
}  // namespace rsbn::test
