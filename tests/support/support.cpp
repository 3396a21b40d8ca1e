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
  std::error_code ec;
  // A test may leave a folder without write permission behind.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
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
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path TestData(std::string_view name) {
  return std::filesystem::path(RSBN_TEST_DATA) / name;
}

Point::Point(std::string_view utf8Name) { CopyName(p_.WayName, Utf8ToCp1251(utf8Name)); }

Point& Point::At(GeoPos way) {
  p_.SetWayPos(way);
  return *this;
}

Point& Point::Frequency(float value) {
  p_.Frequency = value;
  return *this;
}

Point& Point::MagVar(float value) {
  p_.MagVar = value;
  return *this;
}

Point& Point::Beacon(std::string_view utf8Name, std::int32_t channel, GeoPos pos) {
  CopyName(p_.RSBNName, Utf8ToCp1251(utf8Name));
  p_.Channel = channel;
  p_.SetRSBNPos(pos);
  return *this;
}

Point& Point::Computed(float azimuth, float range, float track, float course, float leg) {
  p_.Azimuth = azimuth;
  p_.Range = range;
  p_.TrackAngle = track;
  p_.MagCourse = course;
  p_.LegDistance = leg;
  return *this;
}

Point& Point::Reserved(std::uint32_t value) {
  p_.Reserved = value;
  return *this;
}

RouteList MakeRoute(const std::vector<RoutePoint>& points) {
  RouteList route;
  for (const RoutePoint& p : points) RouteAppend(route, p);
  return route;
}

bool SameRoute(const RouteList& a, const RouteList& b) {
  return std::equal(a.Points.begin(), a.Points.end(), b.Points.begin(), b.Points.end(), SamePoint);
}

}  // namespace rsbn::test
