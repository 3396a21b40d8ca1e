#include "ui/beacondialog.h"

#include "core/editfields.h"
#include "core/format.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rsbn {

BeaconTexts TextsOf(const DbBeacon& b) {
  return {FromCp1251(NameText(b.Name)),
          FromCp1251(ChannelFieldText(b.Channel)),
          FromCp1251(FormatLatitude(b.Pos.Lat.Deg, b.Pos.Lat.Min)),
          b.Pos.Lat.Hemi != 0 ? 1 : 0,
          FromCp1251(FormatLongitude(b.Pos.Lon.Deg, b.Pos.Lon.Min)),
          b.Pos.Lon.Hemi != 0 ? 1 : 0};
}

BeaconDialog::BeaconDialog(const BeaconLibrary& library, QWidget* parent)
    : QDialog(parent), library_(library) {
  setObjectName("SelectRSBN");
  setWindowTitle(tr("Выбор РСБН"));

  auto* bevel1 = new QFrame(this);
  bevel1->setObjectName("Bevel1");
  bevel1->setFrameShape(QFrame::StyledPanel);
  bevel1->setFrameShadow(QFrame::Sunken);
  listBox1_ = new QListWidget(bevel1);
  listBox1_->setObjectName("ListBox1");
  listBox1_->setSelectionMode(QAbstractItemView::SingleSelection);
  listBox1_->setMinimumSize(281, 145);

  auto* bevel2 = new QFrame(this);
  bevel2->setObjectName("Bevel2");
  bevel2->setFrameShape(QFrame::StyledPanel);
  bevel2->setFrameShadow(QFrame::Sunken);
  auto* label1 = new QLabel(QStringLiteral("ID :"), bevel2);
  label1->setObjectName("Label1");
  rsbnName_ = new QLineEdit(bevel2);
  rsbnName_->setObjectName("RSBNName");
  rsbnName_->setMaxLength(static_cast<int>(kMaxNameLength));
  auto* label2 = new QLabel(tr("Канал :"), bevel2);
  label2->setObjectName("Label2");
  kanal_ = new MaskEdit(kChannelMask, QStringLiteral("00"), bevel2);
  kanal_->setObjectName("Kanal");
  auto* label4 = new QLabel(tr("Широта :"), bevel2);
  label4->setObjectName("Label4");
  rLat_ = new MaskEdit(kLatitudeMask, QStringLiteral("00 00.00"), bevel2);
  rLat_->setObjectName("RLat");
  rLatC_ = new HemiBox(North(), South(), bevel2);
  rLatC_->setObjectName("RLatC");
  auto* label3 = new QLabel(tr("Долгота :"), bevel2);
  label3->setObjectName("Label3");
  rLon_ = new MaskEdit(kLongitudeMask, QStringLiteral("000 00.00"), bevel2);
  rLon_->setObjectName("RLon");
  rLonC_ = new HemiBox(East(), West(), bevel2);
  rLonC_->setObjectName("RLonC");
  label1->setBuddy(rsbnName_);
  label2->setBuddy(kanal_);
  label4->setBuddy(rLat_);
  label3->setBuddy(rLon_);

  auto* list = new QVBoxLayout(bevel1);
  list->addWidget(listBox1_);

  auto* fields = new QGridLayout(bevel2);
  fields->addWidget(label1, 0, 0, Qt::AlignRight);
  fields->addWidget(rsbnName_, 0, 1, 1, 2);
  fields->addWidget(label2, 0, 3, Qt::AlignRight);
  fields->addWidget(kanal_, 0, 4);
  fields->addWidget(label4, 1, 0, Qt::AlignRight);
  fields->addWidget(rLat_, 1, 1);
  fields->addWidget(rLatC_, 1, 2, Qt::AlignLeft);
  fields->addWidget(label3, 2, 0, Qt::AlignRight);
  fields->addWidget(rLon_, 2, 1);
  fields->addWidget(rLonC_, 2, 2, Qt::AlignLeft);
  fields->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bevel1, 1);
  layout->addWidget(bevel2);
  layout->addLayout(OkCancelRow(*this));

  // Keyboard order: the buttons, the list, the coordinates, the name and channel, then
  // the hemisphere lists.
  auto* okBtn = findChild<QPushButton*>("OKBtn");
  auto* cancelBtn = findChild<QPushButton*>("CancelBtn");
  QWidget::setTabOrder(okBtn, cancelBtn);
  QWidget::setTabOrder(cancelBtn, listBox1_);
  QWidget::setTabOrder(listBox1_, rLat_);
  QWidget::setTabOrder(rLat_, rLon_);
  QWidget::setTabOrder(rLon_, rsbnName_);
  QWidget::setTabOrder(rsbnName_, kanal_);
  QWidget::setTabOrder(kanal_, rLatC_);
  QWidget::setTabOrder(rLatC_, rLonC_);

  // A name is picked when it is selected, by mouse or keyboard; the list taking the focus
  // makes its first name current without selecting it, and picks nothing.
  connect(listBox1_, &QListWidget::itemSelectionChanged, this, &BeaconDialog::ListBox1Click);
  connect(listBox1_, &QListWidget::itemClicked, this, &BeaconDialog::ListBox1Click);
}

