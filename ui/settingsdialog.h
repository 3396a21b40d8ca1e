// The settings dialog "Настройки": how beacon names are shortened in the route table and
// the flight data sheet, and how far a beacon is received ("Дальность действия РСБН, км";
// the table marks ranges beyond it), and the date at which the magnetic model gives the
// variation ("Дата для склонения": today, or a date of the navigator's choosing), and the
// windows' language from the next start ("Язык / Language"). It holds
// the settings for the whole run; they are read from the user's settings at start-up and
// written back at shutdown.
#pragma once

#include "core/display.h"
#include "ui/language.h"

#include <QDate>
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QSettings;
class QSpinBox;

namespace rsbn {

struct CalendarDate;

// Where the settings live: organisation "Velmarin", the user's own scope.
inline constexpr const char* kSettingsOrganisation = "Velmarin";
inline constexpr const char* kNameMethodKey = "RSBNNameMetod";
inline constexpr const char* kNameNumberKey = "RSBNNameNumber";
// "Дальность действия РСБН, км": how far a beacon is received, a whole number of km.
inline constexpr const char* kReachKey = "RSBNReach";
inline constexpr int kMinReachKm = 1;
inline constexpr int kMaxReachKm = 20000;
// "Дата для склонения": "YYYY-MM-DD", or empty for today.
inline constexpr const char* kMagVarDateKey = "MagVarDate";

// The program's settings in the user's own scope.
std::unique_ptr<QSettings> OpenUserSettings();

class SettingsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SettingsDialog(QWidget* parent = nullptr);

  // Reads the settings, writing 0 for a name setting that is missing or not a whole number
  // and 300 for a reach that is missing, not a whole number or out of 1 to 20000, and
  // shows them in the controls.
  void LoadSettings();
  // Writes the settings as they are. False when they could not be written.
  bool StoreSettings();
  // Whether LoadSettings has run: settings never loaded are not written back.
  bool SettingsLoaded() const { return settingsLoaded_; }

  // The settings in effect, with the regional decimal separator of the number cells.
  DisplaySettings Display(char decimalSeparator) const {
    return {nameMethod_, nameNumber_, decimalSeparator};
  }
  // How far a beacon is received, km.
  double Reach() const { return reachKm_; }
  // The date the variation is filled for: the chosen one, else today.
  CalendarDate MagVarDate() const;
  // The chosen date; nothing for today.
  std::optional<CalendarDate> ChosenMagVarDate() const;
  // Asked before a chosen date is taken: false refuses it (the check has told the user
  // why), and the dialog stays open.
  void SetDateCheck(std::function<bool(const CalendarDate&)> check) {
    dateCheck_ = std::move(check);
  }

  // OK takes the date shown, once the check accepts it; Cancel leaves the date as it was.
  void accept() override;
  void reject() override;

 signals:
  // The user changed how names are shortened or the reach: they take effect at once.
  void settingsEdited();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // 0: names are cut to nameNumber_ characters; 1: after nameNumber_ words.
  std::int32_t nameMethod_ = 0;
  // Characters or words; 0 or less shows whole names. A stored value outside the spin
  // box's 0 to 100 is kept as it is until the user changes the number.
  std::int32_t nameNumber_ = 0;
  std::int32_t reachKm_ = static_cast<std::int32_t>(kDefaultReachKm);
  bool settingsLoaded_ = false;
  QDate magVarDate_;  // the chosen date; null: today
  std::function<bool(const CalendarDate&)> dateCheck_;
  // "Язык / Language": the windows' language from the next start on.
  LanguageChoice languageChoice_ = LanguageChoice::System;

  // The date controls show the date in effect.
  void ShowMagVarDate();

  QRadioButton* charactersOption_;
  QRadioButton* wordsOption_;
  QSpinBox* nameLength_;  // 0 to 100, step 1, typed or by its arrows
  QSpinBox* reach_;       // 1 to 20000 km
  QCheckBox* today_;      // "сегодня": the date of the day the variation is filled
  QDateEdit* date_;       // the chosen date, when "сегодня" is not checked
  QComboBox* language_;   // as the system, Русский, English
};

}  // namespace rsbn
