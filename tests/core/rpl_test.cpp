/*
 * Tests the route file format against the Route and Waypoint model: the same signature and
 * 284-byte little-endian records, decoded into waypoints that keep their record bytes. On save,
 * the true computed azimuth, range, track, magnetic course and leg replace the stored ones.
 * Everything else is written back as loaded, including any filler after a name's zero byte and the
 * reserved bits. Further tests check that a record no program could write refuses the whole file
 * without touching the route, that impossible positions load with warnings, and that RplLosses
 * lists what a route loses in this format.
 */
#include "core/formats/rpl.h"

#include "core/figures.h"
#include "core/files.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <iterator>
#include <random>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::Point;
using test::ReadFile;
using test::S;
using test::TempDir;
using test::W;
using test::WriteFile;

// A waypoint in the south and east with frequency, variation and a beacon on channel 12, so every
// stored field has a non-zero value.
Waypoint Sample(const std::string& name) {
  return Point(name)
      .At({S(55, 45.5f), E(37, 37.2f)})
      .Frequency(118.5)
      .MagVar(-9.5)
      .Beacon("Внуково", 12, {N(55, 35.5f), E(37, 15.7f)});
}

std::uint32_t U32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
  return v;
}
float F32At(const std::string& bytes, std::size_t offset) {
  return std::bit_cast<float>(U32At(bytes, offset));
}
// Writes a value least significant byte first, the inverse of U32At.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
}

TEST(RouteFile, RecordLayoutIsExactAndLittleEndian) {
  const Route route = test::MakeRoute({Point("A").At({N(55), E(37)}), Sample("UUWW")});
  const std::string bytes = EncodeRpl(route);
  ASSERT_EQ(bytes.size(), 4u + 2 * 284u);
  EXPECT_EQ(bytes.substr(0, 4), "RaPl");
  // Offsets are taken in the second record, Sample's; the first point has no beacon.
  const std::size_t r = 4 + 284;
  EXPECT_EQ(bytes.substr(r, 5), std::string("UUWW\0", 5));
  EXPECT_EQ(bytes.substr(r + 5, 95), std::string(95, '\0')) << "zero filler";
  EXPECT_EQ(U32At(bytes, r + 100), std::bit_cast<std::uint32_t>(118.5f));
  EXPECT_EQ(U32At(bytes, r + 104), 1u) << "south";
  EXPECT_EQ(U32At(bytes, r + 108), 55u);
  EXPECT_EQ(F32At(bytes, r + 112), 45.5f);
  EXPECT_EQ(F32At(bytes, r + 124), 37.2f) << "the minutes typed come back as the same float";
  EXPECT_EQ(U32At(bytes, r + 128), std::bit_cast<std::uint32_t>(-9.5f));
  EXPECT_EQ(bytes.substr(r + 132, 8), "\xC2\xED\xF3\xEA\xEE\xE2\xEE" + std::string(1, '\0'))
      << "names in code page 1251";
  EXPECT_EQ(U32At(bytes, r + 232), 12u);
  // 248 + 8 = 256, the offset of the beacon longitude minutes.
  EXPECT_EQ(F32At(bytes, r + 248 + 8), 15.7f);
  EXPECT_EQ(U32At(bytes, r + 260), 0u) << "reserved";
  // The values at 264, 268 and 280 are ComputeFigures' results narrowed to float.
  const PointFigures f = ComputeFigures(route)[1];
  EXPECT_EQ(F32At(bytes, r + 264), static_cast<float>(*f.AzimuthDeg));
  EXPECT_EQ(F32At(bytes, r + 268), static_cast<float>(*f.RangeKm));
  EXPECT_EQ(F32At(bytes, r + 280), static_cast<float>(*f.LegKm));
  // In the first record, the 132 bytes from offset 132 (beacon name through reserved bits) must be
  // zero for a point without a beacon.
  EXPECT_EQ(bytes.substr(4 + 132, 152 - 20), std::string(132, '\0')) << "no beacon: zeros";
}

