// The magnetic variation of route points, filled in from the magnetic model.
//
// The variation a point stores ("Склонение") is added to the true track to give the
// magnetic course, so it is minus the declination: at Moscow, where the declination is
// about 12° east, the point stores about -12. The magnetic course is then the true track
// minus the declination, as navigators compute it. The model is evaluated at the
// waypoint's position, on the WGS 84 ellipsoid (height 0), at the start of the given day.
#pragma once

#include "core/calendar.h"
#include "core/magvar.h"
#include "core/model.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rsbn {

// A message about one route point.
struct PointMessage {
  std::int32_t Index = 0;  // 0-based position of the point
  std::string Message;     // UTF-8

  // "point 3 (UUEE): <message>", numbered from 1 as the table's rows; the name in UTF-8.
  std::string Text(const Route& route) const;
};

// The outcome of filling variations.
struct MagVarReport {
  std::string Error;  // when set, nothing was filled: the date is outside the model
  std::vector<PointMessage>
      Warnings;             // points in a zone near a magnetic pole, points left as they were
  std::int32_t Filled = 0;  // how many points received a variation

  bool Ok() const { return Error.empty(); }
  // The error, then every warning, one per line.
  std::string Text(const Route& route) const;
};

// The variation a point stores for a declination (degrees, east positive): its negative,
// rounded to float (0 rather than -0).
float MagVarOfDeclination(double declinationDeg);

// The variation of one point at its waypoint: fills MagVar of the point at `index` (by the
// position rule of RouteAt) for `date`. Refused, with the model's validity in the error,
// when the model does not cover the date. A point whose position is not a possible one
// (latitude over 90°, minutes of 60 or more, ...) keeps its variation and is named in a
// warning; so is a point in the model's blackout or caution zone, which is filled. Nothing
// else in the point changes: the magnetic course follows at the next calculation.
MagVarReport FillMagVar(Route& route, std::int32_t index, const MagneticModel& model,
                        CalendarDate date);

// The same for every point of the route, the first included.
MagVarReport FillAllMagVar(Route& route, const MagneticModel& model, CalendarDate date);

}  // namespace rsbn
