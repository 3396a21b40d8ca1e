/*
 * Translates between the route model and the JSON route document. Writing builds an ordered object
 * per point and beacon, leaving out empty, zero and absent members, then lays the text out by
 * hand. Reading parses the whole text first, then walks it with Reader objects that throw
 * DocumentFault at the first member of the wrong type or range. DecodeRsbn turns either failure
 * into one error in a FileReport. The caller's route is assigned only after the whole document has
 * been read, so a refused document leaves it untouched.
 */
#include "core/formats/rsbn.h"

#include "core/files.h"
#include "core/text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace rsbn {
namespace {

using Json = nlohmann::ordered_json;

// A member of a document that cannot be read: what and where, without the file.
struct DocumentFault {
  std::string Message;
};

// An absent value writes no member, and Reader::Number reads a missing member back as no value, so
// the round trip keeps it absent.
void PutOptional(Json& j, const char* key, const std::optional<double>& v) {
  if (v) j[key] = *v;
}

// Empty text is left out; Reader::Text reads a missing member as empty again.
void PutText(Json& j, const char* key, const std::string& v) {
  if (!v.empty()) j[key] = v;
}

// The kind is always written by name; channel and band only when nonzero, the band as a
// one-character string that ReadBeacon accepts only as "X" or "Y".
Json BeaconJson(const Beacon& b) {
  Json j = Json::object();
  j["name"] = b.Name;
  PutText(j, "ident", b.Ident);
  j["kind"] = std::string(BeaconKindName(b.Kind));
  if (b.Channel != 0) j["channel"] = b.Channel;
  if (b.ChannelBand != 0) j["band"] = std::string(1, b.ChannelBand);
  PutOptional(j, "frequency", b.Frequency);
  if (b.Position) {
    j["lat"] = b.Position->Lat;
    j["lon"] = b.Position->Lon;
  }
  PutOptional(j, "elevation_m", b.ElevationM);
  PutOptional(j, "rated_range_km", b.RatedRangeKm);
  PutOptional(j, "station_variation_deg", b.StationVariationDeg);
  PutText(j, "source", b.Source);
  return j;
}

// Zero frequency and zero variation are left out because ReadPoint's NumberOr reads a missing
// member as 0.
Json PointJson(const Waypoint& p) {
  Json j = Json::object();
  j["name"] = p.Name;
  if (p.Position) {
    j["lat"] = p.Position->Lat;
    j["lon"] = p.Position->Lon;
  }
  PutOptional(j, "altitude_m", p.AltitudeM);
  if (p.Frequency != 0) j["frequency"] = p.Frequency;
  if (p.MagVarDeg != 0) j["magvar_deg"] = p.MagVarDeg;
  if (p.AssignedBeacon) j["beacon"] = BeaconJson(*p.AssignedBeacon);
  return j;
}

// Readers of members; `where` names the object for the message ("point 3").
class Reader {
 public:
  // Holds a reference, so the JSON value must outlive the reader; refusing a non-object here lets
  // every later find run on an object.
  Reader(const Json& object, std::string where) : j_(object), where_(std::move(where)) {
    if (!j_.is_object())
      throw DocumentFault{Arg(Translate("core", "%1 is not an object"), {where_})};
  }

