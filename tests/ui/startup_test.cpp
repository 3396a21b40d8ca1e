// Start-up, shutdown, the settings and the help command.
#include "window_fixture.h"

#include "ui/language.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace rsbn::test {
namespace {

using StartUp = WindowTest;

// Where "Справка" looks for the help file now; one is put in the working directory, since
// a missing one gives way to the program's own manual.
QString HelpFile(MainWindow& w, FakeInteraction& fake) {
  // Opening write-only creates an empty Velmarin.hlp in the current directory; the temporary QFile
  // is closed at the end of the statement. Opened is then cleared so that value(0) is the path of
  // this one trigger, or an empty string if nothing was opened.
  QFile(QDir::current().filePath("Velmarin.hlp")).open(QIODevice::WriteOnly);
  fake.Opened.clear();
  Child<QAction>(&w, "helpAction")->trigger();
  return fake.Opened.value(0);
}

TEST_F(StartUp, CreatedWindowShowsOneEmptyRowAndBlankFields) {
  // With tick false the start-up timer is left pending, so the window is checked as it is before
  // the library and settings are loaded.
  Start(/*tick=*/false);

  EXPECT_EQ(ShownTitle(), "Расчёт пути по РСБН");
  ASSERT_EQ(W->Route().Points.size(), 1u);
  EXPECT_EQ(W->Route().Points[0], Waypoint{});
  ASSERT_EQ(Model()->rowCount(), 1);
  EXPECT_EQ(Row(1), QStringList(kGridColumnCount, QString()));
  EXPECT_EQ(SelectedRow(), 1);
  QStringList headers;
  for (int c = 0; c < kGridColumnCount; ++c)
    headers << Model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers,
            QStringList({"ППМ", "Частота", "Координаты", "Склон", "РСБН", "Канал", "Координаты",
                         "Режим", "Азимут", "Дальность", "ЗПУ", "МК", "Расстояние"}));
  // Only the two name fields are empty; every other field shows zero digits, and the hemisphere
  // lists show С and В.
  EXPECT_EQ(Fields(), QStringList({"", "0000.00", "00 00.00", "С", "000 00.00", "В", "+ 00.0", "",
                                   "00", "00 00.00", "С", "000 00.00", "В"}));

  // The library is still pending, since the start-up tick has not run.
  EXPECT_TRUE(W->Library().Pending());
  // No start directory yet: the help file is looked for in the current one.
  EXPECT_TRUE(QFileInfo(HelpFile(*W, *Fake)).isRelative());
  // A single 100 ms shot: the tick the next test waits for on its own.
  EXPECT_TRUE(StartupTimer()->isActive());
  EXPECT_TRUE(StartupTimer()->isSingleShot());
  EXPECT_EQ(StartupTimer()->interval(), 100);

  // The other three windows exist and belong to the main window.
  for (QWidget* w :
       std::initializer_list<QWidget*>{BeaconPicker(), ProgressWindow(), SettingsWindow()})
    EXPECT_EQ(w->parentWidget(), W.get());
  // Before the tick the picker's list is empty, both names settings are 0 and neither option of
  // the settings dialog is checked.
  EXPECT_EQ(LibraryNames()->count(), 0);
  EXPECT_EQ(Display().NameMethod, 0);
  EXPECT_EQ(Display().NameNumber, 0);
  EXPECT_FALSE(Child<QRadioButton>(SettingsWindow(), "charactersOption")->isChecked());
  EXPECT_FALSE(Child<QRadioButton>(SettingsWindow(), "wordsOption")->isChecked());
  EXPECT_EQ(Child<QSpinBox>(SettingsWindow(), "nameLengthField")->value(), 0);
  EXPECT_EQ(Child<QProgressBar>(ProgressWindow(), "progressBar")->maximum(), 100);

