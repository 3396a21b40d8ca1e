/*
 * Tests the binary route file: a four-byte RaPl signature followed by one 284-byte little-endian
 * record per point. The tests encode routes in memory, save and load them through a temporary
 * folder, and check exact offsets and bit-for-bit round trips, NaN payloads and reserved bits
 * included. They also check warnings for impossible positions and trailing bytes, and errors for
 * files that are missing, unreadable or lack the signature. A failed load must leave the route
 * untouched, and a save must replace the named file, follow links to their target and leave no
 * other files behind.
 */
#include "core/routefile.h"
#include "core/textfile.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <iterator>
#include <random>

namespace rsbn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Gives every field a distinct value except the two beacon hemisphere flags. The reserved bits are
// a parameter, so a test can check that they are carried unchanged.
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

// Reads four bytes as a little-endian value: the loop starts at the highest byte and shifts each
// one up, so bytes D4 C3 B2 A1 give 0xA1B2C3D4.
std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
  return v;
}

TEST(RouteFile, RecordLayoutIsExactAndLittleEndian) {
  RouteList route;
  RouteAppend(route, SamplePoint("UUWW", 0xA1B2C3D4));
  // The layout asserted below: name at 0 (100 bytes), frequency at 100, waypoint latitude
  // hemisphere at 104 and degrees at 108, variation at 128, beacon name at 132 (100 bytes),
  // channel at 232, reserved bits at 260, azimuth at 264 and leg distance at 280, ending at 284.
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
  // The lowest int32 is spelled -2147483647 - 1 because the literal 2147483648 does not fit an
  // int. Negative degrees raise the single warning checked below.
  odd.WayLatDeg = -2147483647 - 1;
  RouteAppend(route, odd);
  ASSERT_TRUE(SaveRouteFile(route, dir / "r.rpl").Ok());

  RouteList loaded;
  // The route starts with a blank point; the count of two afterwards shows that loading replaces
  // the route rather than appending to it.
  RouteAppend(loaded, BlankPoint());
  const FileReport report = LoadRouteFile(loaded, dir / "r.rpl");
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_EQ(report.Warnings.size(), 1u) << report.Text();
  // Only the degrees are named: the NaN range, the negative zero variation and the all-ones
  // reserved bits do not make a position impossible.
  EXPECT_EQ(report.Warnings[0].Message,
            "point 2 'odd' has an impossible position, kept as stored: waypoint latitude degrees "
            "-2147483648 are negative");
  ASSERT_EQ(RouteCount(loaded), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(SamePoint(loaded.Points[i], route.Points[i])) << i;
  // A NaN never compares equal to itself, so its bits are compared to show that the payload
  // survives.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.Points[1].Range), 0x7FA00001u);
}

TEST(RouteFile, EmptyRouteIsTheSignatureAlone) {
  TempDir dir;
  ASSERT_TRUE(SaveRouteFile(RouteList{}, dir / "empty.rpl").Ok());
  EXPECT_EQ(ReadFile(dir / "empty.rpl"), "RaPl");
  RouteList route;
  // The blank point must be dropped, because a file holding only the signature loads as an empty
  // route.
  RouteAppend(route, BlankPoint());
  EXPECT_TRUE(LoadRouteFile(route, dir / "empty.rpl").Ok());
  EXPECT_EQ(RouteCount(route), 0);
}

TEST(RouteFile, TrailingPieceOfARecordIsIgnoredWithAWarning) {
  RouteList two;
  RouteAppend(two, SamplePoint("A", 0));
  RouteAppend(two, SamplePoint("B", 0));
  const std::string bytes = EncodeRouteFile(two);
  // One byte and 283 bytes are the shortest and longest pieces short of a full record. Either way
  // only the first point loads, and the warning gives the number of bytes dropped.
  for (std::size_t k : {1u, 283u}) {
    RouteList route;
    const FileReport report =
        DecodeRouteFile(std::string_view(bytes).substr(0, 4 + 284 + k), route, "t.rpl");
    EXPECT_TRUE(report.Ok());
    EXPECT_EQ(RouteCount(route), 1) << k;
    ASSERT_EQ(report.Warnings.size(), 1u);
    EXPECT_EQ(report.Warnings[0].Text(), "t.rpl: ignored " + std::to_string(k) +
                                             " bytes at the end (an incomplete point record)");
  }
}

// The reader takes whole records in buffers of 256; a long route crosses many of them.
TEST(RouteFile, ALongRouteComesBackFieldForField) {
  TempDir dir;
  RouteList route;
  // Each point differs in name, reserved bits, frequency, degrees, minutes, channel and leg, so a
  // record read out of place or split at a buffer edge would not compare equal.
  for (int k = 0; k < 1500; ++k) {
    RoutePoint p = SamplePoint("P" + std::to_string(k), static_cast<std::uint32_t>(k * 7919));
    p.Frequency = static_cast<float>(k) / 8;
    p.WayLatDeg = k % 90;
    p.WayLonMin = static_cast<float>(k % 60) + 0.25f;
    p.Channel = k;
    p.LegDistance = static_cast<float>(k) * 1.5f;
    RouteAppend(route, p);
  }
  ASSERT_TRUE(SaveRouteFile(route, dir / "long.rpl").Ok());
  // 4 + 284 × 1500 = 426004 bytes: the signature and whole records only.
  EXPECT_EQ(std::filesystem::file_size(dir / "long.rpl"), 4 + 284 * 1500u);
  RouteList loaded;
  const FileReport report = LoadRouteFile(loaded, dir / "long.rpl");
  ASSERT_TRUE(report.Ok() && report.Warnings.empty()) << report.Text();
  ASSERT_EQ(RouteCount(loaded), 1500);
  for (int k = 0; k < 1500; ++k) ASSERT_TRUE(SamePoint(loaded.Points[k], route.Points[k])) << k;
}

// A route file with impossible positions loads as stored, and the points are named.
TEST(RouteFile, ImpossiblePositionsLoadAsStoredWithAWarning) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint("GOOD", 0));
  RoutePoint way = SamplePoint("WAY", 0);
  // WAY's warning names only its latitude, so 60 longitude minutes do not count as impossible.
  // BEACON's two faults are joined by a semicolon in one warning.
  way.WayLatDeg = 95;
  way.WayLonMin = 60;
  RouteAppend(route, way);
  RoutePoint beacon = SamplePoint("BEACON", 0);
  beacon.RSBNLonDeg = 181;
  beacon.WayLonMin = -1;
  RouteAppend(route, beacon);
  // Twenty-one more copies of WAY make 23 impossible points: the first 20 get a warning each, and
  // a 21st warning sums up the remaining 3.
  for (int i = 0; i < 21; ++i) RouteAppend(route, way);
  ASSERT_TRUE(SaveRouteFile(route, dir / "r.rpl").Ok());
  RouteList loaded;
  const FileReport report = LoadRouteFile(loaded, dir / "r.rpl");
  ASSERT_TRUE(report.Ok());
  ASSERT_EQ(report.Warnings.size(), 21u);
  // Text() puts the displayed path and a colon before the message; Message holds the bare
  // sentence.
  EXPECT_EQ(report.Warnings[0].Text(),
            DisplayPath(dir / "r.rpl") +
                ": point 2 'WAY' has an impossible position, kept as stored: waypoint latitude "
                "over 90°");
  EXPECT_EQ(report.Warnings[1].Message,
            "point 3 'BEACON' has an impossible position, kept as stored: waypoint longitude "
            "minutes are negative or not a number; beacon longitude over 180°");
  EXPECT_EQ(report.Warnings[20].Message,
            "3 more points have impossible positions (the first 20 are listed)");
  ASSERT_EQ(RouteCount(loaded), RouteCount(route));
  for (int i = 0; i < RouteCount(route); ++i)
    EXPECT_TRUE(SamePoint(loaded.Points[i], route.Points[i])) << i;
}