  // A missing member and an explicit null both mean no value; anything else must be a finite
  // number, checked before get<double> is called.
  std::optional<double> Number(const char* key) const {
    const auto it = j_.find(key);
    if (it == j_.end() || it->is_null()) return std::nullopt;
    if (!it->is_number() || !std::isfinite(it->get<double>()))
      throw Fault(key, Translate("core", "not a number"));
    return it->get<double>();
  }
  double NumberOr(const char* key, double fallback) const {
    return Number(key).value_or(fallback);
  }
  std::string Text(const char* key) const {
    const auto it = j_.find(key);
    if (it == j_.end() || it->is_null()) return {};
    if (!it->is_string()) throw Fault(key, Translate("core", "not a text"));
    return it->get<std::string>();
  }
  // Whole numbers only, up to a magnitude of 2147483647: 12.0 gives 12, 12.5 and 3e9 are refused;
  // a missing member gives 0.
  std::int32_t Whole(const char* key) const {
    const std::optional<double> v = Number(key);
    if (!v) return 0;
    if (*v != std::floor(*v) || std::fabs(*v) > 2147483647.0)
      throw Fault(key, Translate("core", "not a whole number"));
    return static_cast<std::int32_t>(*v);
  }
  // Both members absent means no position; one alone is refused; both present must lie within ±90
  // and ±180 degrees.
  std::optional<LatLonDeg> Position() const {
    const std::optional<double> lat = Number("lat"), lon = Number("lon");
    if (!lat && !lon) return std::nullopt;
    if (!lat || !lon)
      throw DocumentFault{Arg(Translate("core", "%1 has a latitude or a longitude alone"), {where_})};
    const LatLonDeg pos{*lat, *lon};
    if (const std::string fault = PositionFault(pos); !fault.empty())
      throw DocumentFault{Arg(Translate("core", "%1: %2"), {where_, fault})};
    return pos;
  }
  // A null member counts as absent, so "beacon": null reads as a point without a beacon.
  const Json* Member(const char* key) const {
    const auto it = j_.find(key);
    return it == j_.end() || it->is_null() ? nullptr : &*it;
  }
  const std::string& Where() const { return where_; }

