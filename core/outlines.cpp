/*
 * Decodes a TopoJSON topology into land polygons, coastline pieces and country borders.
 * DecodeOutlines parses the text, then a Decoder reads the transform and every arc once, undoing
 * the delta coding and densifying long edges. Its Polygons method walks the geometry and joins
 * arcs into rings by index. Land rings are cut into coasts wherever they run along the data's cut,
 * and arcs shared by two or more countries become borders. Structural faults travel as
 * TopologyError and come back as a message. OutlineLine::Index builds per-chunk bounding boxes
 * that VisibleRuns uses to pick the point ranges meeting a view.
 */
#include "core/outlines.h"

#include "core/datafiles.h"

#include "core/files.h"
#include "core/text.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

namespace rsbn {
namespace {

using Json = nlohmann::json;

// A fault in the topology's structure; the message says where.
struct TopologyError {
  std::string Message;
};

// Every structural fault goes through here, formatted as "where: what", so DecodeOutlines catches
// one type and returns its text.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw TopologyError{Arg(Translate("core", "%1: %2"), {where, what})};
}

// Fails instead of returning nothing, so callers can chain lookups; `where` names the enclosing
// object.
const Json& Member(const Json& object, const char* name, const std::string& where) {
  if (!object.is_object()) Fail(where, Translate("core", "not an object"));
  const auto it = object.find(name);
  if (it == object.end()) Fail(where, Arg(Translate("core", "no \"%1\""), {name}));
  return *it;
}

// Refuses strings, booleans and other non-numbers, and non-finite values too.
double Number(const Json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, Translate("core", "not a number"));
  const double d = value.get<double>();
  if (!std::isfinite(d)) Fail(where, Translate("core", "not a finite number"));
  return d;
}

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// The cosine of the angle between two positions (the spherical law of cosines).
double CosBetween(LatLonDeg a, LatLonDeg b) {
  const double phiA = a.Lat * kRadPerDeg, phiB = b.Lat * kRadPerDeg;
  return std::sin(phiA) * std::sin(phiB) +
         std::cos(phiA) * std::cos(phiB) * std::cos((b.Lon - a.Lon) * kRadPerDeg);
}

// Gives an arc points in between wherever two of its points are more than
// kMaxOutlineEdgeDeg apart, along the great circle.
void Densify(std::vector<LatLonDeg>& arc) {
  // Compares cosines instead of angles: a larger cosine is a smaller angle, so a pair passes when
  // it is already within the limit.
  const double maxCos = std::cos(kMaxOutlineEdgeDeg * kRadPerDeg);
  for (std::size_t i = 1; i < arc.size(); ++i) {
    if (CosBetween(arc[i - 1], arc[i]) >= maxCos) continue;
    // A step just under the edge limit, as a distance along the surface.
    const double stepKm = kMaxOutlineEdgeDeg * kRadPerDeg * kEarthRadiusKm * 0.99;
    std::vector<LatLonDeg> between = GreatCirclePoints(arc[i - 1], arc[i], stepKm);
    for (LatLonDeg& p : between) p.Lon = UnwrapLongitude(p.Lon, 0);
    // Skips the first and last of `between`, taken as the two endpoints the arc already holds, and
    // inserts only the points between them.
    arc.insert(arc.begin() + static_cast<long>(i), between.begin() + 1, between.end() - 1);
    // Moves i onto the old arc[i], so the loop's increment goes on with the next original pair; 3
    // inserted points advance i by 3.
    i += between.size() - 2;
  }
}

// Quantised is set only when the topology has a transform; positions are then delta-coded integers
// that Scale and Translate map to degrees, x to longitude and y to latitude.
struct Transform {
  bool Quantised = false;
  double Scale[2] = {1, 1}, Translate[2] = {0, 0};
};

Transform ReadTransform(const Json& topology) {
  Transform t;
  const auto it = topology.find("transform");
  if (it == topology.end()) return t;
  t.Quantised = true;
  for (const char* name : {"scale", "translate"}) {
    const std::string where = std::string("transform.") + name;
    const Json& pair = Member(*it, name, "transform");
    if (!pair.is_array() || pair.size() != 2)
      Fail(where, Translate("core", "not a pair of numbers"));
    double* target = name[0] == 's' ? t.Scale : t.Translate;
    for (std::size_t i = 0; i < 2; ++i) target[i] = Number(pair[i], where);
  }
  return t;
}