TEST(RouteFile, NameFieldWithoutZeroByteGivesItsFirst99Bytes) {
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  std::string bytes = EncodeRouteFile(route);
  // Fills the first record's whole 100-byte name field, leaving no zero byte.
  std::memset(bytes.data() + 4, 'Q', 100);
  RouteList loaded;
  ASSERT_TRUE(DecodeRouteFile(bytes, loaded, "t.rpl").Ok());
  EXPECT_EQ(NameText(loaded.Points[0].WayName), std::string(99, 'Q'));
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
    // Each round loads into a route holding one point, which must survive the refused load field
    // for field.
    RouteAppend(route, SamplePoint("keep", 5));
    const RouteList before = route;
    const FileReport report = LoadRouteFile(route, dir / "bad.rpl");
    ASSERT_EQ(report.Errors.size(), 1u) << what;
    EXPECT_NE(report.Errors[0].Text().find("bad.rpl: not a route file"), std::string::npos)
        << report.Text();
    ASSERT_EQ(RouteCount(route), 1);
    EXPECT_TRUE(SamePoint(route.Points[0], before.Points[0])) << what;
  }
}

TEST(RouteFile, UnreadableFilesAreReportedAndChangeNothing) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint("keep", 5));
  RouteAppend(route, SamplePoint("too", 0xFFFFFFFF));
  const RouteList before = route;
  // A missing file and a path that is a folder must both be reported as unreadable.
  for (const auto& path : {dir / "missing.rpl", dir.path()}) {
    const FileReport report = LoadRouteFile(route, path);
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.Text().find("cannot read"), std::string::npos) << report.Text();
    ASSERT_EQ(RouteCount(route), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(SamePoint(route.Points[i], before.Points[i])) << path;
  }
}

