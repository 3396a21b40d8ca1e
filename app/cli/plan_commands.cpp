// The commands that read plans of other programs and write routes into them: import
// (any plan to a route file) and convert (any plan or route file to any format).
#include "common.h"

#include "core/plans/detect.h"
#include "core/routefile.h"

#include <iostream>

namespace rsbn::cli {
namespace {

// Reads any plan or route file; says on standard output what was found.
bool ReadAnyPlan(const std::string& file, RouteList& route) {
  const PlanRead read = ImportPlan(route, file);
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
  if (!ReadAnyPlan(a.Input, route)) return kExitFailed;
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
  if (!ReadAnyPlan(a.Input, route)) return kExitFailed;
  return Report(ExportPlan(route, out, *format)) ? kExitOk : kExitFailed;
}

}  // namespace rsbn::cli
