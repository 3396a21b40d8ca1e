// The fix command: where a point lies that an RSBN navigator gives as "beacon X, azimuth A,
// range R". It prints the position on the program's sphere (the direct problem,
// Destination), so that the calculation gives back A and R from beacon X:
//   55.912345 38.456789
//   С55 54.74 / В038 27.41
// The first line, signed decimal degrees with six decimals (latitude, then longitude, "."
// whatever the locale), is for scripts; the second is the program's text form.
#include "commands.h"
#include "common.h"
#include "options.h"

#include "core/format.h"
#include "core/geo.h"
#include "core/text.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {
namespace {

constexpr double kMaxRangeKm = 20000;

struct FixOptions {
  std::string Db, Beacon;
  double AzimuthDeg = 0, RangeKm = 0;
};

// "-0.000000" would be a sign without a hemisphere.
std::string SixDecimals(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  std::string s = text;
  if (s == "-0.000000") s = "0.000000";
  return s;
}

int Fix(const FixOptions& o, const DisplaySettings& settings) {
  const std::string& db = o.Db;
  const std::string& name = o.Beacon;
  const char separator = settings.DecimalSeparator;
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

  const LatLonDeg pos = Destination(*beacon.Position, o.AzimuthDeg, o.RangeKm);
  if (!std::isfinite(pos.Lat) || !std::isfinite(pos.Lon))
    return Failed(db, Arg(Translate("cli", "no position for beacon '%1'"), {name}));
  std::cout << SixDecimals(pos.Lat) << ' ' << SixDecimals(pos.Lon) << '\n'
            << FormatLatLon(pos, separator) << '\n';
  return kExitOk;
}

}  // namespace

void AddFixCommand(Program& program) {
  auto o = std::make_shared<FixOptions>();
  CLI::App& c = program.Add(
      {"fix", Translate("cli", "the position at an azimuth and range from a library beacon"),
       "fix --db RSBN.db --beacon NAME --azimuth A --range R",
       Translate("cli",
                 "Prints signed decimal degrees (latitude, longitude), then the program's text "
                 "form."),
       "rsbn-route-cli fix --db RSBN.db --beacon Внуково --azimuth 45 --range 120"},
      [o](const DisplaySettings& settings) { return Fix(*o, settings); });
  AddText(c, "--db", o->Db, "RSBN.db", LibraryHelp())->required();
  AddText(c, "--beacon", o->Beacon, "NAME",
          Translate("cli", "the beacon's name, exactly as in the library"))
      ->required();
  AddDecimal(c, "--azimuth", o->AzimuthDeg, "A", Translate("cli", "degrees, 0 to less than 360"), 0,
             360, true)
      ->required();
  AddDecimal(c, "--range", o->RangeKm, "R", Translate("cli", "km, 0 to 20000"), 0, kMaxRangeKm)
      ->required();
}

}  // namespace rsbn::cli
