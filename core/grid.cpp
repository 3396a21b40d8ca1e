#include "core/grid.h"

#include "core/format.h"

#include <array>

namespace rsbn {
namespace {

struct ColumnInfo {
  std::string_view Header;  // code page 1251
  int Width;
};

// "ППМ", "Частота", "Координаты", "Склон", "РСБН", "Канал", "Координаты", "Режим",
// "Азимут", "Дальность", "ЗПУ", "МК", "Расстояние"
constexpr std::array<ColumnInfo, kGridColumnCount> kColumns = {{
    {"\xCF\xCF\xCC", 68},
    {"\xD7\xE0\xF1\xF2\xEE\xF2\xE0", 52},
    {"\xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xFB", 126},
    {"\xD1\xEA\xEB\xEE\xED", 55},
    {"\xD0\xD1\xC1\xCD", 54},
    {"\xCA\xE0\xED\xE0\xEB", 38},
    {"\xCA\xEE\xEE\xF0\xE4\xE8\xED\xE0\xF2\xFB", 125},
    {"\xD0\xE5\xE6\xE8\xEC", 47},
    {"\xC0\xE7\xE8\xEC\xF3\xF2", 46},
    {"\xC4\xE0\xEB\xFC\xED\xEE\xF1\xF2\xFC", 49},
    {"\xC7\xCF\xD3", 47},
    {"\xCC\xCA", 40},
    {"\xD0\xE0\xF1\xF1\xF2\xEE\xFF\xED\xE8\xE5", 32},
}};

constexpr std::string_view kModeSRP = "\xD1\xD0\xCF";  // "СРП"

}  // namespace

std::string_view GridHeader(int column) {
  return column >= 0 && column < kGridColumnCount
             ? kColumns[static_cast<std::size_t>(column)].Header
             : std::string_view{};
}

int GridColumnWidth(int column) {
  return column >= 0 && column < kGridColumnCount ? kColumns[static_cast<std::size_t>(column)].Width
                                                  : 0;
}

bool HasBeaconValues(const RoutePoint& p) { return !(static_cast<double>(p.Range) <= 0.09); }

std::string GridCell(const RoutePoint& p, int column, const DisplaySettings& s) {
  const char sep = s.DecimalSeparator;
  switch (column) {
    case kColWayName:
      return std::string(NameText(p.WayName));
    case kColFrequency:
      return static_cast<double>(p.Frequency) < 0.009
                 ? std::string()
                 : FormatByPattern("#000.0#", p.Frequency, sep);
    case kColWayPosition:
      return FormatLatLon(p.WayLatHemi, static_cast<std::uint32_t>(p.WayLatDeg), p.WayLatMin,
                          p.WayLonHemi, static_cast<std::uint32_t>(p.WayLonDeg), p.WayLonMin, sep);
    case kColMagVar:
      return FormatByPattern("##.#", p.MagVar, sep);
    case kColRSBNName:
      return ShortenRSBNName(NameText(p.RSBNName), s.NameMethod, s.NameNumber);
    case kColChannel:
      return FormatChannel(static_cast<std::uint32_t>(p.Channel));
    case kColRSBNPosition:
      return FormatLatLon(p.RSBNLatHemi, static_cast<std::uint32_t>(p.RSBNLatDeg), p.RSBNLatMin,
                          p.RSBNLonHemi, static_cast<std::uint32_t>(p.RSBNLonDeg), p.RSBNLonMin,
                          sep);
    case kColMode:
      return HasBeaconValues(p) ? std::string(kModeSRP) : std::string();
    case kColAzimuth:
      return HasBeaconValues(p) ? FormatByPattern("####.##", p.Azimuth, sep) : std::string();
    case kColRange:
      return HasBeaconValues(p) ? FormatByPattern("####.##", p.Range, sep) : std::string();
    case kColTrackAngle:
      return HasBeaconValues(p) ? FormatByPattern("####.##", p.TrackAngle, sep) : std::string();
    case kColMagCourse:
      return HasBeaconValues(p) ? FormatByPattern("####.##", p.MagCourse, sep) : std::string();
    case kColLegDistance:
      return FormatByPattern("####.##", p.LegDistance, sep);
    default:
      return {};
  }
}

}  // namespace rsbn