  // The row stays empty until the route first changes; the change shows the whole row.
  Type(Edit("waypointNameField"), "ALFA");
  EXPECT_EQ(Cell(1, kColWayName), "ALFA");
  // EngineRow builds the expected cells with ComputeFigures and GridCell, so every column of the
  // row, not only the name, must match what the engine gives for the new route.
  EXPECT_EQ(Row(1), EngineRow(W->Route(), 1));
}

TEST_F(StartUp, FirstTickLoadsLibraryAndSettingsAndRecordsTheDirectory) {
  // kLibrary has three lines; BRAVO CHARLIE is its second, item 1 of the list.
  WriteFile("RSBN.db", kLibrary);
  Stored()->setValue(kNameMethodKey, 1);
  Stored()->setValue(kNameNumberKey, 3);
  Start(/*tick=*/false);

  // The timer's own tick, 100 ms after the window was created.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !StartupTimer()->isActive(); }, 5000));
  EXPECT_FALSE(W->Library().Pending());
  EXPECT_EQ(LibraryNames()->count(), 3);
  EXPECT_EQ(LibraryNames()->item(1)->text(), "BRAVO CHARLIE");
  EXPECT_EQ(Display().NameMethod, 1);
  EXPECT_TRUE(Child<QRadioButton>(SettingsWindow(), "wordsOption")->isChecked());
  EXPECT_EQ(Display().NameNumber, 3);
  EXPECT_EQ(Child<QSpinBox>(SettingsWindow(), "nameLengthField")->value(), 3);
  // After the tick, help looks in the directory that was current at start-up, here the run's Dir.
  EXPECT_EQ(QFileInfo(HelpFile(*W, *Fake)).absoluteDir(), QDir(Dir.path()));
  EXPECT_TRUE(Fake->Messages.empty());
}

TEST_F(StartUp, LibraryButtonBeforeTheTickLoadsTheLibraryOnce) {
  WriteFile("RSBN.db", kLibrary);
  Start(/*tick=*/false);
  // The button loads RSBN.db at once, before the timer has fired.
  Click("libraryButton");
  EXPECT_EQ(LibraryNames()->count(), 3);

  // The file is rewritten with one other beacon and a new name number is stored, so the tick shows
  // what it still loads: the settings (4 below), but not the library, which keeps its three
  // beacons.
  WriteFile("RSBN.db", "1 11 11.11 11 11.11 ONE MORE\n");
  Stored()->setValue(kNameNumberKey, 4);
  Tick();
  EXPECT_EQ(LibraryNames()->count(), 3);
  EXPECT_EQ(W->Library().Beacons().Beacons.size(), 3u);
  EXPECT_EQ(Display().NameNumber, 4);
  // The tick still records the start directory, so the help path is now absolute.
  EXPECT_TRUE(QFileInfo(HelpFile(*W, *Fake)).isAbsolute());
  EXPECT_FALSE(StartupTimer()->isActive());
}

TEST_F(StartUp, MissingLibraryGivesAnEmptyListWithoutAWord) {
  Start();
  EXPECT_EQ(LibraryNames()->count(), 0);
  EXPECT_TRUE(Fake->Messages.empty());
}

// A malformed RSBN.db used to stop the load at its first bad line and leave the dialog's
// list empty while the library kept the beacons read before it.
TEST_F(StartUp, MalformedLibraryShowsItsBadLinesOnceAndListsEveryBeacon) {
  WriteFile("RSBN.db",
            "12 55 00.00 37 00.00 ALFA\n"
            "x7 56 00.00 38 00.00 BAD CHANNEL\n"
            "7 56 00.00 38 00.00 BRAVO\n"
            "9 56 00.00 38 00.00\n");
  Stored()->setValue(kNameMethodKey, 1);
  Start();

  ASSERT_EQ(Fake->Messages.size(), 1u);
  const QString text = Fake->Messages[0].Text;
  EXPECT_TRUE(text.contains("RSBN.db, line 2")) << text.toStdString();
  EXPECT_TRUE(text.contains("RSBN.db, line 4")) << text.toStdString();
  // The list and the library hold the same beacons, the two good lines.
  EXPECT_EQ(LibraryNames()->count(), static_cast<int>(W->Library().Beacons().Beacons.size()));
  EXPECT_EQ(LibraryNames()->count(), 2);
  EXPECT_EQ(Display().NameMethod, 1);

  // Showing the picker again gives no second message: the bad lines are reported once.
  Click("libraryButton");
  EXPECT_EQ(Fake->Messages.size(), 1u);
  // Destroying the window writes the settings back; the method loaded at start, 1, is what stays
  // stored.
  W.reset();
  EXPECT_EQ(Stored()->value(kNameMethodKey).toInt(), 1);
}

