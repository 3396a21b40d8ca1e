#include "core/routefile.h"

#include "test_util.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace rsbn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

RoutePoint SamplePoint(const std::string& name, std::uint32_t reserved) {
  RoutePoint p;
  CopyName(p.WayName, name);
  CopyName(p.RSBNName, "\xC2\xED\xF3\xEA\xEE\xE2\xEE");  // Внуково
  p.Frequency = 118.5f;
  p.WayLatHemi = 1;
  p.WayLatDeg = 55;
  p.WayLatMin = 45.5f;
  p.WayLonHemi = 0;
  p.WayLonDeg = 37;
  p.WayLonMin = 37.2f;
  p.MagVar = -9.5f;
  p.Channel = 12;
  p.RSBNLatDeg = 55;
  p.RSBNLatMin = 35.5f;
  p.RSBNLonDeg = 37;
  p.RSBNLonMin = 15.7f;
  p.Reserved = reserved;
  p.Azimuth = 53.98f;
  p.Range = 14.21f;
  p.TrackAngle = 291.63f;
  p.MagCourse = 282.13f;
  p.LegDistance = 28.88f;
  return p;
}

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
  return v;
}

TEST(RouteFile, RecordLayoutIsExactAndLittleEndian) {
  RouteList route;
  RouteAppend(route, SamplePoint("UUWW", 0xA1B2C3D4));
  const std::string bytes = EncodeRouteFile(route);
  ASSERT_EQ(bytes.size(), 4u + 284u);
  EXPECT_EQ(bytes.substr(0, 4), "RaPl");
  const std::size_t r = 4;
  EXPECT_EQ(bytes.substr(r, 5), std::string("UUWW\0", 5));
  EXPECT_EQ(bytes.substr(r + 5, 95), std::string(95, '\0')) << "zero filler";
  EXPECT_EQ(U32At(bytes, r + 100), std::bit_cast<std::uint32_t>(118.5f));
  EXPECT_EQ(U32At(bytes, r + 104), 1u);
  EXPECT_EQ(U32At(bytes, r + 108), 55u);
  EXPECT_EQ(U32At(bytes, r + 128), std::bit_cast<std::uint32_t>(-9.5f));
  EXPECT_EQ(bytes.substr(r + 132, 8), "\xC2\xED\xF3\xEA\xEE\xE2\xEE" + std::string(1, '\0'));
  EXPECT_EQ(U32At(bytes, r + 232), 12u);
  EXPECT_EQ(U32At(bytes, r + 260), 0xA1B2C3D4u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[r + 260]), 0xD4) << "least significant byte first";
  EXPECT_EQ(U32At(bytes, r + 264), std::bit_cast<std::uint32_t>(53.98f));
  EXPECT_EQ(U32At(bytes, r + 280), std::bit_cast<std::uint32_t>(28.88f));
}

TEST(RouteFile, SaveAndLoadGiveTheRouteBackBitForBit) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint(std::string(99, 'N'), 7));
  RoutePoint odd = SamplePoint("odd", 0xFFFFFFFF);
  odd.Range = std::bit_cast<float>(0x7FA00001u);  // a signalling NaN with a payload
  odd.MagVar = -0.0f;
  odd.WayLatDeg = -2147483647 - 1;
  RouteAppend(route, odd);
  ASSERT_TRUE(SaveRouteFile(route, dir / "r.rpl").Ok());

  RouteList loaded;
  RouteAppend(loaded, BlankPoint());
  const FileReport report = LoadRouteFile(loaded, dir / "r.rpl");
  ASSERT_TRUE(report.Ok()) << report.Text();
  EXPECT_TRUE(report.Warnings.empty());
  ASSERT_EQ(RouteCount(loaded), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(SamePoint(loaded.Points[i], route.Points[i])) << i;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.Points[1].Range), 0x7FA00001u);
}

