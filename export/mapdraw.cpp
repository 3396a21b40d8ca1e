// One frame of the map.
#include "core/cp1251.h"
#include "core/display.h"
#include "core/format.h"
#include "export/map.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace rsbn {
namespace {

const QColor kSea(0xd6, 0xe6, 0xf2);
const QColor kLand(0xf3, 0xef, 0xe2);
const QColor kCoast(0x7f, 0x9c, 0xb3);
const QColor kBorder(0xa8, 0x8f, 0xa0);
const QColor kLeg(0xc6, 0x28, 0x28);
const QColor kBeacon(0x1f, 0x5f, 0xa8);
const QColor kRing(0x2e, 0x7d, 0x32);
const QColor kBeaconLine(0x6a, 0x1b, 0x9a);
const QColor kText(0x21, 0x21, 0x21);
const QColor kSelected(0xff, 0xc8, 0x00);

constexpr double kMarginPx = 24;  // symbols this far off the map may still show a part

QFont MapFont(double pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setBold(bold);
  return font;
}

QString Text(const std::string& cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

// Labels that never overlap: each asks for a rectangle, and gets it when no label placed
// before it meets it. Rectangles are found through a grid of cells.
class LabelPlacer {
 public:
  LabelPlacer(int width, int height)
      : columns_(width / kCell + 1),
        rows_(height / kCell + 1),
        cells_(static_cast<std::size_t>(columns_ * rows_)) {}

  bool Free(const QRectF& r) const {
    bool free = true;
    ForCells(r, [&](std::vector<QRectF>& cell) {
      for (const QRectF& other : cell)
        if (other.intersects(r)) free = false;
    });
    return free;
  }
  void Take(const QRectF& r) {
    ForCells(r, [&](std::vector<QRectF>& cell) { cell.push_back(r); });
  }

 private:
  static constexpr int kCell = 64;
  template <typename F>
  void ForCells(const QRectF& r, F&& f) const {
    const int x0 = std::clamp(static_cast<int>(r.left()) / kCell, 0, columns_ - 1);
    const int x1 = std::clamp(static_cast<int>(r.right()) / kCell, 0, columns_ - 1);
    const int y0 = std::clamp(static_cast<int>(r.top()) / kCell, 0, rows_ - 1);
    const int y1 = std::clamp(static_cast<int>(r.bottom()) / kCell, 0, rows_ - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) f(cells_[static_cast<std::size_t>(y * columns_ + x)]);
  }
  int columns_, rows_;
  mutable std::vector<std::vector<QRectF>> cells_;
};

class Frame {
 public:
  Frame(QPainter& painter, const MapView& view)
      : p_(painter),
        projection_(view),
        view_(projection_.View()),
        box_(projection_.VisibleBox()),
        labels_(view_.Width, view_.Height) {}

  QPointF At(LatLonDeg pos) const {
    const ScreenXY s = projection_.ToScreen(pos);
    return {s.X, s.Y};
  }
  bool Shows(const QPointF& q, double margin = kMarginPx) const {
    return projection_.OnScreen({q.x(), q.y()}, margin);
  }
  bool MayShow(const GeoBox& b) const { return Intersects(box_, b); }
  bool MayShow(LatLonDeg pos) const {
    GeoBox b;
    b.Extend(pos);
    return Intersects(box_, b);
  }
  QPolygonF Line(const std::vector<LatLonDeg>& path) const {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(path.size()));
    for (const LatLonDeg& pos : path) line.append(At(pos));
    return line;
  }

  void Outlines(const rsbn::Outlines& outlines) {
    QPainterPath land;
    land.setFillRule(Qt::OddEvenFill);
    std::vector<LatLonDeg> points;
    QPolygonF ring;
    for (const OutlinePolygon& polygon : outlines.Land) {
      if (!MayShow(polygon.Bounds)) continue;
      for (const OutlineLine& r : polygon.Rings) {
        points.clear();
        VisibleRing(r, box_, points);
        if (points.size() < 3) continue;
        ring.clear();
        for (const LatLonDeg& pos : points) ring.append(At(pos));
        land.addPolygon(ring);
        Stats.OutlinePoints += points.size();
      }
    }
    p_.fillPath(land, kLand);
    Stroke(outlines.Coasts, QPen(kCoast, 0.8));
    QPen border(kBorder, 0.9, Qt::DashLine);
    Stroke(outlines.Borders, border);
  }

  void Rings(const MapScene& scene) {
    QColor fill = kRing;
    fill.setAlpha(10);
    QColor edge = kRing;
    edge.setAlpha(200);
    p_.setPen(QPen(edge, 1.2, Qt::DashLine));
    p_.setBrush(fill);
    for (const MapRing& ring : scene.Rings)
      if (MayShow(ring.Bounds)) p_.drawPolygon(Line(ring.Path));
    p_.setBrush(Qt::NoBrush);
  }

  void Legs(const MapScene& scene) {
    p_.setPen(QPen(kLeg, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const MapLeg& leg : scene.Legs)
      if (MayShow(leg.Bounds)) p_.drawPolyline(Line(leg.Path));
  }

  void BeaconLine(const MapScene& scene) {
    if (!scene.SelectedLine) return;
    const QPolygonF line = Line(scene.SelectedLine->Path);
    p_.setPen(QPen(kBeaconLine, 1.8, Qt::DashDotLine, Qt::RoundCap));
    p_.drawPolyline(line);
    const QString text = QStringLiteral("%1° / %2 км")
                             .arg(QString::fromStdString(FormatByPattern(
                                      kComputedPattern, scene.SelectedLine->AzimuthDeg)),
                                  QString::fromStdString(FormatByPattern(
                                      kComputedPattern, scene.SelectedLine->RangeKm)));
    const QPointF middle =
        line.size() > 2 ? line[line.size() / 2] : (line.front() + line.back()) / 2;
    lineLabel_ = {middle, text};
  }

  void Beacons(const MapScene& scene) {
    p_.setPen(QPen(kBeacon, 1.2));
    for (const MapBeacon& b : scene.Beacons) {
      if (!MayShow(b.Pos)) continue;
      const QPointF q = At(b.Pos);
      if (!Shows(q)) continue;
      const double r = b.Used ? 6.5 : 4.5;
      const QPointF triangle[] = {q + QPointF(0, -r), q + QPointF(0.87 * r, 0.5 * r),
                                  q + QPointF(-0.87 * r, 0.5 * r)};
      p_.setBrush(b.Used ? kBeacon : QColor(Qt::white));
      p_.drawPolygon(triangle, 3);
      ++Stats.Beacons;
      (b.Used ? usedBeacons_ : otherBeacons_).push_back({q, &b});
      labels_.Take(QRectF(q.x() - r, q.y() - r, 2 * r, 1.5 * r));  // no label hides a beacon
    }
    p_.setBrush(Qt::NoBrush);
  }

  void Waypoints(const MapScene& scene) {
    p_.setPen(QPen(kLeg, 2));
    p_.setBrush(Qt::white);
    for (const MapWaypoint& w : scene.Waypoints) {
      const QPointF q = At(w.Pos);
      if (!Shows(q)) continue;
      if (w.Index == scene.Selected) {
        selected_ = {q, &w};
        continue;
      }
      p_.drawEllipse(q, 4.5, 4.5);
      waypoints_.push_back({q, &w});
      labels_.Take(QRectF(q.x() - 5, q.y() - 5, 10, 10));
    }
    if (selected_.Item) {  // on top of the others
      p_.setPen(QPen(Qt::black, 2.2));
      p_.setBrush(kSelected);
      p_.drawEllipse(selected_.At, 8, 8);
      labels_.Take(QRectF(selected_.At.x() - 8, selected_.At.y() - 8, 16, 16));
    }
    p_.setBrush(Qt::NoBrush);
  }

  void Labels() {
    const QFont bold = MapFont(13, true), plain = MapFont(11, false);
    if (selected_.Item) Label(selected_.At, Text(selected_.Item->Name), bold, 11, true);
    if (!lineLabel_.Text.isEmpty())
      Label(lineLabel_.At, lineLabel_.Text, plain, 0, true, kBeaconLine);
    for (const auto& w : waypoints_) Label(w.At, Text(w.Item->Name), bold, 8);
    for (const auto& b : usedBeacons_) Label(b.At, BeaconText(*b.Item), plain, 9, false, kBeacon);
    for (const auto& b : otherBeacons_) Label(b.At, BeaconText(*b.Item), plain, 7, false, kBeacon);
  }

  void ScaleBar() {
    const double targetKm = view_.KmPerPixel * 120;
    const double magnitude = std::pow(10.0, std::floor(std::log10(targetKm)));
    double km = magnitude;
    for (double step : {2.0, 5.0, 10.0})
      if (magnitude * step <= targetKm) km = magnitude * step;
    const double length = km / view_.KmPerPixel;
    const QPointF start(12, view_.Height - 14);
    p_.setPen(QPen(kText, 2));
    p_.drawLine(start, start + QPointF(length, 0));
    p_.drawLine(start + QPointF(0, -5), start);
    p_.drawLine(start + QPointF(length, -5), start + QPointF(length, 0));
    p_.setFont(MapFont(11, false));
    const QString text =
        km >= 1 ? QStringLiteral("%1 км").arg(km) : QStringLiteral("%1 м").arg(km * 1000);
    p_.drawText(start + QPointF(length + 6, 4), text);
  }

  MapFrameStats Stats;

 private:
  template <typename T>
  struct Placed {
    QPointF At;
    const T* Item = nullptr;
  };
  struct LineLabel {
    QPointF At;
    QString Text;
  };

  static QString BeaconText(const MapBeacon& b) {
    const std::string channel = FormatChannel(static_cast<std::uint32_t>(b.Channel));
    QString text = Text(b.Name);
    if (!channel.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(channel));
    return text;
  }

  void Stroke(const std::vector<OutlineLine>& lines, const QPen& pen) {
    p_.setPen(pen);
    std::vector<PointRange> runs;
    QPolygonF line;
    for (const OutlineLine& l : lines) {
      runs.clear();
      VisibleRuns(l, box_, runs);
      for (const PointRange& run : runs) {
        line.clear();
        for (std::size_t i = run.First; i < run.Last; ++i) line.append(At(l.Points[i]));
        p_.drawPolyline(line);
        Stats.OutlinePoints += run.Last - run.First;
      }
    }
  }

  // A label beside its symbol, `offset` pixels from it: to the right, else to the left,
  // above or below, whichever is free first; `always` places it to the right even over
  // others.
  void Label(QPointF at, const QString& text, const QFont& font, double offset, bool always = false,
             const QColor& colour = kText) {
    if (text.isEmpty()) return;
    const QFontMetricsF metrics(font);
    const double height = metrics.height();
    const auto places = [&](double width) {
      return std::array<QRectF, 4>{
          QRectF(at.x() + offset, at.y() - height / 2, width, height),
          QRectF(at.x() - offset - width, at.y() - height / 2, width, height),
          QRectF(at.x() - width / 2, at.y() - offset - height, width, height),
          QRectF(at.x() - width / 2, at.y() + offset, width, height)};
    };
    const QRectF map(0, 0, view_.Width, view_.Height);
    const auto fits = [&](const QRectF& r) { return map.contains(r) && labels_.Free(r); };
    // A first guess of the width, so that a crowded place costs no measuring.
    const auto guesses = places(height * 0.45 * static_cast<double>(text.size()));
    if (!always && std::none_of(guesses.begin(), guesses.end(), fits)) return;
    const auto exact = places(metrics.horizontalAdvance(text) + 4);
    const QRectF* box = always ? &exact[0] : nullptr;
    for (const QRectF& r : exact)
      if (!box && fits(r)) box = &r;
    if (!box) return;
    labels_.Take(*box);
    QColor halo(Qt::white);
    halo.setAlpha(200);
    p_.fillRect(*box, halo);
    p_.setFont(font);
    p_.setPen(colour);
    p_.drawText(*box, Qt::AlignCenter, text);
    ++Stats.Labels;
  }

  QPainter& p_;
  MapProjection projection_;
  MapView view_;
  GeoBox box_;
  LabelPlacer labels_;
  Placed<MapWaypoint> selected_;
  std::vector<Placed<MapWaypoint>> waypoints_;
  std::vector<Placed<MapBeacon>> usedBeacons_, otherBeacons_;
  LineLabel lineLabel_;
};

}  // namespace

MapFrameStats DrawMap(QPainter& painter, const MapScene& scene, const Outlines* outlines,
                      const MapView& view) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  Frame frame(painter, view);
  painter.fillRect(QRectF(0, 0, view.Width, view.Height), kSea);
  if (outlines) frame.Outlines(*outlines);
  frame.Rings(scene);
  frame.Legs(scene);
  frame.BeaconLine(scene);
  frame.Beacons(scene);
  frame.Waypoints(scene);
  frame.Labels();
  frame.ScaleBar();
  painter.restore();
  return frame.Stats;
}

}  // namespace rsbn