TEST_F(StartUp, StoredSettingsAreLoadedAndWrittenBack) {
  struct Case {
    QVariant storedMethod, storedNumber;  // invalid: not stored
    int method, number, shownNumber;
    bool wordsChecked;
    int writtenMethod, writtenNumber;
  };
  // For example {0, 150}: NameNumber keeps 150, the spin box shows it clamped to 100, and 150 is
  // written back at close; {1, -3} keeps -3 while the box shows 0.
  const Case cases[] = {
      {{}, {}, 0, 0, 0, false, 0, 0},           // first start: both created as 0
      {5, 2, 1, 2, 2, true, 1, 2},              // any method but 0 means words
      {"words", "many", 0, 0, 0, false, 0, 0},  // not whole numbers: replaced by 0
      {0, 150, 0, 150, 100, false, 0, 150},     // outside the spin box's range: kept
      {1, -3, 1, -3, 0, true, 1, -3},           // negative: whole names, kept
  };
  for (const Case& c : cases) {
    // Failures of each case are labelled by the stored number's text.
    SCOPED_TRACE(c.storedNumber.toString().toStdString());
    // Each case starts from empty storage and a new window, since the previous one was reset at
    // the end of the loop.
    Stored()->clear();
    if (c.storedMethod.isValid()) Stored()->setValue(kNameMethodKey, c.storedMethod);
    if (c.storedNumber.isValid()) Stored()->setValue(kNameNumberKey, c.storedNumber);
    Start();
    EXPECT_EQ(Display().NameMethod, c.method);
    EXPECT_EQ(Display().NameNumber, c.number);
    EXPECT_EQ(Child<QSpinBox>(SettingsWindow(), "nameLengthField")->value(), c.shownNumber);
    EXPECT_EQ(Child<QRadioButton>(SettingsWindow(), "wordsOption")->isChecked(), c.wordsChecked);
    EXPECT_EQ(Child<QRadioButton>(SettingsWindow(), "charactersOption")->isChecked(),
              !c.wordsChecked);
    // A missing or unreadable value is replaced by 0 at once.
    for (const char* key : {kNameMethodKey, kNameNumberKey}) {
      bool wholeNumber = false;
      // toInt sets wholeNumber false for text such as "many" and for a missing key, so each key
      // must hold a whole number once the window has started.
      Stored()->value(key).toInt(&wholeNumber);
      EXPECT_TRUE(wholeNumber) << key;
    }
    // The values are written back when the window is destroyed, and compared after.
    W.reset();
    EXPECT_EQ(Stored()->value(kNameMethodKey).toInt(), c.writtenMethod);
    EXPECT_EQ(Stored()->value(kNameNumberKey).toInt(), c.writtenNumber);
  }
}

