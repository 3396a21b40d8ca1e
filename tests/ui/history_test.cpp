// The route's history: undo and redo after every kind of change, through the keys and the
// menu "Правка"; the title with the file's name and the modified mark; the keys of the
// buttons; and the keyboard's way through the window.
#include "window_fixture.h"

#include "core/formats/rpl.h"

#include <QClipboard>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QStatusBar>

#include <cstring>

namespace rsbn::test {
namespace {

// Three points with beacons.
std::vector<Waypoint> Three() {
  std::vector<Waypoint> points;
  const char* names[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i)
    points.push_back(
        Point(names[i]).At({N(55 + i, 10.5f), E(37 + i, 20.25f)}).Beacon("OLD", 40 + i, {N(54), E(36)}));
  return points;
}

using RouteHistory = WindowTest;

// Every kind of change is one step named in "Правка"; undo gives back the route bit for bit
// and the selected row, redo the changed route, and the fields and cells follow both.
TEST_F(RouteHistory, UndoAndRedoAfterEveryKindOfChange) {
  StartWithLibrary();
  WriteFile("other.rpl", EncodeRpl(MakeRoute({Way("OTHER", 50, 0, 30, 0)})));
  WriteFile("plan.pln",
            "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n"
            "waypoint.1=TWO, A, N56* 10.00', E38* 00.00',\n");
  struct Case {
    const char* name;
    QString step;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"typing", "Широта ППМ",
       [&] {
         Masked("waypointLatitudeField")->setFocus();
         Type(Masked("waypointLatitudeField"), "5830");
       }},
      {"picking", "Полушарие долготы маяка", [&] { PickOther(List("beaconLongitudeHemisphere")); }},
      {"add", "Добавить ППМ", [&] { Click("addPointButton"); }},
      {"delete", "Удалить ППМ", [&] { Click("deletePointButton"); }},
      {"up", "Вверх", [&] { Click("moveUpButton"); }},
      {"down", "Вниз", [&] { Click("moveDownButton"); }},
      {"nearest", "ближайший", [&] { Click("nearestButton"); }},
      {"library", "из библиотеки",
       [&] {
         Fake->OnDialog = [](QDialog& d) {
           QTest::keyClick(Child<QListWidget>(&d, "beaconList"), Qt::Key_Home);
           QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
         };
         Click("libraryButton");
       }},
      {"assign all", "Автомат", [&] { Click("assignAllButton"); }},
      {"import", "Импорт",
       [&] {
         Fake->FileNames = {PathIn("plan.pln")};
         Click("importButton");
       }},
      {"load", "Загрузить",
       [&] {
         Fake->FileNames = {PathIn("other.rpl")};
         Click("loadButton");
       }},
      {"point from a beacon", "ППМ от маяка",
       [&] {
         Fake->OnDialog = [](QDialog& d) {
           Child<QDoubleSpinBox>(&d, "FixAzimuth")->setValue(45);
           Child<QDoubleSpinBox>(&d, "FixRange")->setValue(120);
           QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
         };
         Click("pointFromBeaconButton");
       }},
  };
  Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute(Three(), 2);
    Table()->setFocus();
    const Route before = W->Route();
    const int rowBefore = SelectedRow();
    const QStringList fieldsBefore = Fields();

    c.change();
    Fake->Messages.clear();  // "Автомат" names the points it left without a beacon
    const Route after = W->Route();
    const int rowAfter = SelectedRow();
    const QStringList fieldsAfter = Fields();
    ASSERT_FALSE(SameRoute(after, before));
    EXPECT_EQ(Action("undoAction")->text(), "Отменить «" + c.step + "»");
    EXPECT_TRUE(Action("undoAction")->isEnabled());
    const bool opens = c.step == "Импорт" || c.step == "Загрузить";
    EXPECT_EQ(W->RouteChangedSinceSaved(), !opens);