std::vector<std::vector<LatLonDeg>> ReadArcs(const Json& topology, const Transform& t) {
  const Json& arcs = Member(topology, "arcs", "topology");
  if (!arcs.is_array()) Fail("arcs", Translate("core", "not an array"));
  std::vector<std::vector<LatLonDeg>> decoded(arcs.size());
  for (std::size_t a = 0; a < arcs.size(); ++a) {
    const std::string where = "arcs[" + std::to_string(a) + "]";
    if (!arcs[a].is_array() || arcs[a].size() < 2)
      Fail(where, Translate("core", "not a list of two or more points"));
    // The running sums of a quantised arc's deltas, restarting at zero for each arc.
    double x = 0, y = 0;
    for (std::size_t i = 0; i < arcs[a].size(); ++i) {
      const Json& point = arcs[a][i];
      const std::string at = where + "[" + std::to_string(i) + "]";
      if (!point.is_array() || point.size() < 2) Fail(at, Translate("core", "not a position"));
      const double px = Number(point[0], at), py = Number(point[1], at);
      if (t.Quantised) {
        x += px, y += py;
        // Latitude comes first in LatLonDeg, so y goes first. With scale (0.001, 0.002) and
        // translate (-180, -90), deltas (1000, 500) then (10, 20) give lat -89, lon -179, then lat
        // -88.96, lon -178.99.
        decoded[a].push_back({y * t.Scale[1] + t.Translate[1], x * t.Scale[0] + t.Translate[0]});
      } else {
        decoded[a].push_back({py, px});
      }
      const LatLonDeg& p = decoded[a].back();
      // The negated test also rejects NaN; a hair beyond ±90 and ±180 is allowed.
      if (!(std::fabs(p.Lat) <= 90.0001) || !(std::fabs(p.Lon) <= 180.0001))
        Fail(at, Translate("core", "outside the earth's latitudes and longitudes"));
    }
    Densify(decoded[a]);
  }
  return decoded;
}

class Decoder {
 public:
  // transform_ is declared before arcs_, so it is initialised first, as ReadArcs needs.
  explicit Decoder(const Json& topology)
      : transform_(ReadTransform(topology)), arcs_(ReadArcs(topology, transform_)) {}

  // The arcs of a ring, joined: each after the first starts where the one before ended.
  OutlineLine Ring(const Json& indices, const std::string& where,
                   std::vector<std::size_t>* used = nullptr) const {
    if (!indices.is_array() || indices.empty())
      Fail(where, Translate("core", "not a list of arc indices"));
    OutlineLine ring;
    for (const Json& index : indices) {
      if (!index.is_number_integer())
        Fail(where, Translate("core", "an arc index is not a whole number"));
      const long long i = index.get<long long>();
      const bool reversed = i < 0;
      // A negative index names arc ~i read backwards: -1 is arc 0 reversed, -3 is arc 2 reversed.
      const long long arc = reversed ? ~i : i;
      if (arc >= static_cast<long long>(arcs_.size()))
        Fail(where, Arg(Translate("core", "arc %1 does not exist (there are %2)"),
                        {std::to_string(i), std::to_string(arcs_.size())}));
      const auto& points = arcs_[static_cast<std::size_t>(arc)];
      if (used) used->push_back(static_cast<std::size_t>(arc));
      // From the second arc on, its first point is dropped because it repeats the previous arc's
      // last point.
      const std::size_t skip = ring.Points.empty() ? 0 : 1;
      if (reversed)
        ring.Points.insert(ring.Points.end(), points.rbegin() + static_cast<long>(skip),
                           points.rend());
      else
        ring.Points.insert(ring.Points.end(), points.begin() + static_cast<long>(skip),
                           points.end());
    }
    ring.Index();
    return ring;
  }

