#include "core/display.h"

#include "core/diagnostic.h"
#include "core/format.h"
#include "core/text.h"

namespace rsbn {
namespace {

constexpr std::string_view kModeSRP = "\xD1\xD0\xCF";  // "СРП"

std::string Position(GeoPos pos, char separator) { return FormatLatLon(pos, separator); }

}  // namespace

bool ShowsBeaconValues(const RoutePoint& p) {
  return !(static_cast<double>(p.Range) <= kRangeShownAbove);
}

bool ShowsCourse(const RoutePoint& p) {
  return ShowsBeaconValues(p) || !(static_cast<double>(p.LegDistance) <= kLegShownAbove);
}

bool BeyondReach(const RoutePoint& p, double reachKm) {
  return ShowsBeaconValues(p) && static_cast<double>(p.Range) > reachKm;
}

std::vector<std::int32_t> PointsBeyondReach(const RouteList& route, double reachKm) {
  std::vector<std::int32_t> beyond;
  for (std::size_t i = 0; i < route.Points.size(); ++i)
    if (BeyondReach(route.Points[i], reachKm)) beyond.push_back(static_cast<std::int32_t>(i));
  return beyond;
}

std::string BeyondReachMessage(const RouteList& route, double reachKm) {
  const std::vector<std::int32_t> beyond = PointsBeyondReach(route, reachKm);
  if (beyond.empty()) return {};
  constexpr std::size_t kListed = 20;
  std::string list;
  for (std::size_t k = 0; k < beyond.size() && k < kListed; ++k) {
    const RoutePoint& p = route.Points[static_cast<std::size_t>(beyond[k])];
    if (k != 0) list += ", ";
    list +=
        Arg(Translate("core", "point %1 %2 %3 km from %4"),
            {std::to_string(beyond[k] + 1), QuoteInput(NameText(p.WayName)),
             FormatByPattern(kComputedPattern, p.Range, '.'), QuoteInput(NameText(p.RSBNName))});
  }
  if (beyond.size() > kListed) list = AndMore(list, beyond.size() - kListed);
  return Arg(Translate("core", "beyond the RSBN reach of %1 km: %2"),
             {FormatByPattern(kComputedPattern, reachKm, '.'), list});
}

std::string GridCell(const RoutePoint& p, int column, const DisplaySettings& s) {
  const char sep = s.DecimalSeparator;
  auto computed = [&](bool shown, float value) {
    return shown ? FormatByPattern(kComputedPattern, value, sep) : std::string();
  };
  switch (column) {
    case kColWayName:
      return std::string(NameText(p.WayName));
    case kColFrequency:
      return static_cast<double>(p.Frequency) < kFrequencyShownFrom
                 ? std::string()
                 : FormatByPattern(kFrequencyPattern, p.Frequency, sep);
    case kColWayPosition:
      return Position(p.WayPos(), sep);
    case kColMagVar:
      return FormatByPattern(kMagVarPattern, p.MagVar, sep);
    case kColRSBNName:
      return ShortenRSBNName(NameText(p.RSBNName), s.NameMethod, s.NameNumber);
    case kColChannel:
      return FormatChannel(static_cast<std::uint32_t>(p.Channel));
    case kColRSBNPosition:
      return Position(p.RSBNPos(), sep);
    case kColMode:
      return ShowsBeaconValues(p) ? std::string(kModeSRP) : std::string();
    case kColAzimuth:
      return computed(ShowsBeaconValues(p), p.Azimuth);
    case kColRange:
      return computed(ShowsBeaconValues(p), p.Range);
    case kColTrackAngle:
      return computed(ShowsCourse(p), p.TrackAngle);
    case kColMagCourse:
      return computed(ShowsCourse(p), p.MagCourse);
    case kColLegDistance:
      return FormatByPattern(kComputedPattern, p.LegDistance, sep);
    default:
      return {};
  }
}

std::string SheetLatitude(GeoCoord lat) {
  return LatitudeLetter(lat.Hemi) + FormatLatitude(lat.Deg, lat.Min);
}

std::string SheetLongitude(GeoCoord lon) {
  return LongitudeLetter(lon.Hemi) + FormatLongitude(lon.Deg, lon.Min);
}

std::string TotalDistanceText(float totalKm, char decimalSeparator) {
  return FormatByPattern(kTotalPattern, totalKm, decimalSeparator);
}

}  // namespace rsbn
