/*
 * Holds the header text and initial pixel width of each route grid column in one constant table.
 * Two lookups read it, and each one checks the column index first.
 */
#include "core/grid.h"

#include <array>

namespace rsbn {
namespace {

// There is one entry per grid column, in display order. Header is raw code page 1251 bytes and
// views static literals, so it outlives any call.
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

}  // namespace

// An index outside [0, kGridColumnCount), such as -1 or 13, gives an empty view here, and
// GridColumnWidth gives 0 for it.
std::string_view GridHeader(int column) {
  return column >= 0 && column < kGridColumnCount
             ? kColumns[static_cast<std::size_t>(column)].Header
             : std::string_view{};
}

int GridColumnWidth(int column) {
  return column >= 0 && column < kGridColumnCount ? kColumns[static_cast<std::size_t>(column)].Width
                                                  : 0;
}

}  // namespace rsbn
