#include "core/flightplan.h"

#include "core/numbers.h"
#include "core/textfile.h"

#include <algorithm>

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
float Minutes(std::string_view whole, std::string_view fraction) {
  StrToInt(whole);  // the whole minutes must be a whole number
  if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit))
    throw ParseError(QuoteInput(fraction) + " is not a valid integer value");
  std::string text(whole);
  text += '.';
  text += fraction;
  return StrToFloat(text);
}

// One axis of a position, starting at `pos`: hemisphere letter, degrees, "*", an optional
// blank, minutes. `last` allows the minutes to end at the end of the line instead of "'".
// On success `pos` is just past the closing apostrophe (or at the line's end).
bool ParseAxis(std::string_view line, std::size_t& pos, char positive, char negative, bool last,
               GeoCoord& axis) {
  std::size_t digit = pos;
  while (digit < line.size() && !IsDigit(line[digit])) ++digit;
  if (digit >= line.size()) return false;
  if (digit > 0) {
    const char letter = line[digit - 1];
    if (letter == positive || letter == positive + ('a' - 'A'))
      axis.Hemi = 0;
    else if (letter == negative || letter == negative + ('a' - 'A'))
      axis.Hemi = 1;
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

}  // namespace

bool ParseWaypointLine(std::string_view line, WaypointLine& out) {
  const std::size_t keyEnd = line.find_first_of(".=");
  if (keyEnd == npos || !EqualsIgnoringCase(line.substr(0, keyEnd), "WAYPOINT")) return false;
  const std::size_t equals = line.find('=', keyEnd + 1);
  if (equals == npos) return false;
  out.Index = StrToInt(line.substr(keyEnd + 1, equals - keyEnd - 1));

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

  if (!ParseAxis(line, pos, 'N', 'S', false, out.Pos.Lat)) return false;
  // The apostrophe is followed by one more character (the comma) before the longitude.
  if (pos >= line.size()) return false;
  ++pos;
  return ParseAxis(line, pos, 'E', 'W', true, out.Pos.Lon);
}

FileReport ParseFlightPlan(std::string_view text, const std::string& fileName, RouteList& points) {
  FileReport report;
  if (text.empty()) {
    report.Errors.push_back({fileName, 0, "not a flight plan: the file is empty"});
    return report;
  }
  const std::size_t firstEnd = text.find('\n');
  const std::string_view firstLine = text.substr(0, firstEnd);
  if (firstLine != kFlightPlanFirstLine) {
    std::string why = "not a flight plan: the first line must be \"[flightplan]\"";
    if (firstLine.find("<?xml") != std::string_view::npos)
      why += " (XML flight plans are not read)";
    report.Errors.push_back({fileName, 1, why});
    return report;
  }
  RouteList parsed;
  parsed.Points.reserve(WaypointLineBound(text));
  WaypointLine w;
  bool failed = false;
  ForEachTextLine(text, [&](std::string_view line, int lineNumber) {
    if (failed || lineNumber == 1) return;
    try {
      if (!ParseWaypointLine(line, w)) return;
    } catch (const ParseError& e) {
      report.Errors.push_back({fileName, lineNumber, e.what()});
      failed = true;
      return;
    }
    RoutePoint p;
    CopyName(p.WayName, w.Name);
    p.SetWayPos(w.Pos);
    parsed.Points.push_back(p);
  });
  if (!failed) points = std::move(parsed);
  return report;
}

FileReport ImportFlightPlan(RouteList& list, const std::filesystem::path& file) {
  TextFile text;
  if (auto error = ReadTextFile(file, text)) return FileReport{{*error}, {}};
  return ParseFlightPlan(text.Data, DisplayPath(file), list);
}

}  // namespace rsbn
