// The beacon selection dialog "Выбор РСБН": picks a beacon of the library by its name, or
// takes one typed by hand, for the selected route point. It shows the library that the
// main window owns.
#pragma once

#include "core/beacons.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QLineEdit;
class QListWidget;

namespace rsbn {

class RouteDocument;

class HemiBox;
class MaskEdit;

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

class BeaconDialog : public QDialog {
  Q_OBJECT
 public:
  // `document`, whose library the dialog shows, must outlive it.
  explicit BeaconDialog(const RouteDocument& document, QWidget* parent = nullptr);

  // Lists the name of every library beacon, in library order, so that a list position is
  // the beacon's library position.
  void ListBeacons();

  // Fills the fields, as each opening does, and selects the library beacon they show, if
  // any (none selected otherwise).
  void Open(const BeaconTexts& texts);
  BeaconTexts Texts() const;
  // The beacon the fields hand over: the library beacon last picked, exactly as the
  // library holds it, while the fields still show it; otherwise the beacon as the fields
  // show it.
  Beacon ChosenBeacon() const;

 private:
  // A name picked in the list: its beacon fills the fields.
  void BeaconPicked();

  const RouteDocument& document_;
  std::int32_t picked_ = -1;  // library position of the name last picked, -1 for none

  QListWidget* beaconList_;
  QLineEdit* name_;
  MaskEdit* channel_;
  MaskEdit* latitude_;
  HemiBox* latitudeHemisphere_;
  MaskEdit* longitude_;
  HemiBox* longitudeHemisphere_;
};

}  // namespace rsbn