TEST(RouteFile, FailedSaveLeavesTheOldFileAndNoLitter) {
  TempDir dir;
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  std::filesystem::create_directory(dir / "folder");
  WriteFile(dir / "folder" / "old.rpl", "old contents");
  WriteFile(dir / "old.rpl", "old contents too");
  // A link to a folder and a dangling link whose target lies in a missing folder make the save
  // resolve links before writing.
  std::filesystem::create_directory_symlink("folder", dir / "link-to-folder");
  std::filesystem::create_symlink("gone/r.rpl", dir / "link-into-missing-folder.rpl");
  const struct {
    std::filesystem::path target;
    const char* why;
  } cases[] = {
      {dir / "no-such-folder" / "r.rpl", "No such file or directory"},
      {dir / "folder", "it is a folder"},
      {dir / "link-to-folder", "it is a folder"},
      {dir / "link-into-missing-folder.rpl", "No such file or directory"},
      {dir / "old.rpl" / "r.rpl", "Not a directory"},  // a file where a folder should be
  };
  // Each failure text is the displayed path, then the system's reason or, for a folder, its own
  // wording.
  for (const auto& c : cases) {
    const FileReport report = SaveRouteFile(route, c.target);
    ASSERT_FALSE(report.Ok()) << c.target;
    EXPECT_NE(report.Text().find(DisplayPath(c.target) + ": cannot save: " + c.why),
              std::string::npos)
        << report.Text();
  }
  EXPECT_EQ(ReadFile(dir / "folder" / "old.rpl"), "old contents");
  EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents too");
  // recursive_directory_iterator does not descend into directory links by default. Five entries
  // therefore mean that no temporary file was left beside any target.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::recursive_directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 5u) << "only the folder, the two old files and the two links";
}

TEST(RouteFile, SaveThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  TempDir dir;
  std::filesystem::create_directory(dir / "routes");
  WriteFile(dir / "routes" / "old.rpl", "old contents");
  std::filesystem::create_symlink("routes/old.rpl", dir / "to-old.rpl");
  std::filesystem::create_symlink("routes/new.rpl",
                                  dir / "to-new.rpl");  // names a file not there yet
  // A link to a link: the save must follow the chain through to-old.rpl to routes/old.rpl.
  std::filesystem::create_symlink("to-old.rpl", dir / "to-link.rpl");
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  const std::pair<const char*, const char*> cases[] = {{"to-old.rpl", "routes/old.rpl"},
                                                       {"to-new.rpl", "routes/new.rpl"},
                                                       {"to-link.rpl", "routes/old.rpl"}};
  for (const auto& [link, file] : cases) {
    // The target is reset each round, so the read-back check sees only this round's write.
    WriteFile(dir / "routes" / "old.rpl", "old contents");
    ASSERT_TRUE(SaveRouteFile(route, dir / link).Ok()) << link;
    // The link stays a link: the save wrote the file it names instead of replacing the link with a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / link)) << link;
    EXPECT_EQ(ReadFile(dir / file), EncodeRouteFile(route)) << link;
  }
}

