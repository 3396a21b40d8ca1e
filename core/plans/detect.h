// Flight plans of other programs, read and written: the formats, the detection that picks
// a reader from a file's content (never from its name), and the writer of each format.
//
//   format   what identifies it                          waypoints
//   fs9      first line "[flightplan]"                   waypoint.N= lines (flightplan.h)
//   msfs     XML root SimBase.Document                   FlightPlan.FlightPlan/ATCWaypoint
//   xplane   "I", then "3 version" or "1100 Version"     rows: type ident [via] alt lat lon
//   lnm      XML root LittleNavmap                       Flightplan/Waypoints/Waypoint
//   gpx      XML root gpx                                rte/rtept, else wpt, else trk/trkseg/trkpt
//   rpl      the bytes "RaPl"                            the program's own route file
//   rsbn     a JSON object naming "rsbn-route"           the program's route document
//
// A plan's waypoint becomes a route point with a name, a position and, where the plan has
// one, an altitude. Names are read as they are, blanks at both ends left out. Reading is
// all or nothing: on any error the route is left as it was.
#pragma once

#include "core/diagnostic.h"
#include "core/model.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

enum class PlanFormat {
  kFs9,     // the old text plan, "[flightplan]", names in code page 1251
  kMsfs,    // XML .pln of FSX, P3D, MSFS 2020 and MSFS 2024
  kXPlane,  // X-Plane .fms; written in the 1100 layout of X-Plane 11 and 12
  kLnm,     // Little Navmap .lnmpln
  kGpx,     // GPX 1.1 (1.0 is read too)
  kRoute,   // the route file (*.rpl), with beacons and computed values
  kRsbn,    // the route document (*.rsbn), everything the route holds
};

// What the command line, the file dialogs and the messages call a format. UTF-8.
struct PlanFormatInfo {
  PlanFormat Format;
  std::string_view Key;        // "fs9", "msfs", "xplane", "lnm", "gpx", "rpl", "rsbn"
  std::string_view Name;       // "X-Plane flight plan", as messages name it
  std::string_view Extension;  // ".fms", with its dot
  std::string_view Filter;     // "X-Plane 11/12 flight plan (*.fms)", a file dialog's filter
};

// Every format, in the order above.
std::span<const PlanFormatInfo> PlanFormats();
const PlanFormatInfo& FormatInfo(PlanFormat format);
// The format's name as messages show it, in the reader's language: "X-Plane flight plan".
std::string PlanFormatName(PlanFormat format);
// The format of a key such as "gpx", or nothing.
std::optional<PlanFormat> FormatFromKey(std::string_view key);
// The format a file name's extension suggests, letter case aside: ".pln" is the XML layout.
std::optional<PlanFormat> FormatFromExtension(const std::filesystem::path& file);
// A file dialog filter that shows every file the import reads: "Flight plans (*.pln ...)".
std::string AllPlansFilter();

// The format of a file's bytes, from their content alone; nothing when it is none of them.
// XML is parsed to find its root; malformed XML is of no known format here.
std::optional<PlanFormat> DetectPlanFormat(std::string_view bytes);

// What a read found: the format (nothing when none was recognised) and the messages.
struct PlanRead {
  std::optional<PlanFormat> Format;
  FileReport Report;
  // For a route file: how many points stored computed values that differ from the true
  // ones (ChangedStoredFigures).
  std::size_t ChangedPoints = 0;
};

// The route points of a plan's bytes, of any plan format above. On success `points` holds
// the plan's points (at least one); on an error `points` is unchanged. A route file or
// document is an error here (its format is reported): it is loaded, not imported.
// Warnings: a GPX read from its track, and the like. `fileName` names the file in the
// messages.
PlanRead ParsePlan(std::string_view bytes, const std::string& fileName, Route& points);
// The same, and a route file or document gives its route with everything it holds (it may
// be empty).
PlanRead ParsePlanOrRoute(std::string_view bytes, const std::string& fileName, Route& points);

// Reads the file and replaces the route by its points; on any error the route is left
// exactly as it was.
PlanRead ImportPlan(Route& list, const std::filesystem::path& file);
PlanRead ImportPlanOrRoute(Route& list, const std::filesystem::path& file);

// The bytes of a route written in `format`. Fails (errors in `report`, an empty result)
// for an empty route and for a point without a position. Names a format cannot carry as
// they are (a comma in the old text plan, a blank in an X-Plane identifier) are written
// changed, with one warning that lists them; a route file warns of what it cannot keep
// (RplLosses). `fileName` names the file in the messages.
std::string EncodePlan(const Route& route, PlanFormat format, const std::string& fileName,
                       FileReport& report);

// Writes the route to `file` in `format` atomically: a failed export leaves an existing
// file as it was.
FileReport ExportPlan(const Route& route, const std::filesystem::path& file, PlanFormat format);

}  // namespace rsbn
