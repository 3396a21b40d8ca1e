#include "core/plans/fs9.h"

#include "core/cp1251.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

namespace rsbn {
namespace {

constexpr auto npos = std::string_view::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// Minutes written as whole minutes, ".", and a decimal fraction.
double Minutes(std::string_view whole, std::string_view fraction) {
  StrToInt(whole);  // the whole minutes must be a whole number
  if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit))
    throw ParseError(
        Arg(Translate("core", "%1 is not a valid integer value"), {QuoteInput(fraction)}));
  std::string text(whole);
  text += '.';
  text += fraction;
  return ParseDecimal(text);
}

// One axis of a position, starting at `pos`: hemisphere letter, degrees, "*", an optional
// blank, minutes. `last` allows the minutes to end at the end of the line instead of "'".
// On success `pos` is just past the closing apostrophe (or at the line's end).
// `letter` tells whether the line named the hemisphere.
bool ParseAxis(std::string_view line, std::size_t& pos, char positive, char negative, bool last,
               Fs9Axis& axis, bool& letter) {
  std::size_t digit = pos;
  while (digit < line.size() && !IsDigit(line[digit])) ++digit;
  if (digit >= line.size()) return false;
  if (digit > 0) {
    const char c = line[digit - 1];
    if (c == positive || c == positive + ('a' - 'A')) {
      axis.Hemi = 0;
      letter = true;
    } else if (c == negative || c == negative + ('a' - 'A')) {
      axis.Hemi = 1;
      letter = true;
    }
  }
  const std::size_t star = line.find('*', digit);
  if (star == npos) return false;
  axis.Deg = StrToInt(line.substr(digit, star - digit));
  pos = star + 1;
  if (pos >= line.size()) return false;
  if (line[pos] == ' ') ++pos;
  const std::size_t dot = line.find('.', pos);
  if (dot == npos) return false;
  std::size_t end = line.find('\'', dot + 1);
  if (end == npos) {
    if (!last) return false;
    end = line.size();
  }
  axis.Min = Minutes(line.substr(pos, dot - pos), line.substr(dot + 1, end - dot - 1));
  pos = end + 1;
  return true;
}

// Why an axis is no possible coordinate ("latitude over 90°", "longitude minutes of 60 or
// more"), or an empty text.
std::string AxisFault(const Fs9Axis& a, bool latitude) {
  const double max = latitude ? 90 : 180;
  if (a.Deg >= 0 && a.Min >= 0 && a.Min < 60 && a.Deg + a.Min / 60 <= max) return {};
  const GeoCoord c{0, a.Deg, static_cast<float>(a.Min)};
  std::string fault = latitude ? LatitudeFault(c) : LongitudeFault(c);
  if (fault.empty())  // the float of the minutes hid the fault
    fault = latitude ? Translate("core", "latitude over 90°") : Translate("core", "longitude over 180°");
  return fault;
}

// Room for the points of a plan, counted without parsing: the lines that start with the
// key and are as long as the shortest waypoint line, waypoint=0=,,1*1.1',1*1.1 (25 bytes).
// Other lines, however many, reserve nothing.
std::size_t WaypointLineBound(std::string_view text) {
  constexpr std::string_view kKey = "WAYPOINT";
  constexpr std::size_t kShortestWaypointLine = 25;
  std::size_t bound = 0;
  ForEachTextLine(text, [&](std::string_view line, int) {
    if (line.size() >= kShortestWaypointLine &&
        EqualsIgnoringCase(line.substr(0, kKey.size()), kKey))
      ++bound;
  });
  return bound;
}

// The lines a warning names: the first kListedLines of them, and how many in all, so that
// the warning stays one short line.
constexpr std::size_t kListedLines = 10;
// The waypoints at impossible positions named one by one; the rest are counted.
constexpr std::size_t kListedErrors = 20;
class LineList {
 public:
  void Add(std::string line) {
    if (count_++ < kListedLines) listed_.push_back(std::move(line));
  }
  bool Empty() const { return count_ == 0; }
  // "line 4", "lines 4, 9", "lines 4, 9, ... and 3 more".
  std::string Text() const {
    std::string list;
    for (std::size_t i = 0; i < listed_.size(); ++i) list += (i ? ", " : "") + listed_[i];
    if (count_ > listed_.size()) list = AndMore(list, count_ - listed_.size());
    return Arg(count_ == 1 ? Translate("core", "line %1") : Translate("core", "lines %1"), {list});
  }

 private:
  std::vector<std::string> listed_;
  std::size_t count_ = 0;
};

}  // namespace

double Fs9Degrees(const Fs9Axis& axis) {
  const double degrees = static_cast<double>(axis.Deg) + axis.Min / 60.0;
  return axis.Hemi == 1 ? -degrees : degrees;
}