TEST_F(StartUp, TheReachIsLoadedAndWrittenBackAndAnUnusableOneIs300) {
  struct Case {
    QVariant stored;  // invalid: not stored
    int reach;
  };
  // 150 and 20000 are kept; 0, 20001 and the text "far" are unusable and each becomes 300, as does
  // a missing value.
  const Case cases[] = {{{}, 300}, {150, 150},   {20000, 20000},
                        {0, 300},  {20001, 300}, {"far", 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toString().toStdString());
    Stored()->clear();
    if (c.stored.isValid()) Stored()->setValue(kReachKey, c.stored);
    Start();
    EXPECT_EQ(SettingsWindow()->Reach(), c.reach);
    EXPECT_EQ(Child<QSpinBox>(SettingsWindow(), "reachField")->value(), c.reach);
    // The replacement is stored already during start, before the window closes.
    EXPECT_EQ(Stored()->value(kReachKey).toInt(), c.reach) << "an unusable value is replaced";
    auto* label = Child<QLabel>(SettingsWindow(), "reachLabel");
    EXPECT_EQ(label->text(), "Дальность действия РСБН, км");
    EXPECT_EQ(label->buddy(), Child<QSpinBox>(SettingsWindow(), "reachField"));
    W.reset();
    EXPECT_EQ(Stored()->value(kReachKey).toInt(), c.reach);
  }
}

// Closing the window before its start-up tick used to overwrite the stored settings with
// the zeros the dialog starts with.
TEST_F(StartUp, SettingsNeverLoadedAreNotWrittenBack) {
  Stored()->setValue(kNameMethodKey, 1);
  Stored()->setValue(kNameNumberKey, 4);
  Start(/*tick=*/false);
  // Closed before the tick, the window writes nothing back, so the stored 1 and 4 are still there.
  W.reset();
  EXPECT_EQ(Stored()->value(kNameMethodKey).toInt(), 1);
  EXPECT_EQ(Stored()->value(kNameNumberKey).toInt(), 4);
}

using Settings = WindowTest;

// Changed settings take effect at once, whichever button closes the dialog; the table used
// to go on showing the names by the old ones after "Cancel" until the next command.
TEST_F(Settings, TheTableShowsTheNamesByTheSettingsInEffectWhicheverButtonClosesTheDialog) {
  Start();
  // Both rows hold the same point, with the beacon "ALFA BRAVO", so both cells must follow the
  // settings.
  const Waypoint p = Point("A").At({N(55), E(37)}).Beacon("ALFA BRAVO", 0, {});
  SetRoute({p, p});

  // RunModal calls OnDialog before returning the dialog's result; this one picks words, replaces
  // the number by 1 and presses OK.
  Fake->OnDialog = [](QDialog& d) {
    auto* number = Child<QSpinBox>(&d, "nameLengthField");
    QTest::mouseClick(Child<QRadioButton>(&d, "wordsOption"), Qt::LeftButton);
    number->selectAll();
    QTest::keyClicks(number, "1");
    QTest::mouseClick(Child<QPushButton>(&d, "okButton"), Qt::LeftButton);
  };
  Action("settingsAction")->trigger();
  // Words with 1 show the first word and its trailing space; the beacon name field keeps the whole
  // name.
  EXPECT_EQ(Cell(1, kColRSBNName), "ALFA ");
  EXPECT_EQ(Cell(2, kColRSBNName), "ALFA ");
  EXPECT_EQ(Edit("beaconNameField")->text(), "ALFA BRAVO");

  // This dialog picks characters, raises the number from 1 to 2 with Up and then presses Cancel;
  // the changes stay, so the cells show the first two characters, "AL".
  Fake->OnDialog = [](QDialog& d) {
    QTest::mouseClick(Child<QRadioButton>(&d, "charactersOption"), Qt::LeftButton);
    QTest::keyClick(Child<QSpinBox>(&d, "nameLengthField"), Qt::Key_Up);
    QTest::mouseClick(Child<QPushButton>(&d, "cancelButton"), Qt::LeftButton);
  };
  Action("settingsAction")->trigger();
  EXPECT_EQ(Display().NameMethod, 0);
  EXPECT_EQ(Display().NameNumber, 2);
  EXPECT_EQ(Cell(1, kColRSBNName), "AL");
  EXPECT_EQ(Cell(2, kColRSBNName), "AL");
  // Stored as they change, not only at close: a crash loses none.
  EXPECT_EQ(Stored()->value(kNameMethodKey).toInt(), 0);
  EXPECT_EQ(Stored()->value(kNameNumberKey).toInt(), 2);

  W.reset();
  EXPECT_EQ(Stored()->value(kNameMethodKey).toInt(), 0);
  EXPECT_EQ(Stored()->value(kNameNumberKey).toInt(), 2);
}

