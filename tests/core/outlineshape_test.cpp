// The land's rings on the sphere and on the map: which side of a ring is land, whatever
// way the file runs round it, and the polygon that the map fills by the non-zero rule.
#include "core/outlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace rsbn {
namespace {

// The edge of a latitude-longitude box, a point every degree, anticlockwise on the map
// (east along the south side first); longitudes put into [-180, 180].
std::vector<LatLonDeg> Box(double south, double north, double west, double east) {
  std::vector<LatLonDeg> ring;
  for (double lon = west; lon < east; ++lon) ring.push_back({south, lon});
  for (double lat = south; lat < north; ++lat) ring.push_back({lat, east});
  for (double lon = east; lon > west; --lon) ring.push_back({north, lon});
  for (double lat = north; lat > south; --lat) ring.push_back({lat, west});
  for (LatLonDeg& p : ring) p.Lon = UnwrapLongitude(p.Lon, 0);
  return ring;
}

// A circle of latitude, eastward.
std::vector<LatLonDeg> Parallel(double lat) {
  std::vector<LatLonDeg> ring;
  for (int lon = -180; lon < 180; ++lon) ring.push_back({lat, double(lon)});
  return ring;
}

// A polygon of these rings (outer, then holes) as the decoder makes it, each ring run
// forwards or backwards.
OutlinePolygon Polygon(std::vector<std::vector<LatLonDeg>> rings, bool backwards) {
  OutlinePolygon polygon;
  for (std::vector<LatLonDeg>& points : rings) {
    if (backwards) std::reverse(points.begin(), points.end());
    OutlineLine ring;
    ring.Points = points;
    ring.Points.push_back(points.front());
    ring.Index();
    polygon.Rings.push_back(std::move(ring));
  }
  OrientRings(polygon);
  return polygon;
}

bool IsLand(const OutlinePolygon& polygon, LatLonDeg p) {
  return std::all_of(polygon.Rings.begin(), polygon.Rings.end(),
                     [p](const OutlineLine& ring) { return OnLeftOf(ring, p); });
}

struct Probe {
  LatLonDeg Pos;
  bool Land;
};

struct Shape {
  const char* Name;
  std::vector<std::vector<LatLonDeg>> Rings;
  std::vector<Probe> Probes;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"a square", {Box(10, 20, 30, 40)}, {{{15, 35}, true}, {{25, 35}, false}, {{-15, -145}, false}}},
      {"across the 180th meridian",
       {Box(-20, -10, 175, 185)},
       {{{-15, 179}, true}, {{-15, -179}, true}, {{-15, 180}, true}, {{-15, 170}, false},
        {{-15, -170}, false}, {{15, 0}, false}}},
      {"round the south pole",
       {Parallel(-70)},
       {{{-80, 0}, true}, {{-89.9, 123}, true}, {{-90, 0}, true}, {{-60, 0}, false},
        {{89, 0}, false}}},
      {"round the north pole", {Parallel(80)}, {{{85, 10}, true}, {{70, 10}, false}}},
      {"with a hole",
       {Box(0, 10, 0, 10), Box(4, 6, 4, 6)},
       {{{2, 2}, true}, {{8, 5}, true}, {{5, 5}, false}, {{20, 20}, false}}},
      // Wider than a quarter of the earth: it holds the antipode of a map of its west end.
      {"a wide land",
       {Box(-40, 40, -75, 135)},
       {{{0, -70}, true}, {{0, 110}, true}, {{0, -80}, false}, {{60, 0}, false}}},
  };
  return shapes;
}

// Either way round, each ring keeps the land on its left; a polygon's box holds its land.
TEST(OutlineShape, LandIsTheSameWhicheverWayTheRingsRun) {
  for (const Shape& shape : Shapes()) {
    for (bool backwards : {false, true}) {
      SCOPED_TRACE(std::string(shape.Name) + (backwards ? ", backwards" : ""));
      const OutlinePolygon polygon = Polygon(shape.Rings, backwards);
      for (const Probe& probe : shape.Probes) {
        EXPECT_EQ(IsLand(polygon, probe.Pos), probe.Land) << probe.Pos.Lat << ", " << probe.Pos.Lon;
        if (probe.Land) {
          GeoBox at;
          at.Extend(probe.Pos);
          EXPECT_TRUE(Intersects(polygon.Bounds, at)) << probe.Pos.Lat << ", " << probe.Pos.Lon;
        }
      }
    }
  }
}

