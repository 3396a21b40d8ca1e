// The windows in Russian and in English: the choice of language, the captions, Qt's own
// dialogs, and the engine's messages.
#include "window_fixture.h"

#include "core/diagnostic.h"
#include "core/display.h"
#include "ui/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace rsbn::test {
namespace {

// ResolveLanguage turns the choice and the system locale into a code: with System, a Russian
// locale of any country gives "ru" and any other, German and the C locale included, gives "en"; an
// explicit Russian or English choice ignores the locale.
TEST(Language, TheSystemsFirstLanguageDecidesUnlessTheNavigatorChose) {
  struct Case {
    LanguageChoice Choice;
    QLocale System;
    const char* Expected;
  };
  const Case cases[] = {
      {LanguageChoice::System, QLocale(QLocale::Russian, QLocale::Russia), "ru"},
      {LanguageChoice::System, QLocale(QLocale::Russian, QLocale::Ukraine), "ru"},
      {LanguageChoice::System, QLocale(QLocale::English, QLocale::UnitedStates), "en"},
      {LanguageChoice::System, QLocale(QLocale::German, QLocale::Germany), "en"},
      {LanguageChoice::System, QLocale::c(), "en"},
      {LanguageChoice::Russian, QLocale(QLocale::English, QLocale::UnitedStates), "ru"},
      {LanguageChoice::English, QLocale(QLocale::Russian, QLocale::Russia), "en"},
  };
  // The locale's name is printed on failure, since the cases carry no label of their own.
  for (const Case& c : cases)
    EXPECT_EQ(ResolveLanguage(c.Choice, c.System), c.Expected) << c.System.name().toStdString();
}

class WindowLanguage : public WindowTest {
 protected:
  void TearDown() override {
    // Resetting the language before the base TearDown keeps a translation installed by one test
    // from carrying into later tests in the same process.
    InstallLanguage({});
    WindowTest::TearDown();
  }

  // Captions lists, in a fixed order that the tests compare as a whole: menu titles with their '&'
  // mnemonic marks removed, eight button texts, the two group titles and the header of column 8.
  QStringList Captions() const {
    QStringList captions;
    for (const QAction* a : W->menuBar()->actions()) captions << QString(a->text()).remove('&');
    for (const char* name :
         {"loadButton", "saveButton", "importButton", "exportButton", "calculateButton",
          "assignAllButton", "libraryButton", "nearestButton"})
      captions << Control<QPushButton>(name)->text();
    captions << Control<QGroupBox>("waypointGroup")->title()
             << Control<QGroupBox>("beaconGroup")->title()
             << Model()->headerData(8, Qt::Horizontal).toString();
    return captions;
  }
};

TEST_F(WindowLanguage, EnglishShowsEnglishCaptionsAndMessages) {
  // The language is installed before Start so that the window is built with it already in place.
  InstallLanguage(QStringLiteral("en"));
  Start();
  EXPECT_EQ(Captions(),
            QStringList({"Options", "Edit", "Help", "Load", "Save", "Import", "Export", "Calculate",
                         "Automatic", "from library", "nearest", "Waypoint", "Beacon", "Azimuth"}));
  // "[*]" is Qt's placeholder for the modified mark in a window title, removed so that only the
  // caption is compared.
  EXPECT_EQ(W->windowTitle().remove("[*]"), "RSBN route calculation");
  SetRoute({Way("ONE", 55, 0, 37, 0)});
  Control<QToolButton>("addPointButton")->click();
  EXPECT_EQ(Control<QComboBox>("waypointLatitudeHemisphere")->itemText(1), "S");
  EXPECT_EQ(Model()->index(1, kColWayPosition).data().toString(), "N55 00.00 / E037 00.00");
  EXPECT_EQ((Diagnostic{"a.rpl", 3, "x"}.Text()), "a.rpl, line 3: x");
  // A button box built here, outside the program's windows, shows that Qt's own translations are
  // installed too, not only the program's.
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Cancel");
  EXPECT_EQ(Child<QPushButton>(SettingsWindow(), "cancelButton")->text(), "Cancel");
}

TEST_F(WindowLanguage, RussianKeepsTodaysCaptionsAndSpeaksRussianInQtsDialogsAndMessages) {
  InstallLanguage(QStringLiteral("ru"));
  Start();
  EXPECT_EQ(Captions(), QStringList({"Опции", "Правка", "Справка", "Загрузить", "Сохранить",
                                     "Импорт", "Экспорт", "Рассчитать", "Автомат", "из библиотеки",
                                     "ближайший", "ППМ", "Маяк", "Азимут"}));
  EXPECT_EQ((Diagnostic{"a.rpl", 3, "x"}.Text()), "a.rpl, строка 3: x");
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Отмена");
  EXPECT_EQ(Child<QPushButton>(SettingsWindow(), "cancelButton")->text(), "Отмена");
}

TEST_F(WindowLanguage, TheChoiceInTheSettingsIsKeptForTheNextStart) {
  Start();
  auto* language = Child<QComboBox>(SettingsWindow(), "languageField");
  EXPECT_EQ(language->currentIndex(), 0);  // as the system
  language->setCurrentIndex(2);            // English
  W.reset();                               // the settings are written at shutdown
  EXPECT_EQ(ReadLanguageChoice(*Stored()), LanguageChoice::English);

  // A second Start reads the stored choice back, so the combo opens on English.
  Start();
  language = Child<QComboBox>(SettingsWindow(), "languageField");
  EXPECT_EQ(language->currentIndex(), 2);
  language->setCurrentIndex(0);
  W.reset();
  // Choosing the system again removes the Language key altogether rather than storing a value for
  // it.
  EXPECT_FALSE(Stored()->contains(QStringLiteral("Language")));
}

}  // namespace
}  // namespace rsbn::test
