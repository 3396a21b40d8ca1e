// The thirteen editor fields: what typing or picking stores, the cell it redraws, the
// calculation that follows, and the positions they refuse.
#include "window_fixture.h"

#include "core/formats/rpl.h"

namespace rsbn::test {
namespace {

using EditorFields = WindowTest;

// A new point: no name, no position, no beacon.
Waypoint Blank() { return Waypoint{}; }

Waypoint First() { return Way("FIRST", 56, 10, 38, 20); }

// The beacon of a point, made when a field of it is the first one typed.
Beacon& BeaconOf(Waypoint& p) {
  if (!p.AssignedBeacon) p.AssignedBeacon.emplace();
  return *p.AssignedBeacon;
}

TEST_F(EditorFields, EachFieldStoresItsOwnValueAndRedrawsItsCell) {
  // Typing `keys` into a field, or with keys "pick", choosing its other item.
  struct Case {
    const char* name;
    const char* field;
    QString keys;
    QString fieldText;                        // what the field shows afterwards
    std::function<void(Waypoint&)> stored;  // what the point should now hold
    int column;
    QString cell;
  };
  const QString longName(120, 'x');

  // A coordinate typed into a point without a position gives it one, at 0° N 0° E until
  // the other coordinate comes; one of a beacon gives the point a beacon. A hemisphere
  // picked at 0° is kept for the digits to come (as -0); the table shows 0° as north and
  // east.
  const Case cases[] = {
      {"one latitude digit", "waypointLatitudeField", "5", "50 00.00",
       [](Waypoint& p) { p.Position = LatLonDeg{50, 0}; }, kColWayPosition,
       "С50 00,00 / В000 00,00"},
      {"longitude", "waypointLongitudeField", "1201575", "120 15.75",
       [](Waypoint& p) { p.Position = PosDegrees({N(0), E(120, 15.75f)}); }, kColWayPosition,
       "С00 00,00 / В120 15,75"},
      {"south", "waypointLatitudeHemisphere", "pick", "Ю",
       [](Waypoint& p) { p.Position = LatLonDeg{-0.0, 0}; }, kColWayPosition,
       "С00 00,00 / В000 00,00"},
      {"west", "waypointLongitudeHemisphere", "pick", "З",
       [](Waypoint& p) { p.Position = LatLonDeg{0, -0.0}; }, kColWayPosition,
       "С00 00,00 / В000 00,00"},
      {"frequency", "frequencyField", "0118", "0118.00", [](Waypoint& p) { p.Frequency = 118; },
       kColFrequency, "118,0"},
      {"smallest frequency", "frequencyField", "000001", "0000.01",
       [](Waypoint& p) { p.Frequency = 0.01f; }, kColFrequency, "000,01"},
      {"west variation", "variationField", "-055", "- 05.5",
       [](Waypoint& p) { p.MagVarDeg = -5.5; }, kColMagVar, "-5,5"},
      {"east variation", "variationField", "+100", "+ 10.0",
       [](Waypoint& p) { p.MagVarDeg = 10; }, kColMagVar, "10"},
      {"digit in the sign place", "variationField", "7055", "7 05.5",
       [](Waypoint& p) { p.MagVarDeg = 5.5; }, kColMagVar, "5,5"},
      {"channel", "channelField", "07", "07", [](Waypoint& p) { BeaconOf(p).Channel = 7; },
       kColChannel, "07"},
      {"beacon latitude", "beaconLatitudeField", "554550", "55 45.50",
       [](Waypoint& p) { BeaconOf(p).Position = PosDegrees({N(55, 45.5f), E(0)}); },
       kColRSBNPosition, "С55 45,50 / В000 00,00"},
      {"beacon south", "beaconLatitudeHemisphere", "pick", "Ю",
       [](Waypoint& p) { BeaconOf(p).Position = LatLonDeg{-0.0, 0}; }, kColRSBNPosition,
       "С00 00,00 / В000 00,00"},
      {"beacon longitude", "beaconLongitudeField", "0373720", "037 37.20",
       [](Waypoint& p) { BeaconOf(p).Position = PosDegrees({N(0), E(37, 37.2f)}); },
       kColRSBNPosition, "С00 00,00 / В037 37,20"},
      {"beacon west", "beaconLongitudeHemisphere", "pick", "З",
       [](Waypoint& p) { BeaconOf(p).Position = LatLonDeg{0, -0.0}; }, kColRSBNPosition,
       "С00 00,00 / В000 00,00"},
      {"waypoint name", "waypointNameField", "МОСКВА", "МОСКВА",
       [](Waypoint& p) { p.Name = "МОСКВА"; }, kColWayName, "МОСКВА"},
      {"long name", "waypointNameField", longName, longName,
       [](Waypoint& p) { p.Name = std::string(120, 'x'); }, kColWayName, longName},
      // No library: a name alone, without a channel or a position.
      {"beacon name", "beaconNameField", "ALFA BRAVO", "ALFA BRAVO",
       [](Waypoint& p) { BeaconOf(p).Name = "ALFA BRAVO"; }, kColRSBNName, "ALFA "},
  };

  UseDecimalComma();
  Stored()->setValue(kNameMethodKey, 1);
  Stored()->setValue(kNameNumberKey, 1);
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRoute({First(), Blank()}, 2);
    const QStringList before = Row(2);
    Route expected = W->Route();
    c.stored(expected.Points[1]);

    if (c.keys == "pick")
      PickOther(List(c.field));
    else
      Type(Edit(c.field), c.keys);

    EXPECT_EQ(Shown(c.field), c.fieldText);
    // The point stores the field's value, and the values computed from it follow at once.
    EXPECT_TRUE(SameRoute(W->Route(), expected));
    // Of the inputs' cells only the field's own changes; the computed ones follow.
    QStringList after = before.mid(0, kColMode);
    after[c.column] = c.cell;
    EXPECT_EQ(Row(2).mid(0, kColMode), after);
    EXPECT_EQ(Row(2), EngineRow(expected, 2, ','));
  }
}

// Latitudes over 90°, longitudes over 180° and minutes of 60 or more used to be stored as
// typed. The field now shows its fault and the point keeps its value until the text is
// possible again.
TEST_F(EditorFields, AnImpossiblePositionShowsItsFaultAndIsNotStored) {
  struct Case {
    const char* field;
    int at;
    QString key;    // typed at `at`: an impossible text
    QString fault;  // a piece of the tooltip
    QString mend;   // typed at `at` after it: a possible text
    QString shown;  // the field's text after the mend
  };
  const Case cases[] = {
      {"waypointLatitudeField", 0, "9", "over 90", "7", "79 30.00"},
      {"waypointLatitudeField", 3, "7", "60 or more", "4", "89 40.00"},
      {"waypointLongitudeField", 1, "9", "over 180", "2", "129 30.00"},
      {"beaconLatitudeField", 0, "9", "over 90", "1", "19 30.00"},
      {"beaconLongitudeField", 4, "6", "60 or more", "5", "037 50.00"},
  };
  const Waypoint north =
      Point("NORTH").At({N(89, 30), E(179, 30)}).Beacon("", 0, {N(89, 30), E(37, 30)});
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + (" " + c.key).toStdString());
    SetRoute({First(), north}, 2);
    const Route before = W->Route();
    const QStringList row = Row(2);
    MaskEdit* field = Masked(c.field);

