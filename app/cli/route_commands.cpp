// The commands that read and write route files: assign, calc, show and plan.
#include "common.h"

#include "core/calculation.h"
#include "core/routefile.h"

namespace rsbn::cli {

int RunAssign(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {"-o", "--db"}, {});
  const std::string out = Require(a, "-o"), db = Require(a, "--db");
  RouteList route;
  BeaconList library;
  if (!LoadRoute(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  AssignAllBeacons(route, library);
  return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
}

int RunCalc(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {"-o"}, {});
  const std::string out = Require(a, "-o");
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  CalculateRoute(route);
  return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
}

int RunShow(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {}, {"--csv"});
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  PrintTable(route, a.Flag("--csv"), in.Settings);
  return kExitOk;
}

int RunPlan(const Invocation& in) {
  const Arguments a = ParseArguments(in.Args, {"-o", "--db"}, {"--csv"});
  const std::string db = Require(a, "--db");
  RouteList route;
  BeaconList library;
  if (!ImportAnyPlan(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  AssignAllBeacons(route, library);
  CalculateRoute(route);
  if (auto out = a.Value("-o"); out && !Report(SaveRouteFile(route, *out))) return kExitFailed;
  PrintTable(route, a.Flag("--csv"), in.Settings);
  return kExitOk;
}

}  // namespace rsbn::cli
