#include "core/display.h"

#include "core/format.h"

namespace rsbn {
namespace {

constexpr std::string_view kModeSRP = "\xD1\xD0\xCF";  // "СРП"

std::string Position(GeoPos pos, char separator) { return FormatLatLon(pos, separator); }

}  // namespace

bool ShowsBeaconValues(const RoutePoint& p) {
  return !(static_cast<double>(p.Range) <= kRangeShownAbove);
}

bool ShowsCourse(const RoutePoint& p) { return ShowsBeaconValues(p); }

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
