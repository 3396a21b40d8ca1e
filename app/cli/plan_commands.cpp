// The commands that read plans of other programs and write routes into them: import
// (any plan to a route file) and convert (any plan or route file to any format).
#include "common.h"

#include "core/plans/detect.h"
#include "core/text.h"

#include <iostream>

namespace rsbn::cli {
namespace {

// Says on standard output what a read found.
void SayWhatWasRead(const std::string& file, const PlanRead& read, const Route& route) {
  const std::string format = PlanFormatName(*read.Format);
  std::cout << (route.Points.size() == 1 ? Arg(Translate("cli", "%1: %2, 1 point"), {file, format})
                                         : Arg(Translate("cli", "%1: %2, %3 points"),
                                               {file, format, std::to_string(route.Points.size())}))
            << '\n';
}

std::string FormatKeys() {
  std::string keys;
  for (const PlanFormatInfo& f : PlanFormats())
    keys += (keys.empty() ? "" : "|") + std::string(f.Key);
  return keys;
}

}  // namespace

bool ImportAnyPlan(Route& route, const std::string& file) {
  return Report(ImportPlan(route, file).Report);
}

int RunImport(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  RefuseClashes({{"-o", out}}, {{Translate("cli", "the input plan"), a.Input}});
  if (!OutputsWritable({out})) return kExitFailed;
  Route route;
  const PlanRead read = ImportPlan(route, a.Input);
  if (!Report(read.Report)) return kExitFailed;
  SayWhatWasRead(a.Input, read, route);
  return SaveRoute(route, out) ? kExitOk : kExitFailed;
}

int RunConvert(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  std::optional<PlanFormat> format;
  if (const auto key = a.Value("--format")) {
    format = FormatFromKey(*key);
    if (!format)
      throw UsageError{Arg(Translate("cli", "--format: %1 is none of %2"), {*key, FormatKeys()})};
  } else {
    format = FormatFromExtension(out);
    if (!format)
      throw UsageError{
          Arg(Translate("cli", "cannot tell the format of %1 from its extension; give --format %2"),
              {out, FormatKeys()})};
  }
  if (!OutputsWritable({out})) return kExitFailed;
  Route route;
  const PlanRead read = ImportPlanOrRoute(route, a.Input);
  if (!read.Report.Ok()) {
    Report(read.Report);
    return kExitFailed;
  }
  // Written onto itself in its own format a file is rewritten; in another format the input
  // would be lost.
  if (read.Format != format)
    RefuseClashes({{"-o", out}}, {{Translate("cli", "the input"), a.Input}});
  Report(read.Report);
  if (read.ChangedPoints != 0)
    PrintWarning(Arg(Translate("cli",
                               "%1: the values stored for %2 points differ from what their "
                               "positions give; the true values are used"),
                     {a.Input, std::to_string(read.ChangedPoints)}));
  SayWhatWasRead(a.Input, read, route);
  return Report(ExportPlan(route, out, *format)) ? kExitOk : kExitFailed;
}

}  // namespace rsbn::cli
