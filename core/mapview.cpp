#include "core/mapview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kAntipodeGuard = 1e-9;  // 1 + cos c below this: at the antipode

double LonSpan(const GeoBox& b) { return b.East - b.West; }

}  // namespace

void GeoBox::Extend(LatLonDeg p) {
  South = std::min(South, p.Lat);
  North = std::max(North, p.Lat);
  West = std::min(West, p.Lon);
  East = std::max(East, p.Lon);
}

bool Intersects(const GeoBox& a, const GeoBox& b) {
  if (a.Empty() || b.Empty()) return false;
  if (a.South > b.North || b.South > a.North) return false;
  if (LonSpan(a) >= 360 || LonSpan(b) >= 360) return true;
  const double shift = 360.0 * std::round(((a.West + a.East) - (b.West + b.East)) / 2.0 / 360.0);
  for (double s : {shift - 360.0, shift, shift + 360.0})
    if (b.West + s <= a.East && a.West <= b.East + s) return true;
  return false;
}

Stereographic::Stereographic(LatLonDeg centre)
    : centre_(centre),
      sinPhi0_(std::sin(centre.Lat * kRadPerDeg)),
      cosPhi0_(std::cos(centre.Lat * kRadPerDeg)) {}

double Stereographic::CosFromCentre(LatLonDeg p) const {
  const double phi = p.Lat * kRadPerDeg, dLambda = (p.Lon - centre_.Lon) * kRadPerDeg;
  return sinPhi0_ * std::sin(phi) + cosPhi0_ * std::cos(phi) * std::cos(dLambda);
}

ScreenXY Stereographic::Forward(LatLonDeg p) const {
  const double phi = p.Lat * kRadPerDeg, dLambda = (p.Lon - centre_.Lon) * kRadPerDeg;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double cosDLambda = std::cos(dLambda);
  const double cosC = sinPhi0_ * sinPhi + cosPhi0_ * cosPhi * cosDLambda;
  const double k = 2.0 / std::max(1.0 + cosC, kAntipodeGuard);
  return {kEarthRadiusKm * k * cosPhi * std::sin(dLambda),
          kEarthRadiusKm * k * (cosPhi0_ * sinPhi - sinPhi0_ * cosPhi * cosDLambda)};
}

ScreenXY Stereographic::ForwardWithin90(LatLonDeg p, bool& far) const {
  const double phi = p.Lat * kRadPerDeg, dLambda = (p.Lon - centre_.Lon) * kRadPerDeg;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double cosDLambda = std::cos(dLambda);
  const double cosC = sinPhi0_ * sinPhi + cosPhi0_ * cosPhi * cosDLambda;
  const double x = cosPhi * std::sin(dLambda), y = cosPhi0_ * sinPhi - sinPhi0_ * cosPhi * cosDLambda;
  far = cosC < 0;
  if (!far) return {kEarthRadiusKm * 2.0 / (1.0 + cosC) * x, kEarthRadiusKm * 2.0 / (1.0 + cosC) * y};
  const double length = std::hypot(x, y);
  if (length == 0) return {0, 0};
  return {2 * kEarthRadiusKm * x / length, 2 * kEarthRadiusKm * y / length};
}

LatLonDeg Stereographic::Inverse(ScreenXY q) const {
  const double rho = std::hypot(q.X, q.Y);
  if (rho == 0) return centre_;
  const double c = 2.0 * std::atan(rho / (2.0 * kEarthRadiusKm));
  const double sinC = std::sin(c), cosC = std::cos(c);
  const double phi =
      std::asin(std::clamp(cosC * sinPhi0_ + q.Y * sinC * cosPhi0_ / rho, -1.0, 1.0));
  const double lambda =
      std::atan2(q.X * sinC, rho * cosPhi0_ * cosC - q.Y * sinPhi0_ * sinC) / kRadPerDeg;
  double lon = centre_.Lon + lambda;
  lon = UnwrapLongitude(lon, 0);
  if (lon == -180.0) lon = 180.0;
  return {phi / kRadPerDeg, lon};
}

double MaxKmPerPixel(int width, int height) {
  const double halfDiagonal = 0.5 * std::hypot(std::max(width, 1), std::max(height, 1));
  return kMaxHalfDiagonalKm / halfDiagonal;
}

