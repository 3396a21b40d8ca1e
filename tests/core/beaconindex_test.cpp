// The spatial index over library beacons against a full scan, the search by text, and the
// text forms of what they find.
#include "core/beaconindex.h"
#include "core/diagnostic.h"
#include "core/libraries/listing.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace rsbn {
namespace {

Beacon At(std::string name, BeaconKind kind, double lat, double lon) {
  Beacon b;
  b.Name = std::move(name);
  b.Kind = kind;
  b.Position = LatLonDeg{lat, lon};
  return b;
}

// What the index must give: every beacon of the kinds within the distance, nearest first, of
// equal distances the earlier, cut to the limit.
std::vector<BeaconHit> Scan(std::span<const std::span<const Beacon>> libraries,
                            const NearQuery& q) {
  std::vector<std::pair<std::pair<float, std::size_t>, BeaconHit>> all;
  std::size_t order = 0;
  for (std::size_t l = 0; l < libraries.size(); ++l)
    for (std::size_t i = 0; i < libraries[l].size(); ++i, ++order) {
      const Beacon& b = libraries[l][i];
      if (!b.Position || !(KindBit(b.Kind) & q.Kinds)) continue;
      const float d = CalcDistance(q.At, *b.Position);
      if (q.WithinKm && !(d <= *q.WithinKm)) continue;
      all.push_back({{d, order},
                     {static_cast<std::uint32_t>(l), static_cast<std::uint32_t>(i), d,
                      CalcAzimuth(q.At, *b.Position)}});
    }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BeaconHit> hits;
  for (std::size_t i = 0; i < all.size() && i < q.Limit; ++i) hits.push_back(all[i].second);
  return hits;
}

// The index, and the search without one, against a scan of every beacon.
TEST(BeaconIndex, FindsWhatAFullScanFinds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), near(-0.5, 0.5);
  std::uniform_int_distribution<int> kind(0, kBeaconKindCount - 1);
  // Two libraries: one over the globe, one crowded around one place, with beacons on top of
  // each other, at the poles and on the date line.
  std::vector<Beacon> world, crowd;
  for (int i = 0; i < 3000; ++i)
    world.push_back(At("W", static_cast<BeaconKind>(kind(rng)), lat(rng), lon(rng)));
  for (int i = 0; i < 2000; ++i)
    crowd.push_back(At("C", static_cast<BeaconKind>(kind(rng)), 55 + near(rng), 37 + near(rng)));
  for (int i = 0; i < 5; ++i) crowd.push_back(At("twin", BeaconKind::Rsbn, 55.25, 37.25));
  crowd.push_back(At("north pole", BeaconKind::Ndb, 90, 0));
  crowd.push_back(At("south pole", BeaconKind::Ndb, -90, 45));
  crowd.push_back(At("date line", BeaconKind::Vor, 10, 180));
  crowd.push_back(At("date line west", BeaconKind::Vor, 10, -180));
  Beacon typed;  // no position: never found
  crowd.push_back(typed);
  const std::span<const Beacon> libraries[] = {world, crowd};
  const BeaconIndex index(libraries);
  EXPECT_EQ(index.Size(), 5009u);

  std::vector<LatLonDeg> places = {{55.25, 37.25}, {90, 0}, {-90, 100}, {10, 179.9},
                                   {10, -179.99},  {0, 0},  {55, 37},   {-55.25, -142.75}};
  for (int i = 0; i < 40; ++i) places.push_back({lat(rng), lon(rng)});
  const NearQuery shapes[] = {
      {{}, 1, kAllKinds, std::nullopt},
      {{}, 7, kAllKinds, std::nullopt},
      {{}, 25, KindBit(BeaconKind::Rsbn), std::nullopt},
      {{}, 10, KindBit(BeaconKind::Vor) | KindBit(BeaconKind::Ndb), 500.0},
      {{}, 1000, kAllKinds, 20.0},
      {{}, 3, kAllKinds, 0.0},
  };
  for (const LatLonDeg& p : places)
    for (NearQuery q : shapes) {
      q.At = p;
      SCOPED_TRACE(testing::Message() << p.Lat << " " << p.Lon << " limit " << q.Limit);
      const std::vector<BeaconHit> scan = Scan(libraries, q);
      EXPECT_EQ(index.Near(q), scan);
      EXPECT_EQ(NearWithoutIndex(libraries, q), scan);
    }
}

