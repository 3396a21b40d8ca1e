#include "ui/Options.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>
#include <QVBoxLayout>

#include <memory>

namespace rsbn {
namespace {

std::unique_ptr<QSettings> OpenSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     kSettingsOrganisation);
}

// A stored whole number; a missing value or one of another kind is replaced by 0.
std::int32_t ReadOrReset(QSettings& settings, const char* key) {
  const QVariant stored = settings.value(key);
  bool ok = false;
  const int value = stored.toInt(&ok);
  if (stored.isValid() && ok) return value;
  settings.setValue(key, 0);
  return 0;
}

}  // namespace

TOptionsDlg::TOptionsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("OptionsDlg");
  setWindowTitle(QStringLiteral("Настройки"));

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setFrameShadow(QFrame::Sunken);

  GroupBox1 =
      new QGroupBox(QStringLiteral("Количество отображаемых символов в имени РСБН"), Bevel1);
  GroupBox1->setObjectName("GroupBox1");
  SymBox = new QRadioButton(QStringLiteral("Точное количество символов:"), GroupBox1);
  SymBox->setObjectName("SymBox");
  WordBox = new QRadioButton(QStringLiteral("Количество слов"), GroupBox1);
  WordBox->setObjectName("WordBox");
  Label1 = new QLabel(QStringLiteral("Количество :"), GroupBox1);
  Label1->setObjectName("Label1");
  Number = new QSpinBox(GroupBox1);
  Number->setObjectName("Number");
  Number->setRange(0, 100);
  Number->setSingleStep(1);
  Number->setWrapping(false);
  Number->setValue(0);
  Label1->setBuddy(Number);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName("CancelBtn");

  auto* group = new QGridLayout(GroupBox1);
  group->addWidget(SymBox, 0, 0, 1, 2);
  group->addWidget(WordBox, 0, 2);
  group->addWidget(Label1, 1, 0, Qt::AlignRight);
  group->addWidget(Number, 1, 1, Qt::AlignLeft);
  group->setColumnStretch(1, 1);

  auto* framed = new QVBoxLayout(Bevel1);
  framed->addWidget(GroupBox1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bevel1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(SymBox, &QRadioButton::clicked, this, &TOptionsDlg::SymBoxClick);
  connect(WordBox, &QRadioButton::clicked, this, &TOptionsDlg::WordBoxClick);
  connect(Number, &QSpinBox::valueChanged, this, &TOptionsDlg::NumberChange);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOptionsDlg::SymBoxClick() { NameMethod = 0; }

void TOptionsDlg::WordBoxClick() { NameMethod = 1; }

void TOptionsDlg::NumberChange(int value) { NameNumber = value; }

void TOptionsDlg::LoadSettings() {
  const auto settings = OpenSettings();

  // Any stored method but 0 shortens by words.
  NameMethod = ReadOrReset(*settings, kNameMethodKey) != 0 ? 1 : 0;
  (NameMethod == 0 ? SymBox : WordBox)->setChecked(true);

  NameNumber = ReadOrReset(*settings, kNameNumberKey);
  // The spin box shows the nearest value it can hold; the setting keeps the stored one.
  const QSignalBlocker quiet(Number);
  Number->setValue(NameNumber);

  settings->sync();
  SettingsLoaded = true;
}

bool TOptionsDlg::StoreSettings() {
  const auto settings = OpenSettings();
  settings->setValue(kNameMethodKey, NameMethod);
  settings->setValue(kNameNumberKey, NameNumber);
  settings->sync();
  return settings->status() == QSettings::NoError;
}

}  // namespace rsbn
