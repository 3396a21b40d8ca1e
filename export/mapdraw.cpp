// One frame of the map.
#include "core/display.h"
#include "core/format.h"
#include "export/map.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace rsbn {
namespace {

const QColor kSea(QRgb{MapColours::Sea});
const QColor kLand(QRgb{MapColours::Land});
const QColor kCoast(QRgb{MapColours::Coast});
const QColor kBorder(QRgb{MapColours::Border});
const QColor kLeg(QRgb{MapColours::Leg});
const QColor kBeacon(QRgb{MapColours::Beacon});
const QColor kRing(QRgb{MapColours::Ring});
const QColor kBeaconLine(QRgb{MapColours::BeaconLine});
const QColor kText(QRgb{MapColours::Text});
const QColor kSelected(QRgb{MapColours::Selected});

constexpr double kMarginPx = 24;  // symbols this far off the map may still show a part
constexpr double kFillMarginPx = 2;  // the land is clipped this far off the map

QFont MapFont(double pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(static_cast<int>(pixelSize));
  font.setBold(bold);
  return font;
}

// A line one device pixel wide: drawn by Qt's fast path for thin lines, where a wider pen
// is stroked as an outline and filled, which costs many times more for long lines.
QPen Hairline(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(colour, 1, style);
  pen.setCosmetic(true);
  return pen;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Labels that never overlap: each asks for a rectangle, and gets it when nothing placed
// before it meets it. The map is kept as a grid of 2-pixel cells, each taken or free; a
// rectangle takes every cell it touches, so two placed rectangles may keep up to a cell
// apart, never overlap.
class LabelPlacer {
 public:
  LabelPlacer(int width, int height)
      : columns_(width / kCell + 1),
        rows_(height / kCell + 1),
        taken_(static_cast<std::size_t>(columns_ * rows_), 0) {}

  bool Free(const QRectF& r) const {
    int x0, x1, y0, y1;
    Cells(r, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y) {
      const unsigned char* row = &taken_[static_cast<std::size_t>(y * columns_)];
      for (int x = x0; x <= x1; ++x)
        if (row[x]) return false;
    }
    return true;
  }
  void Take(const QRectF& r) {
    int x0, x1, y0, y1;
    Cells(r, x0, x1, y0, y1);
    for (int y = y0; y <= y1; ++y)
      std::fill_n(&taken_[static_cast<std::size_t>(y * columns_ + x0)], x1 - x0 + 1, 1);
  }

 private:
  static constexpr int kCell = 2;
  void Cells(const QRectF& r, int& x0, int& x1, int& y0, int& y1) const {
    const auto cell = [](double v, int count) {
      return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, count - 1);
    };
    x0 = cell(r.left(), columns_), x1 = cell(r.right(), columns_);
    y0 = cell(r.top(), rows_), y1 = cell(r.bottom(), rows_);
  }
  int columns_, rows_;
  std::vector<unsigned char> taken_;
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

  // Each land polygon is filled on its own, by the non-zero rule, as PolygonOnMap clips
  // it to the map: no polygon can undo another's land, and a ring that holds the far side
  // of the earth fills the side it means.
  void Outlines(const rsbn::Outlines& outlines) {
    MapShape shape;
    QPainterPath land;
    for (const OutlinePolygon& polygon : outlines.Land) {
      if (!MayShow(polygon.Bounds)) continue;
      PolygonOnMap(polygon, projection_, box_, kFillMarginPx, shape);
      Stats.OutlinePoints += shape.OutlinePoints;
      if (shape.Ends.empty()) continue;
      land.clear();
      land.setFillRule(Qt::WindingFill);
      std::size_t first = 0;
      for (std::size_t end : shape.Ends) {
        land.moveTo(shape.Points[first].X, shape.Points[first].Y);
        for (std::size_t i = first + 1; i < end; ++i)
          land.lineTo(shape.Points[i].X, shape.Points[i].Y);
        land.closeSubpath();
        first = end;
      }
      p_.fillPath(land, kLand);
    }
    Stroke(outlines.Coasts, Hairline(kCoast));
    Stroke(outlines.Borders, Hairline(kBorder, Qt::DashLine));
  }

  // Outlines only: hundreds of filled rings would cover the map many times over, and
  // filling them costs more than all the rest of a frame.
  // A ring is drawn through every point of its path only where it is large on the map:
  // a smaller one takes every 2nd, 3rd... point, as long as the chords stay within a third
  // of a pixel of the circle.
  void Rings(const MapScene& scene) {
    QColor edge = kRing;
    edge.setAlpha(190);
    p_.setPen(Hairline(edge));
    QPolygonF line;
    std::vector<LatLonDeg> points;
    for (const MapRing& ring : scene.Rings) {
      if (!MayShow(ring.Bounds) || ring.Path.empty()) continue;
      const double radiusPx = scene.ReachKm / view_.KmPerPixel;
      const double needed = std::numbers::pi / std::acos(std::max(1 - 0.33 / radiusPx, -1.0));
      std::size_t step = 1;
      for (std::size_t s : {2, 3, 4, 6, 8})
        if (ring.Path.size() % s == 0 && static_cast<double>(ring.Path.size() / s) >= needed)
          step = s;
      points.clear();
      for (std::size_t i = 0; i < ring.Path.size(); i += step) points.push_back(ring.Path[i]);
      DrawNearSide(points, true, line);
    }
  }

  void Legs(const MapScene& scene) {
    p_.setPen(QPen(kLeg, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF line;
    for (const MapLeg& leg : scene.Legs)
      if (MayShow(leg.Bounds)) DrawNearSide(leg.Path, false, line);
  }

  void BeaconLine(const MapScene& scene) {
    if (!scene.SelectedLine) return;
    const QPolygonF line = Line(scene.SelectedLine->Path);
    p_.setPen(QPen(kBeaconLine, 1.8, Qt::DashDotLine, Qt::RoundCap));
    QPolygonF drawn;
    DrawNearSide(scene.SelectedLine->Path, false, drawn);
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
    const Symbol used(
        *this, [](QPainter& p) { Triangle(p, 6.5, kBeacon); }, 8);
    const Symbol other(
        *this, [](QPainter& p) { Triangle(p, 4.5, Qt::white); }, 6);
    for (const MapBeacon& b : scene.Beacons) {
      if (!MayShow(b.Pos)) continue;
      const QPointF q = At(b.Pos);
      if (!Shows(q)) continue;
      const double r = b.Used ? 6.5 : 4.5;
      (b.Used ? used : other).Draw(q);
      ++Stats.Beacons;
      (b.Used ? usedBeacons_ : otherBeacons_).push_back({q, &b});
      labels_.Take(QRectF(q.x() - r, q.y() - r, 2 * r, 1.5 * r));  // no label hides a beacon
    }
  }

  void Waypoints(const MapScene& scene) {
    const Symbol dot(
        *this, [](QPainter& p) { Dot(p, 4.5, QPen(kLeg, 2), Qt::white); }, 7);
    for (const MapWaypoint& w : scene.Waypoints) {
      const QPointF q = At(w.Pos);
      if (!Shows(q)) continue;
      if (w.Index == scene.Selected) {
        selected_ = {q, &w};
        continue;
      }
      dot.Draw(q);
      waypoints_.push_back({q, &w});
      labels_.Take(QRectF(q.x() - 5, q.y() - 5, 10, 10));
    }
    if (selected_.Item) {  // on top of the others
      p_.save();
      p_.translate(selected_.At);
      Dot(p_, 8, QPen(Qt::black, 2.2), kSelected);
      p_.restore();
      labels_.Take(QRectF(selected_.At.x() - 8, selected_.At.y() - 8, 16, 16));
    }
  }

  void Labels() {
    const LabelFont bold(MapFont(13, true)), plain(MapFont(11, false));
    const auto name = [](const std::string& cp1251) { return [&cp1251] { return Text(cp1251); }; };
    if (selected_.Item) {
      const std::string& text = selected_.Item->Name;
      Label(selected_.At, text.size(), name(text), bold, 11, true);
    }
    if (!lineLabel_.Text.isEmpty())
      Label(
          lineLabel_.At, static_cast<std::size_t>(lineLabel_.Text.size()),
          [this] { return lineLabel_.Text; }, plain, 6, true, kBeaconLine);
    for (const auto& w : waypoints_) Label(w.At, w.Item->Name.size(), name(w.Item->Name), bold, 8);
    for (const auto* list : {&usedBeacons_, &otherBeacons_})
      for (const auto& b : *list)
        Label(
            b.At, b.Item->Name.size() + 5, [&b] { return BeaconText(*b.Item); }, plain,
            b.Item->Used ? 9 : 7, false, kBeacon);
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

  // A symbol drawn many times: on a raster device (window, PNG) a small picture made once
  // and copied, which costs a fraction of drawing the shape each time; on SVG and PDF the
  // shape itself, so that the file stays a drawing.
  class Symbol {
   public:
    template <typename DrawShape>
    Symbol(Frame& frame, DrawShape&& shape, int halfPx)
        : p_(frame.p_), shape_(shape), half_(halfPx) {
      if (p_.paintEngine()->type() != QPaintEngine::Raster) return;
      const double ratio = p_.device()->devicePixelRatioF();
      sprite_ = QImage(QSize(2 * half_, 2 * half_) * ratio, QImage::Format_ARGB32_Premultiplied);
      sprite_.setDevicePixelRatio(ratio);
      sprite_.fill(Qt::transparent);
      QPainter painter(&sprite_);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(half_, half_);
      shape_(painter);
    }
    void Draw(QPointF at) const {
      if (!sprite_.isNull()) {
        p_.drawImage(at - QPointF(half_, half_), sprite_);
        return;
      }
      p_.save();
      p_.translate(at);
      shape_(p_);
      p_.restore();
    }

   private:
    QPainter& p_;
    std::function<void(QPainter&)> shape_;
    int half_;
    QImage sprite_;
  };

  static void Triangle(QPainter& p, double r, const QColor& fill) {
    const QPointF corners[] = {{0, -r}, {0.87 * r, 0.5 * r}, {-0.87 * r, 0.5 * r}};
    p.setPen(QPen(kBeacon, 1.2));
    p.setBrush(fill);
    p.drawPolygon(corners, 3);
  }
  static void Dot(QPainter& p, double r, const QPen& pen, const QColor& fill) {
    p.setPen(pen);
    p.setBrush(fill);
    p.drawEllipse(QPointF(0, 0), r, r);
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

  // A line through `path` with the current pen (closed back to its start when `closed`),
  // broken where it goes beyond 90 degrees from the centre: the map never shows that far,
  // and the plane's image of it is far away and turned inside out, so a straight line
  // there could cross the map.
  void DrawNearSide(std::span<const LatLonDeg> path, bool closed, QPolygonF& line) {
    line.clear();
    const auto flush = [&] {
      if (line.size() > 1) p_.drawPolyline(line);
      line.clear();
    };
    const std::size_t count = path.size() + (closed && !path.empty() ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
      const std::optional<ScreenXY> s = projection_.ToScreenNear(path[i % path.size()]);
      if (!s) {
        flush();
        continue;
      }
      line.append(QPointF(s->X, s->Y));
    }
    flush();
  }

  void Stroke(const std::vector<OutlineLine>& lines, const QPen& pen) {
    p_.setPen(pen);
    std::vector<PointRange> runs;
    QPolygonF line;
    for (const OutlineLine& l : lines) {
      runs.clear();
      VisibleRuns(l, box_, runs);
      for (const PointRange& run : runs) {
        DrawNearSide(std::span(l.Points).subspan(run.First, run.Last - run.First), false, line);
        Stats.OutlinePoints += run.Last - run.First;
      }
    }
  }

  struct LabelFont {
    explicit LabelFont(const QFont& f) : Font(f), Metrics(f), Height(Metrics.height()) {}
    QFont Font;
    QFontMetricsF Metrics;
    double Height;
  };

  // A label of about `chars` characters beside its symbol, `offset` pixels from it: to the
  // right, else to the left, above or below, whichever is free first. `always` (the
  // selected point's name and its beacon line) places it even when none is free: in the
  // first place within the map, over others. The text is made only once a place looks free.
  template <typename MakeText>
  void Label(QPointF at, std::size_t chars, MakeText&& makeText, const LabelFont& font,
             double offset, bool always = false, const QColor& colour = kText) {
    if (chars == 0) return;
    const double height = font.Height;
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
    const auto guesses = places(height * 0.45 * static_cast<double>(chars));
    if (!always && std::none_of(guesses.begin(), guesses.end(), fits)) return;
    const QString text = makeText();
    const auto exact = places(font.Metrics.horizontalAdvance(text) + 4);
    const QRectF* box = nullptr;
    for (const QRectF& r : exact)
      if (!box && fits(r)) box = &r;
    const auto clearOfPinned = [&](const QRectF& r) {
      return std::none_of(pinned_.begin(), pinned_.end(),
                          [&r](const QRectF& p) { return p.intersects(r); });
    };
    for (const QRectF& r : exact)
      if (!box && always && map.contains(r) && clearOfPinned(r)) box = &r;
    if (!box && always) box = &exact[0];
    if (!box) return;
    labels_.Take(*box);
    if (always) pinned_.push_back(*box);
    QColor halo(Qt::white);
    halo.setAlpha(200);
    p_.fillRect(*box, halo);
    p_.setFont(font.Font);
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
  std::vector<QRectF> pinned_;  // the labels placed whatever the crowd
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
