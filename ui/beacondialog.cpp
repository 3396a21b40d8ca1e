/*
 * Builds a dialog that picks a library beacon by name or takes one typed into its fields.
 * ListBeacons fills the name list in library order, so a row number is also a library position.
 * Open fills the fields and selects the row whose beacon shows exactly those texts, recording it
 * in picked_. Picking a row copies that beacon's texts into the fields. ChosenBeacon compares the
 * fields with the picked beacon: if they still match, it returns the library entry; otherwise it
 * builds a beacon from the fields. Open finds a row only among rows already listed, so ListBeacons
 * must run before it.
 */
#include "ui/beacondialog.h"

#include "document/pointfields.h"

#include "core/editfields.h"
#include "core/format.h"
#include "document/routedocument.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rsbn {

// Every match in this dialog compares these texts, never the stored numbers. Two beacons therefore
// count as the same whenever they format the same.
BeaconTexts TextsOf(const Beacon& b) {
  // A beacon with no position is shown as whatever a default LatLonDeg formats to. It can then
  // match fields that show that default.
  const LatLonDeg pos = b.Position.value_or(LatLonDeg{});
  const GeoCoord lat = FieldCoord(pos.Lat), lon = FieldCoord(pos.Lon);
  return {FromUtf8(b.Name),
          FromUtf8(ChannelFieldText(b.Channel)),
          FromUtf8(FormatLatitude(lat.Deg, lat.Min)),
          lat.Hemi,
          FromUtf8(FormatLongitude(lon.Deg, lon.Min)),
          lon.Hemi};
}

BeaconDialog::BeaconDialog(const RouteDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
  setObjectName("beaconDialog");
  setWindowTitle(tr("Выбор РСБН"));

  auto* listFrame = new QFrame(this);
  listFrame->setObjectName("listFrame");
  listFrame->setFrameShape(QFrame::StyledPanel);
  listFrame->setFrameShadow(QFrame::Sunken);
  beaconList_ = new QListWidget(listFrame);
  beaconList_->setObjectName("beaconList");
  beaconList_->setSelectionMode(QAbstractItemView::SingleSelection);
  beaconList_->setMinimumSize(281, 145);

  auto* fieldsFrame = new QFrame(this);
  fieldsFrame->setObjectName("fieldsFrame");
  fieldsFrame->setFrameShape(QFrame::StyledPanel);
  fieldsFrame->setFrameShadow(QFrame::Sunken);
  auto* nameLabel = new QLabel(QStringLiteral("ID :"), fieldsFrame);
  nameLabel->setObjectName("nameLabel");
  name_ = new QLineEdit(fieldsFrame);
  name_->setObjectName("beaconNameField");
  auto* channelLabel = new QLabel(tr("Канал :"), fieldsFrame);
  channelLabel->setObjectName("channelLabel");
  channel_ = new MaskEdit(kChannelMask, QStringLiteral("00"), fieldsFrame);
  channel_->setObjectName("channelField");
  auto* latitudeLabel = new QLabel(tr("Широта :"), fieldsFrame);
  latitudeLabel->setObjectName("latitudeLabel");
  latitude_ = new MaskEdit(kLatitudeMask, QStringLiteral("00 00.00"), fieldsFrame);
  latitude_->setObjectName("latitudeField");
  latitudeHemisphere_ = new HemiBox(North(), South(), fieldsFrame);
  latitudeHemisphere_->setObjectName("latitudeHemisphere");
  auto* longitudeLabel = new QLabel(tr("Долгота :"), fieldsFrame);
  longitudeLabel->setObjectName("longitudeLabel");
  longitude_ = new MaskEdit(kLongitudeMask, QStringLiteral("000 00.00"), fieldsFrame);
  longitude_->setObjectName("longitudeField");
  longitudeHemisphere_ = new HemiBox(East(), West(), fieldsFrame);
  longitudeHemisphere_->setObjectName("longitudeHemisphere");
  nameLabel->setBuddy(name_);
  channelLabel->setBuddy(channel_);
  latitudeLabel->setBuddy(latitude_);
  longitudeLabel->setBuddy(longitude_);

  auto* list = new QVBoxLayout(listFrame);
  list->addWidget(beaconList_);

  auto* fields = new QGridLayout(fieldsFrame);
  fields->addWidget(nameLabel, 0, 0, Qt::AlignRight);
  fields->addWidget(name_, 0, 1, 1, 2);
  fields->addWidget(channelLabel, 0, 3, Qt::AlignRight);
  fields->addWidget(channel_, 0, 4);
  fields->addWidget(latitudeLabel, 1, 0, Qt::AlignRight);
  fields->addWidget(latitude_, 1, 1);
  fields->addWidget(latitudeHemisphere_, 1, 2, Qt::AlignLeft);
  fields->addWidget(longitudeLabel, 2, 0, Qt::AlignRight);
  fields->addWidget(longitude_, 2, 1);
  fields->addWidget(longitudeHemisphere_, 2, 2, Qt::AlignLeft);
  // Only the hemisphere column takes spare width. The name field spans that column, so the name
  // field widens while the coordinate edits keep their size.
  fields->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listFrame, 1);
  layout->addWidget(fieldsFrame);
  layout->addLayout(OkCancelRow(*this));

  // Keyboard order: the buttons, the list, the coordinates, the name and channel, then
  // the hemisphere lists.
  auto* okButton = findChild<QPushButton*>("okButton");
  // These lookups find the buttons only because OkCancelRow, called above, has already created
  // them under these object names. The lookups must therefore come after it.
  auto* cancelButton = findChild<QPushButton*>("cancelButton");
  QWidget::setTabOrder(okButton, cancelButton);
  QWidget::setTabOrder(cancelButton, beaconList_);
  QWidget::setTabOrder(beaconList_, latitude_);
  QWidget::setTabOrder(latitude_, longitude_);
  QWidget::setTabOrder(longitude_, name_);
  QWidget::setTabOrder(name_, channel_);
  QWidget::setTabOrder(channel_, latitudeHemisphere_);
  QWidget::setTabOrder(latitudeHemisphere_, longitudeHemisphere_);

  // A name is picked when it is selected, by mouse or keyboard; the list taking the focus
  // makes its first name current without selecting it, and picks nothing.
  connect(beaconList_, &QListWidget::itemSelectionChanged, this, &BeaconDialog::BeaconPicked);
  // itemSelectionChanged does not fire when the clicked row is already selected. This second
  // connection lets a click on the same name refill fields that were edited after it was picked.
  connect(beaconList_, &QListWidget::itemClicked, this, &BeaconDialog::BeaconPicked);
}

