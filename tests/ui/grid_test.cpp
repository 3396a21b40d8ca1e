// The route table, the row selection and the row commands.
#include "window_fixture.h"

#include "core/editfields.h"
#include "core/editing.h"
#include "core/format.h"
#include "core/geo.h"
#include "document/pointfields.h"

#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace rsbn::test {
namespace {

using Grid = WindowTest;

// The texts of a position's fields: latitude, its hemisphere, longitude, its hemisphere;
// zeros for none.
QStringList PositionFieldsOf(const std::optional<LatLonDeg>& position) {
  const GeoCoord lat = FieldCoord(position.value_or(LatLonDeg{}).Lat);
  const GeoCoord lon = FieldCoord(position.value_or(LatLonDeg{}).Lon);
  return {FromUtf8(FormatLatitude(lat.Deg, lat.Min)), lat.Hemi ? "Ю" : "С",
          FromUtf8(FormatLongitude(lon.Deg, lon.Min)), lon.Hemi ? "З" : "В"};
}

// What the editor fields show for a point.
QStringList FieldsOf(const Waypoint& p) {
  const Beacon beacon = p.AssignedBeacon ? *p.AssignedBeacon : Beacon{};
  return QStringList{FromUtf8(p.Name), FromUtf8(FormatFrequency(static_cast<float>(p.Frequency)))} +
         PositionFieldsOf(p.Position) +
         QStringList{FromUtf8(FormatMagVar(static_cast<float>(p.MagVarDeg))), FromUtf8(beacon.Name),
                     FromUtf8(ChannelFieldText(beacon.Channel))} +
         PositionFieldsOf(beacon.Position);
}

// Three points that differ in every field the fields show.
std::vector<Waypoint> ThreePoints() {
  std::vector<Waypoint> points;
  const char* names[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i) {
    const float more = static_cast<float>(i);
    points.push_back(Point(names[i])
                         .At({i == 1 ? S(50 + i, 10.5f + more) : N(50 + i, 10.5f + more),
                              E(30 + i, 20.25f + more)})
                         .Frequency(108.5 + i)
                         .MagVar(-5.5 + i * 4)
                         .Beacon(std::string("BEACON ") + names[i], 10 + i,
                                 {N(40 + i, 1.5f), i == 2 ? W(100 + i, 2.75f) : E(100 + i, 2.75f)}));
  }
  return points;
}

QStringList Names(const Route& route) {
  QStringList names;
  for (const Waypoint& p : route.Points) names << FromUtf8(p.Name);
  return names;
}

TEST_F(Grid, CellsShowThePointsAsTheEngineFormatsThem) {
  UseDecimalComma();
  Start();
  Fake->FileNames = {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl")};
  Click("loadButton");
  ASSERT_TRUE(Fake->Messages.empty());
  const Route& route = W->Route();
  ASSERT_GT(route.Points.size(), 2u);
  ASSERT_EQ(Model()->rowCount(), static_cast<int>(route.Points.size()));
  for (int row = 1; row <= Model()->rowCount(); ++row)
    EXPECT_EQ(Row(row), EngineRow(route, row, ',')) << "row " << row;
  EXPECT_EQ(Cell(2, kColMode), "СРП");
  EXPECT_TRUE(Cell(2, kColRange).contains(','));
}

TEST_F(Grid, RowCommandsChangeTheRouteAndKeepTheSelectionOnTheirRow) {
  struct Case {
    const char* name;
    int points, row;
    const char* button;
    QStringList names;
    int selected;
  };
  // "+" selects the new point, ready for typing.
  const Case cases[] = {
      {"add below the selection", 3, 2, "addPointButton", {"AAA", "BBB", "", "CCC"}, 3},
      {"add below the last row", 3, 3, "addPointButton", {"AAA", "BBB", "CCC", ""}, 4},
      {"delete a middle row", 3, 2, "deletePointButton", {"AAA", "CCC"}, 2},
      {"delete the first row", 3, 1, "deletePointButton", {"BBB", "CCC"}, 1},
      {"delete the last row", 3, 3, "deletePointButton", {"AAA", "BBB"}, 2},
      {"delete the only row", 1, 1, "deletePointButton", {""}, 1},
      {"up on the first row", 3, 1, "moveUpButton", {"AAA", "BBB", "CCC"}, 1},
      {"down on the last row", 3, 3, "moveDownButton", {"AAA", "BBB", "CCC"}, 3},
      {"up on the third row", 3, 3, "moveUpButton", {"AAA", "CCC", "BBB"}, 2},
      {"down on the first row", 3, 1, "moveDownButton", {"BBB", "AAA", "CCC"}, 2},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Waypoint> points = ThreePoints();
    points.resize(static_cast<std::size_t>(c.points));
    SetRoute(points, c.row);
    ASSERT_EQ(SelectedRow(), c.row);

    Click(c.button);

    EXPECT_EQ(Names(W->Route()), c.names);
    EXPECT_EQ(Model()->rowCount(), c.names.size());
    EXPECT_EQ(SelectedRow(), c.selected);
    EXPECT_EQ(Table()->selectionModel()->selectedRows(),
              QModelIndexList{Model()->index(c.selected - 1, 0)});
    // The points go where the command puts them; "+" puts its point in the middle of the
    // leg to the next point, or at the last point after it.
    Route expected;
    for (const QString& name : c.names) {
      const auto it = std::find_if(points.begin(), points.end(),
                                   [&](const Waypoint& q) { return FromUtf8(q.Name) == name; });
      expected.Points.push_back(it == points.end() ? Waypoint{} : *it);
    }
    if (std::string(c.button) == "addPointButton")
      expected.Points[static_cast<std::size_t>(c.selected - 1)].Position =
          InsertedPosition(MakeRoute(points), static_cast<std::size_t>(c.row - 1));
    EXPECT_TRUE(SameRoute(W->Route(), expected));
    // The fields show the selected point, never the deleted or moved-away one.
    EXPECT_EQ(Fields(), FieldsOf(W->Route().Points[static_cast<std::size_t>(c.selected - 1)]));
    // Every row shows its point and the values it gives now.
    for (int r = 1; r <= c.names.size(); ++r)
      EXPECT_EQ(Row(r), EngineRow(W->Route(), r)) << "row " << r;
  }
}

// The row commands show every row as a refresh does, the start-up row's included.
TEST_F(Grid, ARowCommandShowsEveryCellOfTheStartUpRow) {
  for (const char* button :
       {"addPointButton", "deletePointButton", "moveUpButton", "moveDownButton"}) {
    SCOPED_TRACE(button);
    Start();
    ASSERT_EQ(Cell(1, kColWayPosition), "");
    Click(button);
    for (int r = 1; r <= Model()->rowCount(); ++r)
      EXPECT_EQ(Row(r), EngineRow(W->Route(), r)) << "row " << r;
  }
}

// A route file of its header alone used to leave the fields showing the previous point,
// and what was typed there went nowhere.
TEST_F(Grid, EmptyRouteHasNoSelectedPointAndBlankDisabledFieldsUntilAPointIsAdded) {
  Start();
  WriteFile("empty.rpl", "RaPl");
  for (const std::string button :
       {"moveUpButton", "moveDownButton", "addPointButton", "deletePointButton"}) {
    SCOPED_TRACE(button);
    SetRoute(ThreePoints(), 2);
    Fake->FileNames = {PathIn("empty.rpl")};
    Click("loadButton");
    ASSERT_EQ(W->Route().Points.size(), 0u);
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Fields(), FieldsOf(Waypoint{}));
    for (const char* name :
         {"waypointNameField", "waypointLatitudeField", "waypointLatitudeHemisphere",
          "beaconNameField", "channelField", "libraryButton", "nearestButton"})
      EXPECT_FALSE(Control(name)->isEnabled()) << name;
    Click(button.c_str());
    const bool adds = button == "addPointButton" || button == "deletePointButton";
    ASSERT_EQ(W->Route().Points.size(), adds ? 1u : 0u);
    EXPECT_EQ(Edit("waypointNameField")->isEnabled(), adds);
    if (adds) {
      EXPECT_EQ(W->Route().Points[0], Waypoint{}) << "no position: nothing to put it by";
      EXPECT_EQ(SelectedRow(), 1);
      EXPECT_EQ(Fields(), FieldsOf(Waypoint{}));
      Type(Edit("waypointNameField"), "X");
      EXPECT_EQ(W->Route().Points[0].Name, "X");
    }
  }
  EXPECT_TRUE(Fake->Messages.empty());
}

// Selecting a row used to store every field back into its point, so a value with more
// decimals than its field changed by merely being looked at.
TEST_F(Grid, SelectingARowShowsItsPointAndStoresNothing) {
  Start();
  const Waypoint fine = Point("FINE")
                            .At({N(55, 45.678f), E(37, 37.125f)})
                            .Frequency(118.123)
                            .MagVar(-5.25)
                            .Beacon("", 123, {N(0, 45.678f), E(0, 0.005f)});
  const std::vector<Waypoint> points = {ThreePoints()[0], fine};
  SetRoute(points, 1);
  ClickRow(2);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(Fields(), FieldsOf(fine));
  EXPECT_EQ(Masked("waypointLatitudeField")->Value(), "55 45.68");
  ClickRow(1);
  ClickRow(2);
  QTest::keyClick(Table(), Qt::Key_Up);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(Fields(), FieldsOf(points[0]));
  EXPECT_TRUE(SameRoute(W->Route(), MakeRoute(points)));
}

// Commands that changed the route used to leave the fields showing another point, so the
// next edit mixed two points.
TEST_F(Grid, FieldsShowTheSelectedPointAfterEveryCommand) {
  StartWithLibrary();
  WriteFile("three.rsbn", EncodeRsbn(MakeRoute(ThreePoints())));
  WriteFile("plan.pln",
            "[flightplan]\nwaypoint.0=ONE, A, N55* 45.12', E37* 30.05',\n"
            "waypoint.1=TWO, A, N56* 10.00', E38* 00.00',\n");
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"add", [&] { Click("addPointButton"); }},
      {"delete", [&] { Click("deletePointButton"); }},
      {"up", [&] { Click("moveUpButton"); }},
      {"down", [&] { Click("moveDownButton"); }},
      {"load",
       [&] {
         Fake->FileNames = {PathIn("three.rsbn")};
         Click("loadButton");
       }},
      {"import",
       [&] {
         Fake->FileNames = {PathIn("plan.pln")};
         Click("importButton");
       }},
      {"assign all", [&] { Click("assignAllButton"); }},
      {"calculate", [&] { Click("calculateButton"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute(ThreePoints(), 2);
    // The fields show something of their own before the command.
    Edit("waypointNameField")->setText("stale");
    Masked("beaconLatitudeField")->SetValue(QString("11 11.11"));
    c.command();
    // "Автомат" names the points it left without a beacon: one of ThreePoints is.
    for (const auto& m : Fake->Messages) EXPECT_EQ(m.Icon, QMessageBox::Warning) << c.name;
    Fake->Messages.clear();
    const int row = SelectedRow();
    ASSERT_GE(row, 1);
    EXPECT_EQ(Fields(), FieldsOf(W->Route().Points[static_cast<std::size_t>(row - 1)]));

    // An edit now changes only its own value of the selected point.
    Route expected = W->Route();
    expected.Points[static_cast<std::size_t>(row - 1)].Name += "X";
    Type(Edit("waypointNameField"), "X",
         static_cast<int>(Edit("waypointNameField")->text().size()));
    EXPECT_TRUE(SameRoute(W->Route(), expected));
  }
}

// A click below the last row used to clear the selection while the row stayed current, so
// the fields showed a point that no row showed as selected.
TEST_F(Grid, AClickBelowTheRowsKeepsTheSelectedRow) {
  Start();
  SetRoute(ThreePoints(), 2);
  W->resize(900, 700);
  W->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
  QWidget* viewport = Table()->viewport();
  const QPoint below(10, Table()->visualRect(Model()->index(2, 0)).bottom() + 20);
  ASSERT_TRUE(viewport->rect().contains(below));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, below);
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(Table()->selectionModel()->selectedRows(), QModelIndexList{Model()->index(1, 0)});
}

// Number columns are right-aligned, so that their digits line up.
TEST_F(Grid, NumberColumnsAreRightAligned) {
  Start();
  SetRoute(ThreePoints());
  for (int c = 0; c < kGridColumnCount; ++c) {
    const bool number =
        c == kColFrequency || c == kColMagVar || c == kColChannel || c >= kColAzimuth;
    const QVariant align = Model()->index(0, c).data(Qt::TextAlignmentRole);
    EXPECT_EQ(align.isValid() && (align.toInt() & Qt::AlignRight), number) << "column " << c;
  }
}

// A range beyond "Дальность действия РСБН, км" is marked in the table, in colour and with a
// tooltip; "Автомат" gives no point a beacon beyond it, and names the points it left
// without one in one message. The setting is kept.
TEST_F(Grid, RangesBeyondTheReachAreMarkedAndAssigningAllStaysWithinIt) {
  Stored()->setValue(kReachKey, 200);
  StartWithLibrary();
  std::vector<Waypoint> points = ThreePoints();
  // Beacons typed by hand 10, 250.5 and 199.5 km from their waypoints.
  const double ranges[] = {10, 250.5, 199.5};
  for (std::size_t i = 0; i < 3; ++i)
    points[i].AssignedBeacon->Position = Destination(*points[i].Position, 30, ranges[i]);
  SetRoute(points);
  const auto marked = [this](int row) {
    return Model()->index(row - 1, kColRange).data(Qt::ForegroundRole).isValid() &&
           Model()->index(row - 1, kColRange).data(Qt::BackgroundRole).isValid();
  };
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(2));
  EXPECT_FALSE(marked(3));
  EXPECT_EQ(Model()->index(1, kColRange).data(Qt::ToolTipRole).toString(),
            "Дальность 250.5 км больше дальности действия РСБН 200 км");
  for (int c = 0; c < kGridColumnCount; ++c)
    EXPECT_EQ(Model()->index(1, c).data(Qt::ForegroundRole).isValid(), c == kColRange) << c;