MapView ClampScale(MapView view) {
  view.Width = std::max(view.Width, 1);
  view.Height = std::max(view.Height, 1);
  const double most = MaxKmPerPixel(view.Width, view.Height);
  if (!(view.KmPerPixel >= kMinKmPerPixel)) view.KmPerPixel = kMinKmPerPixel;
  if (view.KmPerPixel > most) view.KmPerPixel = most;
  return view;
}

MapProjection::MapProjection(const MapView& view)
    : view_(ClampScale(view)), projection_(view_.Centre) {}

ScreenXY MapProjection::ToScreen(LatLonDeg p) const {
  const ScreenXY q = projection_.Forward(p);
  return {view_.Width / 2.0 + q.X / view_.KmPerPixel, view_.Height / 2.0 - q.Y / view_.KmPerPixel};
}

std::optional<ScreenXY> MapProjection::ToScreenNear(LatLonDeg p) const {
  bool far = false;
  const ScreenXY q = projection_.ForwardWithin90(p, far);
  if (far) return std::nullopt;
  return ScreenXY{view_.Width / 2.0 + q.X / view_.KmPerPixel,
                  view_.Height / 2.0 - q.Y / view_.KmPerPixel};
}

LatLonDeg MapProjection::Antipode() const {
  return {-view_.Centre.Lat, UnwrapLongitude(view_.Centre.Lon + 180, 0)};
}

LatLonDeg MapProjection::FromScreen(ScreenXY s) const {
  return projection_.Inverse({(s.X - view_.Width / 2.0) * view_.KmPerPixel,
                              (view_.Height / 2.0 - s.Y) * view_.KmPerPixel});
}

bool MapProjection::OnScreen(ScreenXY s, double marginPx) const {
  return s.X >= -marginPx && s.X <= view_.Width + marginPx && s.Y >= -marginPx &&
         s.Y <= view_.Height + marginPx;
}

GeoBox MapProjection::VisibleBox() const {
  GeoBox box;
  const double centreLon = view_.Centre.Lon;
  box.Extend({view_.Centre.Lat, centreLon});
  constexpr int kSteps = 16;
  const double w = view_.Width, h = view_.Height;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    for (ScreenXY s :
         {ScreenXY{t * w, 0}, ScreenXY{t * w, h}, ScreenXY{0, t * h}, ScreenXY{w, t * h}}) {
      LatLonDeg p = FromScreen(s);
      p.Lon = UnwrapLongitude(p.Lon, centreLon);
      box.Extend(p);
    }
  }
  const double latMargin = 0.15 * (box.North - box.South) + 0.01;
  const double lonMargin = 0.15 * (box.East - box.West) + 0.01;
  box.South = std::max(box.South - latMargin, -90.0);
  box.North = std::min(box.North + latMargin, 90.0);
  box.West -= lonMargin;
  box.East += lonMargin;
  for (double pole : {90.0, -90.0}) {
    if (OnScreen(ToScreen({pole, centreLon}), 0.15 * std::max(w, h))) {
      (pole > 0 ? box.North : box.South) = pole;
      box.West = centreLon - 180;
      box.East = centreLon + 180;
    }
  }
  return box;
}

namespace {

// The part of `in` on the inner side of one edge of the clipping rectangle (Sutherland-
// Hodgman): the edge x = `edge` (kX) or y = `edge`, the inner side below it or above it.
// Where the polygon went outside, it runs along the edge instead, which keeps its winding
// round every point on the inner side.
template <bool kX, bool kKeepBelow>
void ClipAgainst(double edge, const std::vector<ScreenXY>& in, std::vector<ScreenXY>& out) {
  out.clear();
  if (in.empty()) return;
  const auto value = [](const ScreenXY& p) { return kX ? p.X : p.Y; };
  const auto inside = [&](const ScreenXY& p) { return kKeepBelow ? value(p) <= edge : value(p) >= edge; };
  const auto cross = [&](const ScreenXY& a, const ScreenXY& b) {
    const double t = (edge - value(a)) / (value(b) - value(a));
    return kX ? ScreenXY{edge, a.Y + t * (b.Y - a.Y)} : ScreenXY{a.X + t * (b.X - a.X), edge};
  };
  ScreenXY s = in.back();
  bool sInside = inside(s);
  for (const ScreenXY& e : in) {
    const bool eInside = inside(e);
    if (eInside != sInside) out.push_back(cross(s, e));
    if (eInside) out.push_back(e);
    s = e;
    sInside = eInside;
  }
}

// Twice the signed area of a closed polygon on the screen, positive when it turns
// anticlockwise as seen (y down).
double TwiceArea(const std::vector<ScreenXY>& polygon) {
  double sum = 0;
  ScreenXY a = polygon.back();
  for (const ScreenXY& b : polygon) {
    sum += (a.X - b.X) * (a.Y + b.Y);
    a = b;
  }
  return -sum;
}

}  // namespace

