// The beacon library reader on any bytes: it never fails on a readable file, appends to
// what the list held, keeps every good line, names the line of every bad one, and the
// beacons it gives work in the nearest-beacon search and the calculation.
#include "core/beacons.h"

#include "fuzz_util.h"

#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);
  const int lines = fuzz::LineCount(MakeTextFile(std::string(bytes)).Data);

  std::size_t loaded[2] = {};
  BeaconList library;
  for (const char separator : {'.', ','}) {
    BeaconList list;
    BeaconAppend(list, "KEEP", 7, {{1, 2, 3.5f}, {1, 4, 5.5f}});
    const FileReport report = LoadBeaconFile(list, fuzz::ScratchFile(), separator);
    Check(report.Ok(), "a readable library is never an error", report.Text());
    Check(NameText(list.Beacons[0].Name) == "KEEP" && list.Beacons[0].Channel == 7 &&
              list.Beacons[0].Pos.Lat.Hemi == 1,
          "the loader appends to the list");
    loaded[separator == ','] = list.Beacons.size() - 1;
    Check(list.Beacons.size() - 1 + report.Warnings.size() <= static_cast<std::size_t>(lines) + 1,
          "at most one beacon or one message per line", report.Text());
    for (std::size_t i = 1; i < list.Beacons.size(); ++i) {
      const DbBeacon& b = list.Beacons[i];
      fuzz::CheckName(b.Name);
      Check(b.Pos.Lat.Hemi == 0 && b.Pos.Lon.Hemi == 0, "library beacons are north and east");
      Check(NameText(b.Name).find('\n') == std::string_view::npos, "a name ends with its line");
    }
    for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, lines);
    if (separator == '.') library = list;
  }
  Check(loaded[1] >= loaded[0], "a comma locale reads every line the point does");

  RouteList route;
  RoutePoint p;
  p.WayLatDeg = 55;
  p.WayLonDeg = 37;
  RouteAppend(route, p);
  p.WayLatHemi = 1;
  p.WayLonDeg = 200;
  RouteAppend(route, p);
  // The index chooses the scan's beacon, for the two points and at the places of beacons.
  const NearestBeaconIndex index(library);
  for (std::size_t j = 0; j < library.Beacons.size() && j < 200; ++j) {
    RoutePoint at;
    at.SetWayPos(library.Beacons[j].Pos);
    RouteAppend(route, at);
  }
  for (std::int32_t i = 0; i < RouteCount(route); ++i)
    Check(FindNearestBeacon(route, i, library, index) == FindNearestBeacon(route, i, library),
          "the index chooses the scan's beacon");
  AssignAllBeacons(route, library);
  CalculateRoute(route);
  fuzz::UseRoute(route);
  return 0;
}
