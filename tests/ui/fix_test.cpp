// "ППМ от маяка": a point given by a beacon, an azimuth and a range, inserted after the
// selected row or moved there, and calculated back to the same azimuth and range.
#include "window_fixture.h"

#include "core/format.h"
#include "core/geo.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace rsbn::test {
namespace {

// Library beacons (always north and east): one near the pole, one by the 180th meridian.
constexpr const char* kFixLibrary =
    "12 55 35.50 37 15.70 ALFA\n"
    "7 89 30.00 10 00.00 POLE\n"
    "9 64 44.00 177 44.00 ANADYR\n";

// A point whose own beacon lies at `beacon`, typed by hand (any hemisphere); none for
// 0° N 0° E.
Waypoint WithOwnBeacon(GeoPos beacon) {
  return Point("BASE").At({N(10), E(10)}).Beacon("OWN", 33, beacon);
}

// Fills the dialog as the user would and presses OK.
void Fill(QDialog& d, const QString& beacon, const QString& azimuth, const QString& range,
          bool move = false) {
  auto* list = Child<QComboBox>(&d, "FixBeacon");
  const int item = list->findText(beacon, Qt::MatchStartsWith);
  ASSERT_GE(item, 0) << beacon.toStdString();
  list->setCurrentIndex(item);
  for (const auto& [name, text] :
       {std::pair{"FixAzimuth", azimuth}, std::pair{"FixRange", range}}) {
    auto* spin = Child<QDoubleSpinBox>(&d, name);
    spin->selectAll();
    QTest::keyClicks(spin, text);
  }
  if (move) QTest::mouseClick(Child<QRadioButton>(&d, "FixMove"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
}

double AngleGap(double a, double b) {
  const double gap = std::fmod(std::fabs(a - b), 360.0);
  return std::min(gap, 360.0 - gap);
}

using FromBeacon = WindowTest;

// The values computed give back the azimuth and range typed, to 0.01° and 0.01 km, in every
// quadrant, up to 1,000 km, near both poles and across the 180th meridian.
TEST_F(FromBeacon, TheCalculationGivesBackTheAzimuthAndRange) {
  struct Case {
    const char* beacon;  // a library name, or "Маяк ППМ" for the point's own
    GeoPos own;
    const char* azimuth;
    const char* range;
  };
  const GeoPos none{};
  const Case cases[] = {
      {"ALFA", none, "10", "50"},
      {"ALFA", none, "100.25", "250"},
      {"ALFA", none, "190", "500"},
      {"ALFA", none, "280", "1000"},
      {"ALFA", none, "359.99", "999.99"},
      {"ALFA", none, "0", "10"},
      {"POLE", none, "135", "800"},
      {"POLE", none, "20", "40"},                                    // ends 10 km short of the pole
      {"ANADYR", none, "80", "400"},                                 // east over the 180th meridian
      {"Маяк ППМ", {{1, 33, 23.5f}, {1, 70, 47.1f}}, "225", "700"},  // south and west
      {"Маяк ППМ", {{1, 85, 0}, {1, 150, 0}}, "45", "600"},          // near the south pole
      {"Маяк ППМ", {{1, 16, 0}, {1, 179, 50}}, "270", "300"},        // west over the 180th
      {"Маяк ППМ", {{0, 20, 0}, {1, 100, 0}}, "315.5", "750.25"},    // north and west
      {"Маяк ППМ", {{1, 40, 0}, {0, 140, 0}}, "135", "900"},         // south and east
  };
  StartWithLibrary(kFixLibrary);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.beacon) + " " + c.azimuth + "/" + c.range);
    SetRoute({WithOwnBeacon(c.own)}, 1);
    Fake->OnDialog = [&](QDialog& d) { Fill(d, c.beacon, c.azimuth, c.range); };
    Click("pointFromBeaconButton");
    ASSERT_EQ(W->Route().Points.size(), 2u);
    const PointFigures& f = W->Document().Figures()[1];
    ASSERT_TRUE(f.RangeKm && f.AzimuthDeg);
    EXPECT_NEAR(*f.RangeKm, std::stod(c.range), 0.01);
    EXPECT_LE(AngleGap(*f.AzimuthDeg, std::stod(c.azimuth)), 0.01) << *f.AzimuthDeg;
    const LatLonDeg at = W->Route().Points[1].Position.value();
    EXPECT_TRUE(PositionFault(at).empty()) << PositionFault(at);
    EXPECT_EQ(SelectedRow(), 2);
  }
  EXPECT_TRUE(Fake->Messages.empty());
}

