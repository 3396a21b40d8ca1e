// The commands: the beacon library dialog, the nearest beacon, the whole typical use
// (import, assign, calculate, save), loading, the failures of the files, and closing.
#include "window_fixture.h"

#include "core/beacons.h"
#include "core/plans/detect.h"
#include "core/formats/rpl.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

namespace rsbn::test {
namespace {

// A point whose beacon is south and west with more decimals than the fields show.
Waypoint WithOddBeacon() {
  // South and west put hemisphere flag 1 on both coordinates; the dialog shows minutes rounded to
  // two places, so 45.678 appears as 45.68 and 5.125 as 05.13 while the point keeps the exact
  // values.
  return Point("ODD").At({N(55, 30), E(37, 20)}).Beacon("OLD BEACON", 44,
                                                         {S(10, 45.678f), W(20, 5.125f)});
}

// A reference dynamic_cast throws std::bad_cast if the dialog is of another type, failing the test
// instead of reading a wrong object.
BeaconDialog& AsSelect(QDialog& d) { return dynamic_cast<BeaconDialog&>(d); }

QListWidget* Names(QDialog& d) { return Child<QListWidget>(&d, "beaconList"); }

// Home makes the first name current and each Down moves one further, so position 0 picks the first
// beacon and 2 the third, reached by keys as a user would.
void PickName(QDialog& d, int position) {
  QTest::keyClick(Names(d), Qt::Key_Home);
  for (int i = 0; i < position; ++i) QTest::keyClick(Names(d), Qt::Key_Down);
}

void Press(QDialog& d, const char* button) {
  QTest::mouseClick(Child<QPushButton>(&d, button), Qt::LeftButton);
}

using Library = WindowTest;

TEST_F(Library, OpensOnThePointsBeaconAndOkAtOnceStoresNothing) {
  StartWithLibrary();
  SetRoute({WithOddBeacon()});
  const QStringList fields = Fields();
  bool opened = false;
  // The fake interaction hands this callback the open dialog, so the checks see its state before
  // any user action; opened proves the callback ran.
  Fake->OnDialog = [&](QDialog& d) {
    opened = true;
    EXPECT_EQ(Names(d)->currentRow(), -1);
    EXPECT_TRUE(Names(d)->selectedItems().isEmpty());
    EXPECT_EQ(AsSelect(d).Texts(),
              (BeaconTexts{"OLD BEACON", "44", "10 45.68", 1, "020 05.13", 1}));
    Press(d, "okButton");
  };
  Click("libraryButton");
  EXPECT_TRUE(opened);
  EXPECT_EQ(W->Route().Points[0], WithOddBeacon());
  EXPECT_EQ(Fields(), fields);
}

// The dialog used to preselect the library's first beacon once it was shown (its list,
// taking the focus, made the first name current and filled the fields from it), so that OK
// without looking gave the point another beacon.
TEST_F(Library, ShownItPreselectsThePointsOwnBeaconAndOkAtOnceChangesNothing) {
  StartWithLibrary();
  Waypoint own = WithOddBeacon();
  own.AssignedBeacon = W->Library().Beacons().Beacons.at(1);
  for (const Waypoint& point : {own, WithOddBeacon()}) {
    SCOPED_TRACE(point.AssignedBeacon->Name);
    SetRoute({point});
    // The history index taken before the dialog shows that OK on an unchanged beacon pushes no
    // undo step.
    const int steps = History()->index();
    // Only the first pass uses a library beacon, index 1, BRAVO CHARLIE; the second keeps the
    // point's OLD BEACON, which the list does not contain.
    const bool inLibrary = point.AssignedBeacon->Name == "BRAVO CHARLIE";
    Fake->OnDialog = [&](QDialog& d) {
      // Showing the dialog and giving its list keyboard focus is the path on which a list can make
      // a row current by itself, which these checks guard against.
      d.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
      Names(d)->setFocus(Qt::TabFocusReason);
      QTest::qWait(1);
      // For a beacon outside the library the row is compared with itself, so any current row
      // passes and only the empty selection is checked.
      EXPECT_EQ(Names(d)->currentRow(), inLibrary ? 1 : Names(d)->currentRow());
      EXPECT_EQ(Names(d)->selectedItems().size(), inLibrary ? 1 : 0);
      EXPECT_EQ(Child<QLineEdit>(&d, "beaconNameField")->text(),
                FromUtf8(point.AssignedBeacon->Name));
      Press(d, "okButton");
    };
    Click("libraryButton");
    EXPECT_EQ(W->Route().Points[0], point);
    EXPECT_EQ(History()->index(), steps) << "no step";
  }
}

TEST_F(Library, CancelOrEscapeLeavesThePointAsItWas) {
  StartWithLibrary();
  for (const bool escape : {false, true}) {
    SetRoute({WithOddBeacon()});
    const QStringList fields = Fields();
    const QStringList row = Row(1);
    Fake->OnDialog = [&](QDialog& d) {
      // Choosing ALFA first changes the dialog's fields, so the test shows that a change is thrown
      // away, not merely that nothing was touched.
      PickName(d, 0);
      EXPECT_EQ(Child<QLineEdit>(&d, "beaconNameField")->text(), "ALFA");
      if (escape)
        QTest::keyClick(&d, Qt::Key_Escape);
      else
        Press(d, "cancelButton");
    };
    Click("libraryButton");
    EXPECT_EQ(W->Route().Points[0], WithOddBeacon());
    EXPECT_EQ(Fields(), fields);
    EXPECT_EQ(Row(1), row);
  }
}

// The hand-over used to store the beacon's texts through the fields: the hemispheres were
// left behind and minutes were cut to the field's two decimals.
TEST_F(Library, OkStoresThePickedLibraryBeaconWhole) {
  Stored()->setValue(kNameNumberKey, 5);
  StartWithLibrary();
  SetRoute({Way("FIRST", 50, 0, 30, 0), WithOddBeacon()}, 2);
  Fake->OnDialog = [&](QDialog& d) {
    // Position 2 is the library's third beacon, the one at index 2 used as expected below; its
    // minutes 45.678 and 10.125 are shown rounded but must be stored exact.
    PickName(d, 2);
    EXPECT_EQ(AsSelect(d).Texts(),
              (BeaconTexts{"DELTA LONG BEACON NAME", "05", "50 45.68", 0, "030 10.13", 0}));
    Press(d, "okButton");
  };
  Click("libraryButton");

  Route expected = MakeRoute({Way("FIRST", 50, 0, 30, 0), WithOddBeacon()});
  expected.Points[1].AssignedBeacon = W->Library().Beacons().Beacons.at(2);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  // Comparing the position on its own pins the exact minutes: a beacon rebuilt from the shown
  // 45.68 and 10.13 would differ here.
  EXPECT_EQ(W->Route().Points[1].AssignedBeacon->Position,
            PosDegrees({N(50, 45.678f), E(30, 10.125f)}));
  EXPECT_EQ(Edit("beaconNameField")->text(), "DELTA LONG BEACON NAME");
  EXPECT_EQ(List("beaconLatitudeHemisphere")->currentText(), "С");
  // The row shows the new beacon and the values it gives.
  EXPECT_EQ(Cell(2, kColRSBNName), "DELTA");
  EXPECT_EQ(Cell(2, kColChannel), "05");
  EXPECT_EQ(Cell(2, kColRSBNPosition), "С50 45.68 / В030 10.13");
  // EngineRow computes the row from the expected route, so the computed cells must match what the
  // calculation gives for the new beacon.
  EXPECT_EQ(Row(2), EngineRow(expected, 2));
}

TEST_F(Library, FieldsChangedByHandAreStoredAsShown) {
  StartWithLibrary();
  SetRoute({WithOddBeacon()});
  Fake->OnDialog = [&](QDialog& d) {
    PickName(d, 0);
    // One Down on the latitude hemisphere box turns ALFA's north into south, so its 55° becomes
    // the -55 checked below, and the channel becomes the typed 33.
    QTest::keyClick(Child<HemiBox>(&d, "latitudeHemisphere"), Qt::Key_Down);
    Type(Child<MaskEdit>(&d, "channelField"), "33");
    Press(d, "okButton");
  };
  Click("libraryButton");
  // ASSERT stops the test before the dereference if no beacon was stored.
  ASSERT_TRUE(W->Route().Points[0].AssignedBeacon);
  const Beacon& b = *W->Route().Points[0].AssignedBeacon;
  EXPECT_EQ(b.Name, "ALFA");
  EXPECT_EQ(b.Channel, 33);
  EXPECT_EQ(b.Position, (LatLonDeg{-55, 37}));
  EXPECT_EQ(Cell(1, kColRSBNPosition), "Ю55 00.00 / В037 00.00");
}

using Nearest = WindowTest;

// "ближайший" used to hand the beacon over through the fields, leaving the point's
// hemisphere flags as they were. It gives no beacon beyond the reach.
TEST_F(Nearest, StoresTheNearestLibraryBeaconWholeIntoTheSelectedPoint) {
  StartWithLibrary();
  const Waypoint nearA = WithOddBeacon();  // 55°30' N 37°20' E: about 59 km from ALFA
  Waypoint nearB = WithOddBeacon();
  nearB.Position = PosDegrees({N(55, 40), E(37, 40)});  // about 43 km from BRAVO CHARLIE
  // Row 2 is selected, so the button works on nearB alone and the first point keeps OLD BEACON.
  SetRoute({nearA, nearB}, 2);
  const QStringList firstRow = Row(1);

  Click("nearestButton");

  Route expected = MakeRoute({nearA, nearB});
  // Beacons.at(1) is BRAVO CHARLIE, nearest to nearB at about 43 km; the whole library record
  // replaces the old beacon, hemispheres included.
  expected.Points[1].AssignedBeacon = W->Library().Beacons().Beacons.at(1);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  EXPECT_EQ(Masked("channelField")->Value(), "07");
  EXPECT_EQ(Edit("beaconNameField")->text(), "BRAVO CHARLIE");
  EXPECT_EQ(Cell(2, kColRSBNName), "BRAVO CHARLIE");
  EXPECT_EQ(Cell(2, kColChannel), "07");
  EXPECT_EQ(Cell(2, kColRSBNPosition), "С56 00.00 / В038 00.00");
  EXPECT_EQ(Row(2), EngineRow(expected, 2));
  // The first point and its beacon stay as they were.
  EXPECT_EQ(Row(1), firstRow);
  EXPECT_EQ(Row(1), EngineRow(expected, 1));

  // Selecting row 1 moves the button to nearA, whose nearest beacon, about 59 km off, is ALFA.
  ClickRow(1);
  Click("nearestButton");
  EXPECT_EQ(W->Route().Points[0].AssignedBeacon->Name, "ALFA");

  // The library's nearest beacon to 10° N 10° E is thousands of kilometres away.
  SetRoute({Point("FAR").At({N(10), E(10)}).Beacon("OLD", 5, {N(10), E(11)})});
  Click("nearestButton");
  EXPECT_FALSE(W->Route().Points[0].AssignedBeacon);
  EXPECT_EQ(W->statusBar()->currentMessage(), "ППМ 1: нет маяка ближе 300 км");
  EXPECT_TRUE(Fake->Messages.empty());
}

using TypicalUse = WindowTest;

TEST_F(TypicalUse, ImportAssignCalculateAndSaveGiveTheEnginesRoute) {
  QFile::copy(RSBN_EXAMPLES "/RSBN.db", PathIn("RSBN.db"));
  Start();
  const QString plan = RSBN_EXAMPLES "/moscow-yaroslavl.pln";
  // The first queued name answers the import dialog and the second the save dialog; Filters
  // records each dialog's filter in order, so two entries mean exactly two dialogs.
  Fake->FileNames = {plan, PathIn("route")};

  Click("importButton");
  ClickRow(3);
  Click("assignAllButton");
  Click("calculateButton");
  Click("saveButton");
  ASSERT_TRUE(Fake->Messages.empty());
  ASSERT_EQ(Fake->Filters.size(), 2);
  EXPECT_TRUE(Fake->Filters[0].startsWith("Flight plans (*.pln "))
      << Fake->Filters[0].toStdString();
  EXPECT_EQ(Fake->Filters[1], "Маршрут rsbn-route (*.rsbn);;RSBN flight plan (*.rpl)");

  // The expected route comes from the core calls alone, import, library load and AssignAllBeacons
  // with the default reach, so the window must give the same route as the engine.
  Route expected;
  BeaconLibrary library;
  ASSERT_TRUE(ImportPlanOrRoute(expected, plan.toStdString()).Report.Ok());
  ASSERT_TRUE(library.EnsureLoaded(RSBN_EXAMPLES "/RSBN.db")->Ok());
  AssignAllBeacons(expected, library.Beacons(), library.Index(), kDefaultReachKm);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  // A name typed without an extension gets the one of the filter left chosen: the route
  // document's.
  EXPECT_EQ(ReadFile("route.rsbn"), EncodeRsbn(expected));
  EXPECT_FALSE(QFileInfo::exists(PathIn("route")));
  // Row 3 stays selected through assign, calculate and save, and the beacon field shows Points[2],
  // the zero-based index of that row.
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(Edit("beaconNameField")->text(), FromUtf8(expected.Points[2].AssignedBeacon->Name));
  EXPECT_EQ(Cell(3, kColMode), "СРП");
  EXPECT_FALSE(W->RouteChangedSinceSaved());
}

using Files = WindowTest;

TEST_F(Files, LoadGivesBackTheSavedRouteBitForBit) {
  Start();
  // A route file's record keeps bytes of no meaning here (the reserved field at 260).
  Route read;
  // Latitudes 0, 1 and 2 make the three records differ from one another.
  for (int i = 0; i < 3; ++i) {
    Waypoint p = WithOddBeacon();
    p.Position->Lat = i;
    read.Points.push_back(p);
  }
  std::string bytes = EncodeRpl(read);
  // The records follow the file's first four bytes one after another, so record i's reserved byte
  // sits at 4 + kRplRecordSize * i + 260; it gets 0xB0, 0xB1 and 0xB2, which the save below must
  // carry through unchanged.
  for (std::size_t i = 0; i < 3; ++i) bytes[4 + kRplRecordSize * i + 260] = static_cast<char>(0xB0 + i);
  WriteFile("read.rpl", bytes);
  W->OpenFile(PathIn("read.rpl"));
  ClickRow(2);
  const Route saved = W->Route();
  // Two names are queued though one save runs here; the second answers the load dialog below.
  Fake->FileNames = {PathIn("saved.rpl"), PathIn("saved.rpl")};
  Action("saveAsAction")->trigger();
  EXPECT_EQ(ReadFile("saved.rpl"), bytes) << "byte for byte";
  SetRoute({Way("OTHER", 1, 1, 1, 1)});
  Click("loadButton");
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_TRUE(SameRoute(W->Route(), saved));
  EXPECT_EQ(Model()->rowCount(), 3);
  // The save dialog's filter comes first and the load dialog's second, in the order the dialogs
  // opened.
  EXPECT_EQ(Fake->Filters, QStringList({"Маршрут rsbn-route (*.rsbn);;RSBN flight plan (*.rpl)",
                                        "Маршруты (*.rpl *.rsbn);;Velmarin files (*.rpl)"}));
}

TEST_F(Files, CancelledDialogsChangeNothing) {
  Start();
  SetRoute({WithOddBeacon()});
  // Nothing is put in FileNames, so the dialogs give no file; the three Filters entries below show
  // each dialog did open, and the folder listing shows nothing was written.
  const QStringList files = QDir(Dir.path()).entryList(QDir::Files);
  Click("loadButton");
  Action("saveAsAction")->trigger();
  Click("importButton");
  EXPECT_EQ(Fake->Filters.size(), 3);
  EXPECT_TRUE(SameRoute(W->Route(), MakeRoute({WithOddBeacon()})));
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), files);
}

