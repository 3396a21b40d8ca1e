#include "core/plans/fms.h"

#include "core/numbers.h"
#include "core/text.h"

#include <vector>

namespace rsbn::plans {
namespace {

// The cycle line is required; the points written are all latitude/longitude points, which
// do not depend on the navigation data of any cycle.
constexpr std::string_view kCycle = "2401";

// A newline is not among these: lines are split before tokens are taken.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Runs of blanks separate tokens; blanks at either end give no empty token.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Calls fn(line, number) for every line, numbered from 1, a carriage return at its end
// dropped; stops when fn returns false.
template <typename Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  // A trailing newline gives no extra empty line: "I\n3 version\n" calls fn twice.
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!fn(line, ++number)) return;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The version of the second line "<number> version", or -1.
long VersionOf(std::string_view line) {
  const auto t = Tokens(line);
  // At most six digits keeps std::stol within range. "1100 Version" gives 1100; "1100 version x"
  // has three tokens and gives -1.
  if (t.size() != 2 || !AllDigits(t[0]) || t[0].size() > 6 || !EqualsIgnoringCase(t[1], "version"))
    return -1;
  return std::stol(std::string(t[0]));
}

// Stricter than KeepInXml: a blank is replaced too, since the reader splits rows at blanks.
bool KeepInFms(char32_t c) { return c > 0x20 && c != 0x7F; }

}  // namespace

bool LooksLikeFms(std::string_view utf8) {
  std::string_view first, second;
  ForEachLine(utf8, [&](std::string_view line, int number) {
    (number == 1 ? first : second) = line;
    return number < 2;
  });
  const auto t = Tokens(first);
  return t.size() == 1 && (t[0] == "I" || t[0] == "A") && VersionOf(second) >= 0;
}

FileReport ReadFms(std::string_view utf8, const std::string& fileName, Route& points) {
  FileReport report;
  Route parsed;
  long version = -1;
  bool rows = false;  // past the header
  bool failed = false;
  std::size_t number = 0;
  // Returns false so that ForEachLine stops: a read reports at most one error.
  auto fail = [&](int line, std::string message) {
    report.Errors.push_back({fileName, line, std::move(message)});
    failed = true;
    return false;
  };
  ForEachLine(utf8, [&](std::string_view line, int lineNumber) {
    if (lineNumber == 1) return true;
    if (lineNumber == 2) {
      version = VersionOf(line);
      // LooksLikeFms accepts any version; only 3 and 1100 are read.
      if (version != 3 && version != 1100)
        return fail(2,
                    Arg(Translate("core", "X-Plane plan version %1 is not read (3 and 1100 are)"),
                        {QuoteInput(line, 32)}));
      return true;
    }
    const auto t = Tokens(line);
    if (t.empty()) return true;
    // The older layout has two numbers before the rows (the second counts them); the 1100
    // layout has keyword lines (CYCLE, ADEP, NUMENR ...).
    if (!rows && (version == 3 ? lineNumber <= 4 : !AllDigits(t[0]))) return true;
    rows = true;
    ++number;
    // A via column is assumed only for 1100 rows of six or more tokens. "1 KEYW ADEP 3.0 24.5
    // -81.7" has six, so the fixed tail is 4 and the identifier is "KEYW"; the via token itself is
    // never read.
    const bool via = version == 1100 && t.size() >= 6;
    const std::size_t fixed = via ? 4 : 3;  // [via,] altitude, latitude, longitude
    // Two tokens besides the fixed tail are needed: the type and the identifier.
    if (!AllDigits(t[0]) || t.size() < fixed + 2)
      return fail(lineNumber,
                  Arg(version == 1100 ? Translate("core",
                                                  "%1 is not a waypoint row: type, identifier, "
                                                  "via, altitude, latitude and longitude")
                                      : Translate("core",
                                                  "%1 is not a waypoint row: type, identifier, "
                                                  "altitude, latitude and longitude"),
                      {QuoteInput(line, 32)}));
    std::string ident(t[1]);
    // Tokens between the identifier and the fixed tail join it with single blanks. The version 3
    // row "1 MY FIX 0 40 -74" has a tail of 3, so the name is "MY FIX".
    for (std::size_t i = 2; i < t.size() - fixed; ++i) (ident += ' ') += t[i];
    auto label = [&] { return WaypointLabel(number, ident); };
    double altitude = 0, lat = 0, lon = 0;
    // The last three tokens are always altitude, latitude and longitude, whatever comes before
    // them.
    if (!TryParseDecimal(t[t.size() - 3], altitude) || !TryParseDecimal(t[t.size() - 2], lat) ||
        !TryParseDecimal(t[t.size() - 1], lon))
      return fail(
          lineNumber,
          Arg(Translate("core",
                        "%1: altitude, latitude and longitude must be decimal numbers, "
                        "not %2"),
              {label(), QuoteInput(std::string(t[t.size() - 3]) + " " +
                                       std::string(t[t.size() - 2]) + " " +
                                       std::string(t[t.size() - 1]),
                                   32)}));
    if (const std::string fault = PositionFault(LatLonDeg{lat, lon}); !fault.empty())
      return fail(lineNumber, Arg(Translate("core", "%1: %2"), {label(), fault}));
    // The altitude is in feet.
    parsed.Points.push_back(PlanPoint(ident, {lat, lon}, AltitudeFromFeet(altitude)));
    return true;
  });
  // All or nothing: an error leaves `points` as it was.
  if (failed) return report;
  points = std::move(parsed);
  return report;
}

// Uses front() and back() and dereferences every Position, so at least one point with a position
// is needed. A name that fits to empty becomes "WP" plus its number.
std::string WriteFms(const Route& route, ChangedNames& changed) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const std::string name = FittedName(route.Points[i].Name, KeepInFms, '_', changed);
    names.push_back(name.empty() ? GeneratedName(i + 1) : name);
  }
  std::string out = "I\n1100 Version\nCYCLE ";
  out += kCycle;
  out += "\nDEP " + names.front() + "\nDES " + names.back() + "\nNUMENR " +
         std::to_string(route.Points.size()) + "\n";
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    // The first point checks as departure before the last as destination, so a one-point route
    // writes DEP.
    const char* via = i == 0 ? "DEP" : i + 1 == route.Points.size() ? "DES" : "DRCT";
    // The feet text keeps at least six decimals and must come back to the stored metres within
    // kAltitudeToleranceM once multiplied by 0.3048. A point without an altitude writes 0, which
    // the reader takes as none.
    const std::string altitude =
        p.AltitudeM ? TextReadingBack(AltitudeFeet(p), 6, *p.AltitudeM,
                                      [](double f) { return f * kMetresPerFoot; }, kAltitudeToleranceM)
                    : std::string("0.000000");
    // The shortest text for each coordinate reads back as exactly the stored double.
    out += "28 " + names[i] + " " + via + " " + altitude + " " + ShortestText(p.Position->Lat) +
           " " + ShortestText(p.Position->Lon) + "\n";
  }
  return out;
}

}  // namespace rsbn::plans