TEST(RouteFile, AnEmptyRouteIsTheSignatureAlone) {
  TempDir dir;
  ASSERT_TRUE(SaveRpl(Route{}, dir / "empty.rpl").Ok());
  EXPECT_EQ(ReadFile(dir / "empty.rpl"), "RaPl");
  Route route = test::MakeRoute({Sample("keep")});
  // Loading the bare signature empties a route that held a point.
  EXPECT_TRUE(LoadRpl(route, dir / "empty.rpl").Report.Ok());
  EXPECT_TRUE(route.Points.empty());
}

// Random records of every field the program may have written (any name filler, any reserved
// bits, any minutes and degrees, 0 or 1 hemispheres, finite numbers) load, save to the same
// bytes but for the computed values, which are the true ones, and save again unchanged.
TEST(RouteFile, RandomRecordsComeBackByteForByte) {
  std::mt19937 rng(20261217);
  auto u32 = [&] { return static_cast<std::uint32_t>(rng()); };
  // Bytes 0x20 to 0xFF except 0x7F, so no control character, which would refuse the file.
  auto textByte = [&] {  // any letter of code page 1251, no control character
    for (;;)
      if (const auto b = 0x20 + rng() % 0xE0; b != 0x7F) return static_cast<char>(b);
  };
  // One value in three is a hundredth step below 60, like typed minutes. The rest are arbitrary
  // bits, redrawn until finite, because a non-finite value refuses the file.
  auto finite = [&] {
    for (;;) {
      const float f = rng() % 3 == 0 ? static_cast<float>(rng() % 6000) / 100.0f
                                     : std::bit_cast<float>(u32());
      if (std::isfinite(f)) return f;
    }
  };
  for (int round = 0; round < 300; ++round) {
    const std::size_t points = rng() % 6;
    std::string bytes = "RaPl" + std::string(284 * points, '\0');
    for (std::size_t k = 0; k < points; ++k) {
      const std::size_t r = 4 + 284 * k;
      for (std::size_t at : {std::size_t{0}, std::size_t{132}}) {
        const std::size_t length = rng() % 100;
        // Each name has 0 to 99 text bytes, then its zero byte, then random filler that the loader
        // must keep so the record can be written back unchanged.
        for (std::size_t i = 0; i < 100; ++i)
          bytes[r + at + i] = i == length ? '\0' : i < length ? textByte() : static_cast<char>(rng());
      }
      for (std::size_t at : {100, 112, 124, 128, 244, 256})
        PutU32(bytes, r + at, std::bit_cast<std::uint32_t>(finite()));
      // Hemisphere flags get only 0 or 1, the values a loader accepts. The degree, channel and
      // reserved fields take any 32 bits: odd positions may warn, but they must not refuse the
      // file.
      for (std::size_t at : {104, 116, 236, 248}) PutU32(bytes, r + at, rng() % 2);
      for (std::size_t at : {108, 120, 232, 240, 252, 260}) PutU32(bytes, r + at, u32());
      // The computed values get random finite numbers. A save replaces them with the true ones, so
      // only the first 264 bytes of each record are compared.
      for (std::size_t at : {264, 268, 272, 276, 280})
        PutU32(bytes, r + at, std::bit_cast<std::uint32_t>(finite()));
    }
    Route route;
    const RplLoad load = DecodeRpl(bytes, route, "r.rpl");
    ASSERT_TRUE(load.Report.Ok()) << load.Report.Text();
    ASSERT_EQ(route.Points.size(), points);
    const std::string saved = EncodeRpl(route);
    ASSERT_EQ(saved.size(), bytes.size());
    for (std::size_t k = 0; k < points; ++k) {
      const std::size_t r = 4 + 284 * k;
      ASSERT_EQ(saved.substr(r, 264), bytes.substr(r, 264)) << round << " point " << k;
    }
    // A second decode and encode must reproduce the first save exactly.
    Route again;
    const RplLoad reread = DecodeRpl(saved, again, "r.rpl");
    ASSERT_TRUE(reread.Report.Ok()) << reread.Report.Text();
    EXPECT_EQ(EncodeRpl(again), saved) << round;
  }
}

