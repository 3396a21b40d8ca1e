/*
 * Picks a reader for a plan's bytes from their content and sends a route to the writer of a chosen
 * format. Parse is the one path every read takes: it tests the route-file signatures first, then
 * the old text plan's first line, then XML by its root element, then the X-Plane layout. It moves
 * the parsed route into the caller's route only when the report holds no error. Import reads a
 * file's bytes and hands them to Parse. EncodePlan checks the route and turns the writer's name
 * changes into one warning, and ExportPlan adds the write to disk.
 */
#include "core/plans/detect.h"

#include "core/figures.h"
#include "core/files.h"
#include "core/formats/rpl.h"
#include "core/formats/rsbn.h"
#include "core/plans/common.h"
#include "core/plans/fms.h"
#include "core/plans/fs9.h"
#include "core/plans/gpx.h"
#include "core/plans/lnmpln.h"
#include "core/plans/pln.h"
#include "core/plans/xml.h"
#include "core/text.h"
#include "core/textfile.h"

#include <algorithm>
#include <array>

namespace rsbn {
namespace {

using namespace plans;

// FormatInfo indexes this table by the integer value of PlanFormat, so the entries must stay in
// the order of the enumerators; two entries share ".pln".
constexpr std::array<PlanFormatInfo, 7> kFormats = {{
    {PlanFormat::kFs9, "fs9", "FS2004 flight plan", ".pln", "FS2004 flight plan (*.pln)"},
    {PlanFormat::kMsfs, "msfs", "FSX/P3D/MSFS flight plan", ".pln",
     "FSX, P3D, MSFS flight plan (*.pln)"},
    {PlanFormat::kXPlane, "xplane", "X-Plane flight plan", ".fms",
     "X-Plane 11/12 flight plan (*.fms)"},
    {PlanFormat::kLnm, "lnm", "Little Navmap flight plan", ".lnmpln",
     "Little Navmap flight plan (*.lnmpln)"},
    {PlanFormat::kGpx, "gpx", "GPX file", ".gpx", "GPS exchange file (*.gpx)"},
    {PlanFormat::kRoute, "rpl", "route file", ".rpl", "RSBN flight plan (*.rpl)"},
    {PlanFormat::kRsbn, "rsbn", "route document", ".rsbn", "RSBN route document (*.rsbn)"},
}};

// Lowers ASCII letters only; every other byte, UTF-8 sequences included, passes unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsFs9(std::string_view bytes) {
  // The first line as the old reader sees it: carriage returns dropped.
  std::string first;
  // Only the first 64 bytes are looked at, and a 0x1A byte ends the line as a newline does. A
  // carriage return anywhere in the line is dropped, not only at its end.
  for (char c : bytes.substr(0, 64)) {
    if (c == '\n' || c == '\x1A') break;
    if (c != '\r') first += c;
  }
  return first == kFlightPlanFirstLine;
}

// The root's local name must match exactly, letter case included; any other root gives nothing,
// and Parse reports it as unknown.
std::optional<PlanFormat> XmlFormat(std::string_view rootName) {
  if (rootName == "SimBase.Document") return PlanFormat::kMsfs;
  if (rootName == "LittleNavmap") return PlanFormat::kLnm;
  if (rootName == "gpx") return PlanFormat::kGpx;
  return std::nullopt;
}

std::string Unknown() {
  return Translate("core",
                   "not a flight plan of a known format (old text plan \"[flightplan]\", XML "
                   ".pln, X-Plane .fms, .lnmpln, GPX, route file)");
}

// Format is set as soon as a format is recognised, even when its reader then fails, so callers
// learn what the file was. `routeFiles` decides whether a route file or document is decoded or
// refused.
PlanRead Parse(std::string bytes, const std::string& fileName, Route& points, bool routeFiles) {
  PlanRead read;
  Route parsed;
  // A text shorter than the signature gives a shorter substring, which simply compares unequal.
  const bool rpl = bytes.substr(0, kRplSignature.size()) == kRplSignature;
  if (rpl || LooksLikeRsbn(bytes)) {
    read.Format = rpl ? PlanFormat::kRoute : PlanFormat::kRsbn;
    if (!routeFiles) {
      read.Report.Errors.push_back(
          {fileName, 0,
           Translate("core", "a route file, not a flight plan: it is loaded, not imported")});
      return read;
    }
    if (rpl) {
      RplLoad load = DecodeRpl(bytes, parsed, fileName);
      read.Report = std::move(load.Report);
      // Counts the points whose stored computed values differ from freshly computed ones, only
      // after a clean decode.
      if (read.Report.Ok()) read.ChangedPoints = ChangedStoredFigures(parsed, ComputeFigures(parsed));
    } else {
      read.Report = DecodeRsbn(bytes, parsed, fileName);
    }
    // Route files return here, before the empty-plan check, so an empty route is accepted from
    // them.
    if (read.Report.Ok()) points = std::move(parsed);
    return read;
  }
  if (IsFs9(bytes)) {
    read.Format = PlanFormat::kFs9;
    // The old text plan goes through the text-file decoding of the raw bytes, not through
    // TextAsUtf8 as the other formats do.
    read.Report = ParseFlightPlan(MakeTextFile(std::move(bytes)).Data, fileName, parsed);
  } else {
    // Taken before the bytes are moved away, to tell an empty file from one of unknown content.
    const bool empty = bytes.empty();
    std::string utf8 = TextAsUtf8(std::move(bytes));
    // `text` views `utf8`; in the XML branch `utf8` is moved into the loader, and `text` is not
    // used after that.
    const std::string_view text = WithoutBom(utf8);
    if (LooksLikeXml(text)) {
      XmlPlan xml;
      // Malformed XML returns with no format, so DetectPlanFormat reports nothing for it.
      if (auto error = xml.Load(std::move(utf8), fileName)) {
        read.Report.Errors.push_back(*error);
        return read;
      }
      read.Format = XmlFormat(LocalName(xml.Root()));
      if (!read.Format) {
        read.Report.Errors.push_back(
            xml.At(xml.Root(), Arg(Translate("core", "%1: its XML root is %2"),
                                   {Unknown(), QuoteInput(xml.Root().name(), 32)})));
        return read;
      }
      read.Report = *read.Format == PlanFormat::kMsfs  ? ReadPln(xml, parsed)
                    : *read.Format == PlanFormat::kLnm ? ReadLnmpln(xml, parsed)
                                                       : ReadGpx(xml, parsed);
    } else if (LooksLikeFms(text)) {
      read.Format = PlanFormat::kXPlane;
      read.Report = ReadFms(text, fileName, parsed);
    } else {
      read.Report.Errors.push_back(
          {fileName, 0,
           empty ? Translate("core", "the file is empty: not a flight plan") : Unknown()});
      return read;
    }
  }
  // Any plan format that read cleanly but gave no points fails here. A reader that already added
  // this error leaves the report not Ok, so it is not added twice.
  if (read.Report.Ok() && parsed.Points.empty())
    read.Report.Errors.push_back({fileName, 0,
                                  Arg(Translate("core", "the plan holds no waypoints (read as %1)"),
                                      {PlanFormatName(*read.Format)})});
  // All or nothing: on any error `points` keeps its earlier content.
  if (read.Report.Ok()) points = std::move(parsed);
  return read;
}

// A file that cannot be read gives no format and its one read error.
PlanRead Import(Route& list, const std::filesystem::path& file, bool routeFiles) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes))
    return PlanRead{std::nullopt, FileReport{{*error}, {}}};
  return Parse(std::move(bytes), DisplayPath(file), list, routeFiles);
}

}  // namespace

