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
// twice and no line runs along the 180th meridian where the data are cut.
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
// k * kOutlineChunk to (k + 1) * kOutlineChunk, so neighbouring runs share a point).
inline constexpr std::size_t kOutlineChunk = 32;
struct OutlineLine {
  std::vector<LatLonDeg> Points;
  GeoBox Bounds;
  std::vector<GeoBox> ChunkBounds;

  // Fills the boxes from the points.
  void Index();
};

// A polygon: its outer ring, then its holes; each ring closed (last point = first).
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

// The points to draw of a closed ring, for a filled shape of which only the part inside
// `view` matters: every point of a run whose box meets `view`, and only the first point of
// any other run. A run outside the box then becomes the chord between its ends, which lies
// within the run's box and so outside the view too, and the fill inside the view is the
// same. Appends to `out`.
void VisibleRing(const OutlineLine& ring, const GeoBox& view, std::vector<LatLonDeg>& out);

// The pieces of a line to stroke: the runs whose boxes meet `view`, neighbouring runs
// joined, as [first, last) point ranges. Appends to `out`.
struct PointRange {
  std::size_t First, Last;
};
void VisibleRuns(const OutlineLine& line, const GeoBox& view, std::vector<PointRange>& out);

}  // namespace rsbn