// Failed loads, imports and saves used to say nothing, and a failed import left the
// route half replaced.
TEST_F(Files, FailuresShowTheirErrorAndChangeNothing) {
  Start();
  // capital.rpl is 288 bytes beginning RaPL, refused as an unknown format; Case.pln names its
  // section FlightPlan, refused the same way, while bad.pln, with flightplan, reaches its third
  // line and fails on the index x.
  WriteFile("capital.rpl", "RaPL" + std::string(284, '\0'));
  WriteFile("Case.pln", "[FlightPlan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n");
  WriteFile("bad.pln",
            "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\nwaypoint.x=TWO, A, N1* "
            "0.0', E1* 0.0',\n");
  // old.rpl is never a target; it is read back at the end to show that no case wrote over an
  // existing file.
  WriteFile("old.rpl", "RaPl");
  struct Case {
    const char* button;
    QString file;
    QString message;
  };
  const Case cases[] = {
      {"loadButton", PathIn("capital.rpl"), "capital.rpl: not a flight plan of a known format"},
      {"loadButton", PathIn("missing.rpl"), "missing.rpl: cannot read"},
      {"importButton", PathIn("Case.pln"), "Case.pln: not a flight plan of a known format"},
      {"importButton", PathIn("bad.pln"), "bad.pln, line 3"},
      {"saveAsAction", PathIn("no/such/folder/out.rpl"), "out.rpl: cannot save"},
  };
  // Each case restarts from the same two-point route with row 2 selected, so the checks after it
  // show that a failure leaves the route, the first row's cells and the selection as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    SetRoute({Way("KEEP", 1, 2, 3, 4), WithOddBeacon()}, 2);
    const QStringList row1 = Row(1);
    Fake->Messages.clear();
    Fake->FileNames = {c.file};
    // Save as is a menu action with no button, so it is triggered instead of clicked.
    if (std::string(c.button) == "saveAsAction")
      Action(c.button)->trigger();
    else
      Click(c.button);
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message)) << Fake->Messages[0].Text.toStdString();
    EXPECT_TRUE(SameRoute(W->Route(), MakeRoute({Way("KEEP", 1, 2, 3, 4), WithOddBeacon()})));
    EXPECT_EQ(Row(1), row1);
    EXPECT_EQ(SelectedRow(), 2);
  }
  EXPECT_EQ(ReadFile("old.rpl"), "RaPl");
}

