// The fix command: where a point lies that an RSBN navigator gives as "beacon X, azimuth A,
// range R". It prints the position on the program's sphere (the direct problem,
// Destination), so that the calculation gives back A and R from beacon X:
//   55.912345 38.456789
//   С55 54.74 / В038 27.41
// The first line, signed decimal degrees with six decimals (latitude, then longitude, "."
// whatever the locale), is for scripts; the second is the program's text form.
#include "common.h"

#include "core/numbers.h"
#include "core/format.h"
#include "core/geo.h"
#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {
namespace {

constexpr double kMaxRangeKm = 20000;

// A number option within its range; otherwise a message and nothing.
std::optional<double> NumberOption(const std::string& option, const std::string& text,
                                   bool (*inRange)(double), const std::string& range) {
  double number = 0;
  const std::optional<double> value =
      TryParseDecimal(text, number) ? std::optional(number) : std::nullopt;
  if (!value) {
    PrintError(Arg(Translate("cli", "%1 '%2' is not a number"), {option, text}));
    return std::nullopt;
  }
  if (!inRange(*value)) {
    PrintError(Arg(Translate("cli", "%1 %2 is out of range: %3"), {option, text, range}));
    return std::nullopt;
  }
  return value;
}

// "-0.000000" would be a sign without a hemisphere.
std::string SixDecimals(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  std::string s = text;
  if (s == "-0.000000") s = "0.000000";
  return s;
}

}  // namespace

int RunFix(const Invocation& in) {
  std::string values[4];
  const char* const options[] = {"--db", "--beacon", "--azimuth", "--range"};
  for (std::size_t k = 0; k < 4; ++k) {
    const std::optional<std::string> value = in.Args.Value(options[k]);
    if (!value) throw UsageError{Arg(Translate("cli", "missing %1"), {options[k]})};
    values[k] = *value;
  }
  const std::string& db = values[0];
  const std::string& name = values[1];

  const char separator = in.Settings.DecimalSeparator;
  const auto azimuth = NumberOption(
      "--azimuth", values[2], [](double a) { return a >= 0 && a < 360; },
      Translate("cli", "0 to less than 360 degrees"));
  const auto range = NumberOption(
      "--range", values[3], [](double r) { return r >= 0 && r <= kMaxRangeKm; },
      Translate("cli", "0 to 20000 km"));
  if (!azimuth || !range) return kExitFailed;

  BeaconList library;
  if (!LoadLibrary(library, db)) return kExitFailed;
  std::vector<const Beacon*> found;
  for (const Beacon& b : library.Beacons)
    if (b.Name == name && b.Position) found.push_back(&b);
  if (found.empty())
    return Failed(
        db, Arg(Translate("cli", "no beacon named '%1' (names are matched exactly)"), {name}));
  const Beacon& beacon = *found.front();
  if (found.size() > 1)
    PrintWarning(
        Arg(Translate("cli", "%1: %2 beacons named '%3'; the first is used, channel %4 at %5"),
            {db, std::to_string(found.size()), name, std::to_string(beacon.Channel),
             FormatLatLon(*beacon.Position, separator)}));

  const LatLonDeg pos = Destination(*beacon.Position, *azimuth, *range);
  if (!std::isfinite(pos.Lat) || !std::isfinite(pos.Lon))
    return Failed(db, Arg(Translate("cli", "no position for beacon '%1'"), {name}));
  std::cout << SixDecimals(pos.Lat) << ' ' << SixDecimals(pos.Lon) << '\n'
            << FormatLatLon(pos, separator) << '\n';
  return kExitOk;
}

}  // namespace rsbn::cli