std::span<const PlanFormatInfo> PlanFormats() { return kFormats; }

const PlanFormatInfo& FormatInfo(PlanFormat format) {
  return kFormats[static_cast<std::size_t>(format)];
}

std::optional<PlanFormat> FormatFromKey(std::string_view key) {
  for (const PlanFormatInfo& f : kFormats)
    if (f.Key == key) return f.Format;
  return std::nullopt;
}

// ".pln" is tested before the table, because the table lists the FS2004 entry with the same
// extension first. Example: "ROUTE.PLN" lowers to ".pln" and gives kMsfs.
std::optional<PlanFormat> FormatFromExtension(const std::filesystem::path& file) {
  const std::string ext = Lower(file.extension().string());
  if (ext == ".pln") return PlanFormat::kMsfs;
  for (const PlanFormatInfo& f : kFormats)
    if (f.Extension == ext) return f.Format;
  return std::nullopt;
}

// Each enumerator returns from the switch; the untranslated table name is reached only for a value
// outside them.
std::string PlanFormatName(PlanFormat format) {
  // The same names as the table's, where the translation tools find them.
  switch (format) {
    case PlanFormat::kFs9:
      return Translate("core", "FS2004 flight plan");
    case PlanFormat::kMsfs:
      return Translate("core", "FSX/P3D/MSFS flight plan");
    case PlanFormat::kXPlane:
      return Translate("core", "X-Plane flight plan");
    case PlanFormat::kLnm:
      return Translate("core", "Little Navmap flight plan");
    case PlanFormat::kGpx:
      return Translate("core", "GPX file");
    case PlanFormat::kRoute:
      return Translate("core", "route file");
    case PlanFormat::kRsbn:
      return Translate("core", "route document");
  }
  return std::string(FormatInfo(format).Name);
}

