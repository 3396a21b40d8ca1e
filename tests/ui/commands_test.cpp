// The commands: the beacon library dialog, the nearest beacon, the whole typical use
// (import, assign, calculate, save), loading, the failures of the files, and closing.
#include "window_fixture.h"

#include "core/beacons.h"
#include "core/calculation.h"
#include "core/flightplan.h"
#include "core/routefile.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace rsbn::test {
namespace {

// A point whose beacon is south and west with more decimals than the fields show, and
// with computed values.
RoutePoint WithOddBeacon() {
  RoutePoint p = Point("ODD", 55, 30, 37, 20);
  CopyName(p.RSBNName, "OLD BEACON");
  p.Channel = 44;
  p.RSBNLatHemi = 1;
  p.RSBNLatDeg = 10;
  p.RSBNLatMin = 45.678f;
  p.RSBNLonHemi = 1;
  p.RSBNLonDeg = 20;
  p.RSBNLonMin = 5.125f;
  p.Range = 12.5f;
  p.Azimuth = 100;
  p.LegDistance = 7;
  return p;
}

BeaconDialog& AsSelect(QDialog& d) { return dynamic_cast<BeaconDialog&>(d); }

QListWidget* Names(QDialog& d) { return Child<QListWidget>(&d, "beaconList"); }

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
  EXPECT_TRUE(SamePoint(W->Route().Points[0], WithOddBeacon()));
  EXPECT_EQ(Fields(), fields);
}

// The dialog used to preselect the library's first beacon once it was shown (its list,
// taking the focus, made the first name current and filled the fields from it), so that OK
// without looking gave the point another beacon.
TEST_F(Library, ShownItPreselectsThePointsOwnBeaconAndOkAtOnceChangesNothing) {
  StartWithLibrary();
  RouteList own{{WithOddBeacon()}};
  BeaconList library;
  BeaconAppend(library, "BRAVO CHARLIE", 7, {{0, 56, 0}, {0, 38, 0}});
  AssignBeacon(own, 0, library, 0);
  for (const RoutePoint& point : {own.Points[0], WithOddBeacon()}) {
    SCOPED_TRACE(NameText(point.RSBNName));
    SetRoute({point});
    const int steps = History()->index();
    const bool inLibrary = NameText(point.RSBNName) == "BRAVO CHARLIE";
    Fake->OnDialog = [&](QDialog& d) {
      d.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
      Names(d)->setFocus(Qt::TabFocusReason);
      QTest::qWait(1);
      EXPECT_EQ(Names(d)->currentRow(), inLibrary ? 1 : Names(d)->currentRow());
      EXPECT_EQ(Names(d)->selectedItems().size(), inLibrary ? 1 : 0);
      EXPECT_EQ(Child<QLineEdit>(&d, "beaconNameField")->text(),
                FromUtf8(NameText(point.RSBNName)));
      Press(d, "okButton");
    };
    Click("libraryButton");
    EXPECT_TRUE(SamePoint(W->Route().Points[0], point));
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
      PickName(d, 0);
      EXPECT_EQ(Child<QLineEdit>(&d, "beaconNameField")->text(), "ALFA");
      if (escape)
        QTest::keyClick(&d, Qt::Key_Escape);
      else
        Press(d, "cancelButton");
    };
    Click("libraryButton");
    EXPECT_TRUE(SamePoint(W->Route().Points[0], WithOddBeacon()));
    EXPECT_EQ(Fields(), fields);
    EXPECT_EQ(Row(1), row);
  }
}