bool ParseWaypointLine(std::string_view line, WaypointLine& out) {
  out.Keyed = out.LatLetter = out.LonLetter = false;
  const std::size_t keyEnd = line.find_first_of(".=");
  if (keyEnd == npos || !EqualsIgnoringCase(line.substr(0, keyEnd), "WAYPOINT")) return false;
  const std::size_t equals = line.find('=', keyEnd + 1);
  if (equals == npos) return false;
  out.Index = StrToInt(line.substr(keyEnd + 1, equals - keyEnd - 1));
  out.Keyed = line[keyEnd] == '.';

  std::size_t pos = equals + 1;
  if (std::count(line.begin(), line.end(), ',') > 5) {
    // Long layout: three fields, and the blank after the third comma, come first.
    for (int field = 0; field < 3; ++field) {
      const std::size_t comma = line.find(',', pos);
      if (comma == npos) return false;
      pos = comma + 1;
    }
    if (pos < line.size() && line[pos] == ' ') ++pos;
  }
  const std::size_t nameEnd = line.find(',', pos);
  if (nameEnd == npos) return false;
  out.Name = std::string(line.substr(pos, nameEnd - pos));
  const std::size_t typeEnd = line.find(',', nameEnd + 1);
  if (typeEnd == npos) return false;
  pos = typeEnd + 1;

  if (!ParseAxis(line, pos, 'N', 'S', false, out.Lat, out.LatLetter)) return false;
  // The apostrophe is followed by one more character (the comma) before the longitude.
  if (pos >= line.size()) return false;
  ++pos;
  return ParseAxis(line, pos, 'E', 'W', true, out.Lon, out.LonLetter);
}

FileReport ParseFlightPlan(std::string_view text, const std::string& fileName, Route& points) {
  FileReport report;
  if (text.empty()) {
    report.Errors.push_back(
        {fileName, 0, Translate("core", "not a flight plan: the file is empty")});
    return report;
  }
  const std::size_t firstEnd = text.find('\n');
  const std::string_view firstLine = text.substr(0, firstEnd);
  if (firstLine != kFlightPlanFirstLine) {
    const bool xml = firstLine.find("<?xml") != std::string_view::npos;
    report.Errors.push_back(
        {fileName, 1,
         xml ? Translate("core",
                         "not a flight plan: the first line must be \"[flightplan]\" (XML flight "
                         "plans are not read)")
             : Translate("core", "not a flight plan: the first line must be \"[flightplan]\"")});
    return report;
  }
  try {
    Route parsed;
    parsed.Points.reserve(WaypointLineBound(text));
    WaypointLine w;
    bool failed = false;  // a number that does not convert: the parse ends
    LineList skipped, carried;
    std::size_t impossible = 0;  // waypoints at impossible positions
    bool latLetterSeen = false, lonLetterSeen = false;
    ForEachTextLine(text, [&](std::string_view line, int lineNumber) {
      if (failed || lineNumber == 1) return;
      bool complete = false;
      try {
        complete = ParseWaypointLine(line, w);
      } catch (const ParseError& e) {
        report.Errors.push_back({fileName, lineNumber, e.what()});
        failed = true;
        return;
      }
      // A letter counts for the lines after it even when its own line is incomplete.
      const bool latCarried = complete && !w.LatLetter && latLetterSeen;
      const bool lonCarried = complete && !w.LonLetter && lonLetterSeen;
      latLetterSeen = latLetterSeen || w.LatLetter;
      lonLetterSeen = lonLetterSeen || w.LonLetter;
      if (!complete) {
        if (w.Keyed) skipped.Add(std::to_string(lineNumber));
        return;
      }
      if (latCarried || lonCarried) {
        std::string letters;
        if (latCarried) letters += w.Lat.Hemi == 1 ? 'S' : 'N';
        if (lonCarried) {
          if (!letters.empty()) letters += ", ";
          letters += w.Lon.Hemi == 1 ? 'W' : 'E';
        }
        carried.Add(std::to_string(lineNumber) + " (" + letters + ")");
      }
      std::string fault = AxisFault(w.Lat, true);
      if (const std::string lon = AxisFault(w.Lon, false); !lon.empty())
        fault = fault.empty() ? lon : fault + ", " + lon;
      if (!fault.empty()) {
        if (impossible++ < kListedErrors)
          report.Errors.push_back(
              {fileName, lineNumber,
               Arg(Translate("core", "waypoint %1 has an impossible position: %2"),
                   {QuoteName(Cp1251ToUtf8(w.Name)), fault})});
        return;
      }
      parsed.Points.push_back(
          plans::PlanPoint(Cp1251ToUtf8(w.Name), {Fs9Degrees(w.Lat), Fs9Degrees(w.Lon)}));
    });
    if (impossible > kListedErrors)
      report.Errors.push_back(
          {fileName, 0,
           Arg(Translate("core",
                         "%1 more waypoints have impossible positions (the first %2 are listed)"),
               {std::to_string(impossible - kListedErrors), std::to_string(kListedErrors)})});
    if (!skipped.Empty())
      report.Warnings.push_back(
          {fileName, 0,
           Arg(Translate("core", "incomplete waypoint lines skipped: %1"), {skipped.Text()})});
    if (!carried.Empty())
      report.Warnings.push_back(
          {fileName, 0,
           Arg(Translate("core",
                         "waypoint lines without a hemisphere letter took it from an earlier "
                         "line: %1"),
               {carried.Text()})});
    if (report.Ok() && parsed.Points.empty())
      report.Errors.push_back({fileName, 0,
                               Arg(Translate("core", "the plan holds no waypoints (read as %1)"),
                                   {Translate("core", "FS2004 flight plan")})});
    if (!report.Ok()) return report;
    points.Points = std::move(parsed.Points);
    points.Data = RouteData{};
  } catch (const std::bad_alloc&) {
    report.Errors.assign(1, {fileName, 0, Translate("core", "not enough memory to read it")});
  }
  return report;
}