    Type(field, c.key, c.at);
    EXPECT_TRUE(field->property("fault").toBool());
    EXPECT_TRUE(field->toolTip().contains(c.fault)) << field->toolTip().toStdString();
    EXPECT_EQ(field->accessibleDescription(), field->toolTip());
    EXPECT_NE(field->palette().color(QPalette::Base),
              Edit("waypointNameField")->palette().color(QPalette::Base));
    EXPECT_TRUE(SameRoute(W->Route(), before)) << "the point keeps its value";
    EXPECT_EQ(Row(2), row);

    Type(field, c.mend, c.at);
    EXPECT_EQ(field->Value(), c.shown);
    EXPECT_FALSE(field->property("fault").toBool());
    EXPECT_EQ(field->toolTip(), "");
    EXPECT_FALSE(SameRoute(W->Route(), before)) << "the possible text is stored";
  }
  EXPECT_TRUE(Fake->Messages.empty());
}

// A route file may hold a position no field could: the field shows it with its fault.
TEST_F(EditorFields, AStoredImpossiblePositionIsShownWithItsFault) {
  Start();
  const Waypoint odd = Point("ODD").At(LatLonDeg{91, 181});
  WriteFile("odd.rpl", EncodeRpl(MakeRoute({First(), odd})));
  W->OpenFile(PathIn("odd.rpl"));
  ClickRow(2);
  ASSERT_EQ(Shown("waypointLatitudeField"), "91 00.00");
  EXPECT_TRUE(Masked("waypointLatitudeField")->property("fault").toBool());
  EXPECT_TRUE(Masked("waypointLongitudeField")->property("fault").toBool());
  EXPECT_FALSE(Masked("beaconLatitudeField")->property("fault").toBool());
  ClickRow(1);
  EXPECT_FALSE(Masked("waypointLatitudeField")->property("fault").toBool());
  EXPECT_FALSE(Masked("waypointLongitudeField")->property("fault").toBool());
}