TEST(RouteFile, ALongRouteComesBackAndStoredTrueValuesCountNoChange) {
  TempDir dir;
  Route route;
  for (int k = 0; k < 1500; ++k)
    route.Points.push_back(Point("P" + std::to_string(k))
                               .At({N(k % 90, static_cast<float>(k % 60) + 0.25f), E(k % 180)})
                               .Frequency(k / 8.0)
                               .Beacon("B", k % 100, {N(50), E(40)}));
  ASSERT_TRUE(SaveRpl(route, dir / "long.rpl").Ok());
  EXPECT_EQ(std::filesystem::file_size(dir / "long.rpl"), 4 + 284 * 1500u);
  Route loaded;
  const RplLoad load = LoadRpl(loaded, dir / "long.rpl");
  ASSERT_TRUE(load.Report.Ok() && load.Report.Warnings.empty()) << load.Report.Text();
  // The save stored the true computed values, so recomputing after the load must count no change.
  EXPECT_EQ(ChangedStoredFigures(loaded, ComputeFigures(loaded)), 0u);
  ASSERT_EQ(loaded.Points.size(), 1500u);
  for (std::size_t k = 0; k < 1500; ++k) {
    Waypoint p = loaded.Points[k];
    // The loaded point carries its file record; clearing it makes the comparison use only the
    // route fields.
    p.FileRecord.clear();
    ASSERT_EQ(p, route.Points[k]) << k;
  }
  EXPECT_EQ(EncodeRpl(loaded), ReadFile(dir / "long.rpl"));
}

// Stored values that contradict the positions were shown as they were: the table
// disagreed with the map.
TEST(RouteFile, StoredValuesThatAreNotTheTrueOnesAreCountedAndReplacedOnSave) {
  const Route route = test::MakeRoute({Sample("A"), Sample("B"), Sample("C")});
  std::string bytes = EncodeRpl(route);
  PutU32(bytes, 4 + 284 + 268, std::bit_cast<std::uint32_t>(999.0f));      // B's range
  // B and C are the same point, so C's true leg is 0, and 0.004 rounds to it at the shown
  // precision.
  PutU32(bytes, 4 + 2 * 284 + 280, std::bit_cast<std::uint32_t>(0.004f));  // C's leg, near 0
  Route loaded;
  ASSERT_TRUE(DecodeRpl(bytes, loaded, "r.rpl").Report.Ok());
  EXPECT_EQ(ChangedStoredFigures(loaded, ComputeFigures(loaded)), 1u)
      << "a difference under the last shown digit is none";
  // The expected file is the first two records of a fresh encoding followed by the modified third.
  // B's range is rewritten to its true value, while C's 0.004 keeps its bytes.
  EXPECT_EQ(EncodeRpl(loaded), EncodeRpl(route).substr(0, 4 + 2 * 284) + bytes.substr(4 + 2 * 284))
      << "the true range is written; the value within the last digit keeps its bytes";
}

TEST(RouteFile, ATrailingPieceOfARecordIsIgnoredWithAWarning) {
  const std::string bytes = EncodeRpl(test::MakeRoute({Sample("A"), Sample("B")}));
  // 1 and 283 bytes past the first record, the shortest and longest incomplete pieces.
  for (std::size_t k : {1u, 283u}) {
    Route route;
    const RplLoad load = DecodeRpl(std::string_view(bytes).substr(0, 4 + 284 + k), route, "t.rpl");
    EXPECT_TRUE(load.Report.Ok());
    EXPECT_EQ(route.Points.size(), 1u) << k;
    ASSERT_EQ(load.Report.Warnings.size(), 1u);
    EXPECT_EQ(load.Report.Warnings[0].Text(), "t.rpl: ignored " + std::to_string(k) +
                                                  " bytes at the end (an incomplete point record)");
  }
}

