/*
 * Reads the points of a GPX document into a route, and writes a route as a GPX 1.1 route. ReadGpx
 * picks one source list and hands it to ReadPoints as a visitor, so the same checks apply to all
 * three kinds: the first rte that has rtept children, else the root's wpt children, else the trkpt
 * of every segment of the first track with points. Points are parsed into a local route, which
 * replaces `points` only when no error was recorded. WriteGpx computes the route figures once and
 * uses them, index for index, for each point's desc through BeaconDescription.
 */
#include "core/plans/gpx.h"

#include "core/numbers.h"
#include "core/figures.h"

#include <cmath>
#include "core/display.h"
#include "core/format.h"
#include "core/text.h"

namespace rsbn::plans {
namespace {

// One coordinate attribute of a point, checked.
template <typename Label>
bool ReadDegrees(const XmlPlan& xml, pugi::xml_node pt, const char* name, Label&& label,
                 double& value, FileReport& report) {
  // An attribute that is present but empty counts as missing, so lat="" gets the no-position error
  // rather than the number error.
  const auto text = Attribute(pt, name);
  if (!text || text->empty()) {
    report.Errors.push_back(xml.At(
        pt,
        Arg(Translate("core", "%1: no position (the %2 attribute is missing)"), {label(), name})));
    return false;
  }
  // Blanks and tabs around the number are tolerated; the error below quotes the untrimmed
  // attribute text.
  std::string_view t = *text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!TryParseDecimal(t, value)) {
    report.Errors.push_back(xml.At(pt, Arg(Translate("core", "%1: %2 %3 is not a decimal number"),
                                           {label(), name, QuoteInput(*text, 32)})));
    return false;
  }
  return true;
}

// The points of one list (rtept of a route, wpt, or trkpt of a track); false after an error.
template <typename Each>
bool ReadPoints(const XmlPlan& xml, Each&& forEachPoint, Route& parsed, FileReport& report) {
  // `number` is the 1-based position used in labels. `failed` makes the visitor skip every later
  // point, because the visitor has no way to stop the walk.
  std::size_t number = 0;
  bool failed = false;
  // Counted first, so that the points are placed once (a long route grows no copies).
  std::size_t count = 0;
  forEachPoint([&](pugi::xml_node) { ++count; });
  parsed.Points.reserve(parsed.Points.size() + count);
  // The second walk must visit the same nodes as the counting walk, since forEachPoint is called
  // twice.
  forEachPoint([&](pugi::xml_node pt) {
    if (failed) return;
    ++number;
    const std::string name = PlanName(ChildText(pt, "name"));
    auto label = [&] { return WaypointLabel(number, name); };
    double lat = 0, lon = 0;
    // Latitude is read before longitude, so a point lacking both reports only lat.
    if (!ReadDegrees(xml, pt, "lat", label, lat, report) ||
        !ReadDegrees(xml, pt, "lon", label, lon, report)) {
      failed = true;
      return;
    }
    // The range is checked only after both numbers parse. A faulty position stops the read just as
    // a malformed number does.
    if (const std::string fault = PositionFault(LatLonDeg{lat, lon}); !fault.empty()) {
      report.Errors.push_back(xml.At(pt, Arg(Translate("core", "%1: %2"), {label(), fault})));
      failed = true;
      return;
    }
    // The elevation, in metres, where the point has one.
    std::optional<double> altitude;
    double ele = 0;
    // An ele that is missing, not a number or not finite just leaves the point without an
    // altitude; it is never an error.
    if (const pugi::xml_node e = Child(pt, "ele"); e && TryParseDecimal(PlanName(e.child_value()), ele) &&
                                                  std::isfinite(ele))
      altitude = ele;
    parsed.Points.push_back(PlanPoint(name, {lat, lon}, altitude));
  });
  return !failed;
}

}  // namespace

