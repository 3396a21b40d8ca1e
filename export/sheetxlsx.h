// A worksheet of the built-in sheet as an .xlsx workbook of one sheet: column widths, row
// heights, merged areas, fill, lines and alignment, and every text as a text cell.
#pragma once

#include "core/diagnostic.h"
#include "export/automation.h"
#include "export/sheetdata.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rsbn {

// The file filter of the save dialog.
inline constexpr std::string_view kSheetFileFilter = "Excel (*.xlsx)";

// The workbook's bytes in `bytes`; on failure the reason, and `bytes` is left empty.
std::optional<std::string> EncodeSheetXlsx(const SheetData& sheet, std::string& bytes);

// Writes the workbook to `file` through a temporary file beside it and a rename; a failed
// save leaves an existing file as it was and names the file in its error.
FileReport SaveSheetXlsx(const SheetData& sheet, const std::filesystem::path& file);

// Writes the sheet of the last export, which the spreadsheet application `app` holds
// (the built-in one); an error when there is none.
FileReport SaveExportedSheet(const AutomationValue& app, const std::filesystem::path& file);

}  // namespace rsbn