    // Undone by its key where the focus is: the field typed into, or the table.
    PressKeys(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(SameRoute(W->Route(), before)) << "bit for bit";
    EXPECT_EQ(SelectedRow(), rowBefore);
    EXPECT_EQ(Fields(), fieldsBefore);
    EXPECT_EQ(Action("redoAction")->text(), "Повторить «" + c.step + "»");
    EXPECT_EQ(W->statusBar()->currentMessage(), "Отменено: «" + c.step + "»");
    if (!opens) {
      EXPECT_FALSE(W->RouteChangedSinceSaved()) << "back at the route as loaded";
    }
    for (int r = 1; r <= Model()->rowCount(); ++r) EXPECT_EQ(Row(r), EngineRow(W->Route(), r));

    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_TRUE(SameRoute(W->Route(), after));
    EXPECT_EQ(SelectedRow(), rowAfter);
    EXPECT_EQ(Fields(), fieldsAfter);
    Action("undoAction")->trigger();
    EXPECT_TRUE(SameRoute(W->Route(), before));
    PressKeys(Qt::CTRL | Qt::Key_Y);
    EXPECT_TRUE(SameRoute(W->Route(), after));
    for (int r = 1; r <= Model()->rowCount(); ++r) EXPECT_EQ(Row(r), EngineRow(W->Route(), r));
    Fake->OnDialog = nullptr;
  }
}

// The values shown are those of the route as it is, after every change; a route file that
// stored other values (an older program's, say) shows the true ones, says so, and counts
// as changed, so that saving it writes them. "Рассчитать" is no change: it shows the route.
TEST_F(RouteHistory, TheValuesAreNeverStaleALoadRecomputesStoredOnes) {
  StartWithLibrary();
  std::string bytes = EncodeRpl(MakeRoute(Three()));
  const float stale = 99;  // the range stored for the first and the third point
  for (const std::size_t point : {0u, 2u})
    std::memcpy(&bytes[4 + kRplRecordSize * point + 268], &stale, sizeof stale);
  WriteFile("stale.rpl", bytes);
  W->OpenFile(PathIn("stale.rpl"));
  ClickRow(2);
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(W->statusBar()->currentMessage(),
            "Загружено: stale.rpl, 3 ППМ; значения пересчитаны у 2 ППМ");
  EXPECT_TRUE(W->RouteChangedSinceSaved());
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — stale.rpl*");
  EXPECT_NE(Cell(1, kColRange), "99");
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Row(r), EngineRow(W->Route(), r));

  Type(Masked("beaconLatitudeField"), "55");
  EXPECT_EQ(W->Route().Points[1].AssignedBeacon->Position->Lat, 55);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Row(r), EngineRow(W->Route(), r));

  const int steps = History()->count();
  Click("calculateButton");
  EXPECT_EQ(History()->count(), steps);
  EXPECT_EQ(W->statusBar()->currentMessage(), "Маршрут рассчитан: 3 ППМ");
}

TEST_F(RouteHistory, TheTitleNamesTheFileAndMarksUnsavedChanges) {
  Start();
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН");
  SetRoute(Three());
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — set-route.rsbn");
  Type(Edit("waypointNameField"), "X");
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — set-route.rsbn*");
  EXPECT_TRUE(W->isWindowModified());
  Action("undoAction")->trigger();
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — set-route.rsbn");
  Action("redoAction")->trigger();
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — set-route.rsbn*");

  Fake->FileNames = {PathIn("renamed")};
  Action("saveAsAction")->trigger();
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — renamed.rsbn");
  WriteFile("plan.pln", "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n");
  W->OpenFile(PathIn("plan.pln"));
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — plan.pln") << "an imported plan is unchanged";
  // Undoing the import goes back to the saved route, under its own name.
  Action("undoAction")->trigger();
  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН — renamed.rsbn*");
}

// The unsaved state follows the history: undoing back to the saved route leaves nothing
// to save, and closing asks nothing.
TEST_F(RouteHistory, UndoingBackToTheSavedRouteLeavesNothingToSave) {
  Start();
  W->show();
  Type(Edit("waypointNameField"), "SAVED");
  Fake->FileNames = {PathIn("saved.rsbn")};
  Click("saveButton");
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  Type(Masked("frequencyField"), "0118");
  EXPECT_TRUE(W->RouteChangedSinceSaved());
  Action("undoAction")->trigger();
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  EXPECT_TRUE(W->close());
  EXPECT_EQ(Fake->Questions, 0);
}

