/*
 * Reads the waypoints of an XML flight plan into a route, and writes a route back in the same
 * layout. ReadLnmpln walks Flightplan/Waypoints/Waypoint, taking each point's name, position and
 * optional altitude in feet. It stops at the first missing or malformed position and then leaves
 * `points` untouched. WriteLnmpln builds the document with pugixml and writes each point as a user
 * waypoint whose altitude, in feet, converts back to the stored metres.
 */
#include "core/plans/lnmpln.h"

#include "core/numbers.h"
#include "core/text.h"

namespace rsbn::plans {

FileReport ReadLnmpln(const XmlPlan& xml, Route& points) {
  FileReport report;
  const pugi::xml_node waypoints = Child(Child(xml.Root(), "Flightplan"), "Waypoints");
  Route parsed;
  parsed.Points.reserve(CountChildren(waypoints, "Waypoint"));
  std::size_t number = 0;
  // Set on the first error. The visitor then skips the remaining waypoints, and the parsed route
  // is dropped.
  bool failed = false;
  ForEachChild(waypoints, "Waypoint", [&](pugi::xml_node wp) {
    if (failed) return;
    ++number;
    std::string name = PlanName(ChildText(wp, "Ident"));
    // Ident wins; Name is used only when Ident is empty.
    if (name.empty()) name = PlanName(ChildText(wp, "Name"));
    auto label = [&] { return WaypointLabel(number, name); };
    const pugi::xml_node pos = Child(wp, "Pos");
    const auto latText = Attribute(pos, "Lat"), lonText = Attribute(pos, "Lon");
    // The error is placed at Pos when it exists and at the Waypoint otherwise, so the reported
    // line is as close as possible.
    if (!pos || !latText || !lonText) {
      report.Errors.push_back(xml.At(
          pos ? pos : wp,
          Arg(Translate("core", "%1: no position (a Pos element with Lat and Lon)"), {label()})));
      failed = true;
      return;
    }
    double lat = 0, lon = 0;
    // One message covers both numbers and quotes both texts, since it does not say which one
    // failed.
    if (!TryParseDecimal(*latText, lat) || !TryParseDecimal(*lonText, lon)) {
      report.Errors.push_back(
          xml.At(pos, Arg(Translate("core", "%1: Lat %2 or Lon %3 is not a decimal number"),
                          {label(), QuoteInput(*latText, 32), QuoteInput(*lonText, 32)})));
      failed = true;
      return;
    }
    if (const std::string fault = PositionFault(LatLonDeg{lat, lon}); !fault.empty()) {
      report.Errors.push_back(xml.At(pos, Arg(Translate("core", "%1: %2"), {label(), fault})));
      failed = true;
      return;
    }
    // The altitude, in feet, may be missing; 0 is none.
    double feet = 0;
    std::optional<double> altitude;
    // An Alt that cannot be read leaves no altitude; a readable one is converted from feet by
    // AltitudeFromFeet.
    if (const auto alt = Attribute(pos, "Alt"); alt && TryParseDecimal(*alt, feet))
      altitude = AltitudeFromFeet(feet);
    parsed.Points.push_back(PlanPoint(name, {lat, lon}, altitude));
  });
  if (failed) return report;
  points = std::move(parsed);
  return report;
}

std::string WriteLnmpln(const Route& route, ChangedNames& changed) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("LittleNavmap");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xsi:noNamespaceSchemaLocation") =
      "https://www.littlenavmap.org/schema/lnmpln.xsd";
  pugi::xml_node plan = root.append_child("Flightplan");
  pugi::xml_node header = plan.append_child("Header");
  AddText(header, "FlightplanType", "VFR");
  AddText(header, "CruisingAlt", "0");
  AddText(header, "FileVersion", "1.0");
  AddText(header, "ProgramName", "rsbn-route");
  AddText(header, "Documentation", "https://www.littlenavmap.org/lnmpln.html");
  pugi::xml_node waypoints = plan.append_child("Waypoints");
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    // Name and Ident both carry the fitted name, and both are left out when it is empty.
    const std::string name = FittedName(p.Name, KeepInXml, '?', changed);
    pugi::xml_node wp = waypoints.append_child("Waypoint");
    if (!name.empty()) {
      AddText(wp, "Name", name);
      AddText(wp, "Ident", name);
    }
    AddText(wp, "Type", "USER");
    pugi::xml_node pos = wp.append_child("Pos");
    // Coordinates are written with ShortestText, Lon before Lat.
    pos.append_attribute("Lon") = ShortestText(p.Position->Lon).c_str();
    pos.append_attribute("Lat") = ShortestText(p.Position->Lat).c_str();
    // The feet start at two decimals and keep as many as needed to convert back to the stored
    // metres within kAltitudeToleranceM. A point without an altitude writes "0.00", which the
    // format reads as none.
    const std::string altitude =
        p.AltitudeM ? TextReadingBack(AltitudeFeet(p), 2, *p.AltitudeM,
                                      [](double f) { return f * kMetresPerFoot; }, kAltitudeToleranceM)
                    : std::string("0.00");
    pos.append_attribute("Alt") = altitude.c_str();
  }
  return SaveXml(doc);
}

}  // namespace rsbn::plans