// Clearing first means repeated calls never duplicate rows, which keeps each row number equal to
// its library position.
void BeaconDialog::ListBeacons() {
  beaconList_->clear();
  for (const Beacon& b : document_.Library().Beacons().Beacons)
    beaconList_->addItem(FromUtf8(b.Name));
}

void BeaconDialog::Open(const BeaconTexts& texts) {
  name_->setText(texts.Name);
  channel_->SetValue(texts.Channel);
  latitude_->SetValue(texts.Lat);
  latitudeHemisphere_->SetFlag(texts.LatHemi);
  longitude_->SetValue(texts.Lon);
  longitudeHemisphere_->SetFlag(texts.LonHemi);
  // The point's own beacon, when the library holds it as the fields show it, is selected,
  // so that OK at once hands back what was shown.
  const QSignalBlocker quiet(beaconList_);
  // The signal blocker above keeps these changes away from BeaconPicked. During opening, picked_
  // is therefore set only by this loop.
  beaconList_->clearSelection();
  // Dropping the current row as well leaves nothing over from a previous opening.
  beaconList_->setCurrentRow(-1);
  picked_ = -1;
  const BeaconList& list = document_.Library().Beacons();
  // Only rows present in both the list and the library are compared. The first match wins, so a
  // later duplicate beacon is never selected.
  for (int i = 0; i < static_cast<int>(list.Beacons.size()) && i < beaconList_->count(); ++i) {
    if (TextsOf(list.Beacons[static_cast<std::size_t>(i)]) != texts) continue;
    beaconList_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    beaconList_->scrollToItem(beaconList_->item(i));
    picked_ = i;
    break;
  }
}

BeaconTexts BeaconDialog::Texts() const {
  return {name_->text(),       channel_->Value(),
          latitude_->Value(),  latitudeHemisphere_->Flag(),
          longitude_->Value(), longitudeHemisphere_->Flag()};
}

// With no selection, or a row past the end of the library, this returns at once and leaves the
// fields and picked_ as they were.
void BeaconDialog::BeaconPicked() {
  const BeaconList& list = document_.Library().Beacons();
  const QList<QListWidgetItem*> selected = beaconList_->selectedItems();
  if (selected.isEmpty()) return;
  const int i = beaconList_->row(selected.first());
  if (i < 0 || i >= static_cast<int>(list.Beacons.size())) return;
  const BeaconTexts texts = TextsOf(list.Beacons[static_cast<std::size_t>(i)]);
  name_->setText(texts.Name);
  latitudeHemisphere_->SetFlag(texts.LatHemi);
  latitude_->SetValue(texts.Lat);
  longitudeHemisphere_->SetFlag(texts.LonHemi);
  longitude_->SetValue(texts.Lon);
  channel_->SetValue(texts.Channel);
  picked_ = i;
}

// For example, pick row 3 and then change its channel from "07" to "08". TextsOf of row 3 no
// longer equals the fields, so the beacon is built from the fields with the new channel.
Beacon BeaconDialog::ChosenBeacon() const {
  const BeaconList& list = document_.Library().Beacons();
  const BeaconTexts shown = Texts();
  if (picked_ >= 0 && picked_ < static_cast<int>(list.Beacons.size())) {
    const Beacon& library = list.Beacons[static_cast<std::size_t>(picked_)];
    if (TextsOf(library) == shown) return library;
  }
  // A beacon typed by hand: what the fields say, nothing more.
  Beacon typed;
  // toStdString yields UTF-8, which matches the FromUtf8 used when the fields were filled.
  typed.Name = shown.Name.toStdString();
  typed.Channel = ReadChannelField(shown.Channel.toStdString());
  const DegreesMinutes lat = ReadLatitudeField(shown.Lat.toStdString());
  const DegreesMinutes lon = ReadLongitudeField(shown.Lon.toStdString());
  // The degrees and minutes are converted with a zero hemisphere, which gives the magnitude. A
  // nonzero hemisphere flag then negates it, and that flag comes from the box's second choice
  // (South or West).
  const auto degrees = [](std::int32_t hemi, DegreesMinutes c) {
    const double magnitude = CoordDegrees(GeoCoord{0, c.Deg, c.Min});
    return hemi != 0 ? -magnitude : magnitude;
  };
  // Only the name, channel and position are set. Every other member of the typed beacon keeps its
  // default.
  typed.Position = LatLonDeg{degrees(shown.LatHemi, lat), degrees(shown.LonHemi, lon)};
  return typed;
}

}  // namespace rsbn
