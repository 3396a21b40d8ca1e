// The route table, the row selection and the row commands.
#include "window_fixture.h"

#include "core/editfields.h"
#include "core/format.h"
#include "core/routefile.h"

namespace rsbn::test {
namespace {

using Grid = WindowTest;

// What the editor fields show for a point.
QStringList FieldsOf(const RoutePoint& p) {
  return {FromCp1251(NameText(p.WayName)),
          FromCp1251(FormatFrequency(p.Frequency)),
          FromCp1251(FormatLatitude(p.WayLatDeg, p.WayLatMin)),
          p.WayLatHemi ? "Ю" : "С",
          FromCp1251(FormatLongitude(p.WayLonDeg, p.WayLonMin)),
          p.WayLonHemi ? "З" : "В",
          FromCp1251(FormatMagVar(p.MagVar)),
          FromCp1251(NameText(p.RSBNName)),
          FromCp1251(ChannelFieldText(p.Channel)),
          FromCp1251(FormatLatitude(p.RSBNLatDeg, p.RSBNLatMin)),
          p.RSBNLatHemi ? "Ю" : "С",
          FromCp1251(FormatLongitude(p.RSBNLonDeg, p.RSBNLonMin)),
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
  for (const RoutePoint& p : route.Points) names << FromCp1251(NameText(p.WayName));
  return names;
}

TEST_F(Grid, CellsShowThePointsAsTheEngineFormatsThem) {
  Start();
  W->DecimalSeparator = ',';
  Fake->FileNames = {QString(RSBN_EXAMPLES "/moscow-yaroslavl.rpl")};
  QTest::mouseClick(W->LoadBut, Qt::LeftButton);
  ASSERT_TRUE(Fake->Messages.empty());
  ASSERT_GT(RouteCount(W->Route), 2);
  ASSERT_EQ(W->Model->rowCount(), RouteCount(W->Route));
  const DisplaySettings settings{0, 0, ','};
  for (int i = 0; i < RouteCount(W->Route); ++i)
    for (int c = 0; c < kGridColumnCount; ++c)
      EXPECT_EQ(Cell(i + 1, c),
                FromCp1251(GridCell(W->Route.Points[static_cast<std::size_t>(i)], c, settings)))
          << "row " << i + 1 << " column " << c;
  EXPECT_EQ(Cell(2, kColMode), "СРП");
  EXPECT_TRUE(Cell(2, kColRange).contains(','));
}

TEST_F(Grid, RowCommandsChangeTheRouteAndKeepTheSelectionOnTheirRow) {
  struct Case {
    const char* name;
    int points, row;
    QToolButton* TCalcRout::*button;
    QStringList names;
    int selected;
  };
  const Case cases[] = {
      {"add below the selection", 3, 2, &TCalcRout::AddBtn, {"AAA", "BBB", "", "CCC"}, 2},
      {"delete the last row", 3, 3, &TCalcRout::DelBtn, {"AAA", "BBB"}, 2},
      {"delete the only row", 1, 1, &TCalcRout::DelBtn, {""}, 1},
      {"up on the first row", 3, 1, &TCalcRout::UpBtn, {"AAA", "BBB", "CCC"}, 1},
      {"down on the last row", 3, 3, &TCalcRout::DownBtn, {"AAA", "BBB", "CCC"}, 3},
      {"up on the third row", 3, 3, &TCalcRout::UpBtn, {"AAA", "CCC", "BBB"}, 2},
      {"down on the first row", 3, 1, &TCalcRout::DownBtn, {"BBB", "AAA", "CCC"}, 2},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RoutePoint> points = ThreePoints();
    points.resize(static_cast<std::size_t>(c.points));
    SetRoute(points, c.row);
    ASSERT_EQ(W->SelectedRow(), c.row);

    QTest::mouseClick((*W).*c.button, Qt::LeftButton);

    EXPECT_EQ(Names(W->Route), c.names);
    EXPECT_EQ(W->Model->rowCount(), c.names.size());
    EXPECT_EQ(W->SelectedRow(), c.selected);
    // Moves carry every value along, the computed ones included; nothing is recomputed.
    for (const RoutePoint& p : W->Route.Points) {
      const auto it = std::find_if(points.begin(), points.end(), [&](const RoutePoint& q) {
        return NameText(q.WayName) == NameText(p.WayName);
      });
      EXPECT_TRUE(it == points.end() ? SamePoint(p, BlankPoint()) : SamePoint(p, *it));
    }
    // The fields show the selected point, never the deleted or moved-away one.
    EXPECT_EQ(Fields(), FieldsOf(W->Route.Points[static_cast<std::size_t>(c.selected - 1)]));
    EXPECT_EQ(Row(c.selected).first(), c.names[c.selected - 1]);
  }
}

TEST_F(Grid, EmptyRouteHasNoSelectedPointUntilAPointIsAdded) {
  Start();
  WriteFile("empty.rpl", "RaPl");
  for (QToolButton* TCalcRout::*button :
       {&TCalcRout::UpBtn, &TCalcRout::DownBtn, &TCalcRout::AddBtn, &TCalcRout::DelBtn}) {
    Fake->FileNames = {PathIn("empty.rpl")};
    QTest::mouseClick(W->LoadBut, Qt::LeftButton);
    ASSERT_EQ(RouteCount(W->Route), 0);
    EXPECT_EQ(W->Model->rowCount(), 0);
    EXPECT_EQ(W->SelectedRow(), 0);
    Type(W->WayName, "X");  // nothing to store into
    QTest::mouseClick((*W).*button, Qt::LeftButton);
    const bool adds = button == &TCalcRout::AddBtn || button == &TCalcRout::DelBtn;
    ASSERT_EQ(RouteCount(W->Route), adds ? 1 : 0);
    if (adds) {
      EXPECT_TRUE(SamePoint(W->Route.Points[0], BlankPoint()));
      EXPECT_EQ(W->SelectedRow(), 1);
      EXPECT_EQ(Fields(), FieldsOf(BlankPoint()));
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
  EXPECT_EQ(W->SelectedRow(), 2);
  EXPECT_EQ(Fields(), FieldsOf(fine));
  EXPECT_EQ(W->WayLat->Value(), "55 45.68");
  ClickRow(1);
  ClickRow(2);
  QTest::keyClick(W->Grid, Qt::Key_Up);
  EXPECT_EQ(W->SelectedRow(), 1);
  EXPECT_EQ(Fields(), FieldsOf(points[0]));
  EXPECT_TRUE(SameRoute(W->Route, RouteList{points}));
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
      {"add", [&] { QTest::mouseClick(W->AddBtn, Qt::LeftButton); }},
      {"delete", [&] { QTest::mouseClick(W->DelBtn, Qt::LeftButton); }},
      {"up", [&] { QTest::mouseClick(W->UpBtn, Qt::LeftButton); }},
      {"down", [&] { QTest::mouseClick(W->DownBtn, Qt::LeftButton); }},
      {"load",
       [&] {
         Fake->FileNames = {PathIn("three.rpl")};
         QTest::mouseClick(W->LoadBut, Qt::LeftButton);
       }},
      {"import",
       [&] {
         Fake->FileNames = {PathIn("plan.pln")};
         QTest::mouseClick(W->ImprtBut, Qt::LeftButton);
       }},
      {"assign all", [&] { QTest::mouseClick(W->AutoAll, Qt::LeftButton); }},
      {"calculate", [&] { QTest::mouseClick(W->CalculateBut, Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute(ThreePoints(), 2);
    // The fields show something of their own before the command.
    W->WayName->setText("stale");
    W->RSBNLat->SetValue(QString("11 11.11"));
    c.command();
    ASSERT_TRUE(Fake->Messages.empty());
    const int row = W->SelectedRow();
    ASSERT_GE(row, 1);
    EXPECT_EQ(Fields(), FieldsOf(W->Route.Points[static_cast<std::size_t>(row - 1)]));

    // An edit now changes only its own value of the selected point.
    RouteList expected = W->Route;
    RoutePoint& p = expected.Points[static_cast<std::size_t>(row - 1)];
    CopyName(p.WayName, std::string(NameText(p.WayName)) + "X");
    Type(W->WayName, "X", static_cast<int>(W->WayName->text().size()));
    EXPECT_TRUE(SameRoute(W->Route, expected));
  }
}

}  // namespace
}  // namespace rsbn::test