double MapProjection::ReachDeg(double marginPx) const {
  const double halfDiagonalKm =
      std::hypot(view_.Width / 2.0 + marginPx, view_.Height / 2.0 + marginPx) * view_.KmPerPixel;
  return 2 * std::atan(halfDiagonalKm / (2 * kEarthRadiusKm)) / kRadPerDeg;
}

int MapProjection::ClipRing(std::span<const LatLonDeg> ring, double marginPx,
                            std::vector<ScreenXY>& out) const {
  std::size_t count = ring.size();
  if (count > 1 && ring.front() == ring.back()) --count;
  if (count < 3) return 0;
  thread_local std::vector<ScreenXY> a, b;
  a.clear();
  const double cx = view_.Width / 2.0, cy = view_.Height / 2.0;
  const double horizonPx = 2 * kEarthRadiusKm / view_.KmPerPixel;
  const auto onScreen = [&](ScreenXY q) {
    return ScreenXY{cx + q.X / view_.KmPerPixel, cy - q.Y / view_.KmPerPixel};
  };
  // Beyond 90 degrees the ring goes round the circle of 90 degrees, from one point's
  // direction to the next by the shorter way (an edge, a great-circle arc shorter than half
  // the earth, turns less than half a turn about the centre), with a point at least every
  // eighth of a turn so that the chords stay far outside the map: the map reaches less than
  // 6000 km from its middle, the chords no less than 2R cos(22.5 degrees), 11770 km.
  constexpr double kArcStep = std::numbers::pi / 4;
  double lastAngle = 0;
  bool lastFar = false;
  const auto horizon = [&](double angle) {
    a.push_back({cx + horizonPx * std::cos(angle), cy - horizonPx * std::sin(angle)});
  };
  const auto arcTo = [&](double angle) {
    const double turn = std::remainder(angle - lastAngle, 2 * std::numbers::pi);
    const int steps = static_cast<int>(std::fabs(turn) / kArcStep);
    for (int i = 1; i <= steps; ++i) horizon(lastAngle + turn * i / (steps + 1));
  };
  for (std::size_t i = 0; i < count; ++i) {
    bool far = false;
    const ScreenXY q = projection_.ForwardWithin90(ring[i], far);
    if (!far) {
      a.push_back(onScreen(q));
      lastFar = false;
      continue;
    }
    const double angle = q.X == 0 && q.Y == 0 ? lastAngle : std::atan2(q.Y, q.X);
    if (lastFar) arcTo(angle);
    horizon(angle);
    lastAngle = angle;
    lastFar = true;
  }
  if (lastFar) {  // the closing edge
    bool far = false;
    const ScreenXY q = projection_.ForwardWithin90(ring[0], far);
    if (far && !(q.X == 0 && q.Y == 0)) arcTo(std::atan2(q.Y, q.X));
  }

  const double left = -marginPx, right = view_.Width + marginPx;
  const double top = -marginPx, bottom = view_.Height + marginPx;
  ClipAgainst<true, false>(left, a, b);
  ClipAgainst<true, true>(right, b, a);
  ClipAgainst<false, false>(top, a, b);
  ClipAgainst<false, true>(bottom, b, a);
  if (a.size() < 3) return 0;
  const bool onEdge = std::all_of(a.begin(), a.end(), [&](const ScreenXY& p) {
    return p.X == left || p.X == right || p.Y == top || p.Y == bottom;
  });
  if (onEdge) {
    // Along the edge only: as many turns round the map as it encloses it.
    return static_cast<int>(std::lround(TwiceArea(a) / (2 * (right - left) * (bottom - top))));
  }
  out.insert(out.end(), a.begin(), a.end());
  return 0;
}

