/*
 * Builds the settings dialog and keeps each setting in a member field rather than in the controls.
 * A control's signal copies its value into its field, and the name and reach controls also emit
 * settingsEdited at once. LoadSettings fills the fields from the user's QSettings, writing
 * corrected values back for bad entries, and pushes them into the controls with signals blocked so
 * the fields are not overwritten. StoreSettings writes the fields back. The variation date is
 * taken only in accept, after the optional date check, while ShowMagVarDate resets the date
 * controls from the field whenever the dialog is shown or cancelled.
 */
#include "ui/settingsdialog.h"

#include "core/calendar.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace rsbn {
namespace {

QDate ToQDate(CalendarDate d) { return QDate(d.Year, d.Month, d.Day); }
CalendarDate FromQDate(QDate d) { return {d.year(), d.month(), d.day()}; }

}  // namespace

// No application name is given, so the keys are kept under the organisation alone.
std::unique_ptr<QSettings> OpenUserSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     kSettingsOrganisation);
}

namespace {

// A stored whole number; a missing value or one of another kind is replaced by 0.
std::int32_t ReadOrReset(QSettings& settings, const char* key) {
  const QVariant stored = settings.value(key);
  bool ok = false;
  const int value = stored.toInt(&ok);
  // Both checks are needed: a missing value and text that is no whole number are each replaced,
  // and 0 is written back to the store.
  if (stored.isValid() && ok) return value;
  settings.setValue(key, 0);
  return 0;
}

// Sets the object name and hands back the same pointer, so creating and naming a widget fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("settingsDialog");
  setWindowTitle(SettingsDialog::tr("Настройки"));

  auto* settingsFrame = Named(new QFrame(this), "settingsFrame");
  settingsFrame->setFrameShape(QFrame::StyledPanel);
  settingsFrame->setFrameShadow(QFrame::Sunken);

  auto* nameGroup =
      Named(new QGroupBox(SettingsDialog::tr("Количество отображаемых символов в имени РСБН"),
                          settingsFrame),
            "nameShorteningGroup");
  charactersOption_ =
      Named(new QRadioButton(SettingsDialog::tr("Точное количество символов:"), nameGroup),
            "charactersOption");
  wordsOption_ =
      Named(new QRadioButton(SettingsDialog::tr("Количество слов"), nameGroup), "wordsOption");
  auto* nameLengthLabel =
      Named(new QLabel(SettingsDialog::tr("Количество :"), nameGroup), "nameLengthLabel");
  nameLength_ = Named(new QSpinBox(nameGroup), "nameLengthField");
  // Stored name numbers outside 0 to 100 can only be shown clamped here.
  nameLength_->setRange(0, 100);
  nameLength_->setSingleStep(1);
  nameLength_->setWrapping(false);
  nameLength_->setValue(0);
  nameLengthLabel->setBuddy(nameLength_);

  auto* group = new QGridLayout(nameGroup);
  group->addWidget(charactersOption_, 0, 0, 1, 2);
  group->addWidget(wordsOption_, 0, 2);
  group->addWidget(nameLengthLabel, 1, 0, Qt::AlignRight);
  group->addWidget(nameLength_, 1, 1, Qt::AlignLeft);
  group->setColumnStretch(1, 1);

  auto* reachLabel = Named(
      new QLabel(SettingsDialog::tr("Дальность действия РСБН, км"), settingsFrame), "reachLabel");
  reach_ = Named(new QSpinBox(settingsFrame), "reachField");
  reach_->setRange(kMinReachKm, kMaxReachKm);
  // Before LoadSettings the field shows the default reach held in reachKm_.
  reach_->setValue(reachKm_);
  reach_->setToolTip(
      SettingsDialog::tr("Дальность, за которой таблица отмечает дальность до маяка"));
  reachLabel->setBuddy(reach_);
  auto* reachRow = new QHBoxLayout;
  reachRow->addWidget(reachLabel);
  reachRow->addWidget(reach_);
  reachRow->addStretch(1);

