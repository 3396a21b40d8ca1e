// A sheet document as an .xlsx workbook of one sheet: column widths, row heights, merged
// areas, fill, lines and alignment, every text as a text cell, and the page setup (paper,
// orientation, margins, fitted to the page's width, the rows repeated on every page).
#pragma once

#include "core/diagnostic.h"
#include "core/files.h"
#include "export/sheetdocument.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace rsbn {

// The file filter of the save dialog.
inline constexpr std::string_view kSheetFileFilter = "Excel (*.xlsx)";

// Writes the workbook into the temporary file of `out`, which must have been created to be
// filled by name (AtomicFile::Fill::ByName); the caller finishes and commits it. The error names the target: "<file>: cannot save: <why>".
std::optional<Diagnostic> WriteSheetXlsx(const SheetDocument& sheet, AtomicFile& out);

// Saves the workbook to `file` through a temporary file beside it and a rename: a failed
// save leaves an existing file as it was and no temporary file behind.
FileReport SaveSheetXlsx(const SheetDocument& sheet, const std::filesystem::path& file);

}  // namespace rsbn
