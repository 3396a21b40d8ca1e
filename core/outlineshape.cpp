// The outlines' rings on the sphere and on the map: which side of a ring is land, and a
// land polygon clipped to the map for a fill by the non-zero rule.
#include "core/outlines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rsbn {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

struct Vec3 {
  double X, Y, Z;
};
double Dot(const Vec3& a, const Vec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
Vec3 Sum(const Vec3& a, const Vec3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
// -180 and 180 give the very same vector, so that an edge between them has no length.
Vec3 Unit(LatLonDeg p) {
  const double phi = p.Lat * kRadPerDeg;
  const double lambda = (p.Lon == -180 ? 180 : p.Lon) * kRadPerDeg;
  return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// How a closed ring lies on the sphere: the turns its longitude makes (0, or +-1 round a
// pole, eastward positive), and the integral of sin(latitude) d(longitude) along it
// (radians), edge by edge with the trapezoid rule. On the equal-area plane of longitude
// and sin(latitude) a ring that goes round no pole is closed, and this is minus its
// signed area (Green's theorem); so the area on its left is, in steradians,
// 2 pi * turns - integral, taken modulo 4 pi.
struct RingSides {
  int Turns = 0;
  double Integral = 0;

  double LeftArea() const {
    const double area = std::fmod(2 * std::numbers::pi * Turns - Integral, 4 * std::numbers::pi);
    return area < 0 ? area + 4 * std::numbers::pi : area;
  }
  // Turning eastward, the north is on the left; a ring round no pole has both poles on the
  // side that the plane above leaves unbounded, the left one when it turns clockwise there.
  // A ring that encloses nothing leaves everything on the left of a hole (land round it)
  // and nothing on the left of an outer ring.
  bool NorthPoleOnLeft(bool hole) const {
    return Turns != 0 ? Turns > 0 : hole ? Integral >= 0 : Integral > 0;
  }
  bool SouthPoleOnLeft(bool hole) const {
    return Turns != 0 ? Turns < 0 : hole ? Integral >= 0 : Integral > 0;
  }
};

RingSides SidesOf(const std::vector<LatLonDeg>& ring) {
  double turn = 0, integral = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    const double dLambda = std::remainder(ring[i + 1].Lon - ring[i].Lon, 360.0);
    turn += dLambda;
    integral += dLambda * kRadPerDeg *
                (std::sin(ring[i].Lat * kRadPerDeg) + std::sin(ring[i + 1].Lat * kRadPerDeg)) / 2;
  }
  return {static_cast<int>(std::lround(turn / 360)), integral};
}

// A cap round each run of a ring: about the mean of its points' unit vectors, out to the
// farthest; a cap under 90 degrees holds the great-circle arcs between its points too.
void FillCaps(OutlineLine& ring) {
  ring.ChunkCaps.clear();
  for (std::size_t first = 0; first + 1 < ring.Points.size(); first += kOutlineChunk) {
    const std::size_t last = std::min(first + kOutlineChunk, ring.Points.size() - 1);
    Vec3 sum{0, 0, 0};
    for (std::size_t i = first; i <= last; ++i) sum = Sum(sum, Unit(ring.Points[i]));
    const double length = std::sqrt(Dot(sum, sum));
    OutlineCap cap;
    if (length > 1e-9) {
      const Vec3 m{sum.X / length, sum.Y / length, sum.Z / length};
      double leastCos = 1;
      for (std::size_t i = first; i <= last; ++i)
        leastCos = std::min(leastCos, Dot(m, Unit(ring.Points[i])));
      const double radius = std::acos(std::clamp(leastCos, -1.0, 1.0)) / kRadPerDeg + 1e-9;
      if (radius < 89) cap = {m.X, m.Y, m.Z, radius};
    }
    ring.ChunkCaps.push_back(cap);
  }
}

}  // namespace

void OrientRings(OutlinePolygon& polygon) {
  auto& rings = polygon.Rings;
  rings.erase(std::remove_if(rings.begin() + (rings.empty() ? 0 : 1), rings.end(),
                             [](const OutlineLine& ring) {
                               return std::all_of(
                                   ring.Points.begin(), ring.Points.end(),
                                   [](LatLonDeg p) { return std::fabs(p.Lat) >= 89.99; });
                             }),
              rings.end());
  bool northOnLand = true, southOnLand = true;
  polygon.Bounds = GeoBox{};
  for (std::size_t r = 0; r < rings.size(); ++r) {
    OutlineLine& ring = rings[r];
    RingSides sides = SidesOf(ring.Points);
    // The outer ring's land and a hole's water are the smaller side.
    const bool smallerOnLeft = sides.LeftArea() <= 2 * std::numbers::pi;
    if (smallerOnLeft == (r > 0)) {
      std::reverse(ring.Points.begin(), ring.Points.end());
      sides = {-sides.Turns, -sides.Integral};
      ring.Index();
    }
    ring.NorthPoleOnLeft = sides.NorthPoleOnLeft(r > 0);
    FillCaps(ring);
    northOnLand = northOnLand && ring.NorthPoleOnLeft;
    southOnLand = southOnLand && sides.SouthPoleOnLeft(r > 0);
    polygon.Bounds.Extend({ring.Bounds.South, ring.Bounds.West});
    polygon.Bounds.Extend({ring.Bounds.North, ring.Bounds.East});
  }
  if (northOnLand) polygon.Bounds.Extend({90, polygon.Bounds.West});
  if (southOnLand) polygon.Bounds.Extend({-90, polygon.Bounds.West});
  if (northOnLand || southOnLand) {
    polygon.Bounds.West = -180;
    polygon.Bounds.East = 180;
  }
}

bool OnLeftOf(const OutlineLine& ring, LatLonDeg p) {
  int left = ring.NorthPoleOnLeft ? 1 : 0;
  if (ring.Points.size() < 2 || p.Lat >= 90) return left > 0;
  // The way down from the pole, in pieces shorter than half a great circle.
  const Vec3 pole{0, 0, 1}, to = Unit(p);
  const Vec3 equator = Unit({0, p.Lon});
  struct Piece {
    Vec3 From, To, Normal, Middle;
  };
  Piece pieces[2];
  std::size_t count = 0;
  const auto add = [&](const Vec3& from, const Vec3& end) {
    pieces[count++] = {from, end, Cross(from, end), Sum(from, end)};
  };
  if (p.Lat >= 0) {
    add(pole, to);
  } else {
    add(pole, equator);
    add(equator, to);
  }
  // Only runs that reach the meridian north of `p` can cross it; an arc bulges towards the
  // pole by less than a degree below 84 degrees of latitude (its edges are short).
  GeoBox path;
  path.Extend({std::max(p.Lat - 1, -90.0), p.Lon});
  path.Extend({90, p.Lon});
  for (std::size_t k = 0; k < ring.ChunkBounds.size(); ++k) {
    GeoBox box = ring.ChunkBounds[k];
    if (box.North > 84) box.North = 90;
    if (!Intersects(box, path)) continue;
    const std::size_t first = k * kOutlineChunk;
    const std::size_t last = std::min(first + kOutlineChunk, ring.Points.size() - 1);
    Vec3 u = Unit(ring.Points[first]);
    for (std::size_t i = first; i < last; ++i) {
      const Vec3 v = Unit(ring.Points[i + 1]);
      const Vec3 edge = Cross(u, v);
      for (std::size_t j = 0; j < count; ++j) {
        const Piece& piece = pieces[j];
        const bool fromLeft = Dot(piece.From, edge) >= 0, toLeft = Dot(piece.To, edge) >= 0;
        if (fromLeft == toLeft) continue;
        if ((Dot(u, piece.Normal) >= 0) == (Dot(v, piece.Normal) >= 0)) continue;
        // The two great circles meet twice; the arcs cross when both hold the same point.
        const Vec3 meet = Cross(edge, piece.Normal);
        if ((Dot(meet, Sum(u, v)) > 0) != (Dot(meet, piece.Middle) > 0)) continue;
        left += toLeft ? 1 : -1;
      }
      u = v;
    }
  }
  return left > 0;
}

void PolygonOnMap(const OutlinePolygon& polygon, const MapProjection& projection,
                  const GeoBox& view, double marginPx, MapShape& shape) {
  shape.Points.clear();
  shape.Ends.clear();
  shape.OutlinePoints = 0;
  if (polygon.Rings.empty() || !Intersects(polygon.Bounds, view)) return;
  // A point P is land when it is on the left of every ring, so land(P) is the sum over
  // the rings of [P on the left], less the holes' count. A ring drawn winds round P
  // [P on the left] - [antipode on the left] times, so it is drawn with the antipode's
  // term as whole turns round the map; a ring off the map is the same for every P of it,
  // the centre's.
  const LatLonDeg centre = projection.View().Centre, antipode = projection.Antipode();
  const Vec3 middle = Unit(centre);
  const double mapDeg = projection.ReachDeg(marginPx);
  thread_local std::vector<LatLonDeg> kept;
  int turns = 1 - static_cast<int>(polygon.Rings.size());
  const auto endRing = [&shape] {
    if (shape.Points.size() > (shape.Ends.empty() ? 0 : shape.Ends.back()))
      shape.Ends.push_back(shape.Points.size());
  };
  for (const OutlineLine& ring : polygon.Rings) {
    if (!Intersects(ring.Bounds, view)) {
      turns += OnLeftOf(ring, centre) ? 1 : 0;
      continue;
    }
    turns += OnLeftOf(ring, antipode) ? 1 : 0;
    // A run whose cap is off the map, holds no antipode, and lies wholly on one side of
    // the 90-degree circle is drawn as the line between its ends: the cap's image on the
    // plane is a disk (stereographic projection keeps circles), apart from the map's, and
    // the run and that line together wind round no point outside it; beyond 90 degrees,
    // seen from the centre, the run turns less than half a turn, as the line does.
    kept.clear();
    for (std::size_t k = 0; k < ring.ChunkBounds.size(); ++k) {
      const std::size_t first = k * kOutlineChunk;
      const std::size_t end = std::min(first + kOutlineChunk, ring.Points.size() - 1);
      const OutlineCap& cap = k < ring.ChunkCaps.size() ? ring.ChunkCaps[k] : OutlineCap{};
      const double d =
          std::acos(std::clamp(Dot(middle, {cap.X, cap.Y, cap.Z}), -1.0, 1.0)) / kRadPerDeg;
      const double r = cap.RadiusDeg;
      if (d - r > mapDeg && d + r < 180 && (d + r < 90 || d - r > 90))
        kept.push_back(ring.Points[first]);
      else
        kept.insert(kept.end(), ring.Points.begin() + static_cast<long>(first),
                    ring.Points.begin() + static_cast<long>(end));
    }
    kept.push_back(ring.Points.back());
    turns += projection.ClipRing(kept, marginPx, shape.Points);
    shape.OutlinePoints += kept.size();
    endRing();
  }
  for (int i = 0; i < std::abs(turns); ++i) {
    projection.AppendTurns(turns > 0 ? 1 : -1, marginPx, shape.Points);
    endRing();
  }
}

}  // namespace rsbn
