// The commands that read plans of other programs and write routes into them: import
// (any plan to a route) and convert (any plan or route to any format).
#include "commands.h"
#include "common.h"
#include "options.h"

#include "core/plans/detect.h"
#include "core/text.h"

#include <iostream>
#include <memory>

namespace rsbn::cli {
namespace {

// Says on standard output what a read found.
void SayWhatWasRead(const std::string& file, const PlanRead& read, std::size_t points) {
  // Dereferences the format without a check, so it may only be called after a read whose report
  // succeeded, as Import and Convert do.
  const std::string format = PlanFormatName(*read.Format);
  // One point gets its own message so the count reads in the singular: 1 gives "1 point", 3 gives
  // "3 points".
  std::cout << (points == 1 ? Arg(Translate("cli", "%1: %2, 1 point"), {file, format})
                            : Arg(Translate("cli", "%1: %2, %3 points"),
                                  {file, format, std::to_string(points)}))
            << '\n';
}

// The keys of the plan formats, in the order PlanFormats lists them; these are the only values
// that --format accepts.
std::vector<std::string> FormatKeys() {
  std::vector<std::string> keys;
  for (const PlanFormatInfo& f : PlanFormats()) keys.emplace_back(f.Key);
  return keys;
}

// Joins the keys with no separator before the first: keys "a" and "b" give "a|b" with "|", and "a,
// b" with ", ".
std::string KeysText(const std::string& separator) {
  std::string text;
  for (const std::string& key : FormatKeys()) text += (text.empty() ? "" : separator) + key;
  return text;
}

struct ImportOptions {
  std::string Input, Out;
};

// The clash check and the check that -o can be written both come before any reading, so a bad -o
// fails before the plan is parsed; a failed read ends with exit 1 and writes nothing.
int Import(const ImportOptions& o) {
  RefuseClashes({{"-o", o.Out}}, {{Translate("cli", "the input plan"), o.Input}});
  if (!OutputsWritable({o.Out})) return kExitFailed;
  Route route;
  const PlanRead read = ImportPlan(route, o.Input);
  if (!Report(read.Report)) return kExitFailed;
  SayWhatWasRead(o.Input, read, route.Points.size());
  return SaveRoute(route, o.Out) ? kExitOk : kExitFailed;
}

struct ConvertOptions {
  std::string Input, Out, Format;
};

int Convert(const ConvertOptions& o) {
  // An explicit --format wins over the extension: "-o out.gpx" alone takes the format from ".gpx",
  // while "--format msfs" with the same OUT writes msfs.
  const std::optional<PlanFormat> format =
      o.Format.empty() ? FormatFromExtension(o.Out) : FormatFromKey(o.Format);
  // Neither the key nor the extension named a format; this is a usage error (status 2), and the
  // message lists every key.
  if (!format)
    throw UsageError{
        Arg(Translate("cli", "cannot tell the format of %1 from its extension; give --format %2"),
            {o.Out, KeysText("|")})};
  if (!OutputsWritable({o.Out})) return kExitFailed;
  Route route;
  const PlanRead read = ImportPlanOrRoute(route, o.Input);
  // On failure the report is printed here. On success it is held back until the clash check has
  // run, so a refused clash is told before any warnings from the read.
  if (!read.Report.Ok()) {
    Report(read.Report);
    return kExitFailed;
  }
  // Written onto itself in its own format a file is rewritten; in another format the input
  // would be lost.
  if (read.Format != format)
    RefuseClashes({{"-o", o.Out}}, {{Translate("cli", "the input"), o.Input}});
  // The report is known to be fine here, so only its warnings print, and its result is ignored.
  Report(read.Report);
  // Counts the points whose stored values were replaced during the read; zero gives no warning.
  if (read.ChangedPoints != 0)
    PrintWarning(Arg(Translate("cli",
                               "%1: the values stored for %2 points differ from what their "
                               "positions give; the true values are used"),
                     {o.Input, std::to_string(read.ChangedPoints)}));
  SayWhatWasRead(o.Input, read, route.Points.size());
  // The export's report decides the status: 0 when written, 1 otherwise.
  return Report(ExportPlan(route, o.Out, *format)) ? kExitOk : kExitFailed;
}

}  // namespace

// Imports a plan for another command and prints only what its report says; the format found is
// discarded.
bool ImportAnyPlan(Route& route, const std::string& file) {
  return Report(ImportPlan(route, file).Report);
}

void AddImportCommand(Program& program) {
  // The options live in a shared struct that the run lambda captures by value, so the members
  // bound to the options are still alive when the command runs after parsing.
  auto o = std::make_shared<ImportOptions>();
  CLI::App& c = program.Add(
      {"import", Translate("cli", "a flight plan of any format to a route"), "import PLAN -o OUT",
       Translate("cli", "Prints the format found and the number of points."),
       "rsbn-route-cli import south-loop.pln -o south-loop.rsbn"},
      [o](const DisplaySettings&) { return Import(*o); });
  AddInput(c, o->Input, "PLAN", PlanInputHelp());
  AddText(c, "-o", o->Out, "OUT", RouteOutputHelp())->required();
}

void AddConvertCommand(Program& program) {
  auto o = std::make_shared<ConvertOptions>();
  // Static because CommandInfo keeps only the char pointer from c_str(); a local string would
  // leave the synopsis dangling once this function returns.
  static const std::string synopsis = "convert IN -o OUT [--format " + KeysText("|") + "]";
  CLI::App& c = program.Add(
      {"convert", Translate("cli", "a plan or route file to another format"), synopsis.c_str(), "",
       "rsbn-route-cli convert moscow-yaroslavl.rpl -o moscow-yaroslavl.gpx"},
      [o](const DisplaySettings&) { return Convert(*o); });
  AddInput(c, o->Input, "IN", Translate("cli", "a flight plan of any format, or a route"));
  AddText(c, "-o", o->Out, "OUT", Translate("cli", "the file to write"))->required();
  // The value name shown in the help is the keys joined by "|", and a refusal lists them joined by
  // ", ".
  AddChoice(c, "--format", o->Format, KeysText("|"),
            Translate("cli",
                      "the format to write (default: by OUT's extension; .pln is msfs, "
                      ".rsbn a route document)"),
            FormatKeys(), Arg(Translate("cli", "one of %1"), {KeysText(", ")}));
}

}  // namespace rsbn::cli
