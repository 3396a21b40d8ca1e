// Missions made by the tests: a zip archive made by libzip from entries, and the Lua of a
// small mission on any terrain.
#pragma once

#include "support/support.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <string_view>
#include <vector>

namespace rsbn::test {

struct Entry {
  std::string Name;
  std::string Bytes;
  zip_int32_t Method = ZIP_CM_DEFLATE;
  bool Encrypted = false;
};

// A zip archive made by libzip from the entries, as bytes.
inline std::string MakeZip(const std::vector<Entry>& entries) {
  const TempDir dir;
  const std::filesystem::path file = dir / "made.zip";
  int error = 0;
  zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(za, nullptr);
  for (const Entry& e : entries) {
    zip_source_t* s = zip_source_buffer(za, e.Bytes.data(), e.Bytes.size(), 0);
    const zip_int64_t index = zip_file_add(za, e.Name.c_str(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0) << zip_strerror(za);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), e.Method, 9);
    if (e.Encrypted) {
      EXPECT_EQ(zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                        "secret"),
                0);
    }
  }
  EXPECT_EQ(zip_close(za), 0);
  return test::ReadFile(file);
}

// A mission on `theatre` with a plane group of three points (taking off from an airfield,
// one without a name, one at a height above the ground), a helicopter group of the red
// side, and a group of vehicles, which is no flight.
inline std::string MissionLua(std::string_view theatre) {
  std::string lua = R"(mission = {
  ["theatre"] = "THEATRE",
  ["coalition"] = {
    ["red"] = { ["name"] = "red", ["country"] = { [1] = { ["name"] = "Ruritania", ["id"] = 81,
      ["helicopter"] = { ["group"] = { [1] = { ["name"] = "Hawk", ["route"] = { ["points"] = {
        [1] = { ["x"] = 1000, ["y"] = 2000, ["alt"] = 50, ["alt_type"] = "RADIO",
                ["type"] = "Turning Point", ["action"] = "Turning Point" } } } } } },
      ["vehicle"] = { ["group"] = { [1] = { ["name"] = "Trucks", ["route"] = { ["points"] = {
        [1] = { ["x"] = 0, ["y"] = 0 } } } } } } } } },
    ["blue"] = { ["name"] = "blue", ["country"] = { [1] = { ["name"] = "Freedonia", ["id"] = 80,
      ["plane"] = { ["group"] = { [1] = { ["name"] = "Owl, 1", ["units"] = {},
        ["route"] = { ["points"] = {
          [1] = { ["x"] = -6710.505371, ["y"] = 294536.875, ["alt"] = 18, ["alt_type"] = "BARO",
                  ["type"] = "TakeOffParking", ["action"] = "From Parking Area",
                  ["airdromeId"] = 12, ["name"] = "Home field", ["speed"] = 0 },
          [2] = { ["x"] = 25000.25, ["y"] = 310000.5, ["alt"] = 2000, ["alt_type"] = "BARO",
                  ["type"] = "Turning Point", ["action"] = "Turning Point", ["name"] = "" },
          [3] = { ["x"] = -150000, ["y"] = 150000, ["alt"] = 300, ["alt_type"] = "RADIO",
                  ["type"] = "Turning Point", ["action"] = "Fly Over Point",
                  ["name"] = "Low \"pass\"" },
        } } } } } } } },
  },
}
)";
  lua.replace(lua.find("THEATRE"), 7, theatre);
  return lua;
}

}  // namespace rsbn::test
