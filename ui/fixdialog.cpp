/*
 * Builds a dialog that places a route point at an azimuth and range from a beacon. The combo lists
 * library beacons, with each one's library index as item data. Open can add the selected point's
 * own beacon at the top, with item data -1. Any change of beacon, azimuth or range runs Update,
 * which recomputes the position and, until a name is typed, proposes one. After the dialog closes,
 * callers read ChosenBeacon, Position, MovesSelected and PointName.
 */
#include "ui/fixdialog.h"

#include "core/geo.h"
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

#include <cmath>

namespace rsbn {
namespace {

// The widget is returned so that creating and naming it fit into one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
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
  // Because of wrapping, stepping up past 359.99 goes back to 0.
  azimuth_->setRange(0, 359.99);
  azimuth_->setDecimals(2);
  azimuth_->setWrapping(true);
  range_ = Named(new QDoubleSpinBox(this), "FixRange");
  range_->setRange(0, 20000);
  range_->setDecimals(2);
  position_ = Named(new QLabel(this), "FixPosition");
  position_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  name_ = Named(new QLineEdit(this), "FixName");
  insert_ = Named(new QRadioButton(tr("Новый ППМ после выбранного"), this), "FixInsert");
  move_ = Named(new QRadioButton(tr("Перенести выбранный ППМ"), this), "FixMove");
  insert_->setChecked(true);

  auto* fields = new QGridLayout;
  // Making the field the label's buddy lets the & shortcut in the label text move focus to that
  // field.
  const auto row = [&](int r, const QString& text, const char* name, QWidget* field) {
    auto* label = Named(new QLabel(text, this), name);
    label->setBuddy(field);
    fields->addWidget(label, r, 0, Qt::AlignRight);
    fields->addWidget(field, r, 1);
  };
  row(0, tr("&Маяк:"), "FixBeaconLabel", beacon_);
  row(1, tr("&Азимут, °:"), "FixAzimuthLabel", azimuth_);
  row(2, tr("&Дальность, км:"), "FixRangeLabel", range_);
  // position_ is a label the user cannot edit, so its caption gets no buddy. An accessible name
  // describes it instead.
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
  // textEdited fires only for the user's own edits, not for setText. Update's proposed name
  // therefore never sets nameTyped_.
  connect(name_, &QLineEdit::textEdited, this, [this] { nameTyped_ = true; });
  // The name field is enabled only while a new point is being inserted.
  connect(insert_, &QRadioButton::toggled, name_, &QLineEdit::setEnabled);
}

// Each call appends only library entries past listed_, so every position is added once. Rows that
// are already listed keep their text.
void FixDialog::ListBeacons() {
  const BeaconList& list = document_.Library().Beacons();
  for (; listed_ < static_cast<int>(list.Beacons.size()); ++listed_)
    beacon_->addItem(FromUtf8(list.Beacons[static_cast<std::size_t>(listed_)].Name), listed_);
}

void FixDialog::Open(const Waypoint* selected, const DisplaySettings& display) {
  const QSignalBlocker quiet(beacon_);
  display_ = display;
  // The own-beacon row from the previous opening is removed first, so the combo never holds more
  // than one such row.
  if (own_) beacon_->removeItem(0);
  own_.reset();
  int chosen = 0;
  if (selected && selected->AssignedBeacon && selected->AssignedBeacon->Position) {
    own_ = *selected->AssignedBeacon;
    // Item data -1 marks this row, and ChosenBeacon maps it to own_. The library rows shift down
    // one place but keep their library index as data.
    beacon_->insertItem(0, tr("Маяк ППМ: %1").arg(FromUtf8(own_->Name)), -1);
  } else if (selected && selected->Position && listed_ > 0) {
    // Without an own row, combo positions equal library positions, so the nearest library index
    // can be used directly as the combo index.
    chosen = document_.Library().Index().Nearest(*selected->Position);
  }
  // An empty combo gets index -1, and Update then disables OK.
  beacon_->setCurrentIndex(beacon_->count() > 0 ? chosen : -1);
  move_->setEnabled(selected != nullptr);
  // With no selected point there is nothing to move, so only inserting remains possible.
  if (!selected) insert_->setChecked(true);
  // Each opening proposes a fresh name until the user types one.
  nameTyped_ = false;
  Update();
}

std::optional<Beacon> FixDialog::ChosenBeacon() const {
  const int item = beacon_->currentIndex();
  if (item < 0) return std::nullopt;
  const int index = beacon_->itemData(item).toInt();
  if (index < 0) return own_;
  const auto& beacons = document_.Library().Beacons().Beacons;
  // An index past the current library end yields no beacon.
  if (static_cast<std::size_t>(index) >= beacons.size()) return std::nullopt;
  return beacons[static_cast<std::size_t>(index)];
}

double FixDialog::AzimuthDeg() const { return azimuth_->value(); }

double FixDialog::RangeKm() const { return range_->value(); }

std::optional<LatLonDeg> FixDialog::Position() const {
  const std::optional<Beacon> beacon = ChosenBeacon();
  if (!beacon || !beacon->Position) return std::nullopt;
  const LatLonDeg to = Destination(*beacon->Position, AzimuthDeg(), RangeKm());
  // A destination that is not finite counts as no position, so the coordinates label is left
  // empty.
  if (!std::isfinite(to.Lat) || !std::isfinite(to.Lon)) return std::nullopt;
  return to;
}

bool FixDialog::MovesSelected() const { return move_->isEnabled() && move_->isChecked(); }

QString FixDialog::PointName() const { return name_->text(); }

void FixDialog::Update() {
  // Without a beacon to measure from there is no point.
  if (auto* ok = findChild<QPushButton*>("okButton")) ok->setEnabled(beacon_->currentIndex() >= 0);
  const std::optional<LatLonDeg> pos = Position();
  position_->setText(pos ? FromUtf8(FormatLatLon(*pos, display_.DecimalSeparator)) : QString());
  if (nameTyped_) return;
  const std::optional<Beacon> beacon = ChosenBeacon();
  std::string name = ShortenRSBNName(beacon ? beacon->Name : std::string(), display_.NameMethod,
                                     display_.NameNumber);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!name.empty()) name += ' ';
  // Azimuth and range are joined by a slash, each formatted by its own pattern. If the shortened
  // name is empty, only they remain.
  name += FormatByPattern("000.##", AzimuthDeg()) + "/" + FormatByPattern("0.##", RangeKm());
  name_->setText(FromUtf8(name));
}

}  // namespace rsbn
