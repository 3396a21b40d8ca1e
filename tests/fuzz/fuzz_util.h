// What the fuzz targets share: a scratch file that hands an input to a file reader, checks
// that stop the run with a message when an outcome is wrong, and a pass over a route that
// does with it what the program does after a load (show, edit, compute, assign beacons).
#pragma once

#include "core/beacons.h"
#include "core/diagnostic.h"
#include "core/display.h"
#include "core/editfields.h"
#include "core/figures.h"
#include "core/format.h"
#include "core/model.h"
#include "core/nearest.h"
#include "core/textfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace rsbn::fuzz {

[[noreturn]] inline void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "\n==== check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void Check(bool ok, const char* what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// A file of this process in the temporary folder (scripts/fuzz points TMPDIR at a folder
// in memory that it removes afterwards: libFuzzer ends without running exit handlers).
inline const std::filesystem::path& ScratchFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("rsbn-fuzz-" + std::to_string(::getpid()));
  return file;
}

inline void WriteScratch(std::string_view bytes) {
  std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  Check(f != nullptr, "cannot create the scratch file", std::strerror(errno));
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  Check(std::fclose(f) == 0 && ok, "cannot write the scratch file");
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates.
inline bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80             ? 1
                      : (b & 0xE0) == 0xC0 ? 2
                      : (b & 0xF0) == 0xE0 ? 3
                      : (b & 0xF8) == 0xF0 ? 4
                                           : 0;
    if (len == 0 || i + len > s.size()) return false;
    char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t min = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// The number of lines of text-mode data, as the readers number them.
inline int LineCount(std::string_view data) {
  int lines = 0;
  ForEachTextLine(data, [&](std::string_view, int n) { lines = n; });
  return lines;
}

// A message names the file, says what was wrong in a line of readable UTF-8, and points
// at a line that exists (0 for the whole file).
inline void CheckDiagnostic(const Diagnostic& d, int lines) {
  const std::string text = d.Text();
  Check(d.File == DisplayPath(ScratchFile()), "the message names the file", text);
  Check(!d.Message.empty(), "the message says what was wrong", text);
  Check(d.Line >= 0 && d.Line <= lines, "the message points at a line of the file", text);
  Check(text.find('\n') == std::string::npos && text.size() < 300, "the message is one short line",
        text);
  Check(IsUtf8(text), "the message is UTF-8", text);
}

// The library position of the beacon nearest to `way` by the plain scan: the smallest
// CalcDistance, the earliest of equal ones, beacon 0 when its distance is not a number.
inline std::size_t ScanNearest(const BeaconList& library, LatLonDeg way) {
  std::size_t best = 0;
  float bestKm = CalcDistance(*library.Beacons[0].Position, way);
  for (std::size_t j = 1; j < library.Beacons.size(); ++j) {
    const float km = CalcDistance(*library.Beacons[j].Position, way);
    if (km < bestKm) {
      best = j;
      bestKm = km;
    }
  }
  return best;
}

// Checks that the index chooses the scan's beacon for every position of the route, and
// that "Автомат" gives each point that beacon when it lies within reach, and none
// otherwise.
inline void CheckAssignment(const Route& route, const BeaconList& library) {
  const NearestBeaconIndex index(library);
  Route assigned = route;
  const AssignReport report = AssignAllBeacons(assigned, library, index, kDefaultReachKm);
  std::size_t without = 0;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = assigned.Points[i];
    std::optional<std::size_t> expected;
    if (p.Position) {
      const std::size_t j = ScanNearest(library, *p.Position);
      Check(static_cast<std::size_t>(index.Nearest(*p.Position)) == j,
            "the index chooses the scan's beacon");
      if (CalcDistance(*library.Beacons[j].Position, *p.Position) <= kDefaultReachKm) expected = j;
    }
    std::optional<Beacon> beacon;
    if (expected) beacon = library.Beacons[*expected];
    Check(p.AssignedBeacon == beacon, "a point gets the nearest beacon within reach, or none");
    if (!expected) {
      Check(without < report.WithoutBeacon.size() && report.WithoutBeacon[without] == i,
            "the report names every point left without a beacon");
      ++without;
    }
    Check(p.Name == route.Points[i].Name && p.Position == route.Points[i].Position,
          "the assignment changes only the beacons");
  }
  Check(without == report.WithoutBeacon.size(), "the report names no point that got a beacon");
  const std::string message = report.Message(assigned, kDefaultReachKm);
  Check(message.empty() == (without == 0) && IsUtf8(message), "one readable message names them",
        message);
}

// Shows the route as the grid, the sheet and the command-line program do, fills the
// editor fields and reads them back, and assigns the beacons of a small library.
inline void UseRoute(const Route& route) {
  const DisplaySettings settings[] = {{0, 3, '.'}, {1, 2, ','}};
  std::size_t total = 0;
  const std::vector<PointFigures> figures = ComputeFigures(route);
  Check(figures.size() == route.Points.size(), "figures for every point");
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    const PointFigures& f = figures[i];
    Check(i > 0 || (!f.TrackDeg && !f.MagCourseDeg && !f.LegKm), "the first point has no leg");
    Check(f.AzimuthDeg.has_value() == f.RangeKm.has_value(), "an azimuth goes with a range");
    for (const DisplaySettings& s : settings)
      for (int c = 0; c < kGridColumnCount; ++c) {
        const std::string cell = GridCell(p, f, c, s);
        Check(IsUtf8(cell), "a cell is UTF-8", cell);
        total += cell.size();
      }
    if (p.Position) {
      const GeoPos pos = PosFromDegrees(*p.Position);
      total += static_cast<std::size_t>(
          ReadLatitudeField(FormatLatitude(pos.Lat.Deg, pos.Lat.Min)).Deg +
          ReadLongitudeField(FormatLongitude(pos.Lon.Deg, pos.Lon.Min)).Deg);
      total += SheetLatitude(p.Position->Lat).size() + SheetLongitude(p.Position->Lon).size();
    }
    total += static_cast<std::size_t>(
        ReadFrequencyField(FormatFrequency(static_cast<float>(p.Frequency))) > 0);
    total += static_cast<std::size_t>(
        ReadMagVarField(FormatMagVar(static_cast<float>(p.MagVarDeg))) > 0);
    if (p.AssignedBeacon)
      total += static_cast<std::size_t>(ReadChannelField(ChannelFieldText(p.AssignedBeacon->Channel)));
  }
  Check(IsUtf8(BeyondReachMessage(route, figures, kDefaultReachKm)), "the reach message is UTF-8");

  BeaconList library;
  for (const auto& [name, channel, pos] :
       {std::tuple{"Внуково", 12, LatLonDeg{55.591666666666667, 37.261666666666667}},
        std::tuple{"FAR", 99, LatLonDeg{-33.999833333333333, -170.00833333333333}}}) {
    Beacon b;
    b.Name = name;
    b.Channel = channel;
    b.Position = pos;
    library.Beacons.push_back(b);
  }
  CheckAssignment(route, library);
  Check(total > 0 || route.Points.empty(), "a route shows some text");
}

}  // namespace rsbn::fuzz
