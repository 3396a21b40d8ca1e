// What the fuzz targets of the beacon library readers share: the checks every reader's
// result must pass, whatever the bytes, and a pass over the beacons that does with them what
// the program does after a load (convert, index, search, list).
#pragma once

#include "core/beaconindex.h"
#include "core/libraries/beaconcsv.h"
#include "core/libraries/library.h"
#include "core/libraries/listing.h"
#include "core/libraries/rsbndb.h"

#include "fuzz_util.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace rsbn::fuzz {

inline constexpr const char* kLibraryName = "library.dat";

inline LibraryInput LibraryBytes(const std::uint8_t* data, std::size_t size) {
  return {
      std::string_view(reinterpret_cast<const char*>(data), size), kLibraryName, kLibraryName, {}};
}

// A read: at most one beacon or one message per line, messages that name a line of the
// file, and beacons that are places on the earth with names in UTF-8. An error of the whole
// file leaves no beacon.
// A library of the program's CSV keeps the source its rows name (`sourceCells`).
inline void CheckRead(std::string_view bytes, const std::vector<Beacon>& beacons,
                      const FileReport& report, std::size_t skipped, bool sourceCells) {
  const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  if (!report.Ok()) Check(beacons.empty(), "a failed library gives no beacon", report.Text());
  Check(beacons.size() + skipped <= static_cast<std::size_t>(lines),
        "at most one beacon or one bad line per line", report.Text());
  Check(report.Warnings.size() <= BadLines::kListed + 1, "the bad lines listed are few");
  Check(report.Warnings.size() ==
            std::min(skipped, BadLines::kListed) + (skipped > BadLines::kListed ? 1 : 0),
        "every bad line is listed or counted", report.Text());
  for (const auto* list : {&report.Errors, &report.Warnings})
    for (const Diagnostic& d : *list) {
      const std::string text = d.Text();
      Check(d.File == kLibraryName, "the message names the file", text);
      Check(!d.Message.empty(), "the message says what was wrong", text);
      Check(d.Line >= 0 && d.Line <= lines, "the message points at a line of the file", text);
      Check(text.find('\n') == std::string::npos && text.size() < 300,
            "the message is one short line", text);
      Check(IsUtf8(text), "the message is UTF-8", text);
    }
  for (const Beacon& b : beacons) {
    Check(b.Position && std::fabs(b.Position->Lat) <= 90 && std::fabs(b.Position->Lon) <= 180,
          "a library beacon has a place on the earth", b.Name);
    Check(IsUtf8(b.Name) && IsUtf8(b.Ident) && IsUtf8(b.Source), "texts are UTF-8", b.Name);
    Check(sourceCells ? !b.Source.empty() : b.Source == kLibraryName, "a beacon names its library",
          b.Source);
    for (const auto& v : {b.Frequency, b.ElevationM, b.RatedRangeKm, b.StationVariationDeg})
      Check(!v || std::isfinite(*v), "a known value is a finite number", b.Name);
  }
}

// The beacons written as the program's CSV read back the same; as RSBN.db, every beacon
// written reads back; the index finds what a scan finds; search and lists work on them.
inline void UseBeacons(const std::vector<Beacon>& beacons) {
  const BeaconCsvText csv = EncodeBeaconCsv(beacons);
  const LibraryRead back = ReadBeaconCsv({csv.Bytes, kLibraryName, kLibraryName, {}});
  Check(back.Report.Ok() && back.SkippedLines == 0, "the CSV written reads back whole",
        back.Report.Text());
  Check(csv.WithoutPosition == 0, "library beacons have positions");
  std::vector<Beacon> kept;
  for (const Beacon& b : beacons)
    if (b.Name.find_first_of("\r\n") == std::string::npos &&
        b.Ident.find_first_of("\r\n") == std::string::npos &&
        b.Source.find_first_of("\r\n") == std::string::npos)
      kept.push_back(b);
  Check(back.Beacons == kept, "the CSV written reads back as the same beacons", csv.Bytes);

  const RsbnDbText db = EncodeRsbnDb(beacons);
  const LibraryRead dbBack = ReadRsbnDb({db.Bytes, kLibraryName, kLibraryName, {}});
  Check(dbBack.Report.Ok() && dbBack.SkippedLines == 0, "the RSBN.db written reads back whole",
        dbBack.Report.Text());
  Check(
      dbBack.Beacons.size() + db.OtherKinds + db.OutsideHemispheres + db.BadNames == beacons.size(),
      "every beacon is written to RSBN.db or counted as left out");

  const std::span<const Beacon> libraries[] = {beacons};
  const BeaconIndex index(libraries);
  Check(index.Size() == beacons.size(), "every library beacon is indexed");
  std::vector<LatLonDeg> places = {{55, 37}, {-90, 0}, {0, 180}};
  for (std::size_t j = 0; j < beacons.size() && j < 10; ++j) places.push_back(*beacons[j].Position);
  for (const LatLonDeg& p : places) {
    const std::vector<BeaconHit> hits = index.Near({p, 3, kAllKinds, std::nullopt});
    Check(hits.size() == std::min<std::size_t>(3, beacons.size()), "the index finds enough");
    // Against the scan: no beacon is nearer than the first one found.
    for (const Beacon& b : beacons)
      Check(CalcDistance(p, *b.Position) >= hits.front().DistanceKm,
            "the index finds the nearest beacon");
    const std::string text = NearCsv(libraries, hits);
    Check(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == hits.size() + 1,
          "one line per beacon listed", text);
    NearText(libraries, hits);
  }
  if (!beacons.empty() && !Trim(beacons[0].Name).empty()) {
    const std::vector<BeaconRef> found = SearchBeacons(beacons, beacons[0].Name);
    Check(std::find(found.begin(), found.end(), BeaconRef{0, 0}) != found.end(),
          "a beacon is found by its name", beacons[0].Name);
    SearchCsv(libraries, found);
  }
}

// One input through a reader of its own and through the entry point, which recognises the
// format by itself.
template <typename Reader>
void FuzzLibrary(const std::uint8_t* data, std::size_t size, Reader&& read,
                 bool sourceCells = false) {
  const LibraryInput input = LibraryBytes(data, size);
  const LibraryRead direct = read(input);
  CheckRead(input.Bytes, direct.Beacons, direct.Report, direct.SkippedLines, sourceCells);
  UseBeacons(direct.Beacons);
  const LibraryLoad load = ReadBeaconLibrary(input);
  CheckRead(input.Bytes, load.Beacons, load.Report, load.SkippedLines,
            load.Format == LibraryFormat::BeaconCsv);
  Check(load.Format.has_value() || !load.Report.Ok(), "a library of no format is an error");
  LibraryInfoText(kLibraryName, load);
}

}  // namespace rsbn::fuzz
