#include "ui/fixdialog.h"

#include "core/calculation.h"
#include "core/format.h"
#include "core/nearest.h"
#include "document/routedocument.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

namespace rsbn {
namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// A beacon as a point holds it.
DbBeacon BeaconOf(const RoutePoint& p) {
  DbBeacon b;
  std::memcpy(b.Name, p.RSBNName, sizeof b.Name);
  b.Channel = p.Channel;
  b.Pos = p.RSBNPos();
  return b;
}

}  // namespace

FixDialog::FixDialog(const RouteDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  setObjectName("pointFromBeaconDialog");
  setWindowTitle(tr("ППМ от маяка"));

  beacon_ = Named(new QComboBox(this), "FixBeacon");
  beacon_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  beacon_->setMinimumContentsLength(24);
  azimuth_ = Named(new QDoubleSpinBox(this), "FixAzimuth");
  azimuth_->setRange(0, 359.99);
  azimuth_->setDecimals(2);
  azimuth_->setWrapping(true);
  range_ = Named(new QDoubleSpinBox(this), "FixRange");
  range_->setRange(0, 20000);
  range_->setDecimals(2);
  position_ = Named(new QLabel(this), "FixPosition");
  position_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  name_ = Named(new QLineEdit(this), "FixName");
  name_->setMaxLength(static_cast<int>(kMaxNameLength));
  insert_ = Named(new QRadioButton(tr("Новый ППМ после выбранного"), this), "FixInsert");
  move_ = Named(new QRadioButton(tr("Перенести выбранный ППМ"), this), "FixMove");
  insert_->setChecked(true);

  auto* fields = new QGridLayout;
  const auto row = [&](int r, const QString& text, const char* name, QWidget* field) {
    auto* label = Named(new QLabel(text, this), name);
    label->setBuddy(field);
    fields->addWidget(label, r, 0, Qt::AlignRight);
    fields->addWidget(field, r, 1);
  };
  row(0, tr("&Маяк:"), "FixBeaconLabel", beacon_);
  row(1, tr("&Азимут, °:"), "FixAzimuthLabel", azimuth_);
  row(2, tr("&Дальность, км:"), "FixRangeLabel", range_);
  auto* positionLabel = Named(new QLabel(tr("Координаты:"), this), "FixPositionLabel");
  fields->addWidget(positionLabel, 3, 0, Qt::AlignRight);
  fields->addWidget(position_, 3, 1);
  position_->setAccessibleName(tr("Координаты"));
  row(4, tr("&Имя ППМ:"), "FixNameLabel", name_);
  fields->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(insert_);
  layout->addWidget(move_);
  layout->addLayout(OkCancelRow(*this));

  connect(beacon_, &QComboBox::currentIndexChanged, this, &FixDialog::Update);
  connect(azimuth_, &QDoubleSpinBox::valueChanged, this, &FixDialog::Update);
  connect(range_, &QDoubleSpinBox::valueChanged, this, &FixDialog::Update);
  connect(name_, &QLineEdit::textEdited, this, [this] { nameTyped_ = true; });
  connect(insert_, &QRadioButton::toggled, name_, &QLineEdit::setEnabled);
}

void FixDialog::ListBeacons() {
  const BeaconList& list = document_.Library().Beacons();
  for (; listed_ < BeaconCount(list); ++listed_)
    beacon_->addItem(FromCp1251(NameText(BeaconAt(list, listed_)->Name)), listed_);
}

void FixDialog::Open(const RoutePoint* selected, const DisplaySettings& display) {
  const QSignalBlocker quiet(beacon_);
  display_ = display;
  if (own_) beacon_->removeItem(0);
  own_.reset();
  int chosen = 0;
  if (selected && HasBeacon(*selected)) {
    own_ = BeaconOf(*selected);
    beacon_->insertItem(0, tr("Маяк ППМ: %1").arg(FromCp1251(NameText(own_->Name))), -1);
  } else if (selected && listed_ > 0) {
    chosen = document_.Library().Index().Nearest(selected->WayPos());
  }
  beacon_->setCurrentIndex(beacon_->count() > 0 ? chosen : -1);
  move_->setEnabled(selected != nullptr);
  if (!selected) insert_->setChecked(true);
  nameTyped_ = false;
  Update();
}

DbBeacon FixDialog::ChosenBeacon() const {
  const int item = beacon_->currentIndex();
  if (item < 0) return {};
  const int index = beacon_->itemData(item).toInt();
  if (index < 0) return own_ ? *own_ : DbBeacon{};
  const DbBeacon* b = BeaconAt(document_.Library().Beacons(), index);
  return b ? *b : DbBeacon{};
}

double FixDialog::AzimuthDeg() const { return azimuth_->value(); }

double FixDialog::RangeKm() const { return range_->value(); }

std::optional<GeoPos> FixDialog::Position() const {
  return DestinationPoint(ChosenBeacon().Pos, AzimuthDeg(), RangeKm());
}

bool FixDialog::MovesSelected() const { return move_->isEnabled() && move_->isChecked(); }

QString FixDialog::PointName() const { return name_->text(); }

void FixDialog::Update() {
  // Without a beacon to measure from there is no point.
  if (auto* ok = findChild<QPushButton*>("okButton")) ok->setEnabled(beacon_->currentIndex() >= 0);
  const std::optional<GeoPos> pos = Position();
  position_->setText(pos ? FromCp1251(FormatLatLon(*pos, display_.DecimalSeparator)) : QString());
  if (nameTyped_) return;
  std::string name =
      ShortenRSBNName(NameText(ChosenBeacon().Name), display_.NameMethod, display_.NameNumber);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!name.empty()) name += ' ';
  name += FormatByPattern("000.##", AzimuthDeg()) + "/" + FormatByPattern("0.##", RangeKm());
  name_->setText(FromCp1251(name));
}

}  // namespace rsbn