// The keys of the buttons work wherever the focus is outside the fields' own keys; Insert
// and Delete belong to the table, so that in a field they edit the text.
TEST_F(RouteHistory, KeysRunTheButtonsCommands) {
  WriteFile("RSBN.db", kLibrary);
  Start();
  WriteFile("k.rpl", EncodeRpl(MakeRoute(Three())));
  WriteFile("k.pln", "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n");
  Activate();
  Table()->setFocus();

  Fake->FileNames = {PathIn("k.rpl")};
  PressKeys(Qt::CTRL | Qt::Key_O);
  ASSERT_EQ(W->Route().Points.size(), 3u);
  ClickRow(2);
  Table()->setFocus();
  PressKeys(Qt::Key_F9);
  EXPECT_EQ(W->statusBar()->currentMessage(), "Маршрут рассчитан: 3 ППМ");
  EXPECT_EQ(Action("undoAction")->text(), "Отменить «Загрузить»") << "no step";
  PressKeys(Qt::Key_Insert);
  EXPECT_EQ(W->Route().Points.size(), 4u);
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(QApplication::focusWidget(), Edit("waypointNameField")) << "ready for typing";
  // In a field, Delete and Insert are the field's own.
  Type(Edit("waypointNameField"), "NEW");
  Edit("waypointNameField")->setCursorPosition(0);
  PressKeys(Qt::Key_Delete);
  PressKeys(Qt::Key_Insert);
  EXPECT_EQ(Edit("waypointNameField")->text(), "EW");
  EXPECT_EQ(W->Route().Points.size(), 4u);
  PressKeys(Qt::CTRL | Qt::Key_Up);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(W->Route().Points[1].Name, "EW");
  Table()->setFocus();
  PressKeys(Qt::CTRL | Qt::Key_Down);
  EXPECT_EQ(SelectedRow(), 3);
  PressKeys(Qt::Key_Delete);
  EXPECT_EQ(W->Route().Points.size(), 3u);

  Fake->FileNames = {PathIn("k-saved")};
  PressKeys(Qt::CTRL | Qt::Key_S);
  EXPECT_TRUE(Fake->Filters.size() == 1) << "the route's own file: no dialog";
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  EXPECT_EQ(ReadFile("k-saved.rsbn"), EncodeRsbn(W->Route()));
  QApplication::clipboard()->clear();
  PressKeys(Qt::CTRL | Qt::Key_E);
  EXPECT_EQ(W->statusBar()->currentMessage(), "Экспорт: 3 ППМ в буфере обмена");
  // The point moved back down and deleted is gone from the sheet.
  EXPECT_TRUE(QApplication::clipboard()->text().contains("CCC"));
  EXPECT_FALSE(QApplication::clipboard()->text().contains("EW"));
  Fake->FileNames = {PathIn("k.pln")};
  PressKeys(Qt::CTRL | Qt::Key_I);
  EXPECT_EQ(W->Route().Points.size(), 1u);
  PressKeys(Qt::Key_F1);
  EXPECT_EQ(Fake->Opened.size(), 1);
  EXPECT_TRUE(Fake->Messages.empty());
}

// Tab used to enter the table and never leave it. After the buttons it reaches the map.
TEST_F(RouteHistory, TabGoesThroughEveryFieldTheTableAndEveryButton) {
  Start();
  SetRoute(Three(), 2);
  Activate();
  Edit("waypointNameField")->setFocus(Qt::TabFocusReason);
  QStringList visited;
  for (int i = 0; i < 40; ++i) {
    visited << QApplication::focusWidget()->objectName();
    PressKeys(Qt::Key_Tab);
    if (QApplication::focusWidget() == Edit("waypointNameField")) break;
  }
  EXPECT_EQ(visited, QStringList({"waypointNameField",
                                  "frequencyField",
                                  "waypointLatitudeField",
                                  "waypointLatitudeHemisphere",
                                  "waypointLongitudeField",
                                  "waypointLongitudeHemisphere",
                                  "variationField",
                                  "variationFromModelButton",
                                  "beaconNameField",
                                  "channelField",
                                  "beaconLatitudeField",
                                  "beaconLatitudeHemisphere",
                                  "beaconLongitudeField",
                                  "beaconLongitudeHemisphere",
                                  "libraryButton",
                                  "nearestButton",
                                  "routeTable",
                                  "addPointButton",
                                  "deletePointButton",
                                  "moveUpButton",
                                  "moveDownButton",
                                  "pointFromBeaconButton",
                                  "loadButton",
                                  "saveButton",
                                  "importButton",
                                  "exportButton",
                                  "calculateButton",
                                  "assignAllButton",
                                  "map",
                                  "fitRoute"}));
  // Within the table the arrows move the selection; the selected row stays in sight.
  Table()->setFocus(Qt::TabFocusReason);
  PressKeys(Qt::Key_Down);
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_TRUE(Table()->viewport()->rect().intersects(Table()->visualRect(Table()->currentIndex())));
}

}  // namespace
}  // namespace rsbn::test