TEST(RouteFile, EmptyRouteIsTheSignatureAlone) {
  TempDir dir;
  ASSERT_TRUE(SaveRouteFile(RouteList{}, dir / "empty.rpl").Ok());
  EXPECT_EQ(ReadFile(dir / "empty.rpl"), "RaPl");
  RouteList route;
  RouteAppend(route, BlankPoint());
  EXPECT_TRUE(LoadRouteFile(route, dir / "empty.rpl").Ok());
  EXPECT_EQ(RouteCount(route), 0);
}

TEST(RouteFile, TrailingPieceOfARecordIsIgnoredWithAWarning) {
  RouteList two;
  RouteAppend(two, SamplePoint("A", 0));
  RouteAppend(two, SamplePoint("B", 0));
  const std::string bytes = EncodeRouteFile(two);
  for (std::size_t k : {1u, 283u}) {
    RouteList route;
    const FileReport report = DecodeRouteFile(std::string_view(bytes).substr(0, 4 + 284 + k), route, "t.rpl");
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(RouteCount(route), 1) << k;
    ASSERT_EQ(report.Warnings.size(), 1u);
    EXPECT_EQ(report.Warnings[0].Text(), "t.rpl: ignored " + std::to_string(k) + " bytes at the end (an incomplete point record)");
  }
}

TEST(RouteFile, NameFieldWithoutZeroByteGivesItsFirst99Bytes) {
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  std::string bytes = EncodeRouteFile(route);
  std::memset(bytes.data() + 4, 'Q', 100);
  RouteList loaded;
  ASSERT_TRUE(DecodeRouteFile(bytes, loaded, "t.rpl").Ok());
  EXPECT_EQ(RouteGetWayName(loaded, 0), std::string(99, 'Q'));
}

TEST(RouteFile, FilesWithoutTheSignatureLeaveTheRouteUnchanged) {
  TempDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"capital L", std::string("RaPL") + std::string(284, '\0')},
      {"too short", "RaP"},
      {"empty", ""},
      {"a flight plan", "[flightplan]\n"},
  };
  for (const auto& [what, bytes] : cases) {
    WriteFile(dir / "bad.rpl", bytes);
    RouteList route;
    RouteAppend(route, SamplePoint("keep", 5));
    const RouteList before = route;
    const FileReport report = LoadRouteFile(route, dir / "bad.rpl");
    ASSERT_EQ(report.Errors.size(), 1u) << what;
    EXPECT_NE(report.Errors[0].Text().find("bad.rpl: not a route file"), std::string::npos) << report.Text();
    ASSERT_EQ(RouteCount(route), 1);
    EXPECT_TRUE(SamePoint(route.Points[0], before.Points[0])) << what;
  }
}

TEST(RouteFile, UnreadableFilesAreReportedAndChangeNothing) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint("keep", 5));
  for (const auto& path : {dir / "missing.rpl", dir.path()}) {
    const FileReport report = LoadRouteFile(route, path);
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Text().find("cannot read"), std::string::npos) << report.Text();
    EXPECT_EQ(RouteGetWayName(route, 0), "keep");
  }
}

TEST(RouteFile, FailedSaveLeavesTheOldFileAndNoLitter) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  const struct {
    std::filesystem::path target;
    const char* why;
  } cases[] = {
      {dir / "no-such-folder" / "r.rpl", "No such file or directory"},
      {dir / "folder", "it is a folder"},
  };
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "folder" / "old.rpl", "old contents");
  for (const auto& c : cases) {
    const FileReport report = SaveRouteFile(route, c.target);
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Text().find("cannot save"), std::string::npos) << report.Text();
    EXPECT_NE(report.Text().find(c.why), std::string::npos) << report.Text();
  }
  EXPECT_EQ(ReadFile(dir / "folder" / "old.rpl"), "old contents");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 2u) << "only the folder and its old file";
}

TEST(RouteFile, SaveReplacesAnExistingFileUnderTheExactName) {
  TempDir dir;
  WriteFile(dir / "route", "old contents");
  std::filesystem::permissions(dir / "route", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  ASSERT_TRUE(SaveRouteFile(route, dir / "route").Ok());
  EXPECT_EQ(ReadFile(dir / "route"), EncodeRouteFile(route)) << "no extension is added";
  EXPECT_EQ(std::filesystem::status(dir / "route").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace rsbn