// A stored variation the mask cannot show is left out of the field, which says why; the
// table shows it, and the route keeps it.
TEST_F(EditorFields, AStoredVariationTheFieldCannotShowIsLeftOutWithItsFault) {
  Start();
  const Waypoint polar = Point("POLAR").At({N(85), E(120)}).MagVar(123.4);
  SetRoute({First(), polar}, 2);
  EXPECT_EQ(Masked("variationField")->displayText(), "");
  EXPECT_TRUE(Masked("variationField")->isReadOnly());
  EXPECT_TRUE(Masked("variationField")->property("fault").toBool());
  EXPECT_TRUE(Masked("variationField")->toolTip().contains("123.4"));
  EXPECT_EQ(Model()->index(1, kColMagVar).data().toString(), "123.4");
  EXPECT_EQ(W->Route().Points[1].MagVarDeg, 123.4);
  ClickRow(1);
  EXPECT_FALSE(Masked("variationField")->property("fault").toBool());
  EXPECT_FALSE(Masked("variationField")->isReadOnly());
  EXPECT_EQ(Masked("variationField")->displayText(), "+ 00.0");
  EXPECT_TRUE(Masked("variationField")->toolTip().contains("МК = ЗПУ + склонение"));
}

// Clearing digits with the keyboard leaves zeros in their places.
TEST_F(EditorFields, ClearedDigitsReadAsZero) {
  Start();
  SetRoute({Blank()});
  MaskEdit* wayLat = Masked("waypointLatitudeField");
  Type(wayLat, "5545");
  QTest::keyClick(wayLat, Qt::Key_Backspace);
  QTest::keyClick(wayLat, Qt::Key_Backspace);
  EXPECT_EQ(wayLat->Value(), "55 00.00");
  EXPECT_EQ(W->Route().Points[0].Position, (LatLonDeg{55, 0}));
}

// Typing into one field of one point is one step of the history, however many keys; the
// next field, or the same field of another point, is the next step.
TEST_F(EditorFields, TypingIntoOneFieldIsOneStepOfTheHistory) {
  Start();
  SetRoute({First(), Blank(), Blank()}, 2);
  const Route loaded = W->Route();
  QUndoStack* history = History();
  const int start = history->index();

  Type(Edit("waypointNameField"), "ALFA");
  Type(Masked("waypointLatitudeField"), "5545");
  Type(Masked("waypointLatitudeField"), "56");
  EXPECT_EQ(history->index(), start + 2);
  EXPECT_EQ(Action("undoAction")->text(), "Отменить «Широта ППМ»");
  const Route typed = W->Route();
  EXPECT_EQ(typed.Points[1].Name, "ALFA");
  EXPECT_EQ(typed.Points[1].Position, (LatLonDeg{56.75, 0}));

  ClickRow(3);
  Type(Masked("waypointLatitudeField"), "1");
  EXPECT_EQ(history->index(), start + 3) << "another point: another step";

  Action("undoAction")->trigger();
  Action("undoAction")->trigger();
  EXPECT_EQ(SelectedRow(), 2);
  EXPECT_EQ(Masked("waypointLatitudeField")->Value(), "00 00.00");
  EXPECT_EQ(Edit("waypointNameField")->text(), "ALFA");
  Action("undoAction")->trigger();
  EXPECT_TRUE(SameRoute(W->Route(), loaded)) << "bit for bit";
  EXPECT_FALSE(W->RouteChangedSinceSaved());
  Action("redoAction")->trigger();
  Action("redoAction")->trigger();
  EXPECT_TRUE(SameRoute(W->Route(), typed));
  EXPECT_EQ(Masked("waypointLatitudeField")->Value(), "56 45.00");

  // Typing a value back to where it began leaves no step.
  Type(Edit("frequencyField"), "0118");
  Type(Edit("frequencyField"), "0000");
  EXPECT_EQ(history->index(), start + 2);
}

}  // namespace
}  // namespace rsbn::test
