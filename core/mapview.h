// The map's view: what part of the earth a map of a given size shows, and where a position
// falls on it.
//
// The map uses the stereographic projection centred on the middle of the view: conformal,
// so shapes and angles (azimuths) look true near the route, and a circle on the sphere is
// a circle on the map. Moving the view moves the centre of the projection with it, so a
// route anywhere on the earth, over a pole or across the 180th meridian, is drawn without
// a seam. Screen coordinates are pixels from the top left corner, x right, y down.
#pragma once

#include "core/geo.h"

#include <optional>
#include <span>
#include <vector>

namespace rsbn {

// A point on the screen or on the projection plane.
struct ScreenXY {
  double X = 0;
  double Y = 0;
};

// A latitude-longitude box, degrees. Longitudes may leave [-180, 180] (a box across the
// 180th meridian runs e.g. from 170 to 190); a box at least 360 degrees wide holds every
// longitude. A box with South > North is empty.
struct GeoBox {
  double South = 90, North = -90, West = 180, East = -180;

  bool Empty() const { return South > North; }
  // Grows the box to hold `p`; `p`'s longitude is taken as it is (unwrapped by the caller).
  void Extend(LatLonDeg p);
};

// Whether two boxes share a point, whole turns of longitude aside.
bool Intersects(const GeoBox& a, const GeoBox& b);

// The stereographic projection on the plane tangent to the sphere of 6371 km at `centre`,
// km on the plane, x east and y north at the centre; the scale is true at the centre and
// grows as 2 / (1 + cos c) at an angle c from it (Snyder, Map Projections - A Working
// Manual, 1987, eqs. 21-2 to 21-4; inverse eqs. 20-14, 20-15, 21-15). The antipode of the
// centre has no image: points within 0.003 degrees of it are put 2.5e8 km away.
class Stereographic {
 public:
  explicit Stereographic(LatLonDeg centre);
  ScreenXY Forward(LatLonDeg p) const;
  // Forward for a point up to 90 degrees from the centre (within 2R of it on the plane); a
  // point farther away is put on that circle of radius 2R in its own direction and `far` is
  // set (at the antipode, which has no direction, on the centre itself).
  ScreenXY ForwardWithin90(LatLonDeg p, bool& far) const;
  // The inverse; longitude in (-180, 180].
  LatLonDeg Inverse(ScreenXY planeKm) const;
  // Cosine of the angle between `p` and the centre, seen from the earth's centre.
  double CosFromCentre(LatLonDeg p) const;

 private:
  LatLonDeg centre_;
  double sinPhi0_, cosPhi0_;
};

// What a map shows: the position at the middle of the map, the scale and the map's size.
struct MapView {
  LatLonDeg Centre;
  double KmPerPixel = 1;  // km on the ground per pixel at the centre
  int Width = 1;          // pixels
  int Height = 1;         // pixels
};

// The map's defaults, the one place for the map panel, the window's map files and the map
// command (the range rings' radius is the reach of RSBN, kDefaultReachKm of core/display.h,
// and the colours are the renderer's, export/map.h).
// A map file of the whole route: its size, and how far within its edges the route is fitted.
inline constexpr int kMapFileWidthPx = 1280;
inline constexpr int kMapFileHeightPx = 800;
inline constexpr double kMapFileMarginPx = 48;
// The map panel fits the route this far within its edges.
inline constexpr double kMapPanelMarginPx = 40;
// One point, or points close together, are shown this many km across.
inline constexpr double kMapMinSpanKm = 50;

// Closest zoom: 5 m per pixel. The farthest keeps the corners of the map within 6000 km
// (on the plane) of its middle, less than 51 degrees of arc, so the far side of the earth
// never shows.
inline constexpr double kMinKmPerPixel = 0.005;
inline constexpr double kMaxHalfDiagonalKm = 6000;
double MaxKmPerPixel(int width, int height);

// A view with its projection, for drawing one frame.
class MapProjection {
 public:
  explicit MapProjection(const MapView& view);
  const MapView& View() const { return view_; }
  ScreenXY ToScreen(LatLonDeg p) const;
  // ToScreen for a point on the near side of the earth (up to 90 degrees from the centre,
  // the map itself reaching less than 51); nothing for one beyond, where a line on the map
  // is broken off: the plane's image of it is far away and turned inside out.
  std::optional<ScreenXY> ToScreenNear(LatLonDeg p) const;
  LatLonDeg FromScreen(ScreenXY s) const;
  // The point of the earth opposite the centre, the one point the map has no image of.
  LatLonDeg Antipode() const;
  // Whether `s` lies on the map or within `marginPx` of it.
  bool OnScreen(ScreenXY s, double marginPx = 0) const;
  // A box that holds every position shown, with a margin of 15 % of its size on each side
  // (the whole longitude range when a pole is on the map). Outlines outside it are not drawn.
  GeoBox VisibleBox() const;

  // The angle from the centre, degrees, within which lies every position of the map grown
  // by `marginPx` on each side.
  double ReachDeg(double marginPx) const;

  // A closed ring of positions (the last joins the first; edges are great-circle arcs) as a
  // polygon on the screen for a fill by the non-zero rule, clipped to the map grown by
  // `marginPx` on each side (Sutherland-Hodgman), appended to `out`. On the map it follows
  // the ring, each edge a straight line; its part beyond 90 degrees from the centre runs
  // round the 90-degree circle instead, turning as the ring turns about the centre, so that
  // the polygon winds round every point P of the map [P on the ring's left] - [the antipode
  // on the ring's left] times (a turn counted positive when it is anticlockwise on the
  // map, north up). A ring that leaves nothing on the map appends nothing and returns the
  // turns it makes round the map; otherwise 0 is returned.
  int ClipRing(std::span<const LatLonDeg> ring, double marginPx, std::vector<ScreenXY>& out) const;
  // Appends `turns` turns round the map grown by `marginPx`, anticlockwise for a positive
  // number, as closed rectangles (4 points each).
  void AppendTurns(int turns, double marginPx, std::vector<ScreenXY>& out) const;

 private:
  MapView view_;
  Stereographic projection_;
};

// The view of the given size that shows every one of `points`, at least `marginPx` from
// the edges where the zoom allows, centred on them. One point, or points close together,
// are shown at a scale where the map is at least `minSpanKm` across. No points give
// `fallback` at the new size.
MapView FitView(std::span<const LatLonDeg> points, int width, int height, double marginPx,
                double minSpanKm, const MapView& fallback);

// The same view with the scale kept within its limits for the view's size.
MapView ClampScale(MapView view);

// The view moved so that `p` shows at `at` (to within a hundredth of a pixel when it can);
// used to pan (the position under the mouse stays under it) and to zoom about a point.
MapView KeepUnder(MapView view, LatLonDeg p, ScreenXY at);

// The view zoomed by `factor` (over 1: closer) about the screen point `anchor`: the
// position under it stays there.
MapView ZoomAbout(const MapView& view, ScreenXY anchor, double factor);

}  // namespace rsbn
