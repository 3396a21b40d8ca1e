// What the fuzz targets share: a scratch file that hands an input to a file reader, checks
// that stop the run with a message when an outcome is wrong, and a pass over a route that
// does with it what the program does after a load (show, edit, compute).
#pragma once

#include "core/calculation.h"
#include "core/cp1251.h"
#include "core/diagnostic.h"
#include "core/editfields.h"
#include "core/format.h"
#include "core/grid.h"
#include "core/route.h"
#include "core/textfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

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

// Every field bit for bit, names as texts.
inline bool SameRoute(const RouteList& a, const RouteList& b) {
  if (a.Points.size() != b.Points.size()) return false;
  for (std::size_t i = 0; i < a.Points.size(); ++i)
    if (!SamePoint(a.Points[i], b.Points[i])) return false;
  return true;
}

inline void CheckName(const char (&field)[kNameFieldSize]) {
  Check(std::memchr(field, 0, kNameFieldSize) != nullptr, "a name field is zero-terminated");
}

// Shows the route as the grid and the command-line program do, fills the editor fields
// and reads them back, and computes the route with a small library.
inline void UseRoute(const RouteList& route) {
  const DisplaySettings settings[] = {{0, 3, '.'}, {1, 2, ','}};
  std::size_t total = 0;
  for (const RoutePoint& p : route.Points) {
    CheckName(p.WayName);
    CheckName(p.RSBNName);
    for (const DisplaySettings& s : settings)
      for (int c = 0; c < kGridColumnCount; ++c) total += Cp1251ToUtf8(GridCell(p, c, s)).size();
    const std::string lat = FormatLatitude(p.WayLatDeg, p.WayLatMin);
    const std::string lon = FormatLongitude(p.RSBNLonDeg, p.RSBNLonMin);
    const std::string frequency = FormatFrequency(p.Frequency);
    const std::string variation = FormatMagVar(p.MagVar);
    const std::string channel = ChannelFieldText(p.Channel);
    total += static_cast<std::size_t>(ReadLatitudeField(lat).Deg) +
             static_cast<std::size_t>(ReadLongitudeField(lon).Deg);
    total += static_cast<std::size_t>(ReadFrequencyField(frequency) > 0) +
             static_cast<std::size_t>(ReadMagVarField(variation) > 0);
    total += static_cast<std::size_t>(ReadChannelField(channel));
  }
  BeaconList library;
  BeaconAppend(library, "\xC2\xED\xF3\xEA\xEE\xE2\xEE", 12, {{0, 55, 35.5f}, {0, 37, 15.7f}});
  BeaconAppend(library, "FAR", 99, {{1, 33, 59.99f}, {1, 170, 0.5f}});
  RouteList computed = route;
  CalculateRoute(computed);
  const NearestBeaconIndex index(library);
  for (std::int32_t i = 0; i < RouteCount(computed); ++i)
    Check(FindNearestBeacon(computed, i, library, index) == FindNearestBeacon(computed, i, library),
          "the index chooses the scan's beacon");
  AssignAllBeacons(computed, library);
  CalculateRoute(computed);
  for (const RoutePoint& p : computed.Points)
    for (int c = 0; c < kGridColumnCount; ++c) total += GridCell(p, c, settings[0]).size();
  Check(total > 0 || route.Points.empty(), "a route shows some text");
}

}  // namespace rsbn::fuzz
