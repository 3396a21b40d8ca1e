// The printed pages of a sheet document, drawn with QPainter onto any paged device: the
// window's printer and the PDF files come from this one painter.
//
// Each page holds the cells that PaginateSheet (sheetpages.h) gives it, the repeated rows
// above them where the page setup asks for them: fills, then texts, then every cell edge's
// line at its weight (the heavier on top where two meet); a merged block is one cell.
// Texts are DejaVu Sans, which holds Cyrillic, at the sheet's scale; a text too wide for
// its cell is wrapped at its blanks when the cell is tall enough, and else set smaller;
// only a text that does not fit even at 4 points is cut at the cell's edge.
#pragma once

#include "core/diagnostic.h"
#include "core/files.h"
#include "export/sheetdocument.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QPageLayout;
class QPagedPaintDevice;

namespace rsbn {

// The file filter of the save dialog.
inline constexpr std::string_view kPdfFileFilter = "PDF (*.pdf)";

// The page a document's setup asks for: its paper (A4 when it names none) and orientation,
// with the sheet's margins.
QPageLayout SheetPageLayout(const PageSetup& page);

// Draws the document's pages onto `device`, on the device's own page layout (the paper,
// orientation and margins a printer dialog may have changed), scaled and cut into pages as
// the document's page setup says. An empty document gives one blank page. The number of
// pages drawn, or an error text (UTF-8) when the device refuses to be painted on or to
// start a page. Needs a QGuiApplication.
struct PaintedPages {
  int Pages = 0;
  std::optional<std::string> Error;
};
PaintedPages PaintSheet(const SheetDocument& sheet, QPagedPaintDevice& device);

// The bytes of a PDF of the document's pages on `layout`; an error text when it cannot be
// made. Needs a QGuiApplication.
std::optional<std::string> RenderSheetPdf(const SheetDocument& sheet, const QPageLayout& layout,
                                          std::string& bytes);

// Writes the PDF of the document, on the page its setup asks for, into `out`, whose
// temporary file must have been created; the caller finishes and commits it. The error
// names the target: "<file>: cannot save: <why>".
std::optional<Diagnostic> WriteSheetPdf(const SheetDocument& sheet, AtomicFile& out);

// Saves the PDF of the document on `layout` to `file` atomically: a failed save leaves an
// existing file as it was.
FileReport SaveSheetPdf(const SheetDocument& sheet, const QPageLayout& layout,
                        const std::filesystem::path& file);

}  // namespace rsbn