// The hand-over used to store the beacon's texts through the fields: the hemispheres were
// left behind and minutes were cut to the field's two decimals.
TEST_F(Library, OkStoresThePickedLibraryBeaconWhole) {
  Stored()->setValue(kNameNumberKey, 5);
  StartWithLibrary();
  SetRoute({Point("FIRST", 50, 0, 30, 0), WithOddBeacon()}, 2);
  Fake->OnDialog = [&](QDialog& d) {
    PickName(d, 2);
    EXPECT_EQ(AsSelect(d).Texts(),
              (BeaconTexts{"DELTA LONG BEACON NAME", "05", "50 45.68", 0, "030 10.13", 0}));
    Press(d, "okButton");
  };
  Click("libraryButton");

  RouteList expected{{Point("FIRST", 50, 0, 30, 0), WithOddBeacon()}};
  AssignBeacon(expected, 1, W->Library().Beacons(), 2);
  CalculateRoute(expected);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  EXPECT_EQ(W->Route().Points[1].RSBNLatMin, 45.678f);
  EXPECT_EQ(W->Route().Points[1].RSBNLatHemi, 0);
  EXPECT_EQ(Edit("beaconNameField")->text(), "DELTA LONG BEACON NAME");
  EXPECT_EQ(List("beaconLatitudeHemisphere")->currentText(), "С");
  // The row shows the new beacon and the values it gives.
  EXPECT_EQ(Cell(2, kColRSBNName), "DELTA");
  EXPECT_EQ(Cell(2, kColChannel), "05");
  EXPECT_EQ(Cell(2, kColRSBNPosition), "С50 45.68 / В030 10.13");
  EXPECT_EQ(Row(2), EngineRow(expected.Points[1]));
}

TEST_F(Library, FieldsChangedByHandAreStoredAsShown) {
  StartWithLibrary();
  SetRoute({WithOddBeacon()});
  Fake->OnDialog = [&](QDialog& d) {
    PickName(d, 0);
    QTest::keyClick(Child<HemiBox>(&d, "latitudeHemisphere"), Qt::Key_Down);
    Type(Child<MaskEdit>(&d, "channelField"), "33");
    Press(d, "okButton");
  };
  Click("libraryButton");
  const RoutePoint& p = W->Route().Points[0];
  EXPECT_EQ(NameText(p.RSBNName), "ALFA");
  EXPECT_EQ(p.Channel, 33);
  EXPECT_EQ(p.RSBNLatHemi, 1);
  EXPECT_EQ(p.RSBNLatDeg, 55);
  EXPECT_EQ(p.RSBNLonHemi, 0);
  EXPECT_EQ(p.RSBNLonDeg, 37);
  EXPECT_EQ(Cell(1, kColRSBNPosition), "Ю55 00.00 / В037 00.00");
}

using Nearest = WindowTest;

// "ближайший" used to hand the beacon over through the fields, leaving the point's
// hemisphere flags as they were.
TEST_F(Nearest, StoresTheNearestLibraryBeaconWholeIntoTheSelectedPoint) {
  StartWithLibrary();
  RoutePoint nearA = WithOddBeacon();  // 55°30' N 37°20' E: about 59 km from ALFA
  RoutePoint nearB = WithOddBeacon();
  nearB.WayLatMin = 40;
  nearB.WayLonMin = 40;  // 55°40' N 37°40' E: about 43 km from BRAVO CHARLIE
  SetRoute({nearA, nearB}, 2);
  const QStringList firstRow = Row(1);

  Click("nearestButton");

  RouteList expected{{nearA, nearB}};
  AssignBeacon(expected, 1, W->Library().Beacons(), 1);
  CalculateRoute(expected);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  EXPECT_EQ(W->Route().Points[1].RSBNLatHemi, 0);
  EXPECT_EQ(Masked("channelField")->Value(), "07");
  EXPECT_EQ(Edit("beaconNameField")->text(), "BRAVO CHARLIE");
  EXPECT_EQ(Cell(2, kColRSBNName), "BRAVO CHARLIE");
  EXPECT_EQ(Cell(2, kColChannel), "07");
  EXPECT_EQ(Cell(2, kColRSBNPosition), "С56 00.00 / В038 00.00");
  EXPECT_EQ(Row(2), EngineRow(expected.Points[1]));
  // The first point's beacon stays; its values follow the calculation: none arrive there.
  EXPECT_EQ(Row(1).mid(0, kColMode), firstRow.mid(0, kColMode));
  EXPECT_EQ(Row(1), EngineRow(expected.Points[0]));

  ClickRow(1);
  Click("nearestButton");
  EXPECT_EQ(NameText(W->Route().Points[0].RSBNName), "ALFA");
}