  // Polygon: [[ring], [hole], ...]; MultiPolygon: [[[ring], ...], ...]. Other geometry
  // types (points, lines, null) hold no land and are passed over.
  void Polygons(const Json& geometry, const std::string& where, std::vector<OutlinePolygon>* out,
                std::vector<std::size_t>* used) const {
    const Json& type = Member(geometry, "type", where);
    // A collection is walked recursively, with each member's path added to `where` for error
    // messages.
    if (type == "GeometryCollection") {
      const Json& list = Member(geometry, "geometries", where);
      if (!list.is_array()) Fail(where + ".geometries", Translate("core", "not an array"));
      for (std::size_t g = 0; g < list.size(); ++g)
        Polygons(list[g], where + ".geometries[" + std::to_string(g) + "]", out, used);
      return;
    }
    if (type != "Polygon" && type != "MultiPolygon") return;
    const Json& arcs = Member(geometry, "arcs", where);
    const bool multi = type == "MultiPolygon";
    // A Polygon's ring list is wrapped in a one-element list, so both types go through the same
    // loop.
    const Json single = Json::array({arcs});
    const Json& polygons = multi ? arcs : single;
    if (!polygons.is_array()) Fail(where + ".arcs", Translate("core", "not an array"));
    for (std::size_t p = 0; p < polygons.size(); ++p) {
      if (!polygons[p].is_array())
        Fail(where + ".arcs", Translate("core", "a polygon is not a list of rings"));
      OutlinePolygon polygon;
      for (std::size_t r = 0; r < polygons[p].size(); ++r) {
        const std::string at = where + ".arcs" + (multi ? "[" + std::to_string(p) + "]" : "") +
                               "[" + std::to_string(r) + "]";
        OutlineLine ring = Ring(polygons[p][r], at, used);
        // Extending the polygon's box by each ring's corners makes it cover all its rings.
        polygon.Bounds.Extend({ring.Bounds.South, ring.Bounds.West});
        polygon.Bounds.Extend({ring.Bounds.North, ring.Bounds.East});
        polygon.Rings.push_back(std::move(ring));
      }
      // `out` is null when only the arcs used are wanted, as for countries.
      if (out && !polygon.Rings.empty()) out->push_back(std::move(polygon));
    }
  }

  const std::vector<LatLonDeg>& Arc(std::size_t i) const { return arcs_[i]; }

 private:
  Transform transform_;
  std::vector<std::vector<LatLonDeg>> arcs_;
};

// Where the data cut the earth open: along the 180th meridian, and along the south pole,
// which the polygon of Antarctica runs around as a line of latitude.
bool OnCut(LatLonDeg a, LatLonDeg b) {
  constexpr double kEdge = 180 - 1e-6, kPole = -89.99;
  // Both ends must be at the edge on the same side, so an edge crossing from +180 to -180 is not
  // taken as lying on the cut.
  return (std::fabs(a.Lon) >= kEdge && std::fabs(b.Lon) >= kEdge && (a.Lon > 0) == (b.Lon > 0)) ||
         (a.Lat <= kPole && b.Lat <= kPole);
}

// Splits a ring into pieces at each edge on the cut, leaving those edges out. A piece of fewer
// than two points is dropped.
void AddCoasts(const OutlineLine& ring, std::vector<OutlineLine>& coasts) {
  OutlineLine piece;
  auto flush = [&] {
    if (piece.Points.size() >= 2) {
      piece.Index();
      coasts.push_back(std::move(piece));
    }
    piece = OutlineLine{};
  };
  for (std::size_t i = 0; i < ring.Points.size(); ++i) {
    if (i > 0 && OnCut(ring.Points[i - 1], ring.Points[i])) flush();
    piece.Points.push_back(ring.Points[i]);
  }
  flush();
}

}  // namespace

void OutlineLine::Index() {
  Bounds = GeoBox{};
  ChunkBounds.clear();
  // Longitudes run on from the first point's, each within 180 degrees of the one before.
  std::vector<LatLonDeg> unwrapped(Points);
  for (std::size_t i = 1; i < unwrapped.size(); ++i)
    unwrapped[i].Lon = UnwrapLongitude(unwrapped[i].Lon, unwrapped[i - 1].Lon);
  // Chunk k spans points k*kOutlineChunk through the next chunk start inclusive, so neighbouring
  // chunks share an end point and every edge lies in one box. With a chunk size of 64 and 130
  // points, the chunks are [0,64], [64,128] and [128,129].
  for (std::size_t first = 0; first + 1 < Points.size(); first += kOutlineChunk) {
    GeoBox box;
    const std::size_t last = std::min(first + kOutlineChunk, Points.size() - 1);
    for (std::size_t i = first; i <= last; ++i) box.Extend(unwrapped[i]);
    ChunkBounds.push_back(box);
    Bounds.Extend({box.South, box.West});
    Bounds.Extend({box.North, box.East});
  }
}

