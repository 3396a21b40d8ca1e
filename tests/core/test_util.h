// Helpers shared by the engine tests: temporary folders and files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace rsbn::test {

// A fresh folder removed with everything in it when the object goes.
class TempDir {
 public:
  // Two draws from random_device make the name, so tests running in parallel do not share a
  // folder.
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("rsbn-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  // The error_code form of remove_all does not throw, so a folder that cannot be removed does not
  // end the run from a destructor.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Copying is deleted so that two objects can never remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Gives the path of a file inside the folder.
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  // Binary mode writes the bytes unchanged, with no translation of newlines.
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path TestData(std::string_view name) {
  // RSBN_TEST_DATA has to be defined as a path literal when this is compiled.
  return std::filesystem::path(RSBN_TEST_DATA) / name;
}

}  // namespace rsbn::test