TEST_F(Files, ATruncatedRouteFileLoadsItsWholePointsAndSaysSo) {
  Start();
  // Two whole records followed by four stray bytes: both points load, and the cut is reported as a
  // warning, not a critical error.
  WriteFile("cut.rpl", EncodeRpl(MakeRoute({WithOddBeacon(), WithOddBeacon()})) + "tail");
  Fake->FileNames = {PathIn("cut.rpl")};
  Click("loadButton");
  EXPECT_EQ(W->Route().Points.size(), 2u);
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
}

TEST_F(Files, FileGivenAtStartIsOpenedByTheStartUpWork) {
  for (const QString& file : {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl"),
                              QString(RSBN_EXAMPLES "/moscow-yaroslavl.pln")}) {
    SCOPED_TRACE(file.toStdString());
    // With tick false the start-up work stays pending, so OpenFile only hands the file over and
    // the route keeps its single starting point until Tick runs that work.
    Start(/*tick=*/false);
    W->OpenFile(file);
    EXPECT_EQ(W->Route().Points.size(), 1u) << "opened only by the start-up work";
    Tick();
    EXPECT_TRUE(Fake->Messages.empty());
    EXPECT_GT(W->Route().Points.size(), 2u);
    EXPECT_EQ(Model()->rowCount(), static_cast<int>(W->Route().Points.size()));
    EXPECT_FALSE(W->RouteChangedSinceSaved());
  }
}

