/*
 * Writes a SheetDocument as a one-sheet workbook through libxlsxwriter. WriteWorkbook first sets
 * the column widths, row heights and page setup, then walks the used cells row by row. It writes
 * each merged block once, from its upper-left cell, and each other cell as a string or, when it
 * has a look, as a formatted blank. Each distinct CellLook becomes one workbook format, which
 * WorkbookWriter caches so that equal looks share it. SaveSheetXlsx runs the write inside an
 * AtomicFile (create, write into the temporary path, finish, commit) and stops at the first error.
 */
#include "export/sheetxlsx.h"

#include "core/text.h"

#include <xlsxwriter.h>

#include <map>
#include <string>
#include <tuple>

namespace rsbn {
namespace {

std::uint8_t LxwBorder(const BorderLine& line) {
  // An undrawn line gives no border, whatever its weight.
  if (!line.Drawn()) return LXW_BORDER_NONE;
  switch (line.Weight) {
    case LineWeight::Hairline:
      return LXW_BORDER_HAIR;
    case LineWeight::Thin:
      return LXW_BORDER_THIN;
    case LineWeight::Medium:
      return LXW_BORDER_MEDIUM;
    case LineWeight::Thick:
      return LXW_BORDER_THICK;
  }
  // A weight outside the four cases falls back to a thin line.
  return LXW_BORDER_THIN;
}

// Excel's paper codes.
std::uint8_t LxwPaper(PaperSize paper) {
  switch (paper) {
    case PaperSize::A4:
      return 9;
    case PaperSize::A5:
      return 11;
  }
  // Any other paper size gives code 0.
  return 0;  // the printer's default
}

// The document's page setup, so that the workbook prints as the document's own pages do.
// A document without one leaves the workbook's print settings alone.
lxw_error WritePageSetup(lxw_worksheet* ws, const PageSetup& page) {
  // Only a setup equal to a default-constructed PageSetup is skipped; any other setup also sets
  // orientation and margins.
  if (page == PageSetup{}) return LXW_NO_ERROR;
  if (page.Paper) worksheet_set_paper(ws, LxwPaper(*page.Paper));
  // Every orientation other than landscape sets portrait explicitly.
  if (page.Orientation == PageOrientation::Landscape)
    worksheet_set_landscape(ws);
  else
    worksheet_set_portrait(ws);
  worksheet_set_margins(ws, kPageMarginSideInch, kPageMarginSideInch, kPageMarginTopBottomInch,
                        kPageMarginTopBottomInch);
  if (page.FitToWidth) worksheet_fit_to_pages(ws, 1, 0);  // one page wide, as long as it takes
  // Document rows count from 1, worksheet rows from 0, so RepeatRows 1..2 becomes rows 0..1; the
  // library's result for this call is the function's result.
  if (page.RepeatRows)
    return worksheet_repeat_rows(ws, static_cast<lxw_row_t>(page.RepeatRows->First - 1),
                                 static_cast<lxw_row_t>(page.RepeatRows->Last - 1));
  return LXW_NO_ERROR;
}

// The look of one cell or merged block, as one workbook format.
struct CellLook {
  std::array<std::uint8_t, kCellEdgeCount> Borders{};
  std::optional<Rgb> Fill;
  HorizontalAlignment Horizontal = HorizontalAlignment::General;
  VerticalAlignment Vertical = VerticalAlignment::Bottom;

  // The tuple gives both the map's ordering and the equality used by IsPlain.
  auto Key() const { return std::tuple(Borders, Fill, Horizontal, Vertical); }
  bool operator<(const CellLook& o) const { return Key() < o.Key(); }
  // A plain look has no lines, no fill, general and bottom alignment; such cells get no format at
  // all.
  bool IsPlain() const { return Key() == CellLook{}.Key(); }
};

// Lines come from BlockBorders over the whole area, while fill and alignment come from the
// upper-left cell alone.
CellLook LookOf(const SheetDocument& sheet, const CellArea& area) {
  const SheetCell& first = sheet.Cell(area.Row1, area.Column1);
  CellLook look;
  const auto lines = BlockBorders(sheet, area);
  for (std::size_t e = 0; e < lines.size(); ++e) look.Borders[e] = LxwBorder(lines[e]);
  look.Fill = first.Fill;
  look.Horizontal = first.Horizontal;
  look.Vertical = first.Vertical;
  return look;
}

class WorkbookWriter {
 public:
  explicit WorkbookWriter(const std::string& path) : book_(workbook_new(path.c_str())) {
    // When workbook_new fails, no worksheet is added and Opened reports false.
    if (book_) sheet_ = workbook_add_worksheet(book_, nullptr);
  }
  ~WorkbookWriter() {
    if (book_) workbook_close(book_);  // only after a failure: Close() takes it otherwise
  }
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  bool Opened() const { return book_ && sheet_; }
  lxw_worksheet* Sheet() const { return sheet_; }

