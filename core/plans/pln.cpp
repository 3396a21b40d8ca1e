#include "core/plans/pln.h"

#include "core/cp1251.h"
#include "core/text.h"

#include <cmath>

namespace rsbn::plans {
namespace {

constexpr std::size_t kMissingShown = 4;
constexpr std::size_t kMissingQuoted = 24;  // bytes of each name shown

// A cursor over a WorldPosition text.
struct Cursor {
  std::string_view text;
  std::size_t pos = 0;

  void SkipBlanks() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  }
  bool Take(std::string_view s) {
    if (text.substr(pos, s.size()) != s) return false;
    pos += s.size();
    return true;
  }
  // Digits with at most one "." or "," among them.
  std::string_view Number() {
    const std::size_t start = pos;
    bool point = false;
    while (pos < text.size()) {
      const char c = text[pos];
      if (c >= '0' && c <= '9') {
        ++pos;
      } else if ((c == '.' || c == ',') && !point && pos > start && pos + 1 < text.size() &&
                 text[pos + 1] >= '0' && text[pos + 1] <= '9') {
        point = true;
        ++pos;
      } else {
        break;
      }
    }
    return text.substr(start, pos - start);
  }
};

// One axis: hemisphere letter, whole degrees, degree mark, minutes, "'", seconds, '"'.
// The seconds (with their mark) may be left out.
bool ParseAxis(Cursor& c, char positive, char negative, double maxDegrees, GeoCoord& axis,
               std::string& why) {
  // Each axis has texts of its own, so that a language can make the words agree.
  const bool lat = positive == 'N';
  c.SkipBlanks();
  if (c.pos >= c.text.size())
    return why = lat ? Translate("core", "no latitude") : Translate("core", "no longitude"), false;
  const char letter = c.text[c.pos];
  if (letter == positive || letter == positive + ('a' - 'A'))
    axis.Hemi = 0;
  else if (letter == negative || letter == negative + ('a' - 'A'))
    axis.Hemi = 1;
  else
    return why = lat ? Translate("core", "latitude without N or S")
                     : Translate("core", "longitude without E or W"),
           false;
  ++c.pos;
  c.SkipBlanks();
  const std::string_view degText = c.Number();
  double degrees = 0;
  if (degText.empty() || degText.find_first_of(".,") != std::string_view::npos ||
      !ParseDecimal(degText, degrees))
    return why = lat ? Translate("core", "latitude without whole degrees")
                     : Translate("core", "longitude without whole degrees"),
           false;
  c.SkipBlanks();
  if (!c.Take("\xC2\xB0") && !c.Take("*") && !c.Take("\xC2\xBA"))
    return why = lat ? Translate("core", "latitude without a degree mark")
                     : Translate("core", "longitude without a degree mark"),
           false;
  c.SkipBlanks();
  double minutes = 0, seconds = 0;
  if (!ParseDecimal(c.Number(), minutes, true) || (c.SkipBlanks(), !c.Take("'")))
    return why = lat ? Translate("core", "latitude without minutes")
                     : Translate("core", "longitude without minutes"),
           false;
  c.SkipBlanks();
  const std::size_t beforeSeconds = c.pos;
  const std::string_view secText = c.Number();
  if (!secText.empty()) {
    if (!ParseDecimal(secText, seconds, true) || (c.SkipBlanks(), !c.Take("\"")))
      return why = lat ? Translate("core", "latitude without its seconds mark")
                       : Translate("core", "longitude without its seconds mark"),
             false;
  } else {
    c.pos = beforeSeconds;
  }
  if (minutes >= 60 || seconds >= 60)
    return why = lat ? Translate("core", "latitude with minutes or seconds of 60 or more")
                     : Translate("core", "longitude with minutes or seconds of 60 or more"),
           false;
  const double totalMinutes = minutes + seconds / 60;
  if (degrees + totalMinutes / 60 > maxDegrees) {
    why = PositionFault(positive == 'N' ? degrees + totalMinutes / 60 : 0,
                        positive == 'N' ? 0 : degrees + totalMinutes / 60);
    return false;
  }
  axis.Deg = static_cast<std::int32_t>(degrees);
  axis.Min = static_cast<float>(totalMinutes);
  if (axis.Min >= 60.0f) {  // rounding to float can reach a whole degree
    axis.Deg += 1;
    axis.Min = 0;
  }
  if (axis.Deg == 0 && axis.Min == 0) axis.Hemi = 0;
  return true;
}

// Seconds of a coordinate's minutes, with the fewest decimals (2 to 10) that give the same
// float minutes back the way ParseAxis computes them.
std::string SecondsText(float minutes, int wholeMinutes) {
  const double seconds = (static_cast<double>(minutes) - wholeMinutes) * 60;
  std::string text;
  for (int decimals = 2; decimals <= 10; ++decimals) {
    text = FixedText(seconds, decimals);
    double back = 0;
    if (ParseDecimal(text, back) && back < 60 &&
        static_cast<float>(wholeMinutes + back / 60) == minutes)
      break;
  }
  return text;
}

std::string AxisText(GeoCoord c, char positive, char negative) {
  const GeoCoord w = WrittenCoord(c);
  const int wholeMinutes = static_cast<int>(std::floor(w.Min));
  std::string text(1, w.Hemi == 1 ? negative : positive);
  text += std::to_string(w.Deg) + "\xC2\xB0 " + std::to_string(wholeMinutes) + "' " +
          SecondsText(w.Min, wholeMinutes) + "\"";
  return text;
}

}  // namespace