TEST_F(FromBeacon, InsertsANamedPointOrMovesTheSelectedOneWithTheBeaconWhole) {
  StartWithLibrary(kFixLibrary);
  const Waypoint second = Point("SECOND").At({N(56), E(38)}).Frequency(118).MagVar(-11.5);
  SetRoute({Way("FIRST", 55, 0, 37, 0), second, Way("THIRD", 57, 0, 39, 0)}, 2);

  // The new point lands after the selected row, named for the beacon, azimuth and range.
  Fake->OnDialog = [](QDialog& d) {
    EXPECT_EQ(Child<QComboBox>(&d, "FixBeacon")->currentText(), "ALFA") << "the nearest";
    EXPECT_TRUE(Child<QRadioButton>(&d, "FixMove")->isEnabled());
    Fill(d, "ALFA", "45", "120");
    EXPECT_EQ(Child<QLineEdit>(&d, "FixName")->text(), "ALFA 045/120");
  };
  Click("pointFromBeaconButton");
  ASSERT_EQ(W->Route().Points.size(), 4u);
  const Waypoint& fix = W->Route().Points[2];
  EXPECT_EQ(fix.Name, "ALFA 045/120");
  EXPECT_EQ(SelectedRow(), 3);
  EXPECT_EQ(Edit("waypointNameField")->text(), "ALFA 045/120");
  const Beacon& alfa = W->Library().Beacons().Beacons.at(0);
  EXPECT_EQ(fix.AssignedBeacon, alfa) << "the beacon whole";
  EXPECT_EQ(fix.Position, Destination(*alfa.Position, 45, 120));
  EXPECT_EQ(Action("undoAction")->text(), "Отменить «ППМ от маяка»");

  // Moving keeps the point's own name, frequency and variation.
  ClickRow(2);
  Fake->OnDialog = [](QDialog& d) {
    Child<QLineEdit>(&d, "FixName")->setText("UNUSED");
    Fill(d, "POLE", "200.5", "300", /*move=*/true);
  };
  Click("pointFromBeaconButton");
  ASSERT_EQ(W->Route().Points.size(), 4u);
  const Waypoint& moved = W->Route().Points[1];
  EXPECT_EQ(moved.Name, "SECOND");
  EXPECT_EQ(moved.Frequency, 118);
  EXPECT_EQ(moved.MagVarDeg, -11.5);
  EXPECT_EQ(moved.AssignedBeacon->Name, "POLE");
  EXPECT_EQ(moved.AssignedBeacon->Channel, 7);
  EXPECT_NEAR(W->Document().Figures()[1].RangeKm.value(), 300, 0.01);
  EXPECT_EQ(SelectedRow(), 2);

  // Cancel changes nothing; undo takes both steps back.
  const Route before = W->Route();
  Fake->OnDialog = [](QDialog& d) {
    Child<QDoubleSpinBox>(&d, "FixRange")->setValue(5);
    QTest::mouseClick(Child<QPushButton>(&d, "cancelButton"), Qt::LeftButton);
  };
  Click("pointFromBeaconButton");
  EXPECT_TRUE(SameRoute(W->Route(), before));
  Action("undoAction")->trigger();
  Action("undoAction")->trigger();
  EXPECT_EQ(W->Route().Points.size(), 3u);
  EXPECT_FALSE(W->RouteChangedSinceSaved());
}

TEST_F(FromBeacon, ThePointsOwnBeaconComesFirstAndEveryFieldHasItsLabel) {
  StartWithLibrary(kFixLibrary);
  SetRoute({WithOwnBeacon({{0, 50, 0}, {0, 20, 0}})}, 1);
  Fake->OnDialog = [](QDialog& d) {
    auto* list = Child<QComboBox>(&d, "FixBeacon");
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentText(), "Маяк ППМ: OWN");
    EXPECT_EQ(Child<QLabel>(&d, "FixPosition")->text(),
              FromUtf8(FormatLatLon(Destination(
                  LatLonDeg{50, 20}, Child<QDoubleSpinBox>(&d, "FixAzimuth")->value(),
                  Child<QDoubleSpinBox>(&d, "FixRange")->value()))));
    for (const char* field : {"FixBeacon", "FixAzimuth", "FixRange", "FixName"}) {
      bool labelled = false;
      for (QLabel* label : d.findChildren<QLabel*>())
        labelled = labelled || label->buddy() == Child<QWidget>(&d, field);
      EXPECT_TRUE(labelled) << field;
    }
    EXPECT_FALSE(Child<QLabel>(&d, "FixPosition")->accessibleName().isEmpty());
    EXPECT_EQ(Child<QDoubleSpinBox>(&d, "FixAzimuth")->maximum(), 359.99);
    EXPECT_EQ(Child<QDoubleSpinBox>(&d, "FixRange")->maximum(), 20000);
  };
  Click("pointFromBeaconButton");
  EXPECT_EQ(Child<QDialog>(W.get(), "pointFromBeaconDialog")->windowTitle(), "ППМ от маяка");

  // A route without points offers no point to move; the new point is the first.
  WriteFile("empty.rpl", "RaPl");
  W->OpenFile(PathIn("empty.rpl"));
  Fake->OnDialog = [](QDialog& d) {
    EXPECT_FALSE(Child<QRadioButton>(&d, "FixMove")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(&d, "FixBeacon")->count(), 3);
    Fill(d, "ANADYR", "10", "20");
  };
  Click("pointFromBeaconButton");
  ASSERT_EQ(W->Route().Points.size(), 1u);
  EXPECT_EQ(W->Route().Points[0].AssignedBeacon->Name, "ANADYR");
  EXPECT_EQ(SelectedRow(), 1);
}

TEST_F(FromBeacon, WithoutABeaconToChooseThereIsNoPoint) {
  Start();  // no library
  SetRoute({Way("NONE", 55, 0, 37, 0)});
  const Route before = W->Route();
  bool opened = false;
  Fake->OnDialog = [&](QDialog& d) {
    opened = true;
    EXPECT_EQ(Child<QComboBox>(&d, "FixBeacon")->count(), 0);
    EXPECT_FALSE(Child<QPushButton>(&d, "okButton")->isEnabled());
  };
  Click("pointFromBeaconButton");
  EXPECT_TRUE(opened);
  EXPECT_TRUE(SameRoute(W->Route(), before));
}

}  // namespace
}  // namespace rsbn::test