  lxw_format* Format(const CellLook& look) {
    if (look.IsPlain()) return nullptr;
    // A null placeholder goes in first and is replaced at the end, so a second equal look finds
    // the same format.
    auto [it, added] = formats_.try_emplace(look, nullptr);
    if (!added) return it->second;
    lxw_format* f = workbook_add_format(book_);
    format_set_left(f, look.Borders[static_cast<std::size_t>(CellEdge::Left)]);
    format_set_right(f, look.Borders[static_cast<std::size_t>(CellEdge::Right)]);
    format_set_top(f, look.Borders[static_cast<std::size_t>(CellEdge::Top)]);
    format_set_bottom(f, look.Borders[static_cast<std::size_t>(CellEdge::Bottom)]);
    if (look.Fill) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, static_cast<lxw_color_t>(*look.Fill));
    }
    switch (look.Horizontal) {
      case HorizontalAlignment::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
      case HorizontalAlignment::Center:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
      case HorizontalAlignment::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
      case HorizontalAlignment::General:
        break;
    }
    switch (look.Vertical) {
      case VerticalAlignment::Top:
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        break;
      case VerticalAlignment::Center:
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
      // Bottom is left unset because it is the workbook's default.
      case VerticalAlignment::Bottom:  // the workbook's default
        break;
    }
    it->second = f;
    return f;
  }

  lxw_error Close() {
    // book_ is cleared before closing so that the destructor does not close it a second time.
    lxw_workbook* book = book_;
    book_ = nullptr;
    return workbook_close(book);
  }

 private:
  lxw_workbook* book_;
  lxw_worksheet* sheet_ = nullptr;
  std::map<CellLook, lxw_format*> formats_;
};

// Gives the reason text on failure and nullopt on success.
std::optional<std::string> WriteWorkbook(const SheetDocument& sheet, const std::string& path) {
  WorkbookWriter writer(path);
  if (!writer.Opened()) return Translate("core", "cannot create the workbook");
  lxw_worksheet* ws = writer.Sheet();
  lxw_error error = LXW_NO_ERROR;
  // Only the first error is kept; later ones are ignored.
  auto check = [&](lxw_error e) {
    if (error == LXW_NO_ERROR) error = e;
  };
  // Columns count from 1 in the document and from 0 in the worksheet.
  for (const auto& [column, width] : sheet.ColumnWidths())
    check(worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1),
                               static_cast<lxw_col_t>(column - 1), width, nullptr));
  for (const auto& [row, height] : sheet.RowHeights())
    check(worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), height, nullptr));
  check(WritePageSetup(ws, sheet.Page));

  // Once an error is recorded no more rows are written, but the workbook is still closed below.
  for (std::int32_t r = 1; r <= sheet.UsedRows() && error == LXW_NO_ERROR; ++r) {
    for (std::int32_t c = 1; c <= sheet.UsedColumns(); ++c) {
      const std::string& text = sheet.Cell(r, c).Text;
      const auto row = static_cast<lxw_row_t>(r - 1);
      const auto col = static_cast<lxw_col_t>(c - 1);
      if (const CellArea* merged = sheet.MergeAt(r, c)) {
        // The other cells of a merged block are skipped; the upper-left one writes the whole range
        // with its own text.
        if (merged->Row1 != r || merged->Column1 != c) continue;
        lxw_format* format = writer.Format(LookOf(sheet, *merged));
        check(worksheet_merge_range(ws, row, col, static_cast<lxw_row_t>(merged->Row2 - 1),
                                    static_cast<lxw_col_t>(merged->Column2 - 1), text.c_str(),
                                    format));
        continue;
      }
      lxw_format* format = writer.Format(LookOf(sheet, CellArea{r, c, r, c}));
      // A cell with empty text and a plain look writes nothing.
      if (!text.empty())
        check(worksheet_write_string(ws, row, col, text.c_str(), format));
      else if (format)
        check(worksheet_write_blank(ws, row, col, format));  // keeps an empty cell's lines and fill
    }
  }
  // Close runs even after an earlier error so the workbook is closed, and its result counts only
  // when nothing failed before.
  const lxw_error closed = writer.Close();
  check(closed);
  if (error != LXW_NO_ERROR) return std::string(lxw_strerror(error));
  return std::nullopt;
}

}  // namespace

std::optional<Diagnostic> WriteSheetXlsx(const SheetDocument& sheet, AtomicFile& out) {
  // The reason is wrapped by SaveError, which names the target file rather than the temporary one.
  if (auto error = WriteWorkbook(sheet, out.TemporaryPath().string()))
    return SaveError(out.Target(), *error);
  return std::nullopt;
}

FileReport SaveSheetXlsx(const SheetDocument& sheet, const std::filesystem::path& file) {
  AtomicFile out(file);
  std::optional<Diagnostic> error = out.Create(AtomicFile::Fill::ByName);
  // Each step runs only while no step before it has failed.
  if (!error) error = WriteSheetXlsx(sheet, out);
  if (!error) error = out.Finish();
  if (!error) error = out.Commit();
  FileReport report;
  // The report holds at most one error and no warnings.
  if (error) report.Errors.push_back(*error);
  return report;
}

}  // namespace rsbn