TEST(BeaconIndex, NearestDistanceAndBearing) {
  // 55°00' N 37°00' E and 56°00' N 38°00' E: a point at 55°30' N 37°20' E is about 59.48 km
  // from the first, one at 55°40' N 37°40' E about 42.51 km from the second.
  const std::vector<Beacon> library = {At("A", BeaconKind::Rsbn, 55, 37),
                                       At("B", BeaconKind::Vor, 56, 38)};
  const BeaconIndex index(library);
  const auto a = index.Nearest({55.5, 37 + 20.0 / 60});
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->Index, 0u);
  EXPECT_NEAR(a->DistanceKm, 59.48, 0.01);
  EXPECT_NEAR(a->BearingDeg, 200.8, 0.5);  // south-south-west of the point
  const auto b = index.Nearest({55 + 40.0 / 60, 37 + 40.0 / 60});
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->Index, 1u);
  EXPECT_NEAR(b->DistanceKm, 42.51, 0.01);
  // The kinds asked for, and nothing at all.
  EXPECT_EQ(index.Nearest({55 + 40.0 / 60, 37 + 40.0 / 60}, KindBit(BeaconKind::Rsbn))->Index, 0u);
  EXPECT_FALSE(index.Nearest({55, 37}, KindBit(BeaconKind::Dme)).has_value());
  EXPECT_FALSE(BeaconIndex().Nearest({55, 37}).has_value());
  EXPECT_TRUE(index.Near({{55, 37}, 0, kAllKinds, std::nullopt}).empty());
  EXPECT_TRUE(index.Near({{91, 37}, 1, kAllKinds, std::nullopt}).empty());
}

TEST(BeaconKinds, ParseAListOfKinds) {
  EXPECT_EQ(ParseKindList("VOR"), KindBit(BeaconKind::Vor));
  EXPECT_EQ(ParseKindList("rsbn, VOR-DME ,ndb-dme"),
            KindBit(BeaconKind::Rsbn) | KindBit(BeaconKind::VorDme) | KindBit(BeaconKind::NdbDme));
  EXPECT_TRUE(test::ThrowsWithMessage<ParseError>([] { ParseKindList("VOR,ILS"); },
                                                  "unknown beacon kind 'ILS'"));
  EXPECT_TRUE(
      test::ThrowsWithMessage<ParseError>([] { ParseKindList(""); }, "unknown beacon kind ''"));
}

std::vector<Beacon> SearchLibrary() {
  std::vector<Beacon> l;
  l.push_back(At("Восточный", BeaconKind::Rsbn, 55, 37));  // 0
  l.back().Channel = 12;
  l.push_back(At("Westmoor", BeaconKind::Vortac, 50, 10));  // 1
  l.back().Ident = "WMR";
  l.back().Channel = 12;
  l.back().ChannelBand = 'X';
  l.push_back(At("Lake Woodmere", BeaconKind::Ndb, 51, 11));  // 2
  l.back().Ident = "LWM";
  l.push_back(At("Moor", BeaconKind::Dme, 52, 12));  // 3
  l.back().Ident = "WM";
  l.back().Channel = 78;
  l.back().ChannelBand = 'Y';
  return l;
}

TEST(BeaconSearch, ByNameIdentOrChannelBestFirst) {
  const std::vector<Beacon> library = SearchLibrary();
  struct Case {
    const char* text;
    std::vector<std::uint32_t> found;
  };
  const Case cases[] = {
      {"wm", {3, 1, 2}},    // the ident itself, then begins with, then holds
      {"  MOOR ", {3, 1}},  // begins with, then holds; blanks and case ignored
      {"ВОСТ", {0}},        // Cyrillic capitals fold too
      {"12", {0, 1}},       // RSBN 12 and TACAN 12X
      {"12y", {}},          // no such band
      {"078Y", {3}},        // a channel written with its leading zero
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::uint32_t> found;
    for (const BeaconRef& r : SearchBeacons(library, c.text)) found.push_back(r.Index);
    EXPECT_EQ(found, c.found);
  }
}

TEST(BeaconListing, NearAndSearchAsCsvAndAsText) {
  std::vector<Beacon> library = SearchLibrary();
  library[1].Frequency = 113.3;
  library[1].ElevationM = 551.9928;
  library[1].Source = "navaids.csv";
  library[2].Frequency = 415.5;
  library[2].Name = "Lake \"Woodmere\", East";
  const std::span<const Beacon> libraries[] = {library};
  const std::vector<BeaconHit> hits = {{0, 1, 12.3456f, 359.96f}, {0, 2, 0.004f, 0}};
  EXPECT_EQ(NearCsv(libraries, hits),
            "name,ident,kind,channel,frequency,latitude,longitude,elevation_m,distance_km,"
            "bearing_deg,source\n"
            "Westmoor,WMR,VORTAC,12X,113.3,50.000000,10.000000,552.0,12.35,0.0,navaids.csv\n"
            "\"Lake \"\"Woodmere\"\", East\",LWM,NDB,,415.5,51.000000,11.000000,,0.00,0.0,\n");
  EXPECT_EQ(SearchCsv(libraries, {{0, 0}, {0, 3}}),
            "name,ident,kind,channel,frequency,latitude,longitude,elevation_m,source\n"
            "Восточный,,RSBN,12,,55.000000,37.000000,,\n"
            "Moor,WM,DME,78Y,,52.000000,12.000000,,\n");
  EXPECT_EQ(NearText(libraries, {hits[0]}),
            "Westmoor  WMR  VORTAC  12X  113.3 MHz  50.000000 10.000000  12.35 km  0.0°  "
            "navaids.csv\n");
  EXPECT_EQ(SearchText(libraries, {{0, 2}}),
            "Lake \"Woodmere\", East  LWM  NDB  415.5 kHz  51.000000 11.000000\n");
  EXPECT_EQ(FrequencyText(111.45), "111.45");
  EXPECT_EQ(FrequencyText(373), "373");
}

}  // namespace
}  // namespace rsbn
