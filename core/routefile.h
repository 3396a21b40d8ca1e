// The route file (*.rpl): the four signature bytes "RaPl", then one 284-byte record per
// route point, back to back, little-endian, laid out field for field as RoutePoint: name
// fields of 100 bytes (text, zero byte, zero filler), int32 and float32 values as their bit
// patterns. There is no count and no version; a file of N points has 4 + 284 * N bytes.
#pragma once

#include "core/diagnostic.h"
#include "core/route.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace rsbn {

inline constexpr std::size_t kRouteRecordSize = 284;
inline constexpr std::string_view kRouteSignature = "RaPl";

// The file's bytes for a route.
std::string EncodeRouteFile(const RouteList& list);

// Decodes a route file's bytes into `list`. A trailing piece shorter than a record is
// ignored (with a warning). Without the signature nothing changes and an error is returned.
FileReport DecodeRouteFile(std::string_view bytes, RouteList& list, const std::string& fileName);

// Writes the route to `file` atomically (files.h): a failed save, reported as an error,
// leaves an existing file as it was.
FileReport SaveRouteFile(const RouteList& list, const std::filesystem::path& file);

// Replaces the route by the file's points. A file that cannot be read or lacks the
// signature is an error and leaves the route unchanged.
FileReport LoadRouteFile(RouteList& list, const std::filesystem::path& file);

}  // namespace rsbn