  // A wider reach, set in "Настройки", takes the mark off.
  Fake->OnDialog = [](QDialog& d) {
    auto* reach = Child<QSpinBox>(&d, "reachField");
    EXPECT_EQ(reach->value(), 200);
    EXPECT_EQ(reach->minimum(), 1);
    EXPECT_EQ(reach->maximum(), 20000);
    reach->selectAll();
    QTest::keyClicks(reach, "300");
    QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
  };
  Action("settingsAction")->trigger();
  EXPECT_FALSE(marked(2));

  // The library has beacons within 300 km of the first and the third point only.
  Route expected = W->Route();
  const AssignReport report =
      AssignAllBeacons(expected, W->Library().Beacons(), W->Library().Index(), 300);
  ASSERT_EQ(report.WithoutBeacon, std::vector<std::size_t>{1});
  Click("assignAllButton");
  EXPECT_TRUE(SameRoute(W->Route(), expected));
  EXPECT_FALSE(W->Route().Points[1].AssignedBeacon) << "none beyond the reach";
  EXPECT_TRUE(PointsBeyondReach(W->Document().Figures(), 300).empty());
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
  EXPECT_EQ(Fake->Messages[0].Text, QString::fromStdString(report.Message(expected, 300)));
  for (int row = 1; row <= 3; ++row) EXPECT_FALSE(marked(row)) << "row " << row;
  EXPECT_TRUE(W->statusBar()->currentMessage().startsWith("Маяки назначены: 2 ППМ"));

  W.reset();
  EXPECT_EQ(Stored()->value(kReachKey).toInt(), 300);
}

}  // namespace
}  // namespace rsbn::test
