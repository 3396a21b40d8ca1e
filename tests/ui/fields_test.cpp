// The thirteen editor fields: what typing or picking stores, and the one cell it redraws.
#include "window_fixture.h"

namespace rsbn::test {
namespace {

using EditorFields = WindowTest;

// A point with computed values, so that an edit can be seen to leave them alone.
RoutePoint Computed() {
  RoutePoint p;
  p.Range = 12.5f;
  p.Azimuth = 100.25f;
  p.TrackAngle = 90;
  p.MagCourse = 80;
  p.LegDistance = 33.5f;
  return p;
}

RoutePoint First() { return Point("FIRST", 56, 10, 38, 20); }

TEST_F(EditorFields, EachFieldStoresItsOwnValueAndRedrawsItsCell) {
  // Typing `keys` into a field, or with keys "pick", choosing its other item.
  struct Case {
    const char* name;
    const char* field;
    QString keys;
    QString fieldText;                        // what the field shows afterwards
    std::function<void(RoutePoint&)> stored;  // what the point should now hold
    int column;
    QString cell;
  };
  const QString longName(120, 'x');

  const Case cases[] = {
      {"one latitude digit", "WayLat", "5", "50 00.00", [](RoutePoint& p) { p.WayLatDeg = 50; },
       kColWayPosition, "С50 00,00 / В000 00,00"},
      {"minutes are not normalised", "WayLat", "5575", "55 75.00",
       [](RoutePoint& p) {
         p.WayLatDeg = 55;
         p.WayLatMin = 75;
       },
       kColWayPosition, "С55 75,00 / В000 00,00"},
      {"longitude", "WayLon", "1201575", "120 15.75",
       [](RoutePoint& p) {
         p.WayLonDeg = 120;
         p.WayLonMin = 15.75f;
       },
       kColWayPosition, "С00 00,00 / В120 15,75"},
      {"south", "WayLatC", "pick", "Ю", [](RoutePoint& p) { p.WayLatHemi = 1; }, kColWayPosition,
       "Ю00 00,00 / В000 00,00"},
      {"west", "WayLonC", "pick", "З", [](RoutePoint& p) { p.WayLonHemi = 1; }, kColWayPosition,
       "С00 00,00 / З000 00,00"},
      {"frequency", "Frenq", "0118", "0118.00", [](RoutePoint& p) { p.Frequency = 118; },
       kColFrequency, "118,0"},
      {"smallest frequency", "Frenq", "000001", "0000.01",
       [](RoutePoint& p) { p.Frequency = 0.01f; }, kColFrequency, "000,01"},
      {"west variation", "WayMag", "-055", "- 05.5", [](RoutePoint& p) { p.MagVar = -5.5f; },
       kColMagVar, "-5,5"},
      {"east variation", "WayMag", "+100", "+ 10.0", [](RoutePoint& p) { p.MagVar = 10; },
       kColMagVar, "10"},
      {"digit in the sign place", "WayMag", "7055", "7 05.5",
       [](RoutePoint& p) { p.MagVar = 5.5f; }, kColMagVar, "5,5"},
      {"channel", "Chanal", "07", "07", [](RoutePoint& p) { p.Channel = 7; }, kColChannel, "07"},
      {"beacon latitude", "RSBNLat", "554550", "55 45.50",
       [](RoutePoint& p) {
         p.RSBNLatDeg = 55;
         p.RSBNLatMin = 45.5f;
       },
       kColRSBNPosition, "С55 45,50 / В000 00,00"},
      {"beacon south", "RSBNLatC", "pick", "Ю", [](RoutePoint& p) { p.RSBNLatHemi = 1; },
       kColRSBNPosition, "Ю00 00,00 / В000 00,00"},
      {"beacon longitude", "RSBNLon", "0373720", "037 37.20",
       [](RoutePoint& p) {
         p.RSBNLonDeg = 37;
         p.RSBNLonMin = 37.2f;
       },
       kColRSBNPosition, "С00 00,00 / В037 37,20"},
      {"beacon west", "RSBNLonC", "pick", "З", [](RoutePoint& p) { p.RSBNLonHemi = 1; },
       kColRSBNPosition, "С00 00,00 / З000 00,00"},
      {"waypoint name", "WayName", "МОСКВА", "МОСКВА",
       [](RoutePoint& p) { CopyName(p.WayName, "\xCC\xCE\xD1\xCA\xC2\xC0"); }, kColWayName,
       "МОСКВА"},
      {"long name", "WayName", longName, longName.left(99),
       [](RoutePoint& p) { CopyName(p.WayName, std::string(99, 'x')); }, kColWayName,
       longName.left(99)},
      {"beacon name", "RSBNName", "ALFA BRAVO", "ALFA BRAVO",
       [](RoutePoint& p) { CopyName(p.RSBNName, "ALFA BRAVO"); }, kColRSBNName, "ALFA "},
  };

  UseDecimalComma();
  Stored()->setValue(kNameMethodKey, 1);
  Stored()->setValue(kNameNumberKey, 1);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute({First(), Computed()}, 2);
    const QStringList before = Row(2);
    RoutePoint expected = W->Route().Points[1];
    c.stored(expected);

    if (c.keys == "pick")
      PickOther(List(c.field));
    else
      Type(Edit(c.field), c.keys);

    EXPECT_EQ(Shown(c.field), c.fieldText);
    EXPECT_TRUE(SamePoint(W->Route().Points[1], expected));
    EXPECT_TRUE(SamePoint(W->Route().Points[0], First()));
    QStringList after = before;
    after[c.column] = c.cell;
    EXPECT_EQ(Row(2), after);  // only its own cell; the computed columns stay
  }
}

// Clearing digits with the keyboard leaves zeros in their places.
TEST_F(EditorFields, ClearedDigitsReadAsZero) {
  Start();
  SetRoute({Computed()});
  MaskEdit* wayLat = Masked("WayLat");
  Type(wayLat, "5545");
  QTest::keyClick(wayLat, Qt::Key_Backspace);
  QTest::keyClick(wayLat, Qt::Key_Backspace);
  EXPECT_EQ(wayLat->Value(), "55 00.00");
  EXPECT_EQ(W->Route().Points[0].WayLatDeg, 55);
  EXPECT_EQ(W->Route().Points[0].WayLatMin, 0.0f);
}

}  // namespace
}  // namespace rsbn::test
