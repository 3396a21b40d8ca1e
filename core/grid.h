// The route table as the main window's grid and the command-line program show it:
// 13 columns, a header row, and one row per route point (display.h gives the cells).
// Texts are code page 1251.
#pragma once

#include "core/display.h"

#include <string_view>

namespace rsbn {

std::string_view GridHeader(int column);  // "ППМ", "Частота", ...
int GridColumnWidth(int column);          // initial width in pixels

}  // namespace rsbn
