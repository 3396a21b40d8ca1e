// A mission's groups as a route and as a listing.
#include "core/formats/miz.h"

namespace rsbn {
namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end, quotes doubled.
void AppendField(std::string& csv, std::string_view field) {
  // A field with no comma, quote, CR or LF goes in as it is; otherwise the whole field is quoted
  // and each quote doubled, so `say "hi"` becomes `"say ""hi"""`.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    csv += field;
    return;
  }
  csv += '"';
  for (const char c : field) {
    if (c == '"') csv += '"';
    csv += c;
  }
  csv += '"';
}

}  // namespace

Route MissionRoute(const MissionGroup& group) {
  Route route;
  route.Data.Name = group.Name;
  route.Points.reserve(group.Points.size());
  for (const MissionPoint& p : group.Points) {
    Waypoint w;
    w.Name = p.Name;
    w.Position = p.Position;
    w.AltitudeM = p.AltitudeM;
    // An above-ground flag means nothing without an altitude, so it is set only when the point has
    // one.
    w.AltitudeAboveGround = p.AltitudeM.has_value() && p.AltitudeAboveGround;
    route.Points.push_back(std::move(w));
  }
  if (!group.Points.empty()) {
    const MissionPoint& first = group.Points.front();
    const MissionPoint& last = group.Points.back();
    // Departure and destination come only from points the mission named itself: the first point's
    // type must begin with TakeOff, and the last one's must be exactly Land.
    if (first.NamedInMission && first.Type.starts_with("TakeOff"))
      route.Data.Departure = first.Name;
    if (last.NamedInMission && last.Type == "Land") route.Data.Destination = last.Name;
  }
  return route;
}

std::string MissionGroupsCsv(const Mission& mission) {
  std::string csv = "coalition,country,category,group,points\n";
  for (const MissionGroup& g : mission.Groups) {
    // The four text fields are escaped and each is followed by a comma, so the plain point count
    // closes every row.
    for (const std::string_view field : {std::string_view(g.Coalition), std::string_view(g.Country),
                                         std::string_view(g.Category), std::string_view(g.Name)}) {
      AppendField(csv, field);
      csv += ',';
    }
    csv += std::to_string(g.Points.size());
    csv += '\n';
  }
  return csv;
}

}  // namespace rsbn
