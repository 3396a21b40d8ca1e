// The magnetic variation of route points from the World Magnetic Model: the magvar command
// and what plan --magvar shares with it.
#include "common.h"

#include "core/numbers.h"
#include "core/routemagvar.h"
#include "core/text.h"

#include <iostream>

namespace rsbn::cli {

CalendarDate DateOption(const Arguments& a) {
  const auto text = a.Value("--date");
  if (!text) return Today();
  try {
    return ParseDate(*text);
  } catch (const ParseError& e) {
    throw UsageError{std::string("--date: ") + e.what()};
  }
}

bool LoadModel(MagneticModel& model, const Arguments& a) {
  return Report(LoadMagneticModel(model, MagneticModelFile(a.Value("--model").value_or(""))));
}

bool FillVariation(Route& route, const MagneticModel& model, CalendarDate date,
                   std::optional<std::int32_t> index) {
  const MagVarReport report =
      index ? FillMagVar(route, *index, model, date) : FillAllMagVar(route, model, date);
  if (!report.Ok()) {
    PrintError(report.Error);
    return false;
  }
  for (const PointMessage& w : report.Warnings) PrintWarning(w.Text(route));
  return true;
}

int RunMagvar(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  if (!OutputsWritable({out})) return kExitFailed;
  const CalendarDate date = DateOption(a);
  const bool onePoint = a.Value("--point").has_value();
  const std::int32_t point = IntOption(a, "--point");  // counted from 1, as the table's rows
  if (onePoint && point < 1) throw UsageError{Translate("cli", "--point counts from 1")};
  Route route;
  MagneticModel model;
  if (!LoadRoute(route, a.Input) || !LoadModel(model, a)) return kExitFailed;
  const auto count = static_cast<std::int32_t>(route.Points.size());
  if (onePoint && point > count)
    throw UsageError{Arg(Translate("cli", "--point %1: %2 has %3 points"),
                         {std::to_string(point), a.Input, std::to_string(count)})};
  if (!FillVariation(route, model, date,
                     onePoint ? std::optional<std::int32_t>(point - 1) : std::nullopt))
    return kExitFailed;
  return SaveRoute(route, out) ? kExitOk : kExitFailed;
}

}  // namespace rsbn::cli
