#include "core/plans/common.h"

#include "core/cp1251.h"
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace rsbn::plans {
namespace {

// The messages stay one short line however many names changed.
constexpr std::size_t kShownNames = 3;
constexpr std::size_t kQuotedName = 20;  // bytes of each name shown

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ChangedNames::Note(std::string_view original, std::string_view written) {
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
                {Quote(shown_[i].first, kQuotedName), Quote(shown_[i].second, kQuotedName)});
  }
  if (count_ > shown_.size()) list = AndMore(list, count_ - shown_.size());
  report.Warnings.push_back({fileName, 0, Arg(Translate("core", "%1: %2"), {what, list})});
}

std::string RouteName(std::string_view utf8, ChangedNames& changed) {
  std::string name = Utf8ToCp1251(utf8);
  // A "?" that stood in the name is no change: compare what the name reads as.
  if (name.find('?') != std::string::npos) changed.Note(utf8, Cp1251ToUtf8(name));
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

RoutePoint PlanPoint(std::string_view cp1251Name, GeoPos pos) {
  RoutePoint p = BlankPoint();
  CopyName(p.WayName, cp1251Name);
  p.SetWayPos(pos);
  return p;
}

bool ParseDecimal(std::string_view text, double& value, bool comma) {
  std::string digits;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
  bool point = false, anyDigit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      digits += c;
    } else if ((c == '.' || (comma && c == ',')) && !point) {
      point = true;
      digits += '.';
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  const char* first = digits.data() + (digits[0] == '+' ? 1 : 0);
  const char* last = digits.data() + digits.size();
  double v = 0;
  const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (end != last) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small for a double is 0; too large is no number a plan can mean.
    const std::string_view whole(first, static_cast<std::size_t>(last - first));
    if (whole.substr(0, whole.find('.')).find_first_not_of("-0") != std::string_view::npos)
      return false;
    v = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  value = v;
  return true;
}

std::string PositionFault(double latDeg, double lonDeg) {
  auto shown = [](double v) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
  };
  if (!(std::fabs(latDeg) <= 90))
    return Arg(Translate("core", "latitude %1 is beyond 90 degrees"), {shown(latDeg)});
  if (!(std::fabs(lonDeg) <= 180))
    return Arg(Translate("core", "longitude %1 is beyond 180 degrees"), {shown(lonDeg)});
  return {};
}

GeoPos PosFromDegrees(double latDeg, double lonDeg) {
  return {CoordFromDegrees(latDeg), CoordFromDegrees(lonDeg)};
}

std::string Quote(std::string_view utf8, std::size_t maxBytes) {
  std::string shown;
  bool cut = false;
  for (std::size_t i = 0; i < utf8.size();) {
    if (shown.size() >= maxBytes) {
      cut = true;
      break;
    }
    const std::size_t len = Utf8CharLength(utf8, i);
    if (len == 0) {  // a byte of no character: the input was not UTF-8
      shown += '?';
      ++i;
    } else {
      const auto c = static_cast<unsigned char>(utf8[i]);
      shown += len == 1 && c < 0x20 ? std::string_view("?") : utf8.substr(i, len);
      i += len;
    }
  }
  return "'" + shown + (cut ? "...'" : "'");
}

std::string WaypointLabel(std::size_t number, std::string_view utf8Name) {
  //: %1: the waypoint's number in the plan; %2: empty, or a blank and its quoted name
  return Arg(Translate("core", "waypoint %1%2"),
             {std::to_string(number), utf8Name.empty() ? std::string() : " " + Quote(utf8Name)});
}

// ---------------------------------------------------------------------------------------
// Writing

GeoCoord WrittenCoord(GeoCoord c) {
  const bool canonical = (c.Hemi == 0 || c.Hemi == 1) && c.Deg >= 0 && c.Min >= 0 && c.Min < 60;
  GeoCoord w = canonical ? c : CoordFromDegrees(CoordDegrees(c));
  if (w.Deg == 0 && w.Min == 0) w.Hemi = 0;
  return w;
}

std::string FixedText(double value, int decimals) {
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "nan";
  return std::string(buf, end);
}

std::string DegreesText(GeoCoord c) {
  const GeoCoord want = WrittenCoord(c);
  const double degrees = CoordDegrees(want);
  std::string text;
  for (int decimals = 6; decimals <= 15; ++decimals) {
    text = FixedText(degrees, decimals);
    double back = 0;
    if (ParseDecimal(text, back) && CoordFromDegrees(back) == want) break;
  }
  return text;
}

bool CheckRouteForExport(const RouteList& route, const std::string& fileName, FileReport& report) {
  if (route.Points.empty()) {
    report.Errors.push_back(
        {fileName, 0, Translate("core", "the route has no points: nothing to write")});
    return false;
  }
  for (std::size_t i = 0; i < route.Points.size(); ++i) {
    const RoutePoint& p = route.Points[i];
    std::string fault;
    if (p.WayLatDeg < 0 || p.WayLonDeg < 0)
      fault = Translate("core", "negative degrees");
    else if (!(p.WayLatMin >= 0) || !(p.WayLonMin >= 0) || !std::isfinite(p.WayLatMin) ||
             !std::isfinite(p.WayLonMin))
      fault = Translate("core", "minutes that are negative or not a number");
    else
      fault = PositionFault(CoordDegrees(p.WayPos().Lat), CoordDegrees(p.WayPos().Lon));
    if (!fault.empty()) {
      report.Errors.push_back({fileName, 0,
                               Arg(Translate("core", "point %1 %2: %3"),
                                   {std::to_string(i + 1), Quote(Utf8Name(p.WayName)), fault})});
      return false;
    }
  }
  return true;
}

std::string Utf8Name(const char (&field)[kNameFieldSize]) { return Cp1251ToUtf8(NameText(field)); }

std::string FittedName(std::string_view cp1251, bool (*keep)(unsigned char), char replacement,
                       ChangedNames& changed) {
  std::string fitted(cp1251);
  for (char& c : fitted)
    if (!keep(static_cast<unsigned char>(c))) c = replacement;
  if (fitted != cp1251) changed.Note(Cp1251ToUtf8(cp1251), Cp1251ToUtf8(fitted));
  return fitted;
}

std::string GeneratedName(std::size_t number) { return "WP" + std::to_string(number); }

}  // namespace rsbn::plans