std::string AllPlansFilter() {
  std::string patterns;
  for (const PlanFormatInfo& f : kFormats) {
    const std::string pattern = "*" + std::string(f.Extension);
    if (patterns.find(pattern) != std::string::npos) continue;
    if (!patterns.empty()) patterns += ' ';
    patterns += pattern;
  }
  return Arg(Translate("core", "Flight plans (%1)"), {patterns});
}

// Runs a full parse into a throwaway route, with route files allowed so that they are recognised
// too. The format comes back even when that parse reported errors.
std::optional<PlanFormat> DetectPlanFormat(std::string_view bytes) {
  Route unused;
  return Parse(std::string(bytes), "", unused, true).Format;
}

PlanRead ParsePlan(std::string_view bytes, const std::string& fileName, Route& points) {
  return Parse(std::string(bytes), fileName, points, false);
}

PlanRead ParsePlanOrRoute(std::string_view bytes, const std::string& fileName, Route& points) {
  return Parse(std::string(bytes), fileName, points, true);
}

PlanRead ImportPlan(Route& list, const std::filesystem::path& file) {
  return Import(list, file, false);
}

PlanRead ImportPlanOrRoute(Route& list, const std::filesystem::path& file) {
  return Import(list, file, true);
}

// The route file and the route document skip CheckRouteForExport; the route file warns of what it
// cannot keep. Every other format is checked first and gives empty bytes on an error.
std::string EncodePlan(const Route& route, PlanFormat format, const std::string& fileName,
                       FileReport& report) {
  if (format == PlanFormat::kRoute) {
    for (const std::string& loss : RplLosses(route)) report.Warnings.push_back({fileName, 0, loss});
    return EncodeRpl(route);
  }
  if (format == PlanFormat::kRsbn) return EncodeRsbn(route);
  if (!CheckRouteForExport(route, fileName, report)) return {};
  ChangedNames changed;
  std::string bytes;
  switch (format) {
    case PlanFormat::kFs9:
      bytes = WriteFs9(route, changed);
      break;
    case PlanFormat::kMsfs:
      bytes = WritePln(route, changed);
      break;
    case PlanFormat::kXPlane:
      bytes = WriteFms(route, changed);
      break;
    case PlanFormat::kLnm:
      bytes = WriteLnmpln(route, changed);
      break;
    case PlanFormat::kGpx:
      bytes = WriteGpx(route, changed);
      break;
    // Never reached, since both returned above; listed so the switch names every enumerator.
    case PlanFormat::kRoute:
    case PlanFormat::kRsbn:
      break;
  }
  changed.AddWarning(report, fileName,
                     Arg(Translate("core", "names written changed to fit the %1 format"),
                         {PlanFormatName(format)}));
  return bytes;
}

FileReport ExportPlan(const Route& route, const std::filesystem::path& file,
                      PlanFormat format) {
  FileReport report;
  FileReport written;
  if (format == PlanFormat::kRoute) {
    // The route file is written record by record, never whole in memory.
    for (const std::string& loss : RplLosses(route))
      report.Warnings.push_back({DisplayPath(file), 0, loss});
    written = SaveRpl(route, file);
  } else {
    // Errors from EncodePlan return before the file is touched.
    const std::string bytes = EncodePlan(route, format, DisplayPath(file), report);
    if (!report.Ok()) return report;
    written = WriteFileAtomically(file, bytes);
  }
  // Loss and name warnings go before the write's own warnings. Only warnings are merged, since
  // `report` holds no errors when this line is reached.
  written.Warnings.insert(written.Warnings.begin(), report.Warnings.begin(), report.Warnings.end());
  return written;
}

}  // namespace rsbn
