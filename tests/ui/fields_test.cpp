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
  struct Case {
    const char* name;
    std::function<void(TCalcRout&)> edit;
    QString fieldText;  // what the edited field shows afterwards
    std::function<QString(TCalcRout&)> field;
    std::function<void(RoutePoint&)> stored;  // what the point should now hold
    int column;
    QString cell;
  };
  const auto text = [](QLineEdit* TCalcRout::*f) {
    return [f](TCalcRout& w) { return (w.*f)->displayText(); };
  };
  const auto type = [](QLineEdit* TCalcRout::*f, QString keys) {
    return [f, keys](TCalcRout& w) { Type(w.*f, keys); };
  };
  const auto masked = [](TMaskEdit* TCalcRout::*f) {
    return [f](TCalcRout& w) { return (w.*f)->Value(); };
  };
  const auto typeMasked = [](TMaskEdit* TCalcRout::*f, QString keys) {
    return [f, keys](TCalcRout& w) { Type(w.*f, keys); };
  };
  const auto pick = [](THemiBox* TCalcRout::*f) { return [f](TCalcRout& w) { PickOther(w.*f); }; };
  const auto item = [](THemiBox* TCalcRout::*f) {
    return [f](TCalcRout& w) { return (w.*f)->currentText(); };
  };
  const QString longName(120, 'x');

  const Case cases[] = {
      {"one latitude digit", typeMasked(&TCalcRout::WayLat, "5"), "50 00.00",
       masked(&TCalcRout::WayLat), [](RoutePoint& p) { p.WayLatDeg = 50; }, kColWayPosition,
       "С50 00,00 / В000 00,00"},
      {"minutes are not normalised", typeMasked(&TCalcRout::WayLat, "5575"), "55 75.00",
       masked(&TCalcRout::WayLat),
       [](RoutePoint& p) {
         p.WayLatDeg = 55;
         p.WayLatMin = 75;
       },
       kColWayPosition, "С55 75,00 / В000 00,00"},
      {"longitude", typeMasked(&TCalcRout::WayLon, "1201575"), "120 15.75",
       masked(&TCalcRout::WayLon),
       [](RoutePoint& p) {
         p.WayLonDeg = 120;
         p.WayLonMin = 15.75f;
       },
       kColWayPosition, "С00 00,00 / В120 15,75"},
      {"south", pick(&TCalcRout::WayLatC), "Ю", item(&TCalcRout::WayLatC),
       [](RoutePoint& p) { p.WayLatHemi = 1; }, kColWayPosition, "Ю00 00,00 / В000 00,00"},
      {"west", pick(&TCalcRout::WayLonC), "З", item(&TCalcRout::WayLonC),
       [](RoutePoint& p) { p.WayLonHemi = 1; }, kColWayPosition, "С00 00,00 / З000 00,00"},
      {"frequency", typeMasked(&TCalcRout::Frenq, "0118"), "0118.00", masked(&TCalcRout::Frenq),
       [](RoutePoint& p) { p.Frequency = 118; }, kColFrequency, "118,0"},
      {"smallest frequency", typeMasked(&TCalcRout::Frenq, "000001"), "0000.01",
       masked(&TCalcRout::Frenq), [](RoutePoint& p) { p.Frequency = 0.01f; }, kColFrequency,
       "000,01"},
      {"west variation", typeMasked(&TCalcRout::WayMag, "-055"), "- 05.5",
       masked(&TCalcRout::WayMag), [](RoutePoint& p) { p.MagVar = -5.5f; }, kColMagVar, "-5,5"},
      {"east variation", typeMasked(&TCalcRout::WayMag, "+100"), "+ 10.0",
       masked(&TCalcRout::WayMag), [](RoutePoint& p) { p.MagVar = 10; }, kColMagVar, "10"},
      {"digit in the sign place", typeMasked(&TCalcRout::WayMag, "7055"), "7 05.5",
       masked(&TCalcRout::WayMag), [](RoutePoint& p) { p.MagVar = 5.5f; }, kColMagVar, "5,5"},
      {"channel", typeMasked(&TCalcRout::Chanal, "07"), "07", masked(&TCalcRout::Chanal),
       [](RoutePoint& p) { p.Channel = 7; }, kColChannel, "07"},
      {"beacon latitude", typeMasked(&TCalcRout::RSBNLat, "554550"), "55 45.50",
       masked(&TCalcRout::RSBNLat),
       [](RoutePoint& p) {
         p.RSBNLatDeg = 55;
         p.RSBNLatMin = 45.5f;
       },
       kColRSBNPosition, "С55 45,50 / В000 00,00"},
      {"beacon south", pick(&TCalcRout::RSBNLatC), "Ю", item(&TCalcRout::RSBNLatC),
       [](RoutePoint& p) { p.RSBNLatHemi = 1; }, kColRSBNPosition, "Ю00 00,00 / В000 00,00"},
      {"beacon longitude", typeMasked(&TCalcRout::RSBNLon, "0373720"), "037 37.20",
       masked(&TCalcRout::RSBNLon),
       [](RoutePoint& p) {
         p.RSBNLonDeg = 37;
         p.RSBNLonMin = 37.2f;
       },
       kColRSBNPosition, "С00 00,00 / В037 37,20"},
      {"beacon west", pick(&TCalcRout::RSBNLonC), "З", item(&TCalcRout::RSBNLonC),
       [](RoutePoint& p) { p.RSBNLonHemi = 1; }, kColRSBNPosition, "С00 00,00 / З000 00,00"},
      {"waypoint name", type(&TCalcRout::WayName, "МОСКВА"), "МОСКВА", text(&TCalcRout::WayName),
       [](RoutePoint& p) { CopyName(p.WayName, "\xCC\xCE\xD1\xCA\xC2\xC0"); }, kColWayName,
       "МОСКВА"},
      {"long name", type(&TCalcRout::WayName, longName), longName.left(99),
       text(&TCalcRout::WayName), [](RoutePoint& p) { CopyName(p.WayName, std::string(99, 'x')); },
       kColWayName, longName.left(99)},
      {"beacon name", type(&TCalcRout::RSBNName, "ALFA BRAVO"), "ALFA BRAVO",
       text(&TCalcRout::RSBNName), [](RoutePoint& p) { CopyName(p.RSBNName, "ALFA BRAVO"); },
       kColRSBNName, "ALFA "},
  };

  Start();
  W->DecimalSeparator = ',';
  W->OptionsDlg->NameMethod = 1;
  W->OptionsDlg->NameNumber = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute({First(), Computed()}, 2);
    const QStringList before = Row(2);
    RoutePoint expected = W->Route.Points[1];
    c.stored(expected);

    c.edit(*W);

    EXPECT_EQ(c.field(*W), c.fieldText);
    EXPECT_TRUE(SamePoint(W->Route.Points[1], expected));
    EXPECT_TRUE(SamePoint(W->Route.Points[0], First()));
    QStringList after = before;
    after[c.column] = c.cell;
    EXPECT_EQ(Row(2), after);  // only its own cell; the computed columns stay
  }
}

// Clearing digits with the keyboard leaves zeros in their places.
TEST_F(EditorFields, ClearedDigitsReadAsZero) {
  Start();
  SetRoute({Computed()});
  Type(W->WayLat, "5545");
  QTest::keyClick(W->WayLat, Qt::Key_Backspace);
  QTest::keyClick(W->WayLat, Qt::Key_Backspace);
  EXPECT_EQ(W->WayLat->Value(), "55 00.00");
  EXPECT_EQ(W->Route.Points[0].WayLatDeg, 55);
  EXPECT_EQ(W->Route.Points[0].WayLatMin, 0.0f);
}

}  // namespace
}  // namespace rsbn::test
