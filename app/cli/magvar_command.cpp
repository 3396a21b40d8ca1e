// The magnetic variation of route points from the World Magnetic Model: the magvar command
// and what plan --magvar shares with it.
#include "commands.h"
#include "common.h"
#include "options.h"

#include "core/routemagvar.h"
#include "core/text.h"

#include <memory>

namespace rsbn::cli {
namespace {

struct MagvarOptions {
  std::string Input, Out, Date, Model;
  std::int32_t Point = 0;  // counted from 1, as the table's rows; 0: every point
};

// Checks that the output is writable before loading, then loads the route and the model, fills the
// variation and saves. Each failure has already printed its message, so only the exit code is
// returned.
int Magvar(const MagvarOptions& o) {
  if (!OutputsWritable({o.Out})) return kExitFailed;
  Route route;
  MagneticModel model;
  if (!LoadRoute(route, o.Input) || !LoadModel(model, o.Model)) return kExitFailed;
  const auto count = static_cast<std::int32_t>(route.Points.size());
  // Only the upper bound is checked here, because the option's range keeps a given --point at 1 or
  // more and 0 means it was not given. A route of 5 points refuses --point 6.
  if (o.Point > count)
    throw UsageError{Arg(Translate("cli", "--point %1: %2 has %3 points"),
                         {std::to_string(o.Point), o.Input, std::to_string(count)})};
  // --point 3 becomes index 2; without --point every point is filled.
  if (!FillVariation(route, model, DayOf(o.Date),
                     o.Point ? std::optional<std::int32_t>(o.Point - 1) : std::nullopt))
    return kExitFailed;
  return SaveRoute(route, o.Out) ? kExitOk : kExitFailed;
}

}  // namespace

// An empty date, which is what an absent --date leaves, means today.
CalendarDate DayOf(const std::string& date) { return date.empty() ? Today() : ParseDate(date); }

bool LoadModel(MagneticModel& model, const std::string& file) {
  return Report(LoadMagneticModel(model, MagneticModelFile(file)));
}

// Shared with plan --magvar: an index fills that point alone and none fills them all. An error
// stops the command, while warnings are printed and it goes on.
bool FillVariation(Route& route, const MagneticModel& model, CalendarDate date,
                   std::optional<std::int32_t> index) {
  const MagVarReport report =
      index ? FillMagVar(route, *index, model, date) : FillAllMagVar(route, model, date);
  if (!report.Ok()) {
    PrintError(report.Error);
    return false;
  }
  // Each warning's text is built from the route as it has just been filled.
  for (const PointMessage& w : report.Warnings) PrintWarning(w.Text(route));
  return true;
}

void AddMagvarCommand(Program& program) {
  auto o = std::make_shared<MagvarOptions>();
  CLI::App& c = program.Add(
      {"magvar",
       Translate("cli", "the variation (minus the declination) from the World Magnetic Model"),
       "magvar ROUTE -o OUT [--date YYYY-MM-DD] [--point N] [--model FILE]",
       Translate(
           "cli",
           "\"Склонение\" is added to the true track to give the magnetic course, so it is "
           "minus the declination. The shipped model covers 2025-01-01 to 2029-12-31, another "
           "the five years from its epoch. The route is then calculated anew."),
       "rsbn-route-cli magvar moscow-yaroslavl.rpl -o magvar.rpl --date 2026-06-01"},
      [o](const DisplaySettings&) { return Magvar(*o); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  AddText(c, "-o", o->Out, "OUT", RouteOutputHelp())->required();
  AddDate(c, "--date", o->Date,
          Translate("cli", "the day of the variation, YYYY-MM-DD (default: today)"));
  // INT32_MAX as the maximum makes the help read "1 or more", as AddWhole arranges.
  AddWhole(c, "--point", o->Point, "N",
           Translate("cli", "only point N, counted from 1 as the table's rows"), 1, INT32_MAX);
  AddText(c, "--model", o->Model, "FILE",
          Translate("cli",
                    "a World Magnetic Model coefficient file, WMM2025 or a later WMM or WMMHR "
                    "(default: WMM2025, shipped with the program)"));
}

}  // namespace rsbn::cli
