#include "ui/ChooseRSBN.h"

#include "core/editfields.h"
#include "core/format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rsbn {

BeaconTexts TextsOf(const Beacon& b) {
  return {FromCp1251(NameText(b.Name)),
          FromCp1251(ChannelFieldText(b.Channel)),
          FromCp1251(FormatLatitude(b.Pos.Lat.Deg, b.Pos.Lat.Min)),
          b.Pos.Lat.Hemi != 0 ? 1 : 0,
          FromCp1251(FormatLongitude(b.Pos.Lon.Deg, b.Pos.Lon.Min)),
          b.Pos.Lon.Hemi != 0 ? 1 : 0};
}

TSelectRSBN::TSelectRSBN(QWidget* parent) : QDialog(parent) {
  setObjectName("SelectRSBN");
  setWindowTitle(QStringLiteral("Выбор РСБН"));

  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Bevel1->setFrameShadow(QFrame::Sunken);
  ListBox1 = new QListWidget(Bevel1);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setMinimumSize(281, 145);

  Bevel2 = new QFrame(this);
  Bevel2->setFrameShape(QFrame::StyledPanel);
  Bevel2->setFrameShadow(QFrame::Sunken);
  Label1 = new QLabel(QStringLiteral("ID :"), Bevel2);
  RSBNName = new QLineEdit(Bevel2);
  RSBNName->setObjectName("RSBNName");
  RSBNName->setMaxLength(static_cast<int>(kMaxNameLength));
  Label2 = new QLabel(QStringLiteral("Канал :"), Bevel2);
  Kanal = new TMaskEdit(kChannelMask, QStringLiteral("00"), Bevel2);
  Kanal->setObjectName("Kanal");
  Label4 = new QLabel(QStringLiteral("Широта :"), Bevel2);
  RLat = new TMaskEdit(kLatitudeMask, QStringLiteral("00 00.00"), Bevel2);
  RLat->setObjectName("RLat");
  RLatC = new THemiBox(kNorth, kSouth, Bevel2);
  RLatC->setObjectName("RLatC");
  Label3 = new QLabel(QStringLiteral("Долгота :"), Bevel2);
  RLon = new TMaskEdit(kLongitudeMask, QStringLiteral("000 00.00"), Bevel2);
  RLon->setObjectName("RLon");
  RLonC = new THemiBox(kEast, kWest, Bevel2);
  RLonC->setObjectName("RLonC");
  Label1->setBuddy(RSBNName);
  Label2->setBuddy(Kanal);
  Label4->setBuddy(RLat);
  Label3->setBuddy(RLon);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName("CancelBtn");

  auto* list = new QVBoxLayout(Bevel1);
  list->addWidget(ListBox1);

  auto* fields = new QGridLayout(Bevel2);
  fields->addWidget(Label1, 0, 0, Qt::AlignRight);
  fields->addWidget(RSBNName, 0, 1, 1, 2);
  fields->addWidget(Label2, 0, 3, Qt::AlignRight);
  fields->addWidget(Kanal, 0, 4);
  fields->addWidget(Label4, 1, 0, Qt::AlignRight);
  fields->addWidget(RLat, 1, 1);
  fields->addWidget(RLatC, 1, 2, Qt::AlignLeft);
  fields->addWidget(Label3, 2, 0, Qt::AlignRight);
  fields->addWidget(RLon, 2, 1);
  fields->addWidget(RLonC, 2, 2, Qt::AlignLeft);
  fields->setColumnStretch(2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bevel1, 1);
  layout->addWidget(Bevel2);
  layout->addLayout(buttons);

  // Keyboard order: the buttons, the list, the coordinates, the name and channel, then
  // the hemisphere lists.
  QWidget::setTabOrder(OKBtn, CancelBtn);
  QWidget::setTabOrder(CancelBtn, ListBox1);
  QWidget::setTabOrder(ListBox1, RLat);
  QWidget::setTabOrder(RLat, RLon);
  QWidget::setTabOrder(RLon, RSBNName);
  QWidget::setTabOrder(RSBNName, Kanal);
  QWidget::setTabOrder(Kanal, RLatC);
  QWidget::setTabOrder(RLatC, RLonC);

  connect(ListBox1, &QListWidget::currentRowChanged, this, &TSelectRSBN::ListBox1Click);
  connect(ListBox1, &QListWidget::itemClicked, this, &TSelectRSBN::ListBox1Click);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSelectRSBN::ListBeacons() {
  ListBox1->clear();
  for (const Beacon& b : BeaconList.Beacons) ListBox1->addItem(FromCp1251(NameText(b.Name)));
}

void TSelectRSBN::Open(const BeaconTexts& texts) {
  RSBNName->setText(texts.Name);
  Kanal->SetValue(texts.Channel);
  RLat->SetValue(texts.Lat);
  RLatC->SetFlag(texts.LatHemi);
  RLon->SetValue(texts.Lon);
  RLonC->SetFlag(texts.LonHemi);
  ListBox1->setCurrentRow(-1);
  ListBox1->clearSelection();
  picked_ = -1;
}

BeaconTexts TSelectRSBN::Texts() const {
  return {RSBNName->text(), Kanal->Value(), RLat->Value(),
          RLatC->Flag(),    RLon->Value(),  RLonC->Flag()};
}

void TSelectRSBN::ListBox1Click() {
  const int i = ListBox1->currentRow();
  if (i < 0 || i >= BeaconCount(BeaconList)) return;
  const BeaconTexts texts = TextsOf(*BeaconAt(BeaconList, i));
  RSBNName->setText(texts.Name);
  RLatC->SetFlag(texts.LatHemi);
  RLat->SetValue(texts.Lat);
  RLonC->SetFlag(texts.LonHemi);
  RLon->SetValue(texts.Lon);
  Kanal->SetValue(texts.Channel);
  picked_ = i;
}

Beacon TSelectRSBN::ChosenBeacon() const {
  const BeaconTexts shown = Texts();
  if (picked_ >= 0 && picked_ < BeaconCount(BeaconList)) {
    const Beacon& library = *BeaconAt(BeaconList, picked_);
    if (TextsOf(library) == shown) return library;
  }
  Beacon typed;
  CopyName(typed.Name, ToCp1251(shown.Name));
  typed.Channel = ReadChannelField(ToCp1251(shown.Channel));
  const DegreesMinutes lat = ReadLatitudeField(ToCp1251(shown.Lat));
  const DegreesMinutes lon = ReadLongitudeField(ToCp1251(shown.Lon));
  typed.Pos = {{shown.LatHemi, lat.Deg, lat.Min}, {shown.LonHemi, lon.Deg, lon.Min}};
  return typed;
}

}  // namespace rsbn