FileReport ReadGpx(const XmlPlan& xml, Route& points) {
  FileReport report;
  const pugi::xml_node root = xml.Root();
  Route parsed;

  // The first route that has points.
  pugi::xml_node route;
  // Only routes with at least one rtept count, both for the choice and for the more-than-one
  // warning.
  std::size_t routes = 0;
  ForEachChild(root, "rte", [&](pugi::xml_node rte) {
    if (!Child(rte, "rtept")) return;
    ++routes;
    if (!route) route = rte;
  });
  bool ok;
  if (route) {
    parsed.Points.reserve(CountChildren(route, "rtept"));
    ok = ReadPoints(
        xml, [&](auto fn) { ForEachChild(route, "rtept", fn); }, parsed, report);
    // Example: with three routes that have points, the first is read and the warning says 3.
    if (ok && routes > 1)
      report.Warnings.push_back(
          {xml.FileName(), xml.Line(route),
           Arg(Translate("core", "the file holds %1 routes; the first was read"),
               {std::to_string(routes)})});
  } else if (Child(root, "wpt")) {
    parsed.Points.reserve(CountChildren(root, "wpt"));
    ok = ReadPoints(
        xml, [&](auto fn) { ForEachChild(root, "wpt", fn); }, parsed, report);
  } else {
    // Track fallback: the first trk with any segment that holds a trkpt. All of that track's
    // segments are joined in order.
    pugi::xml_node track;
    ForEachChild(root, "trk", [&](pugi::xml_node trk) {
      if (track) return;
      ForEachChild(trk, "trkseg", [&](pugi::xml_node seg) {
        if (Child(seg, "trkpt")) track = trk;
      });
    });
    // When no track qualifies, the visitor visits nothing and ok stays true. The result is an
    // empty route with no warning and no error.
    ok = ReadPoints(
        xml,
        [&](auto fn) {
          if (track)
            ForEachChild(track, "trkseg",
                         [&](pugi::xml_node seg) { ForEachChild(seg, "trkpt", fn); });
        },
        parsed, report);
    if (ok && track) {
      const std::string count = std::to_string(parsed.Points.size());
      // Every trk element is counted here, including those without points, so %2 can exceed the
      // number of tracks that had points.
      const std::size_t tracks = CountChildren(root, "trk");
      const std::string text =
          tracks > 1 ? Arg(Translate("core",
                                     "no route and no waypoints in the file: the track's %1 points "
                                     "became route points (the first of %2 tracks)"),
                           {count, std::to_string(tracks)})
                     : Arg(Translate("core",
                                     "no route and no waypoints in the file: the track's %1 points "
                                     "became route points"),
                           {count});
      report.Warnings.push_back({xml.FileName(), xml.Line(track), text});
    }
  }
  // On error `points` is untouched. The warnings above are added only after a successful read.
  if (!ok) return report;
  points = std::move(parsed);
  return report;
}

std::string BeaconDescription(const Waypoint& p, const PointFigures& f) {
  // There is no description when there is no beacon, or when the beacon has neither a name nor a
  // nonzero channel.
  if (!p.AssignedBeacon) return {};
  const Beacon& b = *p.AssignedBeacon;
  if (b.Name.empty() && b.Channel == 0) return {};
  std::string text = "РСБН";
  // The beacon name is fitted for XML, but its changes go to a throwaway list and are not reported
  // to the caller.
  ChangedNames unused;
  if (!b.Name.empty()) text += " " + FittedName(b.Name, KeepInXml, '?', unused);
  // The channel part is added only when FormatChannel returns some text.
  if (const std::string channel = FormatChannel(static_cast<std::uint32_t>(b.Channel));
      !channel.empty())
    text += ", канал " + channel;
  // Azimuth and range, two decimals each, are added only when ShowsBeaconValues allows them for
  // these figures.
  if (ShowsBeaconValues(f))
    text += ", азимут " + FixedText(*f.AzimuthDeg, 2) + "°, дальность " + FixedText(*f.RangeKm, 2) +
            " км";
  return text;
}

std::string WriteGpx(const Route& route, ChangedNames& changed) {
  // figures[i] belongs to route.Points[i]; they are computed once for the whole route.
  const std::vector<PointFigures> figures = ComputeFigures(route);
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node gpx = doc.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "rsbn-route";
  gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  pugi::xml_node rte = gpx.append_child("rte");
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    pugi::xml_node pt = rte.append_child("rtept");
    // Positions are dereferenced without a check, so export requires every point to have one.
    pt.append_attribute("lat") = ShortestText(p.Position->Lat).c_str();
    pt.append_attribute("lon") = ShortestText(p.Position->Lon).c_str();
    if (p.AltitudeM) pt.append_child("ele").text().set(ShortestText(*p.AltitudeM).c_str());
    // Names altered to fit XML are recorded in `changed`. A name that is empty after fitting gets
    // no name element.
    const std::string name = FittedName(p.Name, KeepInXml, '?', changed);
    if (!name.empty()) pt.append_child("name").text().set(name.c_str());
    if (const std::string desc = BeaconDescription(p, figures[i]); !desc.empty())
      pt.append_child("desc").text().set(desc.c_str());
  }
  return SaveXml(doc);
}

}  // namespace rsbn::plans
