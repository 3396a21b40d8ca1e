// The commands that read plans of other programs and write routes into them: import
// (any plan to a route file) and convert (any plan or route file to any format).
#include "common.h"

#include "core/plans/detect.h"
#include "core/routefile.h"

#include <iostream>

namespace rsbn::cli {
namespace {

// Reads a plan (or, for convert, a route file too); says on standard output what was found.
bool ReadAnyPlan(const std::string& file, RouteList& route, bool routeFiles) {
  const PlanRead read = routeFiles ? ImportPlanOrRoute(route, file) : ImportPlan(route, file);
  if (!Report(read.Report)) return false;
  std::cout << file << ": " << FormatInfo(*read.Format).Name << ", " << route.Points.size()
            << (route.Points.size() == 1 ? " point" : " points") << '\n';
  return true;
}

std::string FormatKeys() {
  std::string keys;
  for (const PlanFormatInfo& f : PlanFormats())
    keys += (keys.empty() ? "" : "|") + std::string(f.Key);
  return keys;
}

}  // namespace

bool ImportAnyPlan(RouteList& route, const std::string& file) {
  return Report(ImportPlan(route, file).Report);
}

int RunImport(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {"-o"}, {});
  const std::string out = Require(a, "-o");
  RouteList route;
  if (!ReadAnyPlan(a.Input, route, false)) return kExitFailed;
  return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
}

int RunConvert(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {"-o", "--format"}, {});
  const std::string out = Require(a, "-o");
  std::optional<PlanFormat> format;
  if (const auto key = a.Value("--format")) {
    format = FormatFromKey(*key);
    if (!format) throw UsageError{"--format: " + *key + " is none of " + FormatKeys()};
  } else {
    format = FormatFromExtension(out);
    if (!format)
      throw UsageError{"cannot tell the format of " + out + " from its extension; give --format " +
                       FormatKeys()};
  }
  RouteList route;
  if (!ReadAnyPlan(a.Input, route, true)) return kExitFailed;
  return Report(ExportPlan(route, out, *format)) ? kExitOk : kExitFailed;
}

}  // namespace rsbn::cli