// Random routes, with any bit pattern in every number and names of up to 99 code page 1251
// bytes, come back from a save and a load bit for bit, and save again to the same bytes.
TEST(RouteFile, RandomRoutesComeBackBitForBit) {
  TempDir dir;
  std::mt19937 rng(20260613);
  const std::uint32_t special[] = {0x7FC00000, 0x7FA00001, 0xFFFFFFFF, 0x80000000, 0x00000001,
                                   0x7F800000, 0xFF800000, 0x7F7FFFFF, 0x00000000};
  // One value in four comes from the fixed list of bit patterns; the rest are arbitrary 32-bit
  // values.
  auto bits = [&]() -> std::uint32_t {
    return rng() % 4 == 0 ? special[rng() % std::size(special)] : static_cast<std::uint32_t>(rng());
  };
  auto f = [&] { return std::bit_cast<float>(bits()); };
  auto i = [&] { return std::bit_cast<std::int32_t>(bits()); };
  auto name = [&](char(&field)[kNameFieldSize]) {
    // One name in four has the full 99 bytes and the others 0 to 99. Bytes run from 1 to 255, so
    // no zero byte ends a name early.
    std::string text(rng() % 4 == 0 ? kMaxNameLength : rng() % (kMaxNameLength + 1), ' ');
    for (char& c : text) c = static_cast<char>(1 + rng() % 255);
    CopyName(field, text);
    // An ASSERT inside this lambda returns only from the lambda, not from the test.
    ASSERT_EQ(NameText(field), text);
  };
  for (int round = 0; round < 300; ++round) {
    RouteList route;
    const int points = static_cast<int>(rng() % 9);
    for (int k = 0; k < points; ++k) {
      RoutePoint p;
      name(p.WayName);
      name(p.RSBNName);
      p.Frequency = f();
      p.WayLatHemi = i();
      p.WayLatDeg = i();
      p.WayLatMin = f();
      p.WayLonHemi = i();
      p.WayLonDeg = i();
      p.WayLonMin = f();
      p.MagVar = f();
      p.Channel = i();
      p.RSBNLatHemi = i();
      p.RSBNLatDeg = i();
      p.RSBNLatMin = f();
      p.RSBNLonHemi = i();
      p.RSBNLonDeg = i();
      p.RSBNLonMin = f();
      p.Reserved = bits();
      p.Azimuth = f();
      p.Range = f();
      p.TrackAngle = f();
      p.MagCourse = f();
      p.LegDistance = f();
      RouteAppend(route, p);
    }
    ASSERT_TRUE(SaveRouteFile(route, dir / "r.rpl").Ok());
    RouteList loaded;
    // Loading into a route that already holds a point checks that the file's points replace it.
    RouteAppend(loaded, SamplePoint("replaced", 1));
    const FileReport report = LoadRouteFile(loaded, dir / "r.rpl");
    ASSERT_TRUE(report.Ok()) << report.Text();
    for (const Diagnostic& d : report.Warnings)  // random positions are mostly impossible
      EXPECT_NE(d.Message.find("impossible position"), std::string::npos) << d.Message;
    ASSERT_EQ(RouteCount(loaded), points);
    for (int k = 0; k < points; ++k)
      ASSERT_TRUE(SamePoint(loaded.Points[k], route.Points[k])) << round << " " << k;
    // Encoding the loaded route must give the saved bytes again, so a second save would change
    // nothing.
    EXPECT_EQ(EncodeRouteFile(loaded), ReadFile(dir / "r.rpl"));
  }
}

TEST(RouteFile, SaveReplacesAnExistingFileUnderTheExactName) {
  TempDir dir;
  WriteFile(dir / "route", "old contents");
  // Owner-only read and write permissions, which the save must keep on the replaced file.
  std::filesystem::permissions(
      dir / "route", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  RouteList route;
  RouteAppend(route, SamplePoint("A", 0));
  ASSERT_TRUE(SaveRouteFile(route, dir / "route").Ok());
  EXPECT_EQ(ReadFile(dir / "route"), EncodeRouteFile(route)) << "no extension is added";
  EXPECT_EQ(std::filesystem::status(dir / "route").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A single entry in the folder: no extension was added and no temporary or backup copy remains.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace rsbn
