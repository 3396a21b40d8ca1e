/*
 * Gives the tests a scratch folder that deletes itself, whole-file binary reads and writes, a
 * sorted folder listing, paths into the test data, and builders for waypoints, beacons and routes.
 * TempDir makes its folder in the constructor and removes it in the destructor, so a test's files
 * live as long as the object. Point edits one Waypoint in place and returns itself, so its setters
 * chain and the result converts to a Waypoint.
 */
#include "support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace rsbn::test {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("rsbn-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Every call here takes the error_code overload, so the destructor never throws and failures are
  // ignored.
  std::error_code ec;
  // A test may leave a folder without write permission behind.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  // remove_all runs after the permission pass, because entries inside a folder without write
  // permission could not be deleted.
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code overload a missing or unreadable folder gives an empty list instead of an
  // exception; the sort makes the result independent of the file system's order.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path TestData(std::string_view name) {
  return std::filesystem::path(RSBN_TEST_DATA) / name;
}

Point::Point(std::string_view utf8Name) { p_.Name = std::string(utf8Name); }

Point& Point::At(GeoPos way) { return At(PosDegrees(way)); }

Point& Point::At(LatLonDeg way) {
  p_.Position = way;
  return *this;
}

Point& Point::Altitude(double metres) {
  p_.AltitudeM = metres;
  return *this;
}

Point& Point::Frequency(double value) {
  p_.Frequency = value;
  return *this;
}

Point& Point::MagVar(double value) {
  p_.MagVarDeg = value;
  return *this;
}

Point& Point::Beacon(std::string_view utf8Name, std::int32_t channel, GeoPos pos) {
  return Beacon(RsbnBeacon(utf8Name, channel, pos));
}

Point& Point::Beacon(const rsbn::Beacon& beacon) {
  p_.AssignedBeacon = beacon;
  return *this;
}

rsbn::Beacon RsbnBeacon(std::string_view utf8Name, std::int32_t channel, GeoPos pos) {
  rsbn::Beacon b;
  b.Name = std::string(utf8Name);
  b.Channel = channel;
  // A default GeoPos leaves the beacon's Position untouched, so RsbnBeacon("OLD", 3, {}) sets only
  // the name and the channel.
  if (pos != GeoPos{}) b.Position = PosDegrees(pos);
  return b;
}

Route MakeRoute(const std::vector<Waypoint>& points) {
  Route route;
  route.Points = points;
  return route;
}

}  // namespace rsbn::test