  auto* variationDateLabel = Named(
      new QLabel(SettingsDialog::tr("Дата для склонения"), settingsFrame), "variationDateLabel");
  date_ = Named(new QDateEdit(settingsFrame), "variationDateField");
  date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  date_->setCalendarPopup(true);
  date_->setToolTip(SettingsDialog::tr("Дата, на которую модель WMM даёт склонение ППМ"));
  variationDateLabel->setBuddy(date_);
  today_ = Named(new QCheckBox(SettingsDialog::tr("сегодня"), settingsFrame), "variationTodayBox");
  today_->setToolTip(SettingsDialog::tr("Склонение на день, когда оно заполняется"));
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(variationDateLabel);
  dateRow->addWidget(date_);
  dateRow->addWidget(today_);
  dateRow->addStretch(1);
  // Ticking "сегодня" changes only the controls; magVarDate_ is set in accept.
  connect(today_, &QCheckBox::toggled, date_, [this](bool today) {
    date_->setEnabled(!today);
    if (today) date_->setDate(QDate::currentDate());
  });
  // magVarDate_ is still null here, so the dialog starts with "сегодня" ticked.
  ShowMagVarDate();

  // The language's caption names it in both, so that either reader finds it.
  auto* languageLabel =
      Named(new QLabel(QStringLiteral("Язык / Language:"), settingsFrame), "languageLabel");
  language_ = Named(new QComboBox(settingsFrame), "languageField");
  // The items' order is the order in which the index is cast to and from LanguageChoice.
  language_->addItem(SettingsDialog::tr("Как в системе"));
  language_->addItem(QStringLiteral("Русский"));
  language_->addItem(QStringLiteral("English"));
  language_->setToolTip(SettingsDialog::tr("Язык окон; действует со следующего запуска"));
  languageLabel->setBuddy(language_);
  auto* languageRow = new QHBoxLayout;
  languageRow->addWidget(languageLabel);
  languageRow->addWidget(language_);
  languageRow->addStretch(1);

  auto* framed = new QVBoxLayout(settingsFrame);
  framed->addWidget(nameGroup);
  framed->addLayout(reachRow);
  framed->addLayout(dateRow);
  framed->addLayout(languageRow);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(settingsFrame);
  layout->addLayout(OkCancelRow(*this));
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Every change takes effect at once, whichever button closes the dialog.
  connect(charactersOption_, &QRadioButton::clicked, this, [this] {
    // clicked fires only on a user's click, not on setChecked, so LoadSettings' checking of a
    // button sends no settingsEdited.
    nameMethod_ = 0;
    emit settingsEdited();
  });
  connect(wordsOption_, &QRadioButton::clicked, this, [this] {
    nameMethod_ = 1;
    emit settingsEdited();
  });
  // valueChanged also fires on setValue, which is why LoadSettings blocks these boxes' signals.
  connect(nameLength_, &QSpinBox::valueChanged, this, [this](int value) {
    nameNumber_ = value;
    emit settingsEdited();
  });
  connect(reach_, &QSpinBox::valueChanged, this, [this](int value) {
    reachKm_ = value;
    emit settingsEdited();
  });
  // The language is only recorded: no settingsEdited is emitted.
  connect(language_, &QComboBox::currentIndexChanged, this,
          [this](int index) { languageChoice_ = static_cast<LanguageChoice>(index); });
}

