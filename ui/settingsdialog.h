// The settings dialog "Настройки": how beacon names are shortened in the route table and
// the flight data sheet. It holds the two settings for the whole run; they are read from
// the user's settings at start-up and written back at shutdown.
#pragma once

#include "core/grid.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cstdint>

namespace rsbn {

// Where the settings live: organisation "Velmarin", the user's own scope.
inline constexpr const char* kSettingsOrganisation = "Velmarin";
inline constexpr const char* kNameMethodKey = "RSBNNameMetod";
inline constexpr const char* kNameNumberKey = "RSBNNameNumber";

class TOptionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TOptionsDlg(QWidget* parent = nullptr);

  // 0: names are cut to NameNumber characters; 1: after NameNumber words.
  std::int32_t NameMethod = 0;
  // Characters or words; 0 or less shows whole names. A stored value outside the spin
  // box's 0 to 100 is kept as it is until the user changes the number.
  std::int32_t NameNumber = 0;
  // Whether LoadSettings has run: settings never loaded are not written back.
  bool SettingsLoaded = false;

  // Reads both settings, writing 0 for a value that is missing or not a whole number, and
  // shows them in the controls.
  void LoadSettings();
  // Writes both settings as they are. False when they could not be written.
  bool StoreSettings();

  DisplaySettings Display(char decimalSeparator) const {
    return {NameMethod, NameNumber, decimalSeparator};
  }

  QFrame* Bevel1;
  QGroupBox* GroupBox1;
  QRadioButton* SymBox;
  QRadioButton* WordBox;
  QLabel* Label1;
  QSpinBox* Number;  // 0 to 100, step 1, typed or by its arrows
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  void SymBoxClick();
  void WordBoxClick();
  void NumberChange(int value);
};

}  // namespace rsbn