void MapProjection::AppendTurns(int turns, double marginPx, std::vector<ScreenXY>& out) const {
  const double left = -marginPx, right = view_.Width + marginPx;
  const double top = -marginPx, bottom = view_.Height + marginPx;
  for (int i = 0; i < std::abs(turns); ++i) {
    if (turns > 0)  // anticlockwise as seen: down the left side first
      out.insert(out.end(), {{left, top}, {left, bottom}, {right, bottom}, {right, top}});
    else
      out.insert(out.end(), {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
  }
}

MapView FitView(std::span<const LatLonDeg> points, int width, int height, double marginPx,
                double minSpanKm, const MapView& fallback) {
  MapView view = fallback;
  view.Width = std::max(width, 1);
  view.Height = std::max(height, 1);
  if (points.empty()) return ClampScale(view);
  // The middle of the points on the sphere, so a route across the 180th meridian is
  // centred there and not on the other side of the earth.
  double x = 0, y = 0, z = 0;
  for (const LatLonDeg& p : points) {
    const double phi = p.Lat * kRadPerDeg, lambda = p.Lon * kRadPerDeg;
    x += std::cos(phi) * std::cos(lambda);
    y += std::cos(phi) * std::sin(lambda);
    z += std::sin(phi);
  }
  LatLonDeg centre = points.front();
  if (std::hypot(x, y, z) > 1e-6 * static_cast<double>(points.size()))
    centre = {std::atan2(z, std::hypot(x, y)) / kRadPerDeg, std::atan2(y, x) / kRadPerDeg};
  // Then the middle of their extent on the plane. Moving the centre there turns and bends
  // the plane a little, so this is repeated until it settles; near a pole, where the turn
  // is large, it may not, and the points are then fitted about the centre reached.
  const auto extent = [&points](const Stereographic& projection, double& halfX, double& halfY) {
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const LatLonDeg& p : points) {
      const ScreenXY q = projection.Forward(p);
      minX = std::min(minX, q.X), maxX = std::max(maxX, q.X);
      minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
    }
    halfX = std::max(-minX, maxX), halfY = std::max(-minY, maxY);
    return ScreenXY{(minX + maxX) / 2, (minY + maxY) / 2};
  };
  double halfX = 0, halfY = 0;
  for (int round = 0; round < 10; ++round) {
    const Stereographic projection(centre);
    const ScreenXY middle = extent(projection, halfX, halfY);
    if (std::hypot(middle.X, middle.Y) < 1e-6) break;  // km
    centre = projection.Inverse(middle);
  }
  extent(Stereographic(centre), halfX, halfY);
  const double usableX = std::max(view.Width - 2 * marginPx, 1.0);
  const double usableY = std::max(view.Height - 2 * marginPx, 1.0);
  view.Centre = centre;
  view.KmPerPixel = std::max(
      {2 * halfX / usableX, 2 * halfY / usableY, minSpanKm / std::min(view.Width, view.Height)});
  return ClampScale(view);
}

MapView KeepUnder(MapView view, LatLonDeg p, ScreenXY at) {
  view = ClampScale(view);
  const ScreenXY middle{view.Width / 2.0, view.Height / 2.0};
  for (int i = 0; i < 8; ++i) {
    const MapProjection projection(view);
    const ScreenXY now = projection.ToScreen(p);
    const double dx = now.X - at.X, dy = now.Y - at.Y;
    if (std::hypot(dx, dy) < 0.001) break;
    view.Centre = projection.FromScreen({middle.X + dx, middle.Y + dy});
  }
  return view;
}

MapView ZoomAbout(const MapView& view, ScreenXY anchor, double factor) {
  const LatLonDeg p = MapProjection(view).FromScreen(anchor);
  MapView zoomed = view;
  zoomed.KmPerPixel = view.KmPerPixel / factor;
  return KeepUnder(ClampScale(zoomed), p, anchor);
}

}  // namespace rsbn