// The number used to be a plain edit whose every non-numeric text raised an error box.
TEST_F(Settings, NumberTakesOnlyWholeNumbersFrom0To100) {
  Start();
  auto* number = Child<QSpinBox>(SettingsWindow(), "nameLengthField");
  // Selecting all makes the typed 7 replace the value instead of adding to it.
  number->selectAll();
  QTest::keyClicks(number, "7");
  EXPECT_EQ(Display().NameNumber, 7);
  // The spin box takes no letters, so the value stays 7 and no message box appears.
  QTest::keyClicks(number, "ab");
  EXPECT_EQ(Display().NameNumber, 7);

  // At each end of 0..100, Up and Down leave the value where it is.
  number->setValue(100);
  QTest::keyClick(number, Qt::Key_Up);
  EXPECT_EQ(Display().NameNumber, 100);
  number->setValue(0);
  QTest::keyClick(number, Qt::Key_Down);
  EXPECT_EQ(Display().NameNumber, 0);
  EXPECT_TRUE(Fake->Messages.empty());
}

using Help = WindowTest;

TEST_F(Help, OpensTheHelpFileOfTheStartDirectory) {
  WriteFile("Velmarin.hlp", "");
  Start();
  QTemporaryDir elsewhere;
  // The current directory moves after the tick, so only the recorded start directory can lead to
  // Dir's help file.
  QDir::setCurrent(elsewhere.path());
  Action("helpAction")->trigger();
  ASSERT_EQ(Fake->Opened.size(), 1);
  // Both paths are made absolute before comparing, so a relative or an absolute answer passes
  // alike.
  EXPECT_EQ(QFileInfo(Fake->Opened[0]).absoluteFilePath(),
            QFileInfo(Dir.filePath("Velmarin.hlp")).absoluteFilePath());
}

using Layout = WindowTest;

TEST_F(Layout, KeyboardOrderRunsThroughTheGroupsTheTableAndTheButtons) {
  Start();
  std::vector<QWidget*> expected;
  for (const char* name : {"waypointNameField",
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
                           "assignAllButton"})
    expected.push_back(Control(name));
  std::vector<QWidget*> order;
  // The walk follows nextInFocusChain once round the circular chain, from the first expected
  // widget back to it, keeping only expected widgets that take Tab focus, in the order met.
  QWidget* w = expected.front();
  do {
    if (std::find(expected.begin(), expected.end(), w) != expected.end() &&
        (w->focusPolicy() & Qt::TabFocus))
      order.push_back(w);
    w = w->nextInFocusChain();
  } while (w != expected.front());
  EXPECT_EQ(order, expected);
}

// The layout holds both languages, at the normal font and at twice its size.
class LayoutInLanguage : public WindowTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, double>> {
 protected:
  void TearDown() override {
    InstallLanguage({});
    WindowTest::TearDown();
  }
};

TEST_P(LayoutInLanguage, NothingIsCutOff) {
  const auto [language, scale] = GetParam();
  InstallLanguage(QString::fromLatin1(language));
  const QFont normal = QApplication::font();
  QFont large = normal;
  // The larger font is set before Start, so the windows are built with it; scale 2.0 doubles the
  // point size.
  large.setPointSizeF(normal.pointSizeF() * scale);
  QApplication::setFont(large);
  Start();
  W->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
  // activate makes the layout give its widgets their sizes now, before the widths are read.
  W->centralWidget()->layout()->activate();

  const auto check = [](QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
      // Qt's own parts ("qt_dockwidget_closebutton") are sized by the style, not by us.
      if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
        continue;
      // Only buttons, labels, line edits and combo boxes are checked; each must be at least as
      // wide as its minimum size hint.
      if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
          qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
      }
    }
  };
  check(W.get());
  // Each dialog is shown only for the check, laid out, checked and hidden again.
  for (QDialog* d : std::initializer_list<QDialog*>{BeaconPicker(), SettingsWindow()}) {
    d->show();
    d->layout()->activate();
    check(d);
    d->hide();
  }
  // Each masked edit must be wide enough for its value text in its own font.
  for (MaskEdit* e : W->findChildren<MaskEdit*>())
    EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->Value()))
        << e->objectName().toStdString();
  W->hide();
  QApplication::setFont(normal);
}

