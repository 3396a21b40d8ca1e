/*
 * Helpers shared by the plan readers and writers: cleaning names read from a plan, labelling
 * waypoints, converting altitudes between feet and metres, writing doubles as plain decimals that
 * read back as wanted, checking a route before it is written, and fitting names to the characters
 * a format keeps. FittedName reports each result to a ChangedNames, which counts every change and
 * keeps the first few pairs; AddWarning then turns what it gathered into one warning, so it
 * belongs after all the names are fitted.
 */
#include "core/plans/common.h"

#include "core/numbers.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rsbn::plans {
namespace {

// The messages stay one short line however many names changed.
constexpr std::size_t kShownNames = 3;
constexpr std::size_t kQuotedName = 20;  // characters of each name shown

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The characters of UTF-8 text; a byte of no character is U+FFFD, taking one byte.
template <typename Fn>
void ForEachChar(std::string_view s, Fn&& fn) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = Utf8CharLength(s, i);
    // Utf8CharLength gives 0 for a byte that starts no valid character; that byte alone is passed
    // on, so the walk always moves forward.
    if (len == 0) {
      fn(char32_t{0xFFFD}, s.substr(i, 1));
      ++i;
      continue;
    }
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte keeps 5, 4 or 3 bits for a 2-, 3- or 4-byte character, and each following byte
    // adds 6: "é" is C3 A9, giving 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? b0 : b0 & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    fn(cp, s.substr(i, len));
    i += len;
  }
}

}  // namespace

void ChangedNames::Note(std::string_view original, std::string_view written) {
  // Only names that really changed count. All of them go into count_, but just the first
  // kShownNames pairs are kept for the message.
  if (original == written) return;
  ++count_;
  if (shown_.size() < kShownNames) shown_.emplace_back(original, written);
}

void ChangedNames::AddWarning(FileReport& report, const std::string& fileName,
                              std::string_view what) const {
  if (count_ == 0) return;
  std::string list;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    if (i > 0) list += ", ";
    list += Arg(Translate("core", "%1 as %2"),
                {QuoteInput(shown_[i].first, kQuotedName), QuoteInput(shown_[i].second, kQuotedName)});
  }
  // With 5 names changed and 3 shown, AndMore is told of the other 2.
  if (count_ > shown_.size()) list = AndMore(list, count_ - shown_.size());
  report.Warnings.push_back({fileName, 0, Arg(Translate("core", "%1: %2"), {what, list})});
}

std::string PlanName(std::string_view utf8) {
  while (!utf8.empty() && IsBlank(utf8.front())) utf8.remove_prefix(1);
  while (!utf8.empty() && IsBlank(utf8.back())) utf8.remove_suffix(1);
  // A byte of no UTF-8 character (a plan in another encoding) is read as "?".
  std::string name;
  name.reserve(utf8.size());
  ForEachChar(utf8, [&](char32_t c, std::string_view bytes) {
    // A real U+FFFD in the text takes three bytes, so the size check sends only a lone bad byte to
    // "?".
    if (c == 0xFFFD && bytes.size() == 1)
      name += '?';
    else
      name += bytes;
  });
  return name;
}

Waypoint PlanPoint(std::string_view utf8Name, LatLonDeg pos, std::optional<double> altitudeM) {
  Waypoint p;
  p.Name = PlanName(utf8Name);
  p.Position = pos;
  p.AltitudeM = altitudeM;
  return p;
}

std::string WaypointLabel(std::size_t number, std::string_view utf8Name) {
  //: %1: the waypoint's number in the plan; %2: empty, or a blank and its quoted name
  return Arg(Translate("core", "waypoint %1%2"),
             {std::to_string(number), utf8Name.empty() ? std::string() : " " + QuoteName(utf8Name)});
}

std::optional<double> AltitudeFromFeet(double feet) {
  // A zero or non-finite altitude means none; AltitudeFeet gives 0 back for a point with no
  // altitude.
  if (feet == 0 || !std::isfinite(feet)) return std::nullopt;
  return feet * kMetresPerFoot;
}

