// Land and country borders for the map, decoded from Natural Earth's outlines in TopoJSON.
//
// TopoJSON keeps every boundary once, as an "arc", and builds polygons from arc indices
// (~i is arc i reversed). With a "transform", arcs are quantised and delta-encoded: the
// first point is whole numbers, every further point the difference from the one before,
// and longitude = x * scale[0] + translate[0], latitude = y * scale[1] + translate[1]:
//   "transform":{"scale":[0.0036,0.0017],"translate":[-180,-89.999]},
//   "arcs":[[[58690,38938],[-25,33],[-34,22]], ...]
// The land is the object "land" (one collection of polygons); the borders are the arcs
// that two different geometries of the object "countries" share, so coasts are not drawn
// twice.
//
// The outlines are polygons on the sphere: an edge is the shorter great-circle arc between
// its points, so a ring may cross the 180th meridian anywhere (from 179.9 to -180, say) and
// may go round a pole (Antarctica's coast does). Which side of a ring is land is read from
// its size, not from the order of its points, which files write either way: the land of an
// outer ring and the water of a hole are the smaller side. Once decoded, every ring has its
// land on its left. (The reader is core/outlines.cpp; the rings' geometry on the sphere
// and on the map, OrientRings and below, core/outlineshape.cpp.)
#pragma once

#include "core/diagnostic.h"
#include "core/geo.h"
#include "core/mapview.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// A line of outline points with the boxes that let the map skip what it does not show:
// the whole line's, and one per run of kOutlineChunk segments (run k holds points
// k * kOutlineChunk to (k + 1) * kOutlineChunk, so neighbouring runs share a point). The
// boxes' longitudes run on along the line without a jump at the 180th meridian.
inline constexpr std::size_t kOutlineChunk = 32;
// Edges of the decoded outlines are no longer than this (longer arcs of a file are given
// points in between), so that a straight line on the map stays close to each.
inline constexpr double kMaxOutlineEdgeDeg = 5;
// A cap of the sphere: the points within `RadiusDeg` of the unit vector (X, Y, Z).
struct OutlineCap {
  double X = 0, Y = 0, Z = 1;
  double RadiusDeg = 180;
};

struct OutlineLine {
  std::vector<LatLonDeg> Points;
  GeoBox Bounds;
  std::vector<GeoBox> ChunkBounds;
  // A land ring's: per run, a cap under 90 degrees that holds the run with its edges (a
  // radius of 180 where none does), and whether the north pole is on its left (land) side.
  std::vector<OutlineCap> ChunkCaps;
  bool NorthPoleOnLeft = false;

  // Fills the boxes from the points.
  void Index();
};

// A polygon: its outer ring, then its holes; each ring closed (last point = first), with
// the polygon's land on its left. `Bounds` holds all of its land, up to a pole it covers.
struct OutlinePolygon {
  std::vector<OutlineLine> Rings;
  GeoBox Bounds;
};

struct Outlines {
  std::vector<OutlinePolygon> Land;  // filled
  std::vector<OutlineLine> Coasts;   // the land's rings, less the cuts of the data at the
                                     // 180th meridian and the south pole
  std::vector<OutlineLine> Borders;  // between countries

  std::size_t PointCount() const;
};

// Decodes a TopoJSON text; an error message (UTF-8, what is wrong and where) when it is not
// a topology of this kind, and `outlines` unchanged then.
std::optional<std::string> DecodeOutlines(std::string_view json, Outlines& outlines);

// Reads and decodes a TopoJSON file; errors name the file.
FileReport LoadOutlines(const std::filesystem::path& file, Outlines& outlines);

// The file of the map's outlines: `explicitFile` when one is given (whether or not it
// exists, so that the error names it), otherwise naturalearth/countries-50m.json of the
// first of the shipped files' folders that holds it (core/datafiles.h). Nothing when none
// does.
std::optional<std::filesystem::path> FindOutlineFile(
    const std::filesystem::path& explicitFile = {});

// Makes a decoded polygon ready to draw: drops the holes that only run along the cut of
// the data at a pole (Antarctica's polygon has one, at 89.999 S, which holds neither land
// nor water), turns every ring so that the land is on its left (the outer ring's land and
// a hole's water being the smaller side), fills the rings' caps and pole sides, and widens
// the polygon's box to a pole that is on its land.
void OrientRings(OutlinePolygon& polygon);

// Whether `p` lies on the left of the closed ring `ring`, its land side: counted from the
// north pole (whose side the ring knows) along the meridian down to `p`, each edge crossed
// changing sides. Exact for edges as great-circle arcs; a point on the ring may fall on
// either side.
bool OnLeftOf(const OutlineLine& ring, LatLonDeg p);

// A land polygon on the map, for a fill by the non-zero rule: closed polygons on the
// screen, ring k being Points[Ends[k - 1]] up to Points[Ends[k]] (from 0 for the first).
struct MapShape {
  std::vector<ScreenXY> Points;
  std::vector<std::size_t> Ends;
  std::size_t OutlinePoints = 0;  // the polygon's points projected to make it
};

// The land of `polygon` on the map of `projection`, clipped to the map grown by `marginPx`
// on each side: each ring whose box meets `view` (the projection's VisibleBox) as
// MapProjection::ClipRing gives it, and as many turns round the map's edge as make every
// point of the map covered once where it is land, and not at all where it is not. Each
// polygon is filled on its own, so that no polygon can undo another's land. Replaces
// `shape`'s contents; no rings when the polygon leaves no land on the map.
void PolygonOnMap(const OutlinePolygon& polygon, const MapProjection& projection,
                  const GeoBox& view, double marginPx, MapShape& shape);

// The pieces of a line to stroke: the runs whose boxes meet `view`, neighbouring runs
// joined, as [first, last) point ranges. Appends to `out`.
struct PointRange {
  std::size_t First, Last;
};
void VisibleRuns(const OutlineLine& line, const GeoBox& view, std::vector<PointRange>& out);

}  // namespace rsbn