void SettingsDialog::LoadSettings() {
  const auto settings = OpenUserSettings();

  // Any stored method but 0 shortens by words.
  nameMethod_ = ReadOrReset(*settings, kNameMethodKey) != 0 ? 1 : 0;
  (nameMethod_ == 0 ? charactersOption_ : wordsOption_)->setChecked(true);

  // For example, a stored 250 shows as 100 in the box while nameNumber_ keeps 250.
  nameNumber_ = ReadOrReset(*settings, kNameNumberKey);
  // The spin box shows the nearest value it can hold; the setting keeps the stored one.
  const QSignalBlocker quiet(nameLength_);
  nameLength_->setValue(nameNumber_);

  bool ok = false;
  // A reach that is missing, not a number or outside 1 to 20000 becomes kDefaultReachKm and is
  // written back. A stored 500 is kept and not rewritten.
  const int reach = settings->value(kReachKey).toInt(&ok);
  reachKm_ = ok && reach >= kMinReachKm && reach <= kMaxReachKm
                 ? reach
                 : static_cast<std::int32_t>(kDefaultReachKm);
  if (!ok || reach != reachKm_) settings->setValue(kReachKey, reachKm_);
  const QSignalBlocker quietReach(reach_);
  reach_->setValue(reachKm_);

  // A stored date that is no date counts as today.
  magVarDate_ = {};
  // A date ParseDate rejects is cleared in the store, and magVarDate_ stays null, meaning today.
  const QString date = settings->value(kMagVarDateKey).toString();
  if (!date.isEmpty()) {
    try {
      magVarDate_ = ToQDate(ParseDate(date.toStdString()));
    } catch (const std::exception&) {
      settings->setValue(kMagVarDateKey, QString());
    }
  }
  // The date controls now match the loaded date.
  ShowMagVarDate();

  languageChoice_ = ReadLanguageChoice(*settings);
  const QSignalBlocker quietLanguage(language_);
  language_->setCurrentIndex(static_cast<int>(languageChoice_));

  // Flushes the corrected values to the store at once.
  settings->sync();
  // Gates the write-back at shutdown, so settings never read are not overwritten with defaults.
  settingsLoaded_ = true;
}

bool SettingsDialog::StoreSettings() {
  const auto settings = OpenUserSettings();
  settings->setValue(kNameMethodKey, nameMethod_);
  settings->setValue(kNameNumberKey, nameNumber_);
  settings->setValue(kReachKey, reachKm_);
  // A null date is stored as an empty string, which LoadSettings reads back as today.
  settings->setValue(
      kMagVarDateKey,
      magVarDate_.isNull() ? QString() : QString::fromStdString(DateText(FromQDate(magVarDate_))));
  WriteLanguageChoice(*settings, languageChoice_);
  settings->sync();
  // The status after sync reports a write that failed.
  return settings->status() == QSettings::NoError;
}

CalendarDate SettingsDialog::MagVarDate() const {
  // A null date means the date of the call, not of any earlier one.
  return magVarDate_.isNull() ? Today() : FromQDate(magVarDate_);
}

std::optional<CalendarDate> SettingsDialog::ChosenMagVarDate() const {
  if (magVarDate_.isNull()) return std::nullopt;
  return FromQDate(magVarDate_);
}

void SettingsDialog::accept() {
  // With "сегодня" ticked the date is null and skips the check. A chosen date refused by
  // dateCheck_ returns early, leaving the dialog open and magVarDate_ unchanged.
  const QDate date = today_->isChecked() ? QDate() : date_->date();
  if (!date.isNull() && dateCheck_ && !dateCheck_(FromQDate(date))) return;
  magVarDate_ = date;
  QDialog::accept();
}

void SettingsDialog::reject() {
  // Throws away edits in the date controls. Name and reach changes have already taken effect and
  // are not undone.
  ShowMagVarDate();
  QDialog::reject();
}

void SettingsDialog::showEvent(QShowEvent* event) {
  // Each showing starts from the date in effect, not from the controls' last state.
  ShowMagVarDate();
  QDialog::showEvent(event);
}

void SettingsDialog::ShowMagVarDate() {
  // Setting the check first lets its toggled handler enable or disable the date field. The setDate
  // below then covers a check state that did not change.
  today_->setChecked(magVarDate_.isNull());
  date_->setEnabled(!magVarDate_.isNull());
  date_->setDate(magVarDate_.isNull() ? QDate::currentDate() : magVarDate_);
}

}  // namespace rsbn
