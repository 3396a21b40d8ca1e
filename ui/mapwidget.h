// The map panel: the route and the beacons on a map that the user zooms with the wheel,
// pans by dragging, and fits to the route with a button; a click on a waypoint selects it.
// It draws through the one map renderer (export/map.h) and computes nothing itself.
#pragma once

#include "core/beacons.h"
#include "core/mapscene.h"
#include "core/mapview.h"
#include "core/outlines.h"
#include "core/model.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class QTimer;
class QToolButton;

namespace rsbn {

class MapWidget : public QWidget {
  Q_OBJECT
 public:
  explicit MapWidget(QWidget* parent = nullptr);

  // The land and borders drawn under the route; none draws the sea only.
  void setOutlines(std::shared_ptr<const Outlines> outlines);
  // Loads the outlines from `file`, or from where FindOutlineFile finds them; the error
  // (file and what was wrong) or an empty text.
  QString loadOutlines(const QString& file = {});

  const MapView& view() const { return view_; }
  void setView(const MapView& view);
  // Whether the map refits the route on every change (until the user pans or zooms).
  bool followsRoute() const { return following_; }
  int selectedIndex() const { return selected_; }
  double reachKm() const { return reachKm_; }
  // What the map shows, built from the route, the library, the selection and the reach.
  const MapScene& scene() const;
  // Frames drawn so far.
  int framesDrawn() const { return frames_; }
  // The screen position of the waypoint at route position `index`, if it is on the map.
  std::optional<QPointF> waypointOnScreen(int index) const;

  // Saves the map as it is shown (same centre and scale) to a .png, .svg or .pdf file of
  // `size` (the panel's size when empty); the error (file and why) or an empty text.
  QString saveMap(const QString& file, QSize size = {}) const;

  QSize sizeHint() const override { return {480, 400}; }
  QSize minimumSizeHint() const override { return {160, 120}; }

 public slots:
  // The route to show; the map is redrawn at once.
  void setRoute(const rsbn::Route& route);
  void setLibrary(const rsbn::BeaconList& library);
  // The radius of the range rings, km (0: no rings).
  void setReachKm(double km);
  // Highlights the point at route position `index` (-1: none) and centres the map on it
  // when it is off the map. Emits nothing.
  void selectPoint(int index);
  // Shows the whole route, and follows it again.
  void fitRoute();

 signals:
  // The user clicked the waypoint at route position `index`.
  void pointClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Marks the scene as out of date and asks for a frame a moment later: the scene is built
  // once, when it is next drawn or asked for, however many changes came before, and never
  // while the map is hidden; the table's frame after a change never waits for the map's.
  void rebuild();
  void moved(const MapView& view);  // a change of view by the user
  int waypointAt(QPointF at) const;
  // Where the route's waypoint `index` is on the map; nothing when it has no position.
  std::optional<LatLonDeg> waypointPosition(int index) const;

  QToolButton* fit_;
  QTimer* redraw_;  // the frame after a change of what the map shows
  std::shared_ptr<const Outlines> outlines_;
  Route route_;
  BeaconList library_;
  mutable MapScene scene_;
  mutable bool sceneStale_ = false;
  MapView view_;
  int selected_ = -1;
  double reachKm_ = kDefaultReachKm;
  bool following_ = true;
  int frames_ = 0;
  // A drag in progress: where it started, the view then, and whether it has moved yet.
  std::optional<QPointF> press_;
  MapView pressView_;
  bool dragging_ = false;
};

}  // namespace rsbn
