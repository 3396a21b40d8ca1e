// What the readers and writers of the plan formats share: names read alike in every
// format, positions checked, and numbers written with as many digits as read back the
// same value.
#pragma once

#include "core/diagnostic.h"
#include "core/geo.h"
#include "core/model.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn::plans {

inline constexpr double kMetresPerFoot = 0.3048;

// Names that changed on their way out to a file, for one warning that lists them.
class ChangedNames {
 public:
  // Records `original` when `written` differs from it (both UTF-8).
  void Note(std::string_view original, std::string_view written);
  bool Empty() const { return count_ == 0; }
  // "<what>: 'Skå' as 'Sk?', 'Å' as '?' and 3 more", as one warning about the file.
  void AddWarning(FileReport& report, const std::string& fileName, std::string_view what) const;

 private:
  std::vector<std::pair<std::string, std::string>> shown_;  // the first few
  std::size_t count_ = 0;
};

// A name as every reader takes it from a plan: blanks at both ends left out, a byte of no
// UTF-8 character as "?".
std::string PlanName(std::string_view utf8);

// A waypoint holding a name, a position and, where the plan gives one, an altitude.
Waypoint PlanPoint(std::string_view utf8Name, LatLonDeg pos,
                   std::optional<double> altitudeM = std::nullopt);

// "waypoint 3 'ABC'", or "waypoint 3" for one without a name.
std::string WaypointLabel(std::size_t number, std::string_view utf8Name);

// An altitude in feet as a plan that cannot say "none" writes it: 0 stands for no
// altitude (a point at sea level reads as one without an altitude).
std::optional<double> AltitudeFromFeet(double feet);

// ---------------------------------------------------------------------------------------
// Writing

// The shortest decimal text ("." whatever the locale) that reads back as exactly `value`.
std::string ShortestText(double value);

// The shortest decimal text of `approximately` (with at least `minDecimals` decimals)
// that `readBack` turns into `target`, exactly or within `tolerance`; tries the texts of
// `approximately` with more and more digits, then of its neighbouring doubles. Used for
// minutes, seconds and feet, whose value reaches the model through a reader's own
// arithmetic.
std::string TextReadingBack(double approximately, int minDecimals, double target,
                            const std::function<double(double)>& readBack,
                            double tolerance = 0);
// The tolerance of altitudes written in feet: not every metre has an exact number of feet.
inline constexpr double kAltitudeToleranceM = 1e-6;

// Fixed-point text of a value with `decimals` decimals ("." whatever the locale).
std::string FixedText(double value, int decimals);

// The errors that keep a route from being written: no points, or a point without a
// possible position. True when there is none.
bool CheckRouteForExport(const Route& route, const std::string& fileName, FileReport& report);

// A name for a format that cannot carry every character: each character for which `keep`
// is false becomes `replacement`; the change is noted.
std::string FittedName(std::string_view utf8, bool (*keep)(char32_t), char replacement,
                       ChangedNames& changed);

// Whether XML text may carry a character of a name as it is (control characters may not).
inline bool KeepInXml(char32_t c) { return c >= 0x20 && c != 0x7F; }

// The name a format that needs one writes for a point without a name: "WP3" for point 3.
std::string GeneratedName(std::size_t number);

// The altitude of a point in feet as a plan writes it: 0 for a point without one.
double AltitudeFeet(const Waypoint& p);

}  // namespace rsbn::plans