INSTANTIATE_TEST_SUITE_P(Scales, LayoutInLanguage,
                         ::testing::Combine(::testing::Values("ru", "en"),
                                            ::testing::Values(1.0, 2.0)),
                         [](const ::testing::TestParamInfo<LayoutInLanguage::ParamType>& param) {
                           // Names join language and scale: a scale above 1.5 is "_double", giving
                           // ru_normal, ru_double, en_normal and en_double.
                           return std::string(std::get<0>(param.param)) +
                                  (std::get<1>(param.param) > 1.5 ? "_double" : "_normal");
                         });

TEST_F(Layout, MenuAndButtonsCarryTheirCaptions) {
  Start();
  // The '&' marks of keyboard shortcuts are removed before comparing captions.
  const auto plain = [](QString text) { return text.remove('&'); };
  ASSERT_EQ(W->menuBar()->actions().size(), 3);
  EXPECT_EQ(plain(W->menuBar()->actions()[0]->text()), "Опции");
  EXPECT_EQ(plain(W->menuBar()->actions()[1]->text()), "Правка");
  EXPECT_EQ(plain(Action("saveAsAction")->text()), "Сохранить как...");
  EXPECT_EQ(plain(Action("undoAction")->text()), "Отменить");
  EXPECT_EQ(plain(Action("redoAction")->text()), "Повторить");
  EXPECT_EQ(plain(Action("helpAction")->text()), "Справка");
  QStringList options;
  for (const QAction* a : W->menuBar()->actions()[0]->menu()->actions())
    options << plain(a->text());
  // The empty entry is the menu's separator, whose text is empty.
  EXPECT_EQ(options,
            QStringList({"Печать", "Настройки", "Сохранить лист...", "Сохранить PDF...", "Карта",
                         "Сохранить карту...", "Экспорт плана...", "Склонение по WMM для всех ППМ",
                         "", "Сохранить как...", "Последние файлы"}));
  EXPECT_TRUE(Action("printAction")->isEnabled());
  EXPECT_TRUE(Action("savePdfAction")->isEnabled());
  QStringList captions;
  for (const char* name :
       {"loadButton", "saveButton", "importButton", "exportButton", "calculateButton",
        "assignAllButton", "libraryButton", "nearestButton", "pointFromBeaconButton"})
    captions << Control<QPushButton>(name)->text();
  EXPECT_EQ(captions, QStringList({"Загрузить", "Сохранить", "Импорт", "Экспорт", "Рассчитать",
                                   "Автомат", "из библиотеки", "ближайший", "ППМ от маяка..."}));
  EXPECT_EQ(Control<QGroupBox>("waypointGroup")->title(), "ППМ");
  EXPECT_EQ(Control<QGroupBox>("beaconGroup")->title(), "Маяк");
  EXPECT_EQ(BeaconPicker()->windowTitle(), "Выбор РСБН");
  EXPECT_EQ(SettingsWindow()->windowTitle(), "Настройки");
  // The four tool buttons carry icons, not captions.
  for (const char* name : {"addPointButton", "deletePointButton", "moveUpButton", "moveDownButton"})
    EXPECT_FALSE(Control<QToolButton>(name)->icon().isNull());
}

}  // namespace
}  // namespace rsbn::test