bool ParseWorldPosition(std::string_view text, GeoPos& pos, std::string& why) {
  Cursor c{text};
  GeoPos p;
  if (!ParseAxis(c, 'N', 'S', 90, p.Lat, why)) return false;
  c.SkipBlanks();
  if (!c.Take(",")) return why = Translate("core", "no comma after the latitude"), false;
  if (!ParseAxis(c, 'E', 'W', 180, p.Lon, why)) return false;
  // The altitude that follows is not used.
  pos = p;
  why.clear();
  return true;
}

FileReport ReadPln(const XmlPlan& xml, RouteList& points) {
  FileReport report;
  const pugi::xml_node plan = Child(xml.Root(), "FlightPlan.FlightPlan");
  if (!plan) {
    report.Errors.push_back(
        xml.At(xml.Root(), Translate("core", "no FlightPlan.FlightPlan element in the plan")));
    return report;
  }
  RouteList parsed;
  parsed.Points.reserve(CountChildren(plan, "ATCWaypoint"));
  ChangedNames changed;
  std::vector<std::string> missing;
  pugi::xml_node firstMissing;
  std::size_t number = 0;
  bool failed = false;
  ForEachChild(plan, "ATCWaypoint", [&](pugi::xml_node wp) {
    if (failed) return;
    ++number;
    std::string_view name = ChildText(Child(wp, "ICAO"), "ICAOIdent");
    if (name.empty()) name = wp.attribute("id").value();
    const pugi::xml_node position = Child(wp, "WorldPosition");
    if (!position || std::string_view(position.child_value()).empty()) {
      if (missing.empty()) firstMissing = wp;
      missing.push_back(name.empty() ? "#" + std::to_string(number) : Quote(name, kMissingQuoted));
      return;
    }
    GeoPos pos;
    std::string why;
    if (!ParseWorldPosition(position.child_value(), pos, why)) {
      report.Errors.push_back(
          xml.At(position, Arg(Translate("core", "%1: %2: %3"),
                               {WaypointLabel(number, name), Quote(position.child_value()), why})));
      failed = true;
      return;
    }
    parsed.Points.push_back(PlanPoint(RouteName(name, changed), pos));
  });
  if (failed) return report;
  if (!missing.empty()) {
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < kMissingShown; ++i)
      list += (i ? ", " : "") + missing[i];
    if (missing.size() > kMissingShown) list = AndMore(list, missing.size() - kMissingShown);
    report.Errors.push_back(xml.At(
        firstMissing, Arg(Translate("core",
                                    "%1 of %2 waypoints have no position (%3): the plan "
                                    "names its waypoints only; save it again with positions"),
                          {std::to_string(missing.size()), std::to_string(number), list})));
    return report;
  }
  changed.AddWarning(
      report, xml.FileName(),
      Translate("core", "names with characters code page 1251 lacks, read with '?'"));
  points = std::move(parsed);
  return report;
}

std::string WorldPositionText(GeoPos pos) {
  return AxisText(pos.Lat, 'N', 'S') + "," + AxisText(pos.Lon, 'E', 'W') + ",+000000.00";
}

std::string WritePln(const RouteList& route, ChangedNames& changed) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const std::string name =
        Cp1251ToUtf8(FittedName(NameText(route.Points[i].WayName), KeepInXml, '?', changed));
    names.push_back(name.empty() ? GeneratedName(i + 1) : name);
  }
  const std::string first = names.front(), last = names.back();
  const std::string firstPos = WorldPositionText(route.Points.front().WayPos());
  const std::string lastPos = WorldPositionText(route.Points.back().WayPos());

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("SimBase.Document");
  root.append_attribute("Type") = "AceXML";
  root.append_attribute("version") = "1,0";
  AddText(root, "Descr", "AceXML Document");
  pugi::xml_node plan = root.append_child("FlightPlan.FlightPlan");
  AddText(plan, "Title", first + " to " + last);
  AddText(plan, "FPType", "VFR");
  AddText(plan, "CruisingAlt", "0");
  AddText(plan, "DepartureID", first);
  AddText(plan, "DepartureLLA", firstPos);
  AddText(plan, "DestinationID", last);
  AddText(plan, "DestinationLLA", lastPos);
  AddText(plan, "Descr", first + ", " + last);
  AddText(plan, "DepartureName", first);
  AddText(plan, "DestinationName", last);
  pugi::xml_node version = plan.append_child("AppVersion");
  AddText(version, "AppVersionMajor", "10");
  AddText(version, "AppVersionBuild", "61472");
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    pugi::xml_node wp = plan.append_child("ATCWaypoint");
    wp.append_attribute("id") = names[i].c_str();
    AddText(wp, "ATCWaypointType", "User");
    AddText(wp, "WorldPosition", WorldPositionText(route.Points[i].WayPos()));
  }
  return SaveXml(doc);
}

}  // namespace rsbn::plans