std::size_t Outlines::PointCount() const {
  std::size_t n = 0;
  for (const OutlinePolygon& p : Land)
    for (const OutlineLine& r : p.Rings) n += r.Points.size();
  for (const OutlineLine& b : Borders) n += b.Points.size();
  return n;
}

std::optional<std::string> DecodeOutlines(std::string_view json, Outlines& outlines) {
  Json topology;
  try {
    topology = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // Drops the library's bracketed exception tag, so the message reads as plain text.
    if (const auto end = what.find("] "); what.starts_with("[json.") && end != std::string::npos)
      what.erase(0, end + 2);
    return Arg(Translate("core", "not JSON: %1"), {what});
  }
  try {
    if (!topology.is_object() || topology.value("type", Json()) != "Topology")
      return Translate("core", "not a TopoJSON topology (no \"type\": \"Topology\")");
    const Decoder decoder(topology);
    const Json& objects = Member(topology, "objects", "topology");
    Outlines decoded;
    // "land" must exist, since Member fails without it, while "countries" below is optional.
    decoder.Polygons(Member(objects, "land", "objects"), "objects.land", &decoded.Land, nullptr);
    for (OutlinePolygon& polygon : decoded.Land) {
      // Coasts are taken from the rings as decoded, before OrientRings handles the polygon.
      for (const OutlineLine& ring : polygon.Rings) AddCoasts(ring, decoded.Coasts);
      OrientRings(polygon);
    }
    if (const auto countries = objects.find("countries"); countries != objects.end()) {
      const Json& list = Member(*countries, "geometries", "objects.countries");
      if (!list.is_array()) Fail("objects.countries.geometries", Translate("core", "not an array"));
      // A set per arc, so a country using an arc twice counts once.
      std::map<std::size_t, std::set<std::size_t>> owners;  // arc -> the countries using it
      for (std::size_t g = 0; g < list.size(); ++g) {
        std::vector<std::size_t> used;
        decoder.Polygons(list[g], "objects.countries.geometries[" + std::to_string(g) + "]",
                         nullptr, &used);
        for (std::size_t arc : used) owners[arc].insert(g);
      }
      for (const auto& [arc, who] : owners) {
        // An arc with a single owner is not taken as a border; only arcs shared by two or more
        // countries are.
        if (who.size() < 2) continue;
        OutlineLine border;
        border.Points = decoder.Arc(arc);
        border.Index();
        decoded.Borders.push_back(std::move(border));
      }
    }
    // Assigned only on success, so after any failure the caller's outlines are unchanged.
    outlines = std::move(decoded);
    return std::nullopt;
  } catch (const TopologyError& e) {
    return e.Message;
  } catch (const Json::exception& e) {  // a value of the wrong kind where a guard missed it
    return Arg(Translate("core", "not a topology of land and countries: %1"), {e.what()});
  }
}

FileReport LoadOutlines(const std::filesystem::path& file, Outlines& outlines) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes)) return FileReport{{*error}, {}};
  // A decoding fault is reported against the file's path; a read failure keeps the error
  // ReadFileBytes gave.
  if (auto error = DecodeOutlines(bytes, outlines))
    return FileReport{{FileError(file, *error)}, {}};
  return {};
}

std::optional<std::filesystem::path> FindOutlineFile(const std::filesystem::path& explicitFile) {
  if (!explicitFile.empty()) return explicitFile;
  return FindDataFile(std::filesystem::path("naturalearth") / "countries-50m.json");
}


// Appends half-open ranges of point indices whose chunks meet `view`, merging adjacent visible
// chunks into one run.
void VisibleRuns(const OutlineLine& line, const GeoBox& view, std::vector<PointRange>& out) {
  if (line.Points.size() < 2 || !Intersects(line.Bounds, view)) return;
  bool open = false;
  for (std::size_t k = 0; k < line.ChunkBounds.size(); ++k) {
    if (!Intersects(line.ChunkBounds[k], view)) {
      open = false;
      continue;
    }
    const std::size_t first = k * kOutlineChunk;
    // The +1 makes Last exclusive while still including the chunk's shared end point; chunk 1 of
    // size 64 gives [64,129).
    const std::size_t last = std::min(first + kOutlineChunk, line.Points.size() - 1) + 1;
    // Extends the run this call pushed last; `open` starts false, so a run from an earlier call is
    // never extended.
    if (open)
      out.back().Last = last;
    else
      out.push_back({first, last});
    open = true;
  }
}

}  // namespace rsbn