// Positions old editors could store load as stored, and the points are named.
TEST(RouteFile, ImpossiblePositionsLoadAsStoredWithAWarning) {
  std::string bytes = EncodeRpl(test::MakeRoute({Sample("GOOD"), Sample("WAY"), Sample("BEACON")}));
  PutU32(bytes, 4 + 284 + 108, 95);                                      // latitude degrees
  PutU32(bytes, 4 + 284 + 124, std::bit_cast<std::uint32_t>(60.0f));     // longitude minutes
  PutU32(bytes, 4 + 2 * 284 + 252, 181);                                 // beacon longitude
  PutU32(bytes, 4 + 2 * 284 + 124, std::bit_cast<std::uint32_t>(-1.0f)); // longitude minutes
  Route loaded;
  const RplLoad load = DecodeRpl(bytes, loaded, "r.rpl");
  ASSERT_TRUE(load.Report.Ok());
  ASSERT_EQ(load.Report.Warnings.size(), 2u);
  EXPECT_EQ(load.Report.Warnings[0].Text(),
            "r.rpl: point 2 'WAY' has an impossible position, kept as stored: waypoint latitude "
            "over 90°");
  EXPECT_EQ(load.Report.Warnings[1].Message,
            "point 3 'BEACON' has an impossible position, kept as stored: waypoint longitude "
            "minutes are negative or not a number; beacon longitude over 180°");
  // 95 degrees and 45.5 minutes south give a latitude near -95.76, beyond the valid range yet
  // kept.
  EXPECT_NEAR(loaded.Points[1].Position->Lat, -96, 1) << "95° 45.5' south";
  const std::string saved = EncodeRpl(loaded);
  for (std::size_t k = 0; k < 3; ++k)
    EXPECT_EQ(saved.substr(4 + 284 * k, 264), bytes.substr(4 + 284 * k, 264)) << "kept as stored";
}

// Random bytes after the signature loaded as a table of garbage: flags of 7, infinities.
TEST(RouteFile, RecordsNoProgramCanHaveWrittenRefuseTheFile) {
  const std::string good = EncodeRpl(test::MakeRoute({Sample("A"), Sample("B")}));
  struct Case {
    std::size_t offset;
    std::uint32_t value;
    const char* message;
  };
  // Offsets: the hemisphere flag at 104 and the beacon hemisphere at 236 of record 2, the range at
  // 268 and the frequency at 100 of record 1. 0xFFFFFFFF reads as the signed -1. The last case
  // writes 07 00 00 00 at byte 1 of B's name, turning it into B, a control byte and a zero.
  const Case cases[] = {
      {4 + 284 + 104, 7, "record 2 ('B') cannot be a route point: hemisphere flag 7 is neither 0 nor 1"},
      {4 + 284 + 236, 0xFFFFFFFF, "record 2 ('B') cannot be a route point: hemisphere flag -1 is neither 0 nor 1"},
      {4 + 268, 0x7F800000, "record 1 ('A') cannot be a route point: a value that is not a finite number"},
      {4 + 100, 0x7FC00000, "record 1 ('A') cannot be a route point: a value that is not a finite number"},
      {4 + 284 + 1, 0x00000007, "record 2 ('B\\x07') cannot be a route point: a name with control characters: not text"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    PutU32(bytes, c.offset, c.value);
    Route route = test::MakeRoute({Sample("keep")});
    const Route before = route;
    const RplLoad load = DecodeRpl(bytes, route, "bad.rpl");
    ASSERT_EQ(load.Report.Errors.size(), 1u) << c.message;
    EXPECT_EQ(load.Report.Errors[0].Text(), std::string("bad.rpl: ") + c.message);
    // One bad record refuses the whole file, so the route still holds only its keep point.
    EXPECT_EQ(route, before);
  }
}

TEST(RouteFile, ANameFieldWithoutAZeroByteGivesItsFirst99Bytes) {
  std::string bytes = EncodeRpl(test::MakeRoute({Sample("A")}));
  std::memset(bytes.data() + 4, 'Q', 100);
  Route loaded;
  ASSERT_TRUE(DecodeRpl(bytes, loaded, "t.rpl").Report.Ok());
  EXPECT_EQ(loaded.Points[0].Name, std::string(99, 'Q'));
  // Encoding gives the input back, so the hundredth Q, left out of the name, is kept with the
  // record.
  EXPECT_EQ(EncodeRpl(loaded), bytes);
}

TEST(RouteFile, FilesWithoutTheSignatureOrUnreadableLeaveTheRouteUnchanged) {
  TempDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"capital L", std::string("RaPL") + std::string(284, '\0')},
      {"too short", "RaP"},
      {"empty", ""},
      {"a flight plan", "[flightplan]\n"},
  };
  // The same route serves every case, so each failed load must leave it intact for the next one.
  Route route = test::MakeRoute({Sample("keep"), Sample("too")});
  const Route before = route;
  for (const auto& [what, bytes] : cases) {
    WriteFile(dir / "bad.rpl", bytes);
    const RplLoad load = LoadRpl(route, dir / "bad.rpl");
    ASSERT_EQ(load.Report.Errors.size(), 1u) << what;
    EXPECT_NE(load.Report.Errors[0].Text().find("bad.rpl: not a route file"), std::string::npos);
    EXPECT_EQ(route, before) << what;
  }
  for (const auto& path : {dir / "missing.rpl", dir.path()}) {
    const RplLoad load = LoadRpl(route, path);
    EXPECT_NE(load.Report.Text().find("cannot read"), std::string::npos) << load.Report.Text();
    EXPECT_EQ(route, before);
  }
}

