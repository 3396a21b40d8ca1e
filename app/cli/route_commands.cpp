// The commands that read and write routes: assign, calc, show and plan.
#include "commands.h"
#include "common.h"
#include "options.h"

#include "core/figures.h"
#include "core/nearest.h"
#include "core/text.h"

#include <memory>

namespace rsbn::cli {
namespace {

// Reach is in whole kilometres, from 1 to 20000 as AddWhole enforces below.
struct AssignOptions {
  std::string Input, Out, Db;
  std::int32_t Reach = kDefaultReach;
};

// Every point gets the nearest library beacon within reach; a point with none in reach is
// left without a beacon, named in one warning.
void AssignNearest(Route& route, const BeaconList& library, double reachKm) {
  // The nearest-beacon index is built from the library once and then used for every point.
  const AssignReport assigned =
      AssignAllBeacons(route, library, NearestBeaconIndex(library), reachKm);
  // An empty message means every point found a beacon within reach.
  if (const std::string message = assigned.Message(route, reachKm); !message.empty())
    PrintWarning(message);
}

// -o may not name the library, and the output is checked before anything is read. The "||" means
// that when the route fails to load, the library is never read; either failure gives exit 1.
int Assign(const AssignOptions& o) {
  RefuseClashes({{"-o", o.Out}}, {{"--db", o.Db}});
  if (!OutputsWritable({o.Out})) return kExitFailed;
  Route route;
  BeaconList library;
  if (!LoadRoute(route, o.Input) || !LoadLibrary(library, o.Db)) return kExitFailed;
  AssignNearest(route, library, o.Reach);
  return SaveRoute(route, o.Out) ? kExitOk : kExitFailed;
}

struct CalcOptions {
  std::string Input, Out;
};

// Unlike assign there is no clash check, so -o may name the input route itself.
int Calc(const CalcOptions& o) {
  if (!OutputsWritable({o.Out})) return kExitFailed;
  Route route;
  if (!LoadRoute(route, o.Input)) return kExitFailed;
  return SaveRoute(route, o.Out) ? kExitOk : kExitFailed;
}

struct ShowOptions {
  std::string Input;
  bool Csv = false;
};

// Writes no file; the settings give the decimal separator used in the table.
int Show(const ShowOptions& o, const DisplaySettings& settings) {
  Route route;
  if (!LoadRoute(route, o.Input)) return kExitFailed;
  PrintTable(route, o.Csv, settings);
  return kExitOk;
}

struct PlanOptions {
  // Out empty means no route is written; Date empty means --date was not given, and the --date
  // help says the day then defaults to today.
  std::string Input, Db, Out, Date, Model;
  std::int32_t Reach = kDefaultReach;
  bool Csv = false, Magvar = false;
};

int Plan(const PlanOptions& o, const DisplaySettings& settings) {
  // The clash and writability checks apply only when -o is given.
  if (!o.Out.empty()) {
    RefuseClashes({{"-o", o.Out}}, {{Translate("cli", "the input plan"), o.Input}, {"--db", o.Db}});
    if (!OutputsWritable({o.Out})) return kExitFailed;
  }
  Route route;
  BeaconList library;
  MagneticModel model;
  // The plan is read before the library. The model is loaded and the variation filled only with
  // --magvar, and before beacons are assigned, which the --magvar help calls "first".
  if (!ImportAnyPlan(route, o.Input) || !LoadLibrary(library, o.Db)) return kExitFailed;
  if (o.Magvar && (!LoadModel(model, o.Model) || !FillVariation(route, model, DayOf(o.Date))))
    return kExitFailed;
  AssignNearest(route, library, o.Reach);
  // The route is saved before the table is printed, so a failed save ends with exit 1 and prints
  // no table.
  if (!o.Out.empty() && !SaveRoute(route, o.Out)) return kExitFailed;
  PrintTable(route, o.Csv, settings);
  return kExitOk;
}

}  // namespace

void AddAssignCommand(Program& program) {
  auto o = std::make_shared<AssignOptions>();
  CLI::App& c = program.Add(
      {"assign", Translate("cli", "the nearest library beacon for every point, then calculate"),
       "assign ROUTE --db RSBN.db -o OUT [--reach KM]",
       Translate("cli",
                 "The route is calculated anew, as calc does, so no value of an old beacon stays "
                 "beside a new beacon's name."),
       "rsbn-route-cli assign moscow-yaroslavl.rpl --db RSBN.db -o assigned.rpl"},
      [o](const DisplaySettings&) { return Assign(*o); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  AddText(c, "--db", o->Db, "RSBN.db", LibraryHelp())->required();
  AddText(c, "-o", o->Out, "OUT", RouteOutputHelp())->required();
  // "--reach 20001" or a value such as "5km" is refused at parse time with status 2.
  AddWhole(c, "--reach", o->Reach, "KM", ReachHelp(), 1, 20000);
}

void AddCalcCommand(Program& program) {
  auto o = std::make_shared<CalcOptions>();
  CLI::App& c = program.Add(
      {"calc", Translate("cli", "compute azimuth, range, track, course and leg of every point"),
       "calc ROUTE -o OUT", "", "rsbn-route-cli calc moscow-yaroslavl.rpl -o calculated.rpl"},
      [o](const DisplaySettings&) { return Calc(*o); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  // The help allows ROUTE itself here, which matches Calc having no clash check.
  AddText(c, "-o", o->Out, "OUT",
          Translate("cli",
                    "the route to write (may be ROUTE itself): a route document when the "
                    "name ends in .rsbn, else a route file (.rpl)"))
      ->required();
}

void AddShowCommand(Program& program) {
  auto o = std::make_shared<ShowOptions>();
  CLI::App& c = program.Add(
      {"show", Translate("cli", "print the route table"), "show ROUTE [--csv]",
       Translate("cli", "Numbers carry the decimal separator of the locale (LC_NUMERIC)."),
       "rsbn-route-cli show moscow-yaroslavl.rpl"},
      [o](const DisplaySettings& settings) { return Show(*o, settings); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  AddFlag(c, "--csv", o->Csv, CsvHelp());
}

void AddPlanCommand(Program& program) {
  auto o = std::make_shared<PlanOptions>();
  CLI::App& c = program.Add(
      {"plan", Translate("cli", "import, assign, calculate and show, in one go"),
       "plan PLAN --db RSBN.db [-o OUT] [--csv] [--reach KM] [--magvar [--date YYYY-MM-DD] "
       "[--model FILE]]",
       "", "rsbn-route-cli plan south-loop.pln --db RSBN.db --magvar"},
      [o](const DisplaySettings& settings) { return Plan(*o, settings); });
  AddInput(c, o->Input, "PLAN", PlanInputHelp());
  AddText(c, "--db", o->Db, "RSBN.db", LibraryHelp())->required();
  AddText(c, "-o", o->Out, "OUT",
          Translate("cli",
                    "also write the route: a route document when the name ends in .rsbn, "
                    "else a route file (.rpl)"));
  AddFlag(c, "--csv", o->Csv, CsvHelp());
  AddWhole(c, "--reach", o->Reach, "KM", ReachHelp(), 1, 20000);
  // The flag's option is kept so that --date and --model can require it; either one given without
  // --magvar is refused with "needs --magvar".
  CLI::Option* magvar = AddFlag(c, "--magvar", o->Magvar,
                                Translate("cli",
                                          "fill the variation from the World Magnetic "
                                          "Model first"));
  AddDate(c, "--date", o->Date,
          Translate("cli", "with --magvar: the day of the variation (default: today)"))
      ->needs(magvar);
  // Only used with --magvar, when it is passed to LoadModel.
  AddText(c, "--model", o->Model, "FILE",
          Translate("cli", "with --magvar: the model's coefficient file"))
      ->needs(magvar);
}

}  // namespace rsbn::cli
