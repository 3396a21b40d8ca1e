/*
 * Reads and writes the XML flight plan whose waypoints are ATCWaypoint elements, each carrying a
 * WorldPosition text of latitude, longitude and optional altitude. A small Cursor scans that text.
 * ParseAxis reads one axis (hemisphere letter, degrees, minutes, seconds), and ParseWorldPosition
 * joins two axes and the altitude, saying why a text fails. ReadPln gathers points in a local
 * route, stops at the first unreadable position, and refuses a plan with missing positions,
 * listing a few of them. The writer builds texts with AxisText and AltitudeText, choosing decimals
 * so that ParseWorldPosition gives back the same degrees and metres.
 */
#include "core/plans/pln.h"

#include "core/numbers.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace rsbn::plans {
namespace {

// At most this many missing waypoints are listed by name; the rest are counted through AndMore.
constexpr std::size_t kMissingShown = 4;
constexpr std::size_t kMissingQuoted = 24;  // bytes of each name shown

// A cursor over a WorldPosition text.
struct Cursor {
  // Callers may also move `pos` directly, as ParseAxis does to restore it.
  std::string_view text;
  std::size_t pos = 0;

  void SkipBlanks() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  }
  // Consumes s only on an exact match at the cursor; otherwise pos stays where it was.
  bool Take(std::string_view s) {
    if (text.substr(pos, s.size()) != s) return false;
    pos += s.size();
    return true;
  }
  // Digits with at most one "." or "," among them.
  std::string_view Number() {
    const std::size_t start = pos;
    bool point = false;
    // A separator counts only after at least one digit and before another digit. So "12." yields
    // "12" and leaves the point, and ".5" yields nothing.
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

// Degrees of whole degrees, minutes and seconds, as the reader adds them up.
double AxisDegrees(double degrees, double minutes, double seconds) {
  // Example: 55, 45, 12 gives 55 + (45 + 0.2) / 60 = 55.7533…. The writer checks its read-back
  // through this same sum.
  return degrees + (minutes + seconds / 60) / 60;
}

// One axis: hemisphere letter, whole degrees, degree mark, minutes, "'", seconds, '"'.
// The seconds (with their mark) may be left out.
bool ParseAxis(Cursor& c, char positive, char negative, double maxDegrees, double& axis,
               std::string& why) {
  // Each axis has texts of its own, so that a language can make the words agree.
  const bool lat = positive == 'N';
  c.SkipBlanks();
  // Each failure sets `why` and returns false through the comma operator.
  if (c.pos >= c.text.size())
    return why = lat ? Translate("core", "no latitude") : Translate("core", "no longitude"), false;
  const char letter = c.text[c.pos];
  bool south = false;
  // Upper- and lower-case letters are accepted. `south` also stands for west on the longitude
  // axis.
  if (letter == positive || letter == positive + ('a' - 'A'))
    south = false;
  else if (letter == negative || letter == negative + ('a' - 'A'))
    south = true;
  else
    return why = lat ? Translate("core", "latitude without N or S")
                     : Translate("core", "longitude without E or W"),
           false;
  ++c.pos;
  c.SkipBlanks();
  const std::string_view degText = c.Number();
  double degrees = 0;
  // Degrees must be whole: a decimal separator in them is rejected, not rounded.
  if (degText.empty() || degText.find_first_of(".,") != std::string_view::npos ||
      !TryParseDecimal(degText, degrees))
    return why = lat ? Translate("core", "latitude without whole degrees")
                     : Translate("core", "longitude without whole degrees"),
           false;
  c.SkipBlanks();
  // Three degree marks are accepted, "*" among them, with blanks allowed around them.
  if (!c.Take("\xC2\xB0") && !c.Take("*") && !c.Take("\xC2\xBA"))
    return why = lat ? Translate("core", "latitude without a degree mark")
                     : Translate("core", "longitude without a degree mark"),
           false;
  c.SkipBlanks();
  double minutes = 0, seconds = 0;
  // Minutes and their "'" mark are required; the minutes may be decimal.
  if (!TryParseDecimal(c.Number(), minutes) || (c.SkipBlanks(), !c.Take("'")))
    return why = lat ? Translate("core", "latitude without minutes")
                     : Translate("core", "longitude without minutes"),
           false;
  c.SkipBlanks();
  // The start is remembered so that the cursor can return there when no seconds follow.
  const std::size_t beforeSeconds = c.pos;
  const std::string_view secText = c.Number();
  if (!secText.empty()) {
    if (!TryParseDecimal(secText, seconds) || (c.SkipBlanks(), !c.Take("\"")))
      return why = lat ? Translate("core", "latitude without its seconds mark")
                       : Translate("core", "longitude without its seconds mark"),
             false;
  } else {
    c.pos = beforeSeconds;
  }
  // Checked after both parts are read, so 59' 60" fails here instead of carrying into the minutes.
  if (minutes >= 60 || seconds >= 60)
    return why = lat ? Translate("core", "latitude with minutes or seconds of 60 or more")
                     : Translate("core", "longitude with minutes or seconds of 60 or more"),
           false;
  const double value = AxisDegrees(degrees, minutes, seconds);
  // The summed degrees are checked, so 90 degrees 0' 1" is out of range although each part is
  // valid.
  if (value > maxDegrees) {
    why = PositionFault(positive == 'N' ? LatLonDeg{value, 0} : LatLonDeg{0, value});
    return false;
  }
  axis = south ? -value : value;
  // A zero value in the S or W hemisphere would give -0.0; it is stored as 0.
  if (axis == 0) axis = 0;  // no -0
  return true;
}

std::string AxisText(double degrees, char positive, char negative) {
  const bool south = degrees < 0;
  const double magnitude = std::fabs(degrees);
  // Example: 55.7533333 gives whole 55, minutes floor(45.2) = 45, and seconds of about 12.
  int whole = static_cast<int>(std::floor(magnitude));
  int wholeMinutes = static_cast<int>(std::floor((magnitude - whole) * 60));
  // Guards against floating error pushing the minutes up to 60.
  if (wholeMinutes >= 60) wholeMinutes = 59;
  // The seconds with as many decimals as the reader needs to give back these degrees.
  auto secondsText = [&] {
    // After a carry the seconds may come out a hair below zero.
    const double seconds = std::max(0.0, ((magnitude - whole) * 60 - wholeMinutes) * 60);
    // Decimals start at two and grow until the text, summed as the reader sums it and signed,
    // gives back `degrees`.
    return TextReadingBack(seconds, 2, degrees, [&](double s) {
      const double d = AxisDegrees(whole, wholeMinutes, s);
      return south ? -d : d;
    });
  };
  std::string seconds = secondsText();
  double back = 0;
  // Rounding can write 59.999… as 60. The minute is then carried, 60 minutes carry into the
  // degrees, and the seconds are recomputed; the max above keeps them from going below zero.
  if (TryParseDecimal(seconds, back) && back >= 60) {  // 59.999... written as 60: carry
    if (++wholeMinutes == 60) wholeMinutes = 0, ++whole;
    seconds = secondsText();
  }
  // A zero value always takes the positive letter, even when it is negative zero.
  std::string text(1, south && magnitude != 0 ? negative : positive);
  text += std::to_string(whole) + "\xC2\xB0 " + std::to_string(wholeMinutes) + "' " + seconds +
          "\"";
  return text;
}

// The altitude part of a WorldPosition: sign, six whole digits, the feet with as many
// decimals (at least two) as read back the same metres.
std::string AltitudeText(const Waypoint& p) {
  // The sign comes from the feet. The digits are built from magnitudes, so the read-back check
  // compares unsigned values.
  const double feet = AltitudeFeet(p);
  std::string digits =
      p.AltitudeM ? TextReadingBack(std::fabs(feet), 2, std::fabs(*p.AltitudeM),
                                    [](double f) { return f * kMetresPerFoot; }, kAltitudeToleranceM)
                  : std::string("0.00");
  const std::size_t point = digits.find('.');
  // Pads the whole part to six digits: 2000.00 becomes 002000.00, written as +002000.00. A longer
  // whole part, or a text without a point, is left as it is.
  if (point < 6) digits.insert(0, 6 - point, '0');
  return (feet < 0 ? "-" : "+") + digits;
}

}  // namespace

bool ParseWorldPosition(std::string_view text, LatLonDeg& pos, std::optional<double>& altitudeM,
                        std::string& why) {
  Cursor c{text};
  LatLonDeg p;
  // Latitude is limited to 90 and longitude to 180, with a comma between them; blanks around the
  // comma are allowed.
  if (!ParseAxis(c, 'N', 'S', 90, p.Lat, why)) return false;
  c.SkipBlanks();
  if (!c.Take(",")) return why = Translate("core", "no comma after the latitude"), false;
  if (!ParseAxis(c, 'E', 'W', 180, p.Lon, why)) return false;
  // The altitude that follows, in feet, is optional; one that cannot be read is none.
  altitudeM.reset();
  // Anything after the longitude that does not start with a comma is ignored.
  c.SkipBlanks();
  if (c.Take(",")) {
    std::string_view rest = c.text.substr(c.pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    double feet = 0;
    if (TryParseDecimal(rest, feet)) altitudeM = AltitudeFromFeet(feet);
  }
  // `pos` is assigned only on success, and `why` is cleared then.
  pos = p;
  why.clear();
  return true;
}

FileReport ReadPln(const XmlPlan& xml, Route& points) {
  FileReport report;
  // Without this element the read fails at once.
  const pugi::xml_node plan = Child(xml.Root(), "FlightPlan.FlightPlan");
  if (!plan) {
    report.Errors.push_back(
        xml.At(xml.Root(), Translate("core", "no FlightPlan.FlightPlan element in the plan")));
    return report;
  }
  Route parsed;
  parsed.Points.reserve(CountChildren(plan, "ATCWaypoint"));
  std::vector<std::string> missing;
  pugi::xml_node firstMissing;
  std::size_t number = 0;
  bool failed = false;
  ForEachChild(plan, "ATCWaypoint", [&](pugi::xml_node wp) {
    if (failed) return;
    ++number;
    // The name is ICAO/ICAOIdent, or the id attribute when that is empty.
    std::string name = PlanName(ChildText(Child(wp, "ICAO"), "ICAOIdent"));
    if (name.empty()) name = PlanName(wp.attribute("id").value());
    const pugi::xml_node position = Child(wp, "WorldPosition");
    // A missing or empty WorldPosition does not stop the walk. All such waypoints are gathered
    // into one error, located at the first of them.
    if (!position || std::string_view(position.child_value()).empty()) {
      if (missing.empty()) firstMissing = wp;
      // Unnamed waypoints appear by number, such as "#3"; names are quoted with kMissingQuoted as
      // the limit.
      missing.push_back(name.empty() ? "#" + std::to_string(number) : QuoteInput(name, kMissingQuoted));
      return;
    }
    LatLonDeg pos;
    std::optional<double> altitude;
    std::string why;
    // A position that is present but unreadable ends the read at once, with the reason from
    // ParseWorldPosition.
    if (!ParseWorldPosition(position.child_value(), pos, altitude, why)) {
      report.Errors.push_back(xml.At(
          position, Arg(Translate("core", "%1: %2: %3"),
                        {WaypointLabel(number, name), QuoteInput(position.child_value(), 32), why})));
      failed = true;
      return;
    }
    parsed.Points.push_back(PlanPoint(name, pos, altitude));
  });
  // A parse error takes precedence over missing positions, and only that error is reported.
  if (failed) return report;
  if (!missing.empty()) {
    std::string list;
    for (std::size_t i = 0; i < missing.size() && i < kMissingShown; ++i)
      list += (i ? ", " : "") + missing[i];
    // Example: with six missing, four names are listed, then AndMore for the other 2. `number` is
    // the total, because the walk ran to the end.
    if (missing.size() > kMissingShown) list = AndMore(list, missing.size() - kMissingShown);
    report.Errors.push_back(xml.At(
        firstMissing, Arg(Translate("core",
                                    "%1 of %2 waypoints have no position (%3): the plan "
                                    "names its waypoints only; save it again with positions"),
                          {std::to_string(missing.size()), std::to_string(number), list})));
    return report;
  }
  points = std::move(parsed);
  return report;
}

std::string WorldPositionText(const Waypoint& p) {
  // The three parts are joined by commas without blanks, the form ParseWorldPosition reads.
  return AxisText(p.Position->Lat, 'N', 'S') + "," + AxisText(p.Position->Lon, 'E', 'W') + "," +
         AltitudeText(p);
}

std::string WritePln(const Route& route, ChangedNames& changed) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const std::string name = FittedName(route.Points[i].Name, KeepInXml, '?', changed);
    // The id and the departure and destination fields need a name, so an empty one is replaced by
    // GeneratedName of the 1-based index.
    names.push_back(name.empty() ? GeneratedName(i + 1) : name);
  }
  // Needs at least one point, because front() and back() of an empty route are undefined.
  const std::string first = names.front(), last = names.back();
  const std::string firstPos = WorldPositionText(route.Points.front());
  const std::string lastPos = WorldPositionText(route.Points.back());

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("SimBase.Document");
  root.append_attribute("Type") = "AceXML";
  root.append_attribute("version") = "1,0";
  AddText(root, "Descr", "AceXML Document");
  pugi::xml_node plan = root.append_child("FlightPlan.FlightPlan");
  // Departure and destination are the first and last points, even when the route has only one
  // point.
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
    AddText(wp, "WorldPosition", WorldPositionText(route.Points[i]));
  }
  return SaveXml(doc);
}

}  // namespace rsbn::plans
