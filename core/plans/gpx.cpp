#include "core/plans/gpx.h"

#include "core/cp1251.h"
#include "core/display.h"
#include "core/format.h"
#include "core/text.h"

namespace rsbn::plans {
namespace {

// One coordinate attribute of a point, checked.
template <typename Label>
bool ReadDegrees(const XmlPlan& xml, pugi::xml_node pt, const char* name, Label&& label,
                 double& value, FileReport& report) {
  const auto text = Attribute(pt, name);
  if (!text || text->empty()) {
    report.Errors.push_back(xml.At(
        pt,
        Arg(Translate("core", "%1: no position (the %2 attribute is missing)"), {label(), name})));
    return false;
  }
  std::string_view t = *text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!ParseDecimal(t, value)) {
    report.Errors.push_back(xml.At(pt, Arg(Translate("core", "%1: %2 %3 is not a decimal number"),
                                           {label(), name, Quote(*text)})));
    return false;
  }
  return true;
}

// The points of one list (rtept of a route, wpt, or trkpt of a track); false after an error.
template <typename Each>
bool ReadPoints(const XmlPlan& xml, Each&& forEachPoint, RouteList& parsed, ChangedNames& changed,
                FileReport& report) {
  std::size_t number = 0;
  bool failed = false;
  forEachPoint([&](pugi::xml_node pt) {
    if (failed) return;
    ++number;
    const std::string_view name = ChildText(pt, "name");
    auto label = [&] { return WaypointLabel(number, name); };
    double lat = 0, lon = 0;
    if (!ReadDegrees(xml, pt, "lat", label, lat, report) ||
        !ReadDegrees(xml, pt, "lon", label, lon, report)) {
      failed = true;
      return;
    }
    if (const std::string fault = PositionFault(lat, lon); !fault.empty()) {
      report.Errors.push_back(xml.At(pt, Arg(Translate("core", "%1: %2"), {label(), fault})));
      failed = true;
      return;
    }
    parsed.Points.push_back(PlanPoint(RouteName(name, changed), PosFromDegrees(lat, lon)));
  });
  return !failed;
}

}  // namespace

FileReport ReadGpx(const XmlPlan& xml, RouteList& points) {
  FileReport report;
  const pugi::xml_node root = xml.Root();
  RouteList parsed;
  ChangedNames changed;

  // The first route that has points.
  pugi::xml_node route;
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
        xml, [&](auto fn) { ForEachChild(route, "rtept", fn); }, parsed, changed, report);
    if (ok && routes > 1)
      report.Warnings.push_back(
          {xml.FileName(), xml.Line(route),
           Arg(Translate("core", "the file holds %1 routes; the first was read"),
               {std::to_string(routes)})});
  } else if (Child(root, "wpt")) {
    parsed.Points.reserve(CountChildren(root, "wpt"));
    ok = ReadPoints(
        xml, [&](auto fn) { ForEachChild(root, "wpt", fn); }, parsed, changed, report);
  } else {
    pugi::xml_node track;
    ForEachChild(root, "trk", [&](pugi::xml_node trk) {
      if (track) return;
      ForEachChild(trk, "trkseg", [&](pugi::xml_node seg) {
        if (Child(seg, "trkpt")) track = trk;
      });
    });
    ok = ReadPoints(
        xml,
        [&](auto fn) {
          if (track)
            ForEachChild(track, "trkseg",
                         [&](pugi::xml_node seg) { ForEachChild(seg, "trkpt", fn); });
        },
        parsed, changed, report);
    if (ok && track) {
      const std::string count = std::to_string(parsed.Points.size());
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
  if (!ok) return report;
  changed.AddWarning(
      report, xml.FileName(),
      Translate("core", "names with characters code page 1251 lacks, read with '?'"));
  points = std::move(parsed);
  return report;
}

std::string BeaconDescription(const RoutePoint& p) {
  const std::string_view beacon = NameText(p.RSBNName);
  if (beacon.empty() && p.Channel == 0) return {};
  std::string text = "РСБН";
  ChangedNames unused;
  if (!beacon.empty()) text += " " + Cp1251ToUtf8(FittedName(beacon, KeepInXml, '?', unused));
  if (const std::string channel = FormatChannel(static_cast<std::uint32_t>(p.Channel));
      !channel.empty())
    text += ", канал " + channel;
  if (ShowsBeaconValues(p))
    text += ", азимут " + FixedText(p.Azimuth, 2) + "°, дальность " + FixedText(p.Range, 2) + " км";
  return text;
}

std::string WriteGpx(const RouteList& route, ChangedNames& changed) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node gpx = doc.append_child("gpx");
  gpx.append_attribute("version") = "1.1";
  gpx.append_attribute("creator") = "rsbn-route";
  gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
  pugi::xml_node rte = gpx.append_child("rte");
  for (const RoutePoint& p : route.Points) {
    pugi::xml_node pt = rte.append_child("rtept");
    const GeoPos pos = p.WayPos();
    pt.append_attribute("lat") = DegreesText(pos.Lat).c_str();
    pt.append_attribute("lon") = DegreesText(pos.Lon).c_str();
    const std::string name = Cp1251ToUtf8(FittedName(NameText(p.WayName), KeepInXml, '?', changed));
    if (!name.empty()) pt.append_child("name").text().set(name.c_str());
    if (const std::string desc = BeaconDescription(p); !desc.empty())
      pt.append_child("desc").text().set(desc.c_str());
  }
  return SaveXml(doc);
}

}  // namespace rsbn::plans