using TypicalUse = WindowTest;

TEST_F(TypicalUse, ImportAssignCalculateAndSaveGiveTheEnginesRoute) {
  QFile::copy(RSBN_EXAMPLES "/RSBN.db", PathIn("RSBN.db"));
  Start();
  const QString plan = RSBN_EXAMPLES "/moscow-yaroslavl.pln";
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
  EXPECT_EQ(Fake->Filters[1], "RSBN flight plan (*.rpl)");

  RouteList expected;
  BeaconList library;
  ASSERT_TRUE(ImportFlightPlan(expected, plan.toStdString()).Ok());
  ASSERT_TRUE(LoadBeaconFile(library, RSBN_EXAMPLES "/RSBN.db").Ok());
  AssignAllBeacons(expected, library);
  CalculateRoute(expected);
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  // A name typed without an extension gets ".rpl".
  EXPECT_EQ(ReadFile("route.rpl"), EncodeRouteFile(expected));
  EXPECT_FALSE(QFileInfo::exists(PathIn("route")));
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(Edit("beaconNameField")->text(), FromUtf8(NameText(expected.Points[2].RSBNName)));
  EXPECT_EQ(Cell(3, kColMode), "СРП");
  EXPECT_FALSE(W->RouteChangedSinceSaved());
}

using Files = WindowTest;

TEST_F(Files, LoadGivesBackTheSavedRouteBitForBit) {
  Start();
  RouteList saved;
  for (int i = 0; i < 3; ++i) {
    RoutePoint p = WithOddBeacon();
    p.Reserved = 0xDEADBEEF + static_cast<unsigned>(i);
    p.WayLatDeg = i;
    saved.Points.push_back(p);
  }
  SetRoute(saved.Points, 2);
  Fake->FileNames = {PathIn("saved.rpl"), PathIn("saved.rpl")};
  Action("saveAsAction")->trigger();
  SetRoute({Point("OTHER", 1, 1, 1, 1)});
  Click("loadButton");
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_TRUE(SameRoute(W->Route(), saved));
  EXPECT_EQ(Model()->rowCount(), 3);
  EXPECT_EQ(Fake->Filters, QStringList({"RSBN flight plan (*.rpl)", "Velmarin files (*.rpl)"}));
}

TEST_F(Files, CancelledDialogsChangeNothing) {
  Start();
  SetRoute({WithOddBeacon()});
  const QStringList files = QDir(Dir.path()).entryList(QDir::Files);
  Click("loadButton");
  Action("saveAsAction")->trigger();
  Click("importButton");
  EXPECT_EQ(Fake->Filters.size(), 3);
  EXPECT_TRUE(SameRoute(W->Route(), RouteList{{WithOddBeacon()}}));
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), files);
}

