// The commands that read and write route files: assign, calc, show and plan.
#include "common.h"

#include "core/calculation.h"
#include "core/nearest.h"
#include "core/routefile.h"
#include "core/text.h"

namespace rsbn::cli {

// A new beacon changes what was computed from the old one: the route is computed anew,
// as calc does, so that no value of the old beacon stays beside the new one's name.
int RunAssign(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o"), db = Require(a, "--db");
  const double reach = ReachOption(a);
  RefuseClashes({{"-o", out}}, {{"--db", db}});
  if (!OutputsWritable({out})) return kExitFailed;
  RouteList route;
  BeaconList library;
  if (!LoadRoute(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  AssignAllBeacons(route, library, NearestBeaconIndex(library));
  CalculateRoute(route);
  WarnBeyondReach(route, reach);
  return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
}

int RunCalc(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  if (!OutputsWritable({out})) return kExitFailed;
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  CalculateRoute(route);
  return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
}

int RunShow(const Invocation& in) {
  const Arguments& a = in.Args;
  RouteList route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  PrintTable(route, a.Flag("--csv"), in.Settings);
  return kExitOk;
}

int RunPlan(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string db = Require(a, "--db");
  const double reach = ReachOption(a);
  const bool magvar = a.Flag("--magvar");
  for (const char* option : {"--date", "--model"})
    if (!magvar && a.Value(option))
      throw UsageError{Arg(Translate("cli", "%1 needs --magvar"), {option})};
  const CalendarDate date = DateOption(a);
  const std::optional<std::string> out = a.Value("-o");
  if (out) {
    RefuseClashes({{"-o", *out}}, {{Translate("cli", "the input plan"), a.Input}, {"--db", db}});
    if (!OutputsWritable({*out})) return kExitFailed;
  }
  RouteList route;
  BeaconList library;
  MagneticModel model;
  if (!ImportAnyPlan(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  if (magvar && (!LoadModel(model, a) || !FillVariation(route, model, date))) return kExitFailed;
  AssignAllBeacons(route, library, NearestBeaconIndex(library));
  CalculateRoute(route);
  WarnBeyondReach(route, reach);
  if (out && !Report(SaveRouteFile(route, *out))) return kExitFailed;
  PrintTable(route, a.Flag("--csv"), in.Settings);
  return kExitOk;
}

}  // namespace rsbn::cli