 private:
  // Gives texts such as: point 3, "lat": not a number.
  DocumentFault Fault(const char* key, const std::string& what) const {
    return {Arg(Translate("core", "%1, \"%2\": %3"), {where_, key, what})};
  }
  const Json& j_;
  std::string where_;
};

// A missing kind reads as RSBN; an unknown kind is refused. A missing band leaves the band as a
// default-constructed Beacon holds it.
Beacon ReadBeacon(const Json& j, const std::string& where) {
  const Reader r(j, where);
  Beacon b;
  b.Name = r.Text("name");
  b.Ident = r.Text("ident");
  const std::string kind = r.Text("kind");
  if (kind.empty()) {
    b.Kind = BeaconKind::Rsbn;
  } else if (const auto k = BeaconKindFromName(kind)) {
    b.Kind = *k;
  } else {
    throw DocumentFault{Arg(Translate("core", "%1: unknown beacon kind %2"), {where, QuoteInput(kind)})};
  }
  b.Channel = r.Whole("channel");
  const std::string band = r.Text("band");
  if (band == "X" || band == "Y")
    b.ChannelBand = band[0];
  else if (!band.empty())
    throw DocumentFault{Arg(Translate("core", "%1: channel band %2 is neither X nor Y"), {where, QuoteInput(band)})};
  b.Frequency = r.Number("frequency");
  b.Position = r.Position();
  b.ElevationM = r.Number("elevation_m");
  b.RatedRangeKm = r.Number("rated_range_km");
  b.StationVariationDeg = r.Number("station_variation_deg");
  b.Source = r.Text("source");
  return b;
}

// `number` counts from 1, for the messages only.
Waypoint ReadPoint(const Json& j, std::size_t number) {
  const Reader r(j, Arg(Translate("core", "point %1"), {std::to_string(number)}));
  Waypoint p;
  p.Name = r.Text("name");
  p.Position = r.Position();
  p.AltitudeM = r.Number("altitude_m");
  p.Frequency = r.NumberOr("frequency", 0);
  p.MagVarDeg = r.NumberOr("magvar_deg", 0);
  if (const Json* b = r.Member("beacon"))
    p.AssignedBeacon = ReadBeacon(*b, Arg(Translate("core", "the beacon of point %1"),
                                           {std::to_string(number)}));
  return p;
}

// The format must match exactly. A missing version reads as 0 and is refused by the second check.
// Missing "route" or "points" members give an empty name or no points.
Route ReadDocument(const Json& doc) {
  const Reader top(doc, Translate("core", "the document"));
  if (top.Text("format") != kRsbnFormat)
    throw DocumentFault{Translate("core", "not a route document (no \"format\": \"rsbn-route\")")};
  const std::int32_t version = top.Whole("version");
  if (version > kRsbnVersion)
    throw DocumentFault{Arg(Translate("core", "a route document of version %1, newer than this "
                                              "program reads (version %2 and older)"),
                            {std::to_string(version), std::to_string(kRsbnVersion)})};
  if (version < 1)
    throw DocumentFault{Arg(Translate("core", "version %1 is no version of the route document"),
                            {std::to_string(version)})};
  Route route;
  if (const Json* data = top.Member("route")) {
    const Reader r(*data, Translate("core", "the route's data"));
    route.Data.Name = r.Text("name");
    route.Data.Departure = r.Text("departure");
    route.Data.Destination = r.Text("destination");
    route.Data.CruiseAltitudeM = r.Number("cruise_altitude_m");
  }
  if (const Json* points = top.Member("points")) {
    if (!points->is_array())
      throw DocumentFault{Translate("core", "\"points\" is not a list")};
    // Reserving first means the loop does no reallocation.
    route.Points.reserve(points->size());
    for (std::size_t i = 0; i < points->size(); ++i)
      route.Points.push_back(ReadPoint((*points)[i], i + 1));
  }
  return route;
}

// The line of a byte offset, counted from 1.
int LineOf(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  int line = 1;
  for (std::size_t i = 0; i < byte; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace

// The document is built as a whole and then dumped piece by piece: the header, then the route's
// data on its own line, then one compact point a line. The replace handler writes invalid UTF-8 in
// names as U+FFFD instead of throwing. With no points the text ends "[\n]}\n".
std::string EncodeRsbn(const Route& route) {
  Json doc = Json::object();
  doc["format"] = std::string(kRsbnFormat);
  doc["version"] = kRsbnVersion;
  Json data = Json::object();
  PutText(data, "name", route.Data.Name);
  PutText(data, "departure", route.Data.Departure);
  PutText(data, "destination", route.Data.Destination);
  PutOptional(data, "cruise_altitude_m", route.Data.CruiseAltitudeM);
  doc["route"] = std::move(data);
  Json points = Json::array();
  for (const Waypoint& p : route.Points) points.push_back(PointJson(p));
  doc["points"] = std::move(points);
  // One point a line keeps the file readable and its changes easy to compare.
  std::string text = "{\"format\": " + doc["format"].dump() + ", \"version\": " +
                     doc["version"].dump() + ",\n \"route\": " + doc["route"].dump(-1, ' ', false, Json::error_handler_t::replace) +
                     ",\n \"points\": [";
  for (std::size_t i = 0; i < doc["points"].size(); ++i)
    text += (i == 0 ? "\n  " : ",\n  ") +
            doc["points"][i].dump(-1, ' ', false, Json::error_handler_t::replace);
  text += "\n]}\n";
  return text;
}

// The parser's byte position is stepped back by one, keeping 0 as 0, before LineOf counts the
// line. A document fault has no line, so it is reported with 0.
FileReport DecodeRsbn(std::string_view text, Route& route, const std::string& fileName) {
  FileReport report;
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    report.Errors.push_back({fileName, LineOf(text, e.byte == 0 ? 0 : e.byte - 1),
                             Arg(Translate("core", "not a route document: %1"), {e.what()})});
    return report;
  }
  try {
    // Assigned only when ReadDocument returns, so a fault leaves `route` as it was.
    route = ReadDocument(doc);
  } catch (const DocumentFault& f) {
    report.Errors.push_back({fileName, 0, f.Message});
  }
  return report;
}

FileReport SaveRsbn(const Route& route, const std::filesystem::path& file) {
  return WriteFileAtomically(file, EncodeRsbn(route));
}

// An allocation failure while decoding becomes an out-of-memory error for the file, with the route
// not yet assigned.
FileReport LoadRsbn(Route& route, const std::filesystem::path& file) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes)) return FileReport{{*error}, {}};
  try {
    return DecodeRsbn(bytes, route, DisplayPath(file));
  } catch (const std::bad_alloc&) {
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

// A cheap sniff without parsing: the first non-blank byte must be '{', and both quoted words must
// appear within the next 256 bytes. EncodeRsbn's output always passes, because it starts with its
// format member.
bool LooksLikeRsbn(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || bytes[start] != '{') return false;
  const std::string_view head = bytes.substr(start, 256);
  return head.find("\"format\"") != std::string_view::npos &&
         head.find("\"rsbn-route\"") != std::string_view::npos;
}

}  // namespace rsbn
