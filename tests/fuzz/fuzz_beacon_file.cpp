// The beacon library reader on any bytes: it never fails on a readable file, appends to
// what the list held, keeps every good line, names the line of every bad one, and the
// beacons it gives work in the nearest-beacon search and the beacon assignment.
#include "core/beacons.h"

#include "fuzz_util.h"

#include <cstdint>

using namespace rsbn;
using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratch(bytes);
  const int lines = fuzz::LineCount(MakeTextFile(std::string(bytes)).Data);

  BeaconList library;
  Beacon kept;
  kept.Name = "KEEP";
  kept.Channel = 7;
  kept.Position = LatLonDeg{-2.0583333333333333, -4.0916666666666667};
  library.Beacons.push_back(kept);
  const FileReport report = LoadBeaconFile(library, fuzz::ScratchFile());
  Check(report.Ok(), "a readable library is never an error", report.Text());
  Check(library.Beacons[0] == kept, "the loader appends to the list");
  Check(library.Beacons.size() - 1 + report.Warnings.size() <= static_cast<std::size_t>(lines) + 1,
        "at most one beacon or one message per line", report.Text());
  for (std::size_t i = 1; i < library.Beacons.size(); ++i) {
    const Beacon& b = library.Beacons[i];
    Check(b.Position && PositionFault(*b.Position).empty(), "a library beacon has a position");
    Check(b.Position->Lat >= 0 && b.Position->Lon >= 0, "library beacons are north and east");
    Check(b.Kind == BeaconKind::Rsbn && !b.Source.empty(), "an RSBN beacon of this library");
    Check(fuzz::IsUtf8(b.Name) && b.Name.find('\n') == std::string::npos,
          "a name is UTF-8 and ends with its line", b.Name);
  }
  for (const Diagnostic& d : report.Warnings) fuzz::CheckDiagnostic(d, lines);

  // The index chooses the scan's beacon, for two points and at the places of beacons.
  Route route;
  route.Points.emplace_back().Position = LatLonDeg{55, 37};
  route.Points.emplace_back().Position = LatLonDeg{-55, 200};
  for (std::size_t j = 0; j < library.Beacons.size() && j < 200; ++j)
    route.Points.emplace_back().Position = library.Beacons[j].Position;
  fuzz::CheckAssignment(route, library);
  const NearestBeaconIndex index(library);
  AssignAllBeacons(route, library, index, kDefaultReachKm);
  fuzz::UseRoute(route);
  return 0;
}
