// The commands that read and write route files: assign, calc, show and plan.
#include "common.h"

#include "core/figures.h"
#include "core/nearest.h"
#include "core/text.h"

namespace rsbn::cli {

// Every point gets the nearest library beacon within reach; a point with none in reach is
// left without a beacon, named in one warning.
int RunAssign(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o"), db = Require(a, "--db");
  const double reach = ReachOption(a);
  RefuseClashes({{"-o", out}}, {{"--db", db}});
  if (!OutputsWritable({out})) return kExitFailed;
  Route route;
  BeaconList library;
  if (!LoadRoute(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  const AssignReport assigned = AssignAllBeacons(route, library, NearestBeaconIndex(library), reach);
  if (const std::string message = assigned.Message(route, reach); !message.empty())
    PrintWarning(message);
  return SaveRoute(route, out) ? kExitOk : kExitFailed;
}

int RunCalc(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  if (!OutputsWritable({out})) return kExitFailed;
  Route route;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  return SaveRoute(route, out) ? kExitOk : kExitFailed;
}

int RunShow(const Invocation& in) {
  const Arguments& a = in.Args;
  Route route;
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
  Route route;
  BeaconList library;
  MagneticModel model;
  if (!ImportAnyPlan(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
  if (magvar && (!LoadModel(model, a) || !FillVariation(route, model, date))) return kExitFailed;
  const AssignReport assigned = AssignAllBeacons(route, library, NearestBeaconIndex(library), reach);
  if (const std::string message = assigned.Message(route, reach); !message.empty())
    PrintWarning(message);
  if (out && !SaveRoute(route, *out)) return kExitFailed;
  PrintTable(route, a.Flag("--csv"), in.Settings);
  return kExitOk;
}

}  // namespace rsbn::cli
