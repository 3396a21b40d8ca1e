// The beacon selection dialog "Выбор РСБН": picks a beacon of the library by its name, or
// takes one typed by hand, for the selected route point. It owns the beacon library.
#pragma once

#include "core/beacons.h"
#include "ui/Widgets.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>

namespace rsbn {

// What the beacon fields show, in the texts of the fields.
struct BeaconTexts {
  QString Name;
  QString Channel;  // "07"
  QString Lat;      // "55 45.50"
  std::int32_t LatHemi = 0;
  QString Lon;  // "037 37.20"
  std::int32_t LonHemi = 0;

  bool operator==(const BeaconTexts&) const = default;
};

// The texts the beacon fields show for a beacon.
BeaconTexts TextsOf(const Beacon& beacon);

class TSelectRSBN : public QDialog {
  Q_OBJECT
 public:
  explicit TSelectRSBN(QWidget* parent = nullptr);

  // The library, loaded once per run; it only grows.
  rsbn::BeaconList BeaconList;

  // Lists the name of every library beacon, in library order, so that a list position is
  // the beacon's library position.
  void ListBeacons();

  // Fills the fields and clears the list's selection, as each opening does.
  void Open(const BeaconTexts& texts);
  BeaconTexts Texts() const;
  // The beacon the fields hand over: the library beacon last picked, exactly as the
  // library holds it, while the fields still show it; otherwise the beacon as the fields
  // show it.
  Beacon ChosenBeacon() const;

  void ListBox1Click();

  QFrame* Bevel1;
  QListWidget* ListBox1;
  QFrame* Bevel2;
  QLabel* Label1;
  QLineEdit* RSBNName;
  QLabel* Label2;
  TMaskEdit* Kanal;
  QLabel* Label4;
  TMaskEdit* RLat;
  THemiBox* RLatC;
  QLabel* Label3;
  TMaskEdit* RLon;
  THemiBox* RLonC;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  std::int32_t picked_ = -1;  // library position of the name last picked, -1 for none
};

}  // namespace rsbn
