#include "core/plans/fs9.h"

#include <charconv>
#include <cstdio>

namespace rsbn::plans {
namespace {

bool KeepInFs9(unsigned char c) { return c >= 0x20 && c != ','; }

// The shortest decimal text that reads back as the same float, with two digits before the
// point and at least two after it: 5.5 gives "05.50", 45.123456 gives "45.123456".
std::string MinutesText(float minutes) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, minutes, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buf, end) : std::string("0");
  std::size_t point = text.find('.');
  if (point == std::string::npos) {
    point = text.size();
    text += '.';
  }
  while (text.size() - point - 1 < 2) text += '0';
  if (point < 2) text.insert(0, 2 - point, '0');
  return text;
}

}  // namespace

std::string Fs9Coord(GeoCoord c, bool latitude) {
  const GeoCoord w = WrittenCoord(c);
  char degrees[16];
  std::snprintf(degrees, sizeof degrees, latitude ? "%02d" : "%03d", static_cast<int>(w.Deg));
  std::string text(1, latitude ? (w.Hemi == 1 ? 'S' : 'N') : (w.Hemi == 1 ? 'W' : 'E'));
  return text + degrees + "* " + MinutesText(w.Min) + "'";
}

std::string WriteFs9(const RouteList& route, ChangedNames& changed) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const std::string name = FittedName(NameText(route.Points[i].WayName), KeepInFs9, '?', changed);
    names.push_back(name.empty() ? GeneratedName(i + 1) : name);
  }
  auto position = [](const RoutePoint& p) {
    return Fs9Coord(p.WayPos().Lat, true) + ", " + Fs9Coord(p.WayPos().Lon, false) + ", +000000.00";
  };
  const std::string& first = names.front();
  const std::string& last = names.back();
  std::string out = "[flightplan]\r\nAppVersion=9.1.40901\r\n";
  out += "title=" + first + " to " + last + "\r\n";
  out += "description=" + first + ", " + last + "\r\n";
  out += "type=VFR\r\nroutetype=0\r\ncruising_altitude=0\r\n";
  out += "departure_id=" + first + ", " + position(route.Points.front()) + "\r\n";
  out += "destination_id=" + last + ", " + position(route.Points.back()) + "\r\n";
  out += "departure_name=" + first + "\r\ndestination_name=" + last + "\r\n";
  for (std::size_t i = 0; i < route.Points.size(); ++i)
    out += "waypoint." + std::to_string(i) + "=, " + names[i] + ", , " + names[i] + ", U, " +
           position(route.Points[i]) + ",\r\n";
  return out;
}

}  // namespace rsbn::plans
