// The route document (*.rsbn): the program's own file, JSON in UTF-8, holding everything
// the model holds. A document looks like
//   {"format": "rsbn-route", "version": 1,
//    "route": {"name": "Training 3", "departure": "UUEM", "destination": "UUBW",
//              "cruise_altitude_m": 3000},
//    "points": [{"name": "UUEM", "lat": 56.8247, "lon": 35.7581, "altitude_m": 150,
//                "frequency": 0, "magvar_deg": -11.5,
//                "beacon": {"name": "Мигалово", "ident": "", "kind": "RSBN", "channel": 12,
//                           "lat": 56.82, "lon": 35.76, "elevation_m": 140}}]}
// Members that are unknown or hold no value are left out; numbers are written in their
// shortest form that reads back as the same double, so a document read and written again
// is the same. Version rule: a document of a newer version than the program knows is
// refused with a message; one of an older version is read.
#pragma once

#include "core/diagnostic.h"
#include "core/model.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace rsbn {

inline constexpr int kRsbnVersion = 1;
inline constexpr std::string_view kRsbnFormat = "rsbn-route";

// The document's text for a route.
std::string EncodeRsbn(const Route& route);

// Reads a document's text into `route`. Refused, with `route` unchanged and an error
// naming the line: text that is no JSON, a document of another format or a newer version,
// a member of the wrong type, a position that is not on the earth, a beacon kind the
// program does not know.
FileReport DecodeRsbn(std::string_view text, Route& route, const std::string& fileName);

// Writes the document atomically: a failed save leaves an existing file as it was.
FileReport SaveRsbn(const Route& route, const std::filesystem::path& file);
// Replaces the route by the document's; on any error the route stays as it was.
FileReport LoadRsbn(Route& route, const std::filesystem::path& file);

// Whether the bytes look like a route document: a JSON object naming our format.
bool LooksLikeRsbn(std::string_view bytes);

}  // namespace rsbn
