// The dialog "ППМ от маяка": a waypoint given as an RSBN navigator knows it, by a beacon,
// the azimuth of the waypoint seen from the beacon and its range ("ВНК 045/120"). It takes
// the beacon (the selected point's own, or one of the library), the azimuth and the range,
// and shows the position they give on the program's sphere (DestinationPoint, the direct
// problem). The window then inserts a new point there, after the selected row, or moves
// the selected point there; either way the beacon goes into the point whole.
#pragma once

#include "core/beacons.h"
#include "core/display.h"
#include "core/geo.h"
#include "core/model.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace rsbn {

class RouteDocument;

class FixDialog : public QDialog {
  Q_OBJECT
 public:
  // `document`, whose library the dialog shows, must outlive it.
  explicit FixDialog(const RouteDocument& document, QWidget* parent = nullptr);

  // Lists every library beacon by name, in library order; once, after the library is loaded.
  void ListBeacons();
  // Prepares an opening for the selected point (null when none is selected): its own beacon
  // is offered first and chosen when it has one, else the library beacon nearest to it;
  // only a selected point can be moved. Names are shortened by `display`. The azimuth and
  // range keep the values of the last opening.
  void Open(const Waypoint* selected, const DisplaySettings& display);

  // The beacon chosen, whole; none when there is none to choose.
  std::optional<Beacon> ChosenBeacon() const;
  // Degrees clockwise from true north, in [0, 360).
  double AzimuthDeg() const;
  // Kilometres, in [0, 20000].
  double RangeKm() const;
  // The waypoint's position: `RangeKm` from the beacon at `AzimuthDeg`.
  std::optional<LatLonDeg> Position() const;
  // Whether the selected point is moved there rather than a new point inserted.
  bool MovesSelected() const;
  // The new point's name: the beacon's shortened name, the azimuth and the range
  // ("Внуково 045/120"), unless the user typed another.
  QString PointName() const;

 private:
  void Update();  // the position and the proposed name follow the inputs

  const RouteDocument& document_;
  DisplaySettings display_;
  std::optional<Beacon> own_;  // the selected point's beacon, item 0 while offered
  int listed_ = 0;               // library beacons in the list
  bool nameTyped_ = false;

  QComboBox* beacon_;
  QDoubleSpinBox* azimuth_;
  QDoubleSpinBox* range_;
  QLabel* position_;
  QLineEdit* name_;
  QRadioButton* insert_;
  QRadioButton* move_;
};

}  // namespace rsbn
