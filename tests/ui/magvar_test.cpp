// The variation from the magnetic model through the window: the button beside "Склонение",
// "Склонение по WMM для всех ППМ", the date of the settings and the model's file.
#include "window_fixture.h"

#include "core/editfields.h"
#include "core/format.h"
#include "core/magvar.h"
#include "core/routemagvar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

#include <cmath>

namespace rsbn::test {
namespace {

constexpr CalendarDate kDate{2025, 7, 1};

class MagVar : public WindowTest {
 protected:
  MagneticModel Wmm;

  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(LoadMagneticModel(Wmm, MagneticModelFile()).Ok());
    Stored()->setValue(kMagVarDateKey, QString::fromStdString(DateText(kDate)));
  }

  // What the engine makes of `route` when the window fills `index` (all for -1).
  Route Filled(Route route, int index) const {
    if (index < 0)
      FillAllMagVar(route, Wmm, kDate);
    else
      FillMagVar(route, index, Wmm, kDate);
    return route;
  }
};

// Moscow, Vladivostok and a point west of Greenwich: the variation is minus the declination.
const std::vector<Waypoint> kRoute = {Way("UUEE", 55, 58.3f, 37, 24.9f),
                                      Way("UHWW", 43, 23.9f, 132, 8.9f),
                                      Way("BIKF", 63, 59.1f, 22, 36.3f)};

std::vector<Waypoint> RouteWithWest() {
  std::vector<Waypoint> points = kRoute;
  points[2].Position->Lon = -points[2].Position->Lon;  // Keflavik, where the declination is west
  return points;
}

TEST_F(MagVar, ButtonFillsTheSelectedPointAndMenuEveryPointEachOneStep) {
  Start();
  SetRoute(RouteWithWest(), 2);
  const Route before = W->Route();
  const int steps = History()->count();

  Click("variationFromModelButton");
  const Route one = Filled(before, 1);
  EXPECT_TRUE(SameRoute(W->Route(), one));
  EXPECT_NE(W->Route().Points[1].MagVarDeg, 0);
  EXPECT_EQ(W->Route().Points[0].MagVarDeg, 0) << "only the selected point";
  EXPECT_EQ(Masked("variationField")->Value(),
            FromUtf8(FormatMagVar(static_cast<float>(one.Points[1].MagVarDeg))));
  EXPECT_EQ(Row(2), EngineRow(one, 2));
  EXPECT_EQ(History()->count(), steps + 1);
  Action("undoAction")->trigger();
  EXPECT_TRUE(SameRoute(W->Route(), before));

  Action("fillAllVariationsAction")->trigger();
  const Route all = Filled(before, -1);
  EXPECT_TRUE(SameRoute(W->Route(), all));
  EXPECT_TRUE(Fake->Messages.empty());
  EXPECT_EQ(History()->count(), steps + 1);
  // East declination at Moscow is stored negative, west at Keflavik positive; the course
  // follows: МК = ЗПУ − D.
  EXPECT_LT(all.Points[0].MagVarDeg, -10);
  EXPECT_GT(all.Points[2].MagVarDeg, 5);
  const double d =
      Wmm.FieldAt(63 + 59.1 / 60, -(22 + 36.3 / 60), 0, DecimalYear(kDate)).DeclinationDeg;
  const PointFigures keflavik = W->Document().Figures()[2];
  EXPECT_NEAR(std::remainder(*keflavik.MagCourseDeg - (*keflavik.TrackDeg - d), 360), 0, 0.01);
  Action("undoAction")->trigger();
  EXPECT_TRUE(SameRoute(W->Route(), before));
}

// A route without points has no point to fill: the button cannot be pressed, and the menu
// item changes nothing.
TEST_F(MagVar, NothingToFillWithoutAPoint) {
  Start();
  SetRoute({});
  EXPECT_FALSE(Control<QToolButton>("variationFromModelButton")->isEnabled());
  const int steps = History()->count();
  Action("fillAllVariationsAction")->trigger();
  EXPECT_EQ(History()->count(), steps);
  EXPECT_TRUE(W->Route().Points.empty());
}

// A date is refused outside the model's validity, with the validity in the message; the
// date in effect stays.
TEST_F(MagVar, SettingsRefuseADateTheModelDoesNotCover) {
  Start();
  const struct {
    QDate date;
    bool taken;
  } cases[] = {{QDate(2024, 12, 31), false},
               {QDate(2025, 1, 1), true},
               {QDate(2029, 12, 31), true},
               {QDate(2030, 1, 1), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
    Fake->Messages.clear();
    const std::optional<CalendarDate> old = SettingsWindow()->ChosenMagVarDate();
    Fake->OnDialog = [&](QDialog& dialog) {
      Child<QCheckBox>(&dialog, "variationTodayBox")->setChecked(false);
      Child<QDateEdit>(&dialog, "variationDateField")->setDate(c.date);
      Child<QAbstractButton>(&dialog, "okButton")->click();
      if (dialog.result() != QDialog::Accepted) dialog.reject();
    };
    Action("settingsAction")->trigger();
    const CalendarDate date{c.date.year(), c.date.month(), c.date.day()};
    if (c.taken) {
      EXPECT_TRUE(Fake->Messages.empty());
      EXPECT_EQ(SettingsWindow()->ChosenMagVarDate(), date);
    } else {
      ASSERT_EQ(Fake->Messages.size(), 1u);
      EXPECT_TRUE(Fake->Messages[0].Text.contains("valid from 2025-01-01 to 2029-12-31"))
          << Fake->Messages[0].Text.toStdString();
      EXPECT_EQ(SettingsWindow()->ChosenMagVarDate(), old);
    }
  }
  // "сегодня" takes today whatever it is, and is kept as "today", not as a date.
  Fake->OnDialog = [](QDialog& dialog) {
    Child<QCheckBox>(&dialog, "variationTodayBox")->setChecked(true);
    Child<QAbstractButton>(&dialog, "okButton")->click();
  };
  Action("settingsAction")->trigger();
  EXPECT_EQ(SettingsWindow()->ChosenMagVarDate(), std::nullopt);
  EXPECT_EQ(SettingsWindow()->MagVarDate(), Today());
  W.reset();
  EXPECT_EQ(Stored()->value(kMagVarDateKey).toString(), "");
}

// A stored date the model does not cover, a missing model file and a damaged one: each
// says so, naming the date's validity or the file, and the route stays.
TEST_F(MagVar, FillRefusedWithItsReasonLeavesTheRoute) {
  QFile model(QString::fromStdString(MagneticModelFile().string()));
  ASSERT_TRUE(model.open(QIODevice::ReadOnly));
  std::string damaged = model.readAll().toStdString();
  damaged[damaged.size() / 2] ^= 1;
  WriteFile("damaged.COF", damaged);
  const struct {
    const char* date;
    QString file;
    const char* message;
  } cases[] = {{"2031-05-01", {}, "valid from 2025-01-01 to 2029-12-31"},
               {"2025-07-01", PathIn("missing.COF"), "missing.COF"},
               {"2025-07-01", PathIn("damaged.COF"), "damaged.COF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    W.reset();  // its settings are stored as it closes
    Stored()->setValue(kMagVarDateKey, c.date);
    Start();
    W->SetMagneticModelFile(c.file);
    SetRoute(kRoute, 1);
    const int steps = History()->count();
    for (const char* command : {"variationFromModelButton", "fillAllVariationsAction"}) {
      Fake->Messages.clear();
      if (std::string(command) == "variationFromModelButton")
        Click(command);
      else
        Action(command)->trigger();
      ASSERT_EQ(Fake->Messages.size(), 1u);
      EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Critical);
      EXPECT_TRUE(Fake->Messages[0].Text.contains(c.message))
          << Fake->Messages[0].Text.toStdString();
      EXPECT_TRUE(SameRoute(W->Route(), MakeRoute(kRoute)));
      EXPECT_EQ(History()->count(), steps);
    }
  }
}

// Near the north magnetic pole the declination can pass 100°, which the field's two
// digits cannot show: that point keeps its variation and is named; the others are filled.
TEST_F(MagVar, AVariationTheFieldCannotShowIsNotFilled) {
  Waypoint pole = Point("POLE").At(LatLonDeg{88, 0}).MagVar(7);
  for (int lon = -180; lon < 180; lon += 5) {
    const double d = Wmm.FieldAt(88, lon, 0, DecimalYear(kDate)).DeclinationDeg;
    if (std::abs(d) < 120) continue;
    pole.Position->Lon = lon;
    break;
  }
  ASSERT_FALSE(MagVarFieldHolds(MagVarOfDeclination(
      Wmm.FieldAt(88, pole.Position->Lon, 0, DecimalYear(kDate)).DeclinationDeg)));
  Start();
  SetRoute({kRoute[0], pole}, 2);
  Action("fillAllVariationsAction")->trigger();
  EXPECT_EQ(W->Route().Points[1].MagVarDeg, 7);
  EXPECT_EQ(W->Route().Points[0].MagVarDeg,
            Filled(MakeRoute({kRoute[0], pole}), 0).Points[0].MagVarDeg);
  EXPECT_EQ(Masked("variationField")->Value(), "+ 07.0");
  ASSERT_EQ(Fake->Messages.size(), 1u);
  EXPECT_EQ(Fake->Messages[0].Icon, QMessageBox::Warning);
  EXPECT_TRUE(Fake->Messages[0].Text.contains("point 2 (POLE)"))
      << Fake->Messages[0].Text.toStdString();
  EXPECT_TRUE(Fake->Messages[0].Text.contains("not filled"));
}

// The sign is explained where the variation is shown, and the new controls are named.
TEST_F(MagVar, TheSignIsExplainedAndTheControlsAreNamed) {
  Start();
  const QString tip = Masked("variationField")->toolTip();
  EXPECT_TRUE(tip.contains("МК = ЗПУ + склонение")) << tip.toStdString();
  EXPECT_TRUE(tip.contains("восточное записывается с минусом"));
  EXPECT_EQ(Model()->headerData(kColMagVar, Qt::Horizontal, Qt::ToolTipRole).toString(), tip);
  EXPECT_FALSE(Control<QToolButton>("variationFromModelButton")->accessibleName().isEmpty());
  EXPECT_EQ(Child<QLabel>(SettingsWindow(), "variationDateLabel")->buddy(),
            Child<QDateEdit>(SettingsWindow(), "variationDateField"));
  EXPECT_EQ(Child<QLabel>(SettingsWindow(), "variationDateLabel")->text(), "Дата для склонения");
}

}  // namespace
}  // namespace rsbn::test
