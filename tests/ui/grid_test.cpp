// The route table, the row selection and the row commands.
#include "window_fixture.h"

#include "core/calculation.h"
#include "core/editfields.h"
#include "core/format.h"
#include "core/routefile.h"

#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace rsbn::test {
namespace {

using Grid = WindowTest;

// What the editor fields show for a point.
QStringList FieldsOf(const RoutePoint& p) {
  return {FromUtf8(NameText(p.WayName)),
          FromUtf8(FormatFrequency(p.Frequency)),
          FromUtf8(FormatLatitude(p.WayLatDeg, p.WayLatMin)),
          p.WayLatHemi ? "Ю" : "С",
          FromUtf8(FormatLongitude(p.WayLonDeg, p.WayLonMin)),
          p.WayLonHemi ? "З" : "В",
          FromUtf8(FormatMagVar(p.MagVar)),
          FromUtf8(NameText(p.RSBNName)),
          FromUtf8(ChannelFieldText(p.Channel)),
          FromUtf8(FormatLatitude(p.RSBNLatDeg, p.RSBNLatMin)),
          p.RSBNLatHemi ? "Ю" : "С",
          FromUtf8(FormatLongitude(p.RSBNLonDeg, p.RSBNLonMin)),
          p.RSBNLonHemi ? "З" : "В"};
}

// Three points that differ in every field the fields show, with computed values.
std::vector<RoutePoint> ThreePoints() {
  std::vector<RoutePoint> points;
  const char* names[] = {"AAA", "BBB", "CCC"};
  for (int i = 0; i < 3; ++i) {
    RoutePoint p = Point(names[i], 50 + i, 10.5f + static_cast<float>(i), 30 + i,
                         20.25f + static_cast<float>(i));
    p.Frequency = 108.5f + static_cast<float>(i);
    p.MagVar = -5.5f + static_cast<float>(i) * 4;
    p.WayLatHemi = i == 1;
    CopyName(p.RSBNName, std::string("BEACON ") + names[i]);
    p.Channel = 10 + i;
    p.RSBNLatDeg = 40 + i;
    p.RSBNLatMin = 1.5f;
    p.RSBNLonDeg = 100 + i;
    p.RSBNLonMin = 2.75f;
    p.RSBNLonHemi = i == 2;
    p.Range = 10.0f + static_cast<float>(i);
    p.Azimuth = 45.0f + static_cast<float>(i);
    p.LegDistance = 20.0f + static_cast<float>(i);
    points.push_back(p);
  }
  return points;
}

QStringList Names(const RouteList& route) {
  QStringList names;
  for (const RoutePoint& p : route.Points) names << FromUtf8(NameText(p.WayName));
  return names;
}

TEST_F(Grid, CellsShowThePointsAsTheEngineFormatsThem) {
  UseDecimalComma();
  Start();
  Fake->FileNames = {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl")};
  Click("loadButton");
  ASSERT_TRUE(Fake->Messages.empty());
  const RouteList& route = W->Route();
  ASSERT_GT(RouteCount(route), 2);
  ASSERT_EQ(Model()->rowCount(), RouteCount(route));
  const DisplaySettings settings{0, 0, ','};
  for (int i = 0; i < RouteCount(route); ++i)
    for (int c = 0; c < kGridColumnCount; ++c)
      EXPECT_EQ(Cell(i + 1, c),
                FromUtf8(GridCell(route.Points[static_cast<std::size_t>(i)], c, settings)))
          << "row " << i + 1 << " column " << c;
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
    std::vector<RoutePoint> points = ThreePoints();
    points.resize(static_cast<std::size_t>(c.points));
    SetRoute(points, c.row);
    ASSERT_EQ(SelectedRow(), c.row);

    Click(c.button);

    EXPECT_EQ(Names(W->Route()), c.names);
    EXPECT_EQ(Model()->rowCount(), c.names.size());
    EXPECT_EQ(SelectedRow(), c.selected);
    EXPECT_EQ(Table()->selectionModel()->selectedRows(),
              QModelIndexList{Model()->index(c.selected - 1, 0)});
    // The points go where the command puts them, and a route the command changed is
    // calculated anew; a command that moves nothing leaves the stored values as they were.
    RouteList expected;
    for (const QString& name : c.names) {
      const auto it = std::find_if(points.begin(), points.end(), [&](const RoutePoint& q) {
        return FromUtf8(NameText(q.WayName)) == name;
      });
      expected.Points.push_back(it == points.end() ? BlankPoint() : *it);
    }
    if (!SameRoute(expected, RouteList{points})) CalculateRoute(expected);
    EXPECT_TRUE(SameRoute(W->Route(), expected));
    // The fields show the selected point, never the deleted or moved-away one.
    EXPECT_EQ(Fields(), FieldsOf(W->Route().Points[static_cast<std::size_t>(c.selected - 1)]));
    // Every row shows its point, as a refresh would show it.
    for (int r = 1; r <= c.names.size(); ++r)
      for (int col = 0; col < kGridColumnCount; ++col)
        EXPECT_EQ(Cell(r, col),
                  FromUtf8(
                      GridCell(W->Route().Points[static_cast<std::size_t>(r - 1)], col, Display())))
            << "row " << r << " column " << col;
  }
}

// The row commands show every row as a refresh does, so the start-up row, empty until
// the first refresh, shows its point after any of them.
TEST_F(Grid, ARowCommandShowsEveryCellOfTheStartUpRow) {
  for (const char* button :
       {"addPointButton", "deletePointButton", "moveUpButton", "moveDownButton"}) {
    SCOPED_TRACE(button);
    Start();
    ASSERT_EQ(Cell(1, kColWayPosition), "");
    Click(button);
    for (int r = 1; r <= Model()->rowCount(); ++r)
      EXPECT_EQ(Cell(r, kColRSBNPosition), "С00 00.00 / В000 00.00") << "row " << r;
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
    ASSERT_EQ(RouteCount(W->Route()), 0);
    EXPECT_EQ(Model()->rowCount(), 0);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(Fields(), FieldsOf(BlankPoint()));
    for (const char* name :
         {"waypointNameField", "waypointLatitudeField", "waypointLatitudeHemisphere",
          "beaconNameField", "channelField", "libraryButton", "nearestButton"})
      EXPECT_FALSE(Control(name)->isEnabled()) << name;
    Click(button.c_str());
    const bool adds = button == "addPointButton" || button == "deletePointButton";
    ASSERT_EQ(RouteCount(W->Route()), adds ? 1 : 0);
    EXPECT_EQ(Edit("waypointNameField")->isEnabled(), adds);
    if (adds) {
      EXPECT_TRUE(SamePoint(W->Route().Points[0], BlankPoint()));
      EXPECT_EQ(SelectedRow(), 1);
      EXPECT_EQ(Fields(), FieldsOf(BlankPoint()));
      Type(Edit("waypointNameField"), "X");
      EXPECT_EQ(NameText(W->Route().Points[0].WayName), "X");
    }
  }
  EXPECT_TRUE(Fake->Messages.empty());
}

// Selecting a row used to store every field back into its point, so a value with more
// decimals than its field changed by merely being looked at.
TEST_F(Grid, SelectingARowShowsItsPointAndStoresNothing) {
  Start();
  RoutePoint fine = Point("FINE", 55, 45.678f, 37, 37.125f);
  fine.Frequency = 118.123f;
  fine.MagVar = -5.25f;
  fine.RSBNLatMin = 45.678f;
  fine.RSBNLonMin = 0.005f;
  fine.Channel = 123;
  const std::vector<RoutePoint> points = {ThreePoints()[0], fine};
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
  EXPECT_TRUE(SameRoute(W->Route(), RouteList{points}));
}

// Commands that changed the route used to leave the fields showing another point, so the
// next edit mixed two points.
TEST_F(Grid, FieldsShowTheSelectedPointAfterEveryCommand) {
  StartWithLibrary();
  WriteFile("three.rpl", EncodeRouteFile(RouteList{ThreePoints()}));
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
         Fake->FileNames = {PathIn("three.rpl")};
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
    // "Автомат" names the points beyond the reach of their beacons: ThreePoints' are.
    for (const auto& m : Fake->Messages) EXPECT_EQ(m.Icon, QMessageBox::Warning) << c.name;
    Fake->Messages.clear();
    const int row = SelectedRow();
    ASSERT_GE(row, 1);
    EXPECT_EQ(Fields(), FieldsOf(W->Route().Points[static_cast<std::size_t>(row - 1)]));

    // An edit now changes only its own value of the selected point, and the calculation.
    RouteList expected = W->Route();
    RoutePoint& p = expected.Points[static_cast<std::size_t>(row - 1)];
    CopyName(p.WayName, std::string(NameText(p.WayName)) + "X");
    CalculateRoute(expected);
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
// tooltip; "Автомат" names such points in one message. The setting is kept.
TEST_F(Grid, RangesBeyondTheReachAreMarkedAndNamedAfterAssigningAll) {
  Stored()->setValue(kReachKey, 200);
  StartWithLibrary();
  std::vector<RoutePoint> points = ThreePoints();
  points[1].Range = 250.5f;
  points[2].Range = 199.5f;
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

  // ThreePoints' beacons are hundreds of kilometres from their waypoints.
  Click("assignAllButton");
  const std::vector<std::int32_t> beyond = PointsBeyondReach(W->Route(), 300);
  ASSERT_FALSE(beyond.empty());
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
  EXPECT_EQ(Fake->Messages[0].Text, QString::fromStdString(BeyondReachMessage(W->Route(), 300)));
  for (const std::int32_t i : beyond) EXPECT_TRUE(marked(i + 1)) << "row " << i + 1;
  EXPECT_TRUE(W->statusBar()->currentMessage().startsWith("Маяки назначены: 3 ППМ"));

  W.reset();
  EXPECT_EQ(Stored()->value(kReachKey).toInt(), 300);
}

}  // namespace
}  // namespace rsbn::test
