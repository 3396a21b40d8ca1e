#include "core/editing.h"

#include "core/geo.h"

#include <cmath>
#include <string>

namespace rsbn {
namespace {

// A name for comparing: blanks at both ends left out, Latin and Cyrillic capitals made
// small (А-Я, Ё in UTF-8); other letters as they are.
std::string Folded(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xD0 && i + 1 < name.size()) {
      const auto d = static_cast<unsigned char>(name[i + 1]);
      if (d >= 0x90 && d <= 0x9F) {  // А-П to а-п
        out += '\xD0';
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р-Я to р-я
        out += '\xD1';
        out += static_cast<char>(d - 0x20);
      } else if (d == 0x81) {  // Ё to ё
        out += "\xD1\x91";
      } else {
        out += '\xD0';
        out += static_cast<char>(d);
      }
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::optional<LatLonDeg> InsertedPosition(const Route& route, std::size_t after) {
  if (route.Points.empty()) return std::nullopt;
  if (after >= route.Points.size()) after = route.Points.size() - 1;
  const std::optional<LatLonDeg>& here = route.Points[after].Position;
  if (after + 1 == route.Points.size()) return here;
  const std::optional<LatLonDeg>& next = route.Points[after + 1].Position;
  if (!here || !next) return std::nullopt;
  // The middle of the great-circle arc is where the sum of the ends' unit vectors points;
  // antipodes have none, and the point goes on the first.
  constexpr double kRad = 3.14159265358979323846 / 180;
  auto unit = [](LatLonDeg p, double v[3]) {
    v[0] = std::cos(p.Lat * kRad) * std::cos(p.Lon * kRad);
    v[1] = std::cos(p.Lat * kRad) * std::sin(p.Lon * kRad);
    v[2] = std::sin(p.Lat * kRad);
  };
  double a[3], b[3];
  unit(*here, a);
  unit(*next, b);
  const double x = a[0] + b[0], y = a[1] + b[1], z = a[2] + b[2];
  const double horizontal = std::hypot(x, y);
  if (horizontal + std::fabs(z) < 1e-12) return here;
  return LatLonDeg{std::atan2(z, horizontal) / kRad, std::atan2(y, x) / kRad};
}

std::vector<std::size_t> BeaconsNamed(const BeaconList& library, std::string_view name) {
  std::vector<std::size_t> found;
  const std::string wanted = Folded(name);
  if (wanted.empty()) return found;
  for (std::size_t i = 0; i < library.Beacons.size(); ++i)
    if (Folded(library.Beacons[i].Name) == wanted) found.push_back(i);
  return found;
}

std::optional<std::size_t> BeaconForName(const BeaconList& library, std::string_view name,
                                         const std::optional<LatLonDeg>& near) {
  const std::vector<std::size_t> found = BeaconsNamed(library, name);
  if (found.empty()) return std::nullopt;
  if (!near) return found.front();
  std::size_t best = found.front();
  float bestKm = INFINITY;
  for (const std::size_t i : found) {
    const std::optional<LatLonDeg>& pos = library.Beacons[i].Position;
    const float km = pos ? CalcDistance(*pos, *near) : INFINITY;
    if (km < bestKm) bestKm = km, best = i;
  }
  return best;
}

}  // namespace rsbn
