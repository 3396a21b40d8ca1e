/*
 * Turns a route point and its computed figures into the texts of the route table's thirteen
 * columns, and finds and names the points whose beacon lies beyond reach. GridCell picks a column
 * by GridColumn and applies the show-or-blank rules of ShowsBeaconValues and ShowsCourse before
 * formatting. BeyondReachMessage builds on PointsBeyondReach, which builds on BeyondReach, and it
 * expects the figures to be indexed like route.Points.
 */
#include "core/display.h"

#include "core/diagnostic.h"
#include "core/format.h"
#include "core/text.h"

#include <array>

namespace rsbn {
namespace {

constexpr std::string_view kModeSRP = "СРП";

// The entries follow the GridColumn order, so Column(kColRange) is the Дальность entry.
constexpr std::array<ColumnInfo, kGridColumnCount> kColumns = {{
    {"ППМ", 68, "ППМ", 6.86, ""},
    {"Частота", 52, "Частота", 6.57, ""},
    {"Координаты", 126, "Координаты", 10.14, ""},
    {"Склон", 55, "Маг склон", 5.57, "°"},
    {"РСБН", 54, "РСБН", 6, ""},
    {"Канал", 38, "Канал", 5.14, ""},
    {"Координаты", 125, "Координаты", 10.14, ""},
    {"Режим", 47, "Режим", 5.86, ""},
    {"Азимут", 46, "Азимут", 6.57, "°"},
    {"Дальность", 49, "Дальность", 8.71, "км"},
    {"ЗПУ", 47, "ЗПУ (ИК)", 6, "°"},
    {"МК", 40, "МК", 6.57, "°"},
    {"Расстояние", 32, "Расстояние", 10.29, "км"},
}};

// Blank when the display rule hides the value or when the value was not computed.
std::string Computed(bool shown, const std::optional<double>& value, char separator) {
  return shown && value ? FormatByPattern(kComputedPattern, *value, separator) : std::string();
}

}  // namespace

const ColumnInfo& Column(int column) {
  // at() throws std::out_of_range for a number outside 0 to 12 rather than reading past the table.
  return kColumns.at(static_cast<std::size_t>(column));
}

bool ShowsBeaconValues(const PointFigures& f) {
  // Written as !(range <= limit): a range of exactly 0.09 is hidden, and 0.1 is shown.
  return f.RangeKm && !(*f.RangeKm <= kRangeShownAbove);
}

bool ShowsCourse(const PointFigures& f) {
  return f.TrackDeg && f.LegKm && !(*f.LegKm <= kLegShownAbove);
}

bool BeyondReach(const PointFigures& f, double reachKm) {
  // The range is dereferenced only after ShowsBeaconValues has found it present.
  return ShowsBeaconValues(f) && *f.RangeKm > reachKm;
}

std::vector<std::int32_t> PointsBeyondReach(const std::vector<PointFigures>& figures,
                                            double reachKm) {
  std::vector<std::int32_t> beyond;
  for (std::size_t i = 0; i < figures.size(); ++i)
    if (BeyondReach(figures[i], reachKm)) beyond.push_back(static_cast<std::int32_t>(i));
  return beyond;
}

std::string BeyondReachMessage(const Route& route, const std::vector<PointFigures>& figures,
                               double reachKm) {
  const std::vector<std::int32_t> beyond = PointsBeyondReach(figures, reachKm);
  if (beyond.empty()) return {};
  // With 25 points beyond reach, 20 are named and the list ends in "and 5 more".
  constexpr std::size_t kListed = 20;
  std::string list;
  for (std::size_t k = 0; k < beyond.size() && k < kListed; ++k) {
    const auto i = static_cast<std::size_t>(beyond[k]);
    const Waypoint& p = route.Points[i];
    if (k != 0) list += ", ";
    // Numbers in this message always use '.', whatever the display setting; a point without an
    // assigned beacon is named by an empty quoted name.
    list += Arg(Translate("core", "point %1 %2 %3 km from %4"),
                {std::to_string(i + 1), QuoteName(p.Name),
                 FormatByPattern(kComputedPattern, *figures[i].RangeKm, '.'),
                 QuoteName(p.AssignedBeacon ? p.AssignedBeacon->Name : std::string())});
  }
  if (beyond.size() > kListed) list = AndMore(list, beyond.size() - kListed);
  return Arg(Translate("core", "beyond the RSBN reach of %1 km: %2"),
             {FormatByPattern(kComputedPattern, reachKm, '.'), list});
}

std::string GridCell(const Waypoint& p, const PointFigures& f, int column,
                     const DisplaySettings& s) {
  const char sep = s.DecimalSeparator;
  const Beacon* b = p.AssignedBeacon ? &*p.AssignedBeacon : nullptr;
  switch (column) {
    case kColWayName:
      return p.Name;
    case kColFrequency:
      // A frequency under 0.009, such as 0, shows as a blank cell.
      return p.Frequency < kFrequencyShownFrom ? std::string()
                                               : FormatByPattern(kFrequencyPattern, p.Frequency, sep);
    case kColWayPosition:
      return p.Position ? FormatLatLon(*p.Position, sep) : std::string();
    case kColMagVar: {
      // A variation that rounds to zero is left blank, as the field's default.
      const std::string text = FormatByPattern(kMagVarPattern, p.MagVarDeg, sep);
      return text == "0" ? std::string() : text;
    }
    case kColRSBNName:
      return b ? ShortenRSBNName(b->Name, s.NameMethod, s.NameNumber) : std::string();
    case kColChannel:
      return b ? FormatChannel(static_cast<std::uint32_t>(b->Channel)) : std::string();
    case kColRSBNPosition:
      return b && b->Position ? FormatLatLon(*b->Position, sep) : std::string();
    case kColMode:
      return ShowsBeaconValues(f) ? std::string(kModeSRP) : std::string();
    case kColAzimuth:
      return Computed(ShowsBeaconValues(f), f.AzimuthDeg, sep);
    case kColRange:
      return Computed(ShowsBeaconValues(f), f.RangeKm, sep);
    case kColTrackAngle:
      return Computed(ShowsCourse(f), f.TrackDeg, sep);
    case kColMagCourse:
      return Computed(ShowsCourse(f), f.MagCourseDeg, sep);
    case kColLegDistance:
      // The leg has no show rule, so it is blank only when the figure is absent.
      return Computed(true, f.LegKm, sep);
    default:
      // An unknown column gives an empty text here, while Column() throws for it.
      return {};
  }
}

std::string SheetLatitude(double latDeg) {
  const GeoCoord c = CoordFromDegrees(latDeg);
  // The hemisphere letter comes before the fixed-width field, as in С55 45.50.
  return std::string(LatitudeLetter(c.Hemi)) + FormatLatitude(c.Deg, c.Min);
}

std::string SheetLongitude(double lonDeg) {
  const GeoCoord c = CoordFromDegrees(lonDeg);
  return std::string(LongitudeLetter(c.Hemi)) + FormatLongitude(c.Deg, c.Min);
}

std::string TotalDistanceText(double totalKm, char decimalSeparator) {
  return FormatByPattern(kTotalPattern, totalKm, decimalSeparator);
}

}  // namespace rsbn