// Antarctica's polygon in the data closes with a ring along the cut at the pole: it holds
// no water, and leaves the pole land.
TEST(OutlineShape, ARingAlongThePoleCutIsNoHole) {
  const OutlinePolygon polygon = Polygon({Parallel(-70), Parallel(-89.999)}, false);
  ASSERT_EQ(polygon.Rings.size(), 1u);
  EXPECT_TRUE(IsLand(polygon, {-90, 0}));
  EXPECT_EQ(polygon.Bounds.South, -90);
}

// The winding number of the shape's rings round `p`, and its distance from their edges.
int Winding(const MapShape& shape, ScreenXY p, double& distance) {
  int winding = 0;
  distance = std::numeric_limits<double>::infinity();
  std::size_t first = 0;
  for (std::size_t end : shape.Ends) {
    for (std::size_t i = first; i < end; ++i) {
      const ScreenXY a = shape.Points[i], b = shape.Points[i + 1 == end ? first : i + 1];
      const double cross = (b.X - a.X) * (p.Y - a.Y) - (p.X - a.X) * (b.Y - a.Y);
      if (a.Y <= p.Y && b.Y > p.Y && cross > 0) ++winding;
      if (a.Y > p.Y && b.Y <= p.Y && cross < 0) --winding;
      const double dx = b.X - a.X, dy = b.Y - a.Y, length2 = dx * dx + dy * dy;
      const double t =
          length2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2, 0.0, 1.0) : 0;
      distance = std::min(distance, std::hypot(a.X + t * dx - p.X, a.Y + t * dy - p.Y));
    }
    first = end;
  }
  return winding;
}

// The polygon clipped to the map covers each point of it once where it is land and not at
// all where it is not: over land, over a hole, over the coast, over a ring that holds the
// far side of the earth, across the 180th meridian and at a pole.
TEST(OutlineShape, OnTheMapItCoversTheLandOnly) {
  const struct {
    std::size_t Shape;
    MapView View;
  } cases[] = {
      {0, {{15, 35}, 4, 400, 300}},     // the square's edge in view
      {1, {{-15, 180}, 4, 400, 300}},   // its west and east edges, either side of 180
      {2, {{-90, 0}, 2, 400, 300}},     // the pole
      {2, {{-68, 40}, 8, 400, 300}},    // the coast
      {3, {{80, -100}, 4, 400, 300}},   // the coast of the north
      {4, {{5, 5}, 2, 400, 300}},       // the hole and round it
      {5, {{0, -72}, 8, 400, 300}},     // the wide land's west end: its antipode is land
      {5, {{39, 100}, 8, 400, 300}},    // and its north coast
  };
  for (const auto& c : cases) {
    const Shape& shape = Shapes()[c.Shape];
    SCOPED_TRACE(std::string(shape.Name) + " seen from " + std::to_string(c.View.Centre.Lat) +
                 ", " + std::to_string(c.View.Centre.Lon));
    for (bool backwards : {false, true}) {
      const OutlinePolygon polygon = Polygon(shape.Rings, backwards);
      const MapProjection projection(c.View);
      MapShape onMap;
      PolygonOnMap(polygon, projection, projection.VisibleBox(), 2, onMap);
      int land = 0, sea = 0;
      for (double x = 10; x < 400; x += 20)
        for (double y = 10; y < 300; y += 20) {
          double distance = 0;
          const int winding = Winding(onMap, {x, y}, distance);
          if (distance < 1) continue;  // on the coast, where a straight line stands for an arc
          const bool isLand = IsLand(polygon, projection.FromScreen({x, y}));
          EXPECT_EQ(winding != 0, isLand) << x << "," << y << " winding " << winding;
          EXPECT_LE(std::abs(winding), 1) << x << "," << y;
          ++(isLand ? land : sea);
        }
      if (c.Shape != 2 || c.View.Centre.Lat != -90) {
        EXPECT_GT(land, 0);  // a coast in view: both land and sea were tried
        EXPECT_GT(sea, 0);
      }
    }
  }
}

}  // namespace
}  // namespace rsbn