FileReport ImportFlightPlan(Route& route, const std::filesystem::path& file) {
  try {
    TextFile text;
    if (auto error = ReadTextFile(file, text)) return FileReport{{*error}, {}};
    return ParseFlightPlan(text.Data, DisplayPath(file), route);
  } catch (const std::bad_alloc&) {
    return FileReport{{OutOfMemoryError(file)}, {}};
  }
}

namespace plans {
namespace {

// A comma or a control character would end a field; "?" stands for a letter code page
// 1251 lacks.
bool KeepInFs9(char32_t c) { return c >= 0x20 && c != ',' && c != 0x7F; }

}  // namespace

std::string Fs9Coord(double degrees, bool latitude) {
  const bool negative = degrees < 0;
  const double magnitude = std::fabs(degrees);
  int whole = static_cast<int>(std::floor(magnitude));
  double minutes = (magnitude - whole) * 60;
  // The reader's own arithmetic decides: the text must give back these degrees.
  auto read = [&](int deg) {
    return [deg, negative](double m) {
      const double d = deg + m / 60.0;
      return negative ? -d : d;
    };
  };
  std::string text = TextReadingBack(minutes, 2, degrees, read(whole));
  double back = 0;
  if (TryParseDecimal(text, back) && back >= 60) {  // 59.9999... written as 60: carry
    ++whole;
    text = TextReadingBack(0, 2, degrees, read(whole));
  }
  char deg[16];
  std::snprintf(deg, sizeof deg, latitude ? "%02d" : "%03d", whole);
  // 0°00' is north and east.
  const bool south = negative && magnitude != 0;
  std::string out(1, latitude ? (south ? 'S' : 'N') : (south ? 'W' : 'E'));
  if (text.find('.') < 2) text.insert(0, 2 - text.find('.'), '0');
  return out + deg + "* " + text + "'";
}

std::string WriteFs9(const Route& route, ChangedNames& changed) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    ChangedNames unused;
    const std::string& name = route.Points[i].Name;
    // Letters the file's code page lacks are written as "?" too.
    const std::string cp1251 = Utf8ToCp1251(FittedName(name, KeepInFs9, '?', unused));
    changed.Note(name, Cp1251ToUtf8(cp1251));
    names.push_back(cp1251.empty() ? GeneratedName(i + 1) : cp1251);
  }
  auto position = [](const Waypoint& p) {
    return Fs9Coord(p.Position->Lat, true) + ", " + Fs9Coord(p.Position->Lon, false) +
           ", +000000.00";
  };
  const std::string& first = names.front();
  const std::string& last = names.back();
  std::string out = "[flightplan]\r\nAppVersion=9.1.40901\r\n";
  out += "title=" + first + " to " + last + "\r\n";
  out += "description=" + first + ", " + last + "\r\n";
  out += "type=VFR\r\nroutetype=0\r\ncruising_altitude=0\r\n";
  out += "departure_id=" + first + ", " + position(route.Points.front()) + "\r\n";
  out += "destination_id=" + last + ", " + position(route.Points.back()) + "\r\n";
  out += "departure_name=" + first + "\r\ndestination_name=" + last + "\r\n";
  for (std::size_t i = 0; i < route.Points.size(); ++i)
    out += "waypoint." + std::to_string(i) + "=, " + names[i] + ", , " + names[i] + ", U, " +
           position(route.Points[i]) + ",\r\n";
  return out;
}

}  // namespace plans
}  // namespace rsbn
