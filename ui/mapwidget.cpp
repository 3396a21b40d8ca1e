/*
 * Shows the route and the library's beacons through DrawMap and keeps the view in step with what
 * the user does. Each change of route, library, selection or reach only marks the scene stale and
 * starts the single-shot redraw timer; the scene is built at the next paint or `scene()` call.
 * Changes of view by the user go through `moved`, which stops the map following the route;
 * `fitRoute` turns following back on. While following, `setRoute` and a resize refit the route. A
 * left press records a position and view, a move past the slop turns it into a drag, and a release
 * without a drag hit-tests the waypoints.
 */
#include "ui/mapwidget.h"

#include "export/map.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

namespace rsbn {
namespace {

// A wheel notch of 120 angle units zooms by this factor; two notches give 1.25² = 1.5625, and "-"
// divides by it.
constexpr double kZoomStep = 1.25;    // per wheel notch or key press
constexpr double kClickSlopPx = 4;    // a press that moves less is a click, not a drag
constexpr double kHitRadiusPx = 10;   // a click this close to a waypoint selects it
constexpr double kKeyPanPx = 80;
// A change of the route redraws the map this long after it, so that a burst of changes
// (typing a number) draws once and the table is drawn first.
constexpr int kRedrawDelayMs = 30;

}  // namespace

MapWidget::MapWidget(QWidget* parent)
    : QWidget(parent), fit_(new QToolButton(this)), redraw_(new QTimer(this)) {
  // The timer is never restarted while it runs, so the frame comes 30 ms after the first change of
  // a burst, and later changes in those 30 ms join that frame.
  redraw_->setSingleShot(true);
  redraw_->setInterval(kRedrawDelayMs);
  connect(redraw_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  setAccessibleName(MapWidget::tr("Карта маршрута"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // Qt does not clear the background before each frame, so each paint must cover the whole panel.
  setAttribute(Qt::WA_OpaquePaintEvent);
  fit_->setText(MapWidget::tr("Весь маршрут"));
  fit_->setToolTip(MapWidget::tr("Показать весь маршрут (Home)"));
  fit_->setAccessibleName(MapWidget::tr("Показать весь маршрут"));
  fit_->setObjectName(QStringLiteral("fitRoute"));
  connect(fit_, &QToolButton::clicked, this, &MapWidget::fitRoute);
  // Width and height are at least 1 here, as in `setView` and `resizeEvent`.
  view_ = ClampScale(MapView{{55.75, 37.62}, 2, std::max(width(), 1), std::max(height(), 1)});
}

void MapWidget::setOutlines(std::shared_ptr<const Outlines> outlines) {
  outlines_ = std::move(outlines);
  update();
}

// The outlines already shown stay in place when the file is not found or fails to load, because
// `setOutlines` is called only on success.
QString MapWidget::loadOutlines(const QString& file) {
  const std::optional<std::filesystem::path> path =
      FindOutlineFile(std::filesystem::path(file.toStdString()));
  if (!path) return MapWidget::tr("Контуры суши не найдены (naturalearth/countries-50m.json)");
  auto outlines = std::make_shared<Outlines>();
  const FileReport report = LoadOutlines(*path, *outlines);
  if (!report.Ok()) return QString::fromStdString(report.Text());
  setOutlines(std::move(outlines));
  return {};
}

// The panel's own size replaces the view's, so a view taken at another size keeps its centre and
// scale.
void MapWidget::setView(const MapView& view) {
  view_ = view;
  view_.Width = std::max(width(), 1);
  view_.Height = std::max(height(), 1);
  view_ = ClampScale(view_);
  update();
}

// Straight from the route, as the scene places it: a selection or a fit needs no scene.
std::optional<LatLonDeg> MapWidget::waypointPosition(int index) const {
  // Any index outside the route, including -1, gives no position.
  if (index < 0 || index >= static_cast<int>(route_.Points.size())) return std::nullopt;
  return MapPosition(route_.Points[static_cast<std::size_t>(index)].Position);
}

std::optional<QPointF> MapWidget::waypointOnScreen(int index) const {
  const std::optional<LatLonDeg> pos = waypointPosition(index);
  if (!pos) return std::nullopt;
  // The point may lie outside the panel; `selectPoint` checks that itself.
  const ScreenXY s = MapProjection(view_).ToScreen(*pos);
  return QPointF(s.X, s.Y);
}

QString MapWidget::saveMap(const QString& file, QSize size) const {
  MapView view = view_;
  // An empty size keeps the panel's width and height.
  if (!size.isEmpty()) view.Width = size.width(), view.Height = size.height();
  if (auto error =
          SaveMapFile(std::filesystem::path(file.toStdString()), scene(), outlines_.get(), view))
    return QString::fromStdString(error->Text());
  return {};
}

void MapWidget::setRoute(const Route& route) {
  route_ = route;
  rebuild();
  // While following, every new route is refitted.
  if (following_) fitRoute();
}

void MapWidget::setLibrary(const BeaconList& library) {
  library_ = library;
  rebuild();
}

void MapWidget::setReachKm(double km) {
  reachKm_ = km;
  rebuild();
}

void MapWidget::selectPoint(int index) {
  selected_ = index;
  rebuild();
  const std::optional<QPointF> at = waypointOnScreen(index);
  // A point within 20 px of an edge counts as off the map: on a 480×400 panel the kept box is x
  // 20–460, y 20–380.
  if (at && !rect().adjusted(20, 20, -20, -20).contains(at->toPoint())) {
    following_ = false;
    // Following stops so that the next route change does not refit the map away from the selected
    // point.
    view_.Centre = *waypointPosition(index);
  }
}

// Waypoints without a position are left out of the fit. The frame goes through the redraw timer,
// so a fit joins any frame already pending.
void MapWidget::fitRoute() {
  following_ = true;
  std::vector<LatLonDeg> positions;
  positions.reserve(route_.Points.size());
  for (int i = 0; i < static_cast<int>(route_.Points.size()); ++i)
    if (const std::optional<LatLonDeg> pos = waypointPosition(i)) positions.push_back(*pos);
  view_ = FitView(positions, std::max(width(), 1), std::max(height(), 1), kMapPanelMarginPx,
                  kMapMinSpanKm, view_);
  if (!redraw_->isActive()) redraw_->start();
}

// Only marks the scene stale; `scene()` rebuilds it.
void MapWidget::rebuild() {
  sceneStale_ = true;
  if (!redraw_->isActive()) redraw_->start();
}

const MapScene& MapWidget::scene() const {
  // The scene is built at most once between changes, however many paints or hit tests ask for it.
  if (sceneStale_) {
    scene_ = BuildMapScene(route_, library_, selected_, reachKm_);
    sceneStale_ = false;
  }
  return scene_;
}

void MapWidget::moved(const MapView& view) {
  following_ = false;
  view_ = view;
  update();
}

// Picks the nearest waypoint within 10 px. With `<=`, a waypoint at the same distance later in the
// scene wins. Returns its route position, or -1.
int MapWidget::waypointAt(QPointF at) const {
  const MapProjection projection(view_);
  int best = -1;
  double bestDistance = kHitRadiusPx;
  for (const MapWaypoint& w : scene().Waypoints) {
    const ScreenXY s = projection.ToScreen(w.Pos);
    const double d = std::hypot(s.X - at.x(), s.Y - at.y());
    if (d <= bestDistance) best = w.Index, bestDistance = d;
  }
  return best;
}

void MapWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawMap(painter, scene(), outlines_.get(), view_);
  ++frames_;
}

void MapWidget::resizeEvent(QResizeEvent* event) {
  fit_->adjustSize();
  // Keeps the fit button 6 px from the top-right corner.
  fit_->move(event->size().width() - fit_->width() - 6, 6);
  view_.Width = std::max(event->size().width(), 1);
  view_.Height = std::max(event->size().height(), 1);
  view_ = ClampScale(view_);
  // While following, each resize refits the route to the new size.
  if (following_) fitRoute();
}

void MapWidget::wheelEvent(QWheelEvent* event) {
  // Smooth wheels send fractions: 60 units is half a notch, a factor of 1.25^0.5 ≈ 1.118. Negative
  // values zoom out.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return;
  const QPointF at = event->position();
  moved(ZoomAbout(view_, {at.x(), at.y()}, std::pow(kZoomStep, notches)));
  event->accept();
}

// Only the left button starts a drag or a click.
void MapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  press_ = event->position();
  pressView_ = view_;
  dragging_ = false;
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  // `press_` is set only by a left press, so moves without one are ignored.
  if (!press_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPointF delta = event->position() - *press_;
  // Moves under 4 px from the press are ignored until a drag begins; after that, every move pans.
  if (!dragging_ && std::hypot(delta.x(), delta.y()) < kClickSlopPx) return;
  if (!dragging_) setCursor(Qt::ClosedHandCursor);
  dragging_ = true;
  // Each move is computed from the view at the press, not the current one, so the grabbed point
  // stays under the cursor and errors do not add up.
  const LatLonDeg grabbed = MapProjection(pressView_).FromScreen({press_->x(), press_->y()});
  moved(KeepUnder(pressView_, grabbed, {event->position().x(), event->position().y()}));
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !press_) return QWidget::mouseReleaseEvent(event);
  const bool click = !dragging_;
  press_.reset();
  dragging_ = false;
  unsetCursor();
  // A drag ends without selecting anything.
  if (!click) return;
  const int index = waypointAt(event->position());
  if (index < 0) return;
  // `selectPoint` emits nothing, so the click is reported here for the table to follow.
  selectPoint(index);
  emit pointClicked(index);
}

void MapWidget::keyPressEvent(QKeyEvent* event) {
  // Keys zoom and pan about the panel's centre.
  const QPointF middle(width() / 2.0, height() / 2.0);
  const LatLonDeg centre = view_.Centre;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return moved(ZoomAbout(view_, {middle.x(), middle.y()}, kZoomStep));
    case Qt::Key_Minus:
      return moved(ZoomAbout(view_, {middle.x(), middle.y()}, 1 / kZoomStep));
    case Qt::Key_Home:
      return fitRoute();
    case Qt::Key_Left:
      // Putting the old centre 80 px right of the middle moves the map right, showing more to the
      // west; the other arrows work the same way.
      return moved(KeepUnder(view_, centre, {middle.x() + kKeyPanPx, middle.y()}));
    case Qt::Key_Right:
      return moved(KeepUnder(view_, centre, {middle.x() - kKeyPanPx, middle.y()}));
    case Qt::Key_Up:
      return moved(KeepUnder(view_, centre, {middle.x(), middle.y() + kKeyPanPx}));
    case Qt::Key_Down:
      return moved(KeepUnder(view_, centre, {middle.x(), middle.y() - kKeyPanPx}));
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace rsbn
