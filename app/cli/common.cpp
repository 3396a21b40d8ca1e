#include "common.h"

#include "core/files.h"
#include "core/display.h"
#include "core/formats/rpl.h"
#include "core/formats/rsbn.h"
#include "core/plans/detect.h"
#include "core/numbers.h"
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

std::string Require(const Arguments& a, const std::string& option) {
  if (auto v = a.Value(option)) return *v;
  throw UsageError{Arg(Translate("cli", "missing %1"), {option})};
}

bool Report(const FileReport& report) {
  for (const Diagnostic& d : report.Errors) PrintError(d.Text());
  for (const Diagnostic& d : report.Warnings) PrintWarning(d.Text());
  return report.Ok();
}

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
      line.append(widths[c] - DisplayWidth(row[c]), ' ');
    }
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << '\n';
  }
}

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

bool SaveRoute(const Route& route, const std::string& file) {
  const PlanFormat format =
      FormatFromExtension(file) == PlanFormat::kRsbn ? PlanFormat::kRsbn : PlanFormat::kRoute;
  return Report(ExportPlan(route, file, format));
}

bool LoadLibrary(BeaconList& library, const std::string& file) {
  if (!Report(LoadBeaconFile(library, file))) return false;
  if (library.Beacons.empty()) {
    Failed(file, Translate("cli", "no beacons in the library"));
    return false;
  }
  return true;
}

std::int32_t IntOption(const Arguments& a, const std::string& option) {
  const auto v = a.Value(option);
  if (!v) return 0;
  try {
    return StrToInt(*v);
  } catch (const ParseError& e) {
    throw UsageError{option + ": " + e.what()};
  }
}

std::int32_t IntOption(const Arguments& a, const std::string& option, std::int32_t min,
                       std::int32_t max, std::int32_t fallback) {
  if (!a.Value(option)) return fallback;
  const std::int32_t value = IntOption(a, option);
  if (value < min || value > max)
    throw UsageError{
        Arg(Translate("cli", "%1 must be from %2 to %3, not %4"),
            {option, std::to_string(min), std::to_string(max), std::to_string(value)})};
  return value;
}

double ReachOption(const Arguments& a) {
  return IntOption(a, "--reach", 1, 20000, static_cast<std::int32_t>(kDefaultReachKm));
}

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