using Closing = WindowTest;

// Closing used to end the program at once and lose a changed route.
TEST_F(Closing, AChangedRouteIsSavedDroppedOrKept) {
  using Answer = Interaction::SaveAnswer;
  struct Case {
    const char* name;
    bool change;
    std::deque<Answer> answers;
    QString file;  // the save dialog's answer
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {"unchanged route", false, {}, {}, true, false},
      {"discard", true, {Answer::Discard}, {}, true, false},
      {"cancel", true, {Answer::Cancel}, {}, false, false},
      {"save", true, {Answer::Save}, "closing.rsbn", true, true},
      {"save dialog cancelled", true, {Answer::Save}, "", false, false},
      {"save fails", true, {Answer::Save}, "no/folder/closing.rsbn", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing closing.rsbn and starting a fresh window in each case keeps one case's saved file
    // from passing for the next one's.
    QFile::remove(PathIn("closing.rsbn"));
    Start();
    W->show();
    // Typing into the name field marks the route changed; unchanged cases must ask no question at
    // all.
    if (c.change) Type(Edit("waypointNameField"), "CHANGED");
    Fake->SaveAnswers = c.answers;
    // An empty answer stays an empty name, the cancelled save dialog; the others become paths in
    // the test folder, and no/folder does not exist there, so that save fails.
    Fake->FileNames = {c.file.isEmpty() ? QString() : PathIn(c.file)};
    // close() returns whether the window closed; every save answer that does not end in a written
    // file keeps it open.
    EXPECT_EQ(W->close(), c.closes);
    EXPECT_EQ(Fake->Questions, c.change ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(PathIn("closing.rsbn")), c.saved);
    // Resetting destroys this window before the next Start makes another.
    W.reset();
  }
}

TEST_F(Closing, NoQuestionAfterTheChangeWasSaved) {
  Start();
  W->show();
  Type(Edit("waypointNameField"), "CHANGED");
  EXPECT_TRUE(W->RouteChangedSinceSaved());
  Fake->FileNames = {PathIn("saved.rsbn")};
  // Saving clears the changed flag, so the close below asks no question.
  Click("saveButton");
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  EXPECT_TRUE(W->close());
  EXPECT_EQ(Fake->Questions, 0);
}

using ErrorHandler = WindowTest;

TEST_F(ErrorHandler, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  Start();
  // The exception is thrown inside the load button's handler, before its file dialog.
  Fake->BeforeFileDialog = [] { throw std::runtime_error("the disk is on fire"); };
  Click("loadButton");
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(Fake->Messages[0].Text, "the disk is on fire");
  // The window keeps working afterwards: adding a point grows the route from one to two, and
  // export over those two points adds no further message.
  Click("addPointButton");
  EXPECT_EQ(W->Route().Points.size(), 2u);
  Click("exportButton");
  EXPECT_EQ(Fake->Messages.size(), 1u);
}

}  // namespace
}  // namespace rsbn::test
