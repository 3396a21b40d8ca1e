#include "core/formats/rpl.h"
#include "core/formats/rsbn.h"

#include <gtest/gtest.h>

#include <string>

namespace rsbn {
namespace {

// Everything a route can hold that a route file cannot: altitudes, a long Greek name, a VOR
// with its elevation and ranges, route data, and values that need every digit.
Route RichRoute() {
  Route route;
  route.Data = {"Тренировка 3", "UUEM", "UUBW", 3000.5};
  Waypoint& a = route.Points.emplace_back();
  a.Name = "Αθήνα";
  for (int i = 0; i < 12; ++i) a.Name += "Ωμέγα";  // 65 Greek letters
  a.Position = LatLonDeg{-33.868820000000001, 151.20929};
  a.AltitudeM = 1234.5678;
  a.MagVarDeg = -12.3;
  a.Frequency = 118.025;
  Beacon& b = a.AssignedBeacon.emplace();
  b.Name = "Sydney";
  b.Ident = "SY";
  b.Kind = BeaconKind::VorDme;
  b.Channel = 78;
  b.ChannelBand = 'X';
  b.Frequency = 113.1;
  b.Position = LatLonDeg{-33.9, 151.17};
  b.ElevationM = 6.1;
  b.RatedRangeKm = 240;
  b.StationVariationDeg = 12.5;
  b.Source = "navaids.csv";
  Waypoint& c = route.Points.emplace_back();  // a point without a position or a beacon
  c.Name = "TBD";
  return route;
}

TEST(RouteDocument, KeepsEverythingTheRouteHolds) {
  const Route route = RichRoute();
  const std::string text = EncodeRsbn(route);
  Route back;
  const FileReport report = DecodeRsbn(text, back, "r.rsbn");
  ASSERT_TRUE(report.Ok()) << report.Text();
  EXPECT_EQ(back, route);
  EXPECT_EQ(EncodeRsbn(back), text);  // read and written again: the same document
  // The route file cannot keep the altitude, the Greek name or the VOR, and says so.
  EXPECT_FALSE(RplLosses(route).empty());
}

TEST(RouteDocument, RefusesWhatItCannotRead) {
  const struct {
    const char* Text;
    const char* Error;
  } cases[] = {
      {R"({"format": "rsbn-route", "version": 2, "points": []})",
       "r.rsbn: a route document of version 2, newer than this program reads (version "
       "1 and older)"},
      {R"({"format": "other", "version": 1, "points": []})", nullptr},
      {"{\"format\": \"rsbn-route\",\n \"version\": 1, \"points\": [{\"lat\": 91, \"lon\": 0}]}",
       nullptr},
      {"{\"format\": \"rsbn-route\", \"version\": 1,\n \"points\": [", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    Route route = RichRoute();
    const FileReport report = DecodeRsbn(c.Text, route, "r.rsbn");
    ASSERT_FALSE(report.Ok());
    EXPECT_EQ(route, RichRoute());  // a refused document leaves the route
    if (c.Error) {
      EXPECT_EQ(report.Errors.front().Text(), c.Error);
    }
    EXPECT_EQ(report.Errors.front().File, "r.rsbn") << report.Text();
  }
}

TEST(RouteDocument, ReadsAnOlderVersionsMembersItKnows) {
  Route route;
  const FileReport report = DecodeRsbn(
      R"({"format": "rsbn-route", "version": 1, "points": [{"name": "A", "lat": 55.5, "lon": 37.25, "colour": "red"}]})",
      route, "r.rsbn");
  ASSERT_TRUE(report.Ok()) << report.Text();
  ASSERT_EQ(route.Points.size(), 1u);
  EXPECT_EQ(route.Points[0].Position, (LatLonDeg{55.5, 37.25}));
  EXPECT_FALSE(route.Points[0].AssignedBeacon);
}

}  // namespace
}  // namespace rsbn