std::string ShortestText(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "nan";
  std::string text(buf, end);
  // to_chars may choose the exponent form for very small or large values; plans take
  // plain decimals only.
  if (text.find('e') != std::string::npos) {
    // Tries more and more decimals until the text parses back to exactly the same double; if none
    // up to 340 does, the 340-decimal text is kept.
    for (int decimals = 1; decimals <= 340; ++decimals) {
      text = FixedText(value, decimals);
      double back = 0;
      if (TryParseDecimal(text, back) && back == value) break;
    }
  }
  return text;
}

std::string TextReadingBack(double approximately, int minDecimals, double target,
                            const std::function<double(double)>& readBack, double tolerance) {
  double candidate = approximately;
  // Seventeen significant digits tell any double: a small value needs its leading zeros too.
  const int leadingZeros =
      approximately == 0 || !std::isfinite(approximately)
          ? 0
          : std::clamp(-static_cast<int>(std::floor(std::log10(std::fabs(approximately)))), 0, 300);
  // For 0.00012, log10 is about -3.92, its floor is -4, so leadingZeros is 4 and up to 21 decimals
  // are tried.
  const int maxDecimals = std::max(minDecimals, 17 + leadingZeros);
  // The fallback when no candidate within 64 steps reads back close enough to the target.
  std::string best = FixedText(approximately, maxDecimals);
  for (int step = 0; step < 64; ++step) {
    for (int decimals = minDecimals; decimals <= maxDecimals; ++decimals) {
      const std::string text = FixedText(candidate, decimals);
      double back = 0;
      if (TryParseDecimal(text, back) && std::fabs(readBack(back) - target) <= tolerance)
        return text;
    }
    // The text of this double does not reach the target: try the next ones outwards.
    const double toward = step % 2 == 0 ? INFINITY : -INFINITY;
    candidate = approximately;
    // Candidates alternate round `approximately`: first the value itself, then one double above,
    // one below, two above, two below, and so on.
    for (int k = 0; k <= step / 2; ++k) candidate = std::nextafter(candidate, toward);
  }
  return best;
}

std::string FixedText(double value, int decimals) {
  char buf[400];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "nan";
  return std::string(buf, end);
}

// Stops at the first point without a usable position; the message numbers points from 1.
bool CheckRouteForExport(const Route& route, const std::string& fileName, FileReport& report) {
  if (route.Points.empty()) {
    report.Errors.push_back(
        {fileName, 0, Translate("core", "the route has no points: nothing to write")});
    return false;
  }
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const Waypoint& p = route.Points[i];
    const std::string fault =
        p.Position ? PositionFault(*p.Position) : Translate("core", "it has no position");
    if (!fault.empty()) {
      report.Errors.push_back({fileName, 0,
                               Arg(Translate("core", "point %1 %2: %3"),
                                   {std::to_string(i + 1), QuoteName(p.Name), fault})});
      return false;
    }
  }
  return true;
}

std::string FittedName(std::string_view utf8, bool (*keep)(char32_t), char replacement,
                       ChangedNames& changed) {
  std::string fitted;
  fitted.reserve(utf8.size());
  // Any character that `keep` refuses, or a byte of no character, becomes a single replacement
  // byte, so a refused two-byte "é" shortens the name by one byte.
  ForEachChar(utf8, [&](char32_t c, std::string_view bytes) {
    if (c == 0xFFFD || !keep(c))
      fitted += replacement;
    else
      fitted += bytes;
  });
  changed.Note(utf8, fitted);
  return fitted;
}

std::string GeneratedName(std::size_t number) { return "WP" + std::to_string(number); }

double AltitudeFeet(const Waypoint& p) {
  return p.AltitudeM ? *p.AltitudeM / kMetresPerFoot : 0.0;
}

}  // namespace rsbn::plans