void BeaconDialog::ListBeacons() {
  listBox1_->clear();
  for (const DbBeacon& b : library_.Beacons().Beacons)
    listBox1_->addItem(FromCp1251(NameText(b.Name)));
}

void BeaconDialog::Open(const BeaconTexts& texts) {
  rsbnName_->setText(texts.Name);
  kanal_->SetValue(texts.Channel);
  rLat_->SetValue(texts.Lat);
  rLatC_->SetFlag(texts.LatHemi);
  rLon_->SetValue(texts.Lon);
  rLonC_->SetFlag(texts.LonHemi);
  // The point's own beacon, when the library holds it as the fields show it, is selected,
  // so that OK at once hands back what was shown.
  const QSignalBlocker quiet(listBox1_);
  listBox1_->clearSelection();
  listBox1_->setCurrentRow(-1);
  picked_ = -1;
  const BeaconList& list = library_.Beacons();
  for (int i = 0; i < BeaconCount(list) && i < listBox1_->count(); ++i) {
    if (TextsOf(*BeaconAt(list, i)) != texts) continue;
    listBox1_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    listBox1_->scrollToItem(listBox1_->item(i));
    picked_ = i;
    break;
  }
}

BeaconTexts BeaconDialog::Texts() const {
  return {rsbnName_->text(), kanal_->Value(), rLat_->Value(),
          rLatC_->Flag(),    rLon_->Value(),  rLonC_->Flag()};
}

void BeaconDialog::ListBox1Click() {
  const BeaconList& list = library_.Beacons();
  const QList<QListWidgetItem*> selected = listBox1_->selectedItems();
  if (selected.isEmpty()) return;
  const int i = listBox1_->row(selected.first());
  if (i < 0 || i >= BeaconCount(list)) return;
  const BeaconTexts texts = TextsOf(*BeaconAt(list, i));
  rsbnName_->setText(texts.Name);
  rLatC_->SetFlag(texts.LatHemi);
  rLat_->SetValue(texts.Lat);
  rLonC_->SetFlag(texts.LonHemi);
  rLon_->SetValue(texts.Lon);
  kanal_->SetValue(texts.Channel);
  picked_ = i;
}

DbBeacon BeaconDialog::ChosenBeacon() const {
  const BeaconList& list = library_.Beacons();
  const BeaconTexts shown = Texts();
  if (picked_ >= 0 && picked_ < BeaconCount(list)) {
    const DbBeacon& library = *BeaconAt(list, picked_);
    if (TextsOf(library) == shown) return library;
  }
  DbBeacon typed;
  CopyName(typed.Name, ToCp1251(shown.Name));
  typed.Channel = ReadChannelField(ToCp1251(shown.Channel));
  const DegreesMinutes lat = ReadLatitudeField(ToCp1251(shown.Lat));
  const DegreesMinutes lon = ReadLongitudeField(ToCp1251(shown.Lon));
  typed.Pos = {{shown.LatHemi, lat.Deg, lat.Min}, {shown.LonHemi, lon.Deg, lon.Min}};
  return typed;
}

}  // namespace rsbn
