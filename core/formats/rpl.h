// The route file (*.rpl): the four signature bytes "RaPl", then one 284-byte record per
// route point, back to back, little-endian. There is no count and no version; a file of N
// points has 4 + 284 * N bytes. A record, offset: field:
//     0 waypoint name        100 bytes, code page 1251, zero-terminated (at most 99)
//   100 frequency           float32, as entered
//   104 latitude            int32 hemisphere (0 north, 1 south), int32 degrees, float32 minutes
//   116 longitude           int32 hemisphere (0 east, 1 west), int32 degrees, float32 minutes
//   128 variation           float32, added to the true track to give the magnetic course
//   132 beacon name         100 bytes, as the waypoint's
//   232 channel             int32
//   236 beacon latitude     as the waypoint's
//   248 beacon longitude    as the waypoint's
//   260 reserved            4 bytes, 0 in every file this program makes
//   264 computed values     float32 azimuth, range, track, magnetic course, leg
//
// The codec translates between these records and the model. A point without a beacon has
// an empty beacon name, channel 0 and the beacon at 0°00' N 0°00' E; a beacon at exactly
// that position is one whose position was never entered. Every point read keeps its
// record (Waypoint::FileRecord), and every field whose value has not changed since is
// written back as it was read, so that a file loaded and saved is the same byte for byte.
// The computed values are written as the program computes them from the route; a stored
// value that agrees with it to the shown precision keeps its bytes.
#pragma once

#include "core/diagnostic.h"
#include "core/figures.h"
#include "core/model.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

inline constexpr std::size_t kRplRecordSize = 284;
inline constexpr std::string_view kRplSignature = "RaPl";
// A name field holds at most this many bytes of code page 1251.
inline constexpr std::size_t kRplNameBytes = 99;

// What reading a route file gave besides the route.
struct RplLoad {
  FileReport Report;
};

// How many points of a route read from a route file stored computed values that differ
// from `figures` (ComputeFigures of the route) by more than the table's last digit: a file
// written by an older program, or changed by another. The route is then not what its file
// holds, and saving it writes the true values. Points not read from a route file do not
// count.
std::size_t ChangedStoredFigures(const Route& route, const std::vector<PointFigures>& figures);

// The file's bytes for a route.
std::string EncodeRpl(const Route& route);

// Decodes a route file's bytes into `route` (its points; the route's data is emptied, as
// the file has none). Refused, with `route` unchanged and an error naming the first bad
// record: bytes without the signature, and a record no version of the program can have
// written (a hemisphere flag other than 0 or 1, a value that is not a finite number, a
// name with control characters). A position out of range (minutes of 60 or more, degrees
// over 90 or 180) loads, named in a warning; a trailing piece shorter than a record is
// ignored with a warning.
RplLoad DecodeRpl(std::string_view bytes, Route& route, const std::string& fileName);

// Writes the route atomically: a failed save leaves an existing file as it was.
FileReport SaveRpl(const Route& route, const std::filesystem::path& file);

// Replaces the route by the file's; a file that cannot be read or is refused leaves the
// route unchanged.
RplLoad LoadRpl(Route& route, const std::filesystem::path& file);

// What a route file cannot keep of `route`, one line each ("2 names are cut to 99
// characters", "3 altitudes", ...), UTF-8; empty when the file keeps everything.
std::vector<std::string> RplLosses(const Route& route);

}  // namespace rsbn