// Failed loads, imports and saves used to say nothing, and a failed import left the
// route half replaced.
TEST_F(Files, FailuresShowTheirErrorAndChangeNothing) {
  Start();
  WriteFile("capital.rpl", "RaPL" + std::string(284, '\0'));
  WriteFile("Case.pln", "[FlightPlan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n");
  WriteFile("bad.pln",
            "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\nwaypoint.x=TWO, A, N1* "
            "0.0', E1* 0.0',\n");
  WriteFile("old.rpl", "RaPl");
  struct Case {
    const char* button;
    QString file;
    QString message;
  };
  const Case cases[] = {
      {"loadButton", PathIn("capital.rpl"), "capital.rpl: not a route file"},
      {"loadButton", PathIn("missing.rpl"), "missing.rpl: cannot read"},
      {"importButton", PathIn("Case.pln"), "Case.pln: not a flight plan of a known format"},
      {"importButton", PathIn("bad.pln"), "bad.pln, line 3"},
      {"saveAsAction", PathIn("no/such/folder/out.rpl"), "out.rpl: cannot save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    SetRoute({Point("KEEP", 1, 2, 3, 4), WithOddBeacon()}, 2);
    const QStringList row1 = Row(1);
    Fake->Messages.clear();
    Fake->FileNames = {c.file};
    if (std::string(c.button) == "saveAsAction")
      Action(c.button)->trigger();
    else
      Click(c.button);
    ASSERT_EQ(Fake->Messages.size(), 1u);
    EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message)) << Fake->Messages[0].Text.toStdString();
    EXPECT_TRUE(SameRoute(W->Route(), RouteList{{Point("KEEP", 1, 2, 3, 4), WithOddBeacon()}}));
    EXPECT_EQ(Row(1), row1);
    EXPECT_EQ(SelectedRow(), 2);
  }
  EXPECT_EQ(ReadFile("old.rpl"), "RaPl");
}

TEST_F(Files, ATruncatedRouteFileLoadsItsWholePointsAndSaysSo) {
  Start();
  WriteFile("cut.rpl", EncodeRouteFile(RouteList{{WithOddBeacon(), WithOddBeacon()}}) + "tail");
  Fake->FileNames = {PathIn("cut.rpl")};
  Click("loadButton");
  EXPECT_EQ(RouteCount(W->Route()), 2);
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
}

TEST_F(Files, FileGivenAtStartIsOpenedByTheStartUpWork) {
  for (const QString& file : {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl"),
                              QString(RSBN_EXAMPLES "/moscow-yaroslavl.pln")}) {
    SCOPED_TRACE(file.toStdString());
    Start(/*tick=*/false);
    W->OpenFile(file);
    EXPECT_EQ(RouteCount(W->Route()), 1) << "opened only by the start-up work";
    Tick();
    EXPECT_TRUE(Fake->Messages.empty());
    EXPECT_GT(RouteCount(W->Route()), 2);
    EXPECT_EQ(Model()->rowCount(), RouteCount(W->Route()));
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
      {"save", true, {Answer::Save}, "closing.rpl", true, true},
      {"save dialog cancelled", true, {Answer::Save}, "", false, false},
      {"save fails", true, {Answer::Save}, "no/folder/closing.rpl", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(PathIn("closing.rpl"));
    Start();
    W->show();
    if (c.change) Type(Edit("waypointNameField"), "CHANGED");
    Fake->SaveAnswers = c.answers;
    Fake->FileNames = {c.file.isEmpty() ? QString() : PathIn(c.file)};
    EXPECT_EQ(W->close(), c.closes);
    EXPECT_EQ(Fake->Questions, c.change ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(PathIn("closing.rpl")), c.saved);
    W.reset();
  }
}

TEST_F(Closing, NoQuestionAfterTheChangeWasSaved) {
  Start();
  W->show();
  Type(Edit("waypointNameField"), "CHANGED");
  EXPECT_TRUE(W->RouteChangedSinceSaved());
  Fake->FileNames = {PathIn("saved.rpl")};
  Click("saveButton");
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  EXPECT_TRUE(W->close());
  EXPECT_EQ(Fake->Questions, 0);
}

using ErrorHandler = WindowTest;

TEST_F(ErrorHandler, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  Start();
  Fake->BeforeFileDialog = [] { throw std::runtime_error("the disk is on fire"); };
  Click("loadButton");
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(Fake->Messages[0].Text, "the disk is on fire");
  Click("addPointButton");
  EXPECT_EQ(RouteCount(W->Route()), 2);
  Click("exportButton");
  EXPECT_EQ(Fake->Messages.size(), 1u);
}

}  // namespace
}  // namespace rsbn::test
