// What the tests share: temporary folders and files, builders of points and routes, and a
// check that a call throws with an exact message. No Qt.
#pragma once

#include "core/cp1251.h"
#include "core/geo.h"
#include "core/model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn::test {

// A fresh folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// The file's bytes, or an empty text when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// The names of the entries of a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// A file of the tests' own data (tests/data).
std::filesystem::path TestData(std::string_view name);

// Coordinates written as on a chart: N(55, 45.5) is 55°45.5' north.
inline GeoCoord N(std::int32_t deg, float min = 0) { return {0, deg, min}; }
inline GeoCoord S(std::int32_t deg, float min = 0) { return {1, deg, min}; }
inline GeoCoord E(std::int32_t deg, float min = 0) { return {0, deg, min}; }
inline GeoCoord W(std::int32_t deg, float min = 0) { return {1, deg, min}; }

// A waypoint built field by field: Point("UUWW").At({N(55, 35.5), E(37, 15.7)}).
class Point {
 public:
  explicit Point(std::string_view utf8Name = {});
  Point& At(GeoPos way);
  Point& At(LatLonDeg way);
  Point& Altitude(double metres);
  Point& Frequency(double value);
  Point& MagVar(double value);
  Point& Beacon(std::string_view utf8Name, std::int32_t channel, GeoPos pos);
  Point& Beacon(const rsbn::Beacon& beacon);

  operator Waypoint() const { return p_; }
  const Waypoint& Get() const { return p_; }

 private:
  Waypoint p_;
};

// An RSBN beacon of a library: name, channel, position.
rsbn::Beacon RsbnBeacon(std::string_view utf8Name, std::int32_t channel, GeoPos pos);

Route MakeRoute(const std::vector<Waypoint>& points);

// Passes when `call` throws an `E` whose what() is exactly `message`.
template <typename E, typename Call>
::testing::AssertionResult ThrowsWithMessage(Call&& call, std::string_view message) {
  try {
    call();
  } catch (const E& e) {
    if (e.what() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "threw \"" << e.what() << "\", not \"" << message << "\"";
  } catch (const std::exception& e) {
    return ::testing::AssertionFailure() << "threw another type: " << e.what();
  }
  return ::testing::AssertionFailure() << "threw nothing, expected \"" << message << "\"";
}

}  // namespace rsbn::test
