/*
 * Fills the stored magnetic variation of route points from a magnetic model for a calendar date.
 * Fill checks once for the whole range that the model is loaded, the date is valid and the model
 * covers the date. Any failure there returns an Error before any point changes. FillPoint then
 * handles each index: it skips a point without a possible position with a warning, stores the
 * negated declination otherwise, and adds a warning for pole zones. PointMessage and MagVarReport
 * turn the results into display lines.
 */
#include "core/routemagvar.h"

#include "core/geo.h"
#include "core/text.h"

#include <cassert>
#include <cmath>

namespace rsbn {
namespace {

// Rounds to the nearest whole nanotesla for messages: 1234.6 becomes "1235".
std::string Nt(double value) { return std::to_string(static_cast<long>(std::lround(value))); }

// Fills one point; the date has been checked.
void FillPoint(Route& route, std::int32_t index, const MagneticModel& model, double year,
               MagVarReport& report) {
  Waypoint& p = route.Points[static_cast<std::size_t>(index)];
  if (!p.Position) {
    report.Warnings.push_back(
        {index, Translate("core", "variation not filled: the waypoint has no position")});
    return;
  }
  // A point with an impossible position keeps its old variation.
  if (const std::string fault = PositionFault(*p.Position); !fault.empty()) {
    report.Warnings.push_back(
        {index, Arg(Translate("core", "variation not filled: waypoint %1"), {fault})});
    return;
  }
  const MagneticField field = model.FieldAt(p.Position->Lat, p.Position->Lon, 0, year);
  p.MagVarDeg = MagVarOfDeclination(field.DeclinationDeg);
  // Points in the blackout or caution zones are still filled and counted, and they also get a
  // warning.
  ++report.Filled;
  switch (field.Zone()) {
    case FieldZone::Blackout:
      report.Warnings.push_back(
          {index, Arg(Translate("core",
                                "in the blackout zone near a magnetic pole (horizontal field %1 "
                                "nT, under %2 nT): the variation is unreliable and a compass "
                                "unusable"),
                      {Nt(field.HorizontalNt), Nt(kBlackoutHorizontalNt)})});
      break;
    case FieldZone::Caution:
      report.Warnings.push_back(
          {index, Arg(Translate("core",
                                "in the caution zone near a magnetic pole (horizontal field %1 "
                                "nT, under %2 nT): the variation may be unreliable"),
                      {Nt(field.HorizontalNt), Nt(kCautionHorizontalNt)})});
      break;
    case FieldZone::Normal:
      break;
  }
}

MagVarReport Fill(Route& route, std::int32_t first, std::int32_t last,
                  const MagneticModel& model, CalendarDate date) {
  MagVarReport report;
  if (!model.Loaded()) {
    report.Error = Translate("core", "the magnetic model is not loaded");
    return report;
  }
  if (!IsValidDate(date)) {
    report.Error = Arg(Translate("core", "%1 is not a date"), {DateText(date)});
    return report;
  }
  if (std::string fault = model.DateFault(date); !fault.empty()) {
    report.Error = std::move(fault);
    return report;
  }
  const double year = DecimalYear(date);
  // For an empty route, FillAllMagVar passes last = -1, so no point is visited and Filled stays 0.
  for (std::int32_t i = first; i <= last; ++i) FillPoint(route, i, model, year, report);
  return report;
}

}  // namespace

std::string PointMessage::Text(const Route& route) const {
  // Index is widened before adding 1, so the largest int32 index cannot overflow.
  const std::string number = std::to_string(static_cast<long long>(Index) + 1);
  if (Index >= 0 && static_cast<std::size_t>(Index) < route.Points.size()) {
    const std::string& name = route.Points[static_cast<std::size_t>(Index)].Name;
    if (!name.empty()) return Arg(Translate("core", "point %1 (%2): %3"), {number, name, Message});
  }
  return Arg(Translate("core", "point %1: %2"), {number, Message});
}

std::string MagVarReport::Text(const Route& route) const {
  // The error comes first, and a newline separates entries, with no leading newline when there is
  // no error.
  std::string text = Error;
  for (const PointMessage& w : Warnings) {
    if (!text.empty()) text += '\n';
    text += w.Text(route);
  }
  return text;
}

float MagVarOfDeclination(double declinationDeg) {
  const float v = static_cast<float>(-declinationDeg);
  // -0.0f compares equal to 0, so a zero declination is stored as +0. A declination of 12.3 gives
  // -12.3f.
  return v == 0 ? 0.0f : v;
}

MagVarReport FillMagVar(Route& route, std::int32_t index, const MagneticModel& model,
                        CalendarDate date) {
  // The range is checked only by this assert, which is compiled out in release builds.
  assert(index >= 0 && static_cast<std::size_t>(index) < route.Points.size());
  return Fill(route, index, index, model, date);
}

MagVarReport FillAllMagVar(Route& route, const MagneticModel& model, CalendarDate date) {
  return Fill(route, 0, static_cast<std::int32_t>(route.Points.size()) - 1, model, date);
}

}  // namespace rsbn