TEST(RouteFile, SaveReplacesAnExistingFileUnderTheExactNameAndKeepsLinks) {
  TempDir dir;
  WriteFile(dir / "route", "old contents");
  std::filesystem::create_directory(dir / "routes");
  WriteFile(dir / "routes" / "old.rpl", "old contents");
  std::filesystem::create_symlink("routes/old.rpl", dir / "to-old.rpl");
  const Route route = test::MakeRoute({Sample("A")});
  ASSERT_TRUE(SaveRpl(route, dir / "route").Ok());
  EXPECT_EQ(ReadFile(dir / "route"), EncodeRpl(route)) << "no extension is added";
  // Saving through a link must write the link's target and keep the link itself.
  ASSERT_TRUE(SaveRpl(route, dir / "to-old.rpl").Ok());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-old.rpl"));
  EXPECT_EQ(ReadFile(dir / "routes" / "old.rpl"), EncodeRpl(route));
  const FileReport failed = SaveRpl(route, dir / "no-such-folder" / "r.rpl");
  EXPECT_NE(failed.Text().find("cannot save: No such file or directory"), std::string::npos)
      << failed.Text();
}

TEST(RouteFile, LossesNameWhatTheFileCannotKeep) {
  Route route = test::MakeRoute({Sample("A")});
  EXPECT_TRUE(RplLosses(route).empty());
  Beacon vor = test::RsbnBeacon("VOR", 0, {N(50), E(30)});
  vor.Kind = BeaconKind::VorDme;
  vor.Frequency = 113.1;
  // 60 + 5 + 40 = 105 characters, over the 99 limit, and the Greek letters lie outside code page
  // 1251. The point also has an altitude and a VOR-DME beacon, so each of these losses is counted
  // once.
  route.Points.push_back(Point(std::string(60, 'x') + "Ωμέγα" + std::string(40, 'y'))
                             .At({N(1), E(1)})
                             .Altitude(3000)
                             .Beacon(vor));
  // A point without a position, which the file writes at 0° N 0° E.
  route.Points.push_back(Point("unplaced"));
  // Setting route-level data, here the name, adds the last message.
  route.Data.Name = "Training";
  EXPECT_EQ(RplLosses(route),
            (std::vector<std::string>{
                "1 names longer than 99 characters are cut",
                "1 names have letters outside code page 1251, written as \"?\"",
                "1 altitudes are left out",
                "1 points without a position are written at 0° N 0° E",
                "1 beacons of kinds other than RSBN are written as RSBN beacons",
                "1 beacons lose their ident, frequency, elevation or rated range",
                "the route's name, departure, destination and cruise altitude are left out"}));
}

}  // namespace
}  // namespace rsbn
