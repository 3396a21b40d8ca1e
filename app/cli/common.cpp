/*
 * Gives the commands their shared parts: messages to standard error, the route table on standard
 * output, and the loaders and savers of route, plan and library files. It also checks output paths
 * before a command runs, and holds the shared help texts. Report is the hub: each loader and saver
 * returns its result, so a command stops on false. Failed and OutputsWritable also go through
 * Report. RefuseClashes throws UsageError, so it has to run before any file is read or written.
 */
#include "common.h"

#include "commands.h"

#include "core/display.h"
#include "core/files.h"
#include "core/formats/rpl.h"
#include "core/formats/rsbn.h"
#include "core/plans/detect.h"
#include "core/text.h"

#include <algorithm>
#include <clocale>
#include <iostream>

namespace rsbn::cli {

void PrintError(const std::string& text) {
  std::cerr << Arg(Translate("cli", "%1: error: %2"), {kProgram, text}) << '\n';
}

void PrintWarning(const std::string& text) {
  std::cerr << Arg(Translate("cli", "%1: warning: %2"), {kProgram, text}) << '\n';
}

bool Report(const FileReport& report) {
  for (const Diagnostic& d : report.Errors) PrintError(d.Text());
  for (const Diagnostic& d : report.Warnings) PrintWarning(d.Text());
  return report.Ok();
}

// Any single-byte decimal point of the locale is taken as it is. A longer one, or a locale that
// cannot be set, leaves '.'. The locale is set back to "C" afterwards, so number parsing and
// printing elsewhere do not follow the user's locale.
char LocaleDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "")) {
    const std::string point = std::localeconv()->decimal_point;
    if (point.size() == 1) separator = point[0];
  }
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "Ж" is two bytes but width
// 1.
std::size_t DisplayWidth(const std::string& utf8) {
  std::size_t width = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++width;
  return width;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

// ComputeFigures runs once for the whole route, and figures[i] goes with point i, so it has to
// return one entry per point.
void PrintTable(const Route& route, bool csv, const DisplaySettings& settings) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header;
  for (int c = 0; c < kGridColumnCount; ++c) header.emplace_back(Column(c).Heading);
  rows.push_back(header);
  const std::vector<PointFigures> figures = ComputeFigures(route);
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < kGridColumnCount; ++c)
      row.push_back(GridCell(route.Points[i], figures[i], c, settings));
    rows.push_back(std::move(row));
  }
  if (csv) {
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < row.size(); ++c) std::cout << (c ? "," : "") << CsvField(row[c]);
      std::cout << "\r\n";
    }
    return;
  }
  std::vector<std::size_t> widths(kGridColumnCount, 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c) line += "  ";
      line += row[c];
      // Pads by display width, not bytes, so Cyrillic cells line up. When every cell of a row is
      // empty, the trim below leaves an empty line.
      line.append(widths[c] - DisplayWidth(row[c]), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << '\n';
  }
}

// The ChangedPoints warning does not fail the load; the command goes on with the recalculated
// values.
bool LoadRoute(Route& route, const std::string& file) {
  const PlanRead read = ImportPlanOrRoute(route, file);
  if (!Report(read.Report)) return false;
  if (read.ChangedPoints != 0)
    PrintWarning(Arg(Translate("cli",
                               "%1: the values stored for %2 points differ from what their "
                               "positions give; the true values are used"),
                     {file, std::to_string(read.ChangedPoints)}));
  return true;
}

// Only a name whose extension gives kRsbn is written as a route document. Every other name, one
// with no extension included, gets a route file.
bool SaveRoute(const Route& route, const std::string& file) {
  const PlanFormat format =
      FormatFromExtension(file) == PlanFormat::kRsbn ? PlanFormat::kRsbn : PlanFormat::kRoute;
  return Report(ExportPlan(route, file, format));
}

// Unlike a bad line, which is a warning, an empty library fails the load.
bool LoadLibrary(BeaconList& library, const std::string& file) {
  if (!Report(LoadBeaconFile(library, file))) return false;
  if (library.Beacons.empty()) {
    Failed(file, Translate("cli", "no beacons in the library"));
    return false;
  }
  return true;
}

// Each output is checked with SameFile against every earlier output and against every input, and
// the first clash throws. Example: -o a.rpl with --html a.rpl is refused before anything is read.
void RefuseClashes(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (SameFile(outputs[i].Path, outputs[j].Path))
        throw UsageError{Arg(Translate("cli", "%1 and %2 name the same file, %3"),
                             {outputs[i].Role, outputs[j].Role, outputs[i].Path})};
    for (const NamedFile& input : inputs)
      if (SameFile(outputs[i].Path, input.Path))
        throw UsageError{Arg(Translate("cli", "%1 names %2, %3, which would be lost"),
                             {outputs[i].Role, input.Role, input.Path})};
  }
}

bool OutputsWritable(const std::vector<std::string>& outputs) {
  bool writable = true;
  for (const std::string& file : outputs)
    if (auto error = CheckOutputFile(file)) writable = Report(FileReport{{*error}, {}}) && writable;
  return writable;
}

int Failed(const std::string& file, const std::string& message) {
  Report(FileReport{{{file, 0, message}}, {}});
  return kExitFailed;
}

}  // namespace rsbn::cli

namespace rsbn::cli {

std::string PlanInputHelp() {
  return Translate(
      "cli",
      "a flight plan: old text plan [flightplan], XML .pln (FSX, P3D, MSFS), X-Plane .fms, "
      ".lnmpln or GPX; its format is told from the content");
}

std::string RouteInputHelp() {
  return Translate("cli", "the route: a route file (.rpl) or a route document (.rsbn)");
}

std::string RouteOutputHelp() {
  return Translate("cli",
                   "the route to write: a route document when the name ends in .rsbn, else a "
                   "route file (.rpl)");
}

std::string LibraryHelp() { return Translate("cli", "the beacon library"); }

std::string ReachHelp() {
  return Translate("cli",
                   "the range of RSBN reception (\"Дальность действия РСБН, км\"), 1 to 20000, "
                   "default 300; points whose beacon is farther are named in a warning");
}

std::string CsvHelp() {
  return Translate("cli", "comma-separated values instead of aligned columns");
}

}  // namespace rsbn::cli
