// A sheet as one typed document: cell texts, merged areas, and per cell its fill, alignment
// and the line of each of its four edges; column widths, row heights and the page setup.
// The flight data sheet is written into one (sheetwriter.h), and every output renders it:
// the clipboard forms (sheetrender.h), the .xlsx workbook (sheetxlsx.h), and the printed
// pages and PDF (sheetpages.h, sheetpaint.h).
//
// Rows and columns are numbered from 1, as in a spreadsheet. Texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {

// A rectangle of cells, corners included: Row1 <= Row2, Column1 <= Column2.
struct CellArea {
  std::int32_t Row1 = 1, Column1 = 1, Row2 = 1, Column2 = 1;

  bool IsSingleCell() const { return Row1 == Row2 && Column1 == Column2; }
  bool operator==(const CellArea&) const = default;
};

// "B1", "AA12"; column from 1.
std::string CellName(std::int32_t row, std::int32_t column);
// "B1:G1", or "B1" for a single cell.
std::string AreaName(const CellArea& area);

enum class LineStyle : std::uint8_t { None, Continuous };
// From the thinnest to the thickest.
enum class LineWeight : std::uint8_t { Hairline, Thin, Medium, Thick };

// The line along one edge of a cell. Two lines that are not drawn are equal whatever
// their weight.
struct BorderLine {
  LineStyle Style = LineStyle::None;
  LineWeight Weight = LineWeight::Thin;

  bool Drawn() const { return Style != LineStyle::None; }
  friend bool operator==(const BorderLine& a, const BorderLine& b) {
    return a.Style == b.Style && (!a.Drawn() || a.Weight == b.Weight);
  }
};

inline constexpr BorderLine kNoLine{};
inline constexpr BorderLine kThinLine{LineStyle::Continuous, LineWeight::Thin};
inline constexpr BorderLine kThickLine{LineStyle::Continuous, LineWeight::Thick};

// How heavy a line looks, from 0 (none) to 4 (thick).
int LineHeaviness(const BorderLine& line);

// The four edges of a cell, in this order wherever edges are listed.
enum class CellEdge : std::uint8_t { Left, Right, Top, Bottom };
inline constexpr int kCellEdgeCount = 4;

// A set of edges.
class Edges {
 public:
  constexpr Edges() = default;
  constexpr Edges(CellEdge edge) : bits_(Bit(edge)) {}  // one edge is a set of one
  static constexpr Edges All() { return Edges(0xF); }

  constexpr bool Has(CellEdge edge) const { return (bits_ & Bit(edge)) != 0; }
  constexpr Edges operator|(Edges other) const {
    return Edges(static_cast<std::uint8_t>(bits_ | other.bits_));
  }
  constexpr bool operator==(const Edges&) const = default;

 private:
  constexpr explicit Edges(std::uint8_t bits) : bits_(bits) {}
  static constexpr std::uint8_t Bit(CellEdge edge) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(edge));
  }
  std::uint8_t bits_ = 0;
};

enum class HorizontalAlignment : std::uint8_t { General, Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Top, Center, Bottom };

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

struct SheetCell {
  std::string Text;
  std::array<BorderLine, kCellEdgeCount> Borders;
  std::optional<Rgb> Fill;  // a solid fill, or none
  HorizontalAlignment Horizontal = HorizontalAlignment::General;
  VerticalAlignment Vertical = VerticalAlignment::Bottom;

  const BorderLine& Border(CellEdge edge) const { return Borders[static_cast<std::size_t>(edge)]; }
  BorderLine& Border(CellEdge edge) { return Borders[static_cast<std::size_t>(edge)]; }
};

enum class PaperSize : std::uint8_t { A4, A5 };
enum class PageOrientation : std::uint8_t { Portrait, Landscape };

// A run of whole rows, First <= Last.
struct RowSpan {
  std::int32_t First = 1, Last = 1;
  bool operator==(const RowSpan&) const = default;
};

// The margins of a printed page, inches: a spreadsheet's defaults, so that the workbook and
// the pages drawn from the document break alike.
inline constexpr double kPageMarginSideInch = 0.7;        // left and right
inline constexpr double kPageMarginTopBottomInch = 0.75;  // top and bottom
inline constexpr double kPageMarginHeaderInch = 0.3;      // header and footer, which are empty

// How the sheet goes on paper. A document that sets nothing leaves it all to whoever prints
// it, and its workbook carries no page setup.
//
// Pages are cut between rows (and, when the sheet is not fitted, between columns) and never
// through a merged area that fits on a page, so the rows of a merged block stay together.
struct PageSetup {
  std::optional<PaperSize> Paper;  // unset: the printer's own paper
  PageOrientation Orientation = PageOrientation::Portrait;
  // Scaled down (never up) so that every column fits the page's width: one page wide.
  bool FitToWidth = false;
  // Printed again at the top of every page whose rows come after them.
  std::optional<RowSpan> RepeatRows;

  bool operator==(const PageSetup&) const = default;
};

class SheetDocument {
 public:
  static constexpr std::int32_t kMaxRows = 1048576;
  static constexpr std::int32_t kMaxColumns = 16384;
  static constexpr double kDefaultColumnWidth = 8.43;  // characters
  static constexpr double kDefaultRowHeight = 15.0;    // points

  // A cell that was never written reads as a blank cell without lines.
  const SheetCell& Cell(std::int32_t row, std::int32_t column) const;
  // The cell, made when it was not there. A row or column outside 1 to kMaxRows or
  // kMaxColumns raises std::out_of_range.
  SheetCell& MutableCell(std::int32_t row, std::int32_t column);

  // Column width in characters, row height in points.
  double ColumnWidth(std::int32_t column) const;
  double RowHeight(std::int32_t row) const;
  void SetColumnWidth(std::int32_t column, double width) { widths_[column] = width; }
  void SetRowHeight(std::int32_t row, double height) { heights_[row] = height; }
  // The widths and heights that were set, by column or row.
  const std::map<std::int32_t, double>& ColumnWidths() const { return widths_; }
  const std::map<std::int32_t, double>& RowHeights() const { return heights_; }

  // Merges an area of two or more cells, taking in every merged area it overlaps. Only the
  // upper-left text is kept, as a spreadsheet does. A single cell merges nothing.
  void Merge(CellArea area);
  // The merged areas, in the order they were made.
  std::vector<CellArea> Merges() const;
  // The merged area holding the cell, or nullptr.
  const CellArea* MergeAt(std::int32_t row, std::int32_t column) const;

  // The last row and column that hold anything (0 for an untouched sheet).
  std::int32_t UsedRows() const { return usedRows_; }
  std::int32_t UsedColumns() const { return usedColumns_; }

  PageSetup Page;

 private:
  struct Row {
    std::vector<SheetCell> Cells;
    std::vector<std::int32_t> MergeIds;  // index into merges_, -1 when not merged
  };
  std::int32_t MergeIdAt(std::int32_t row, std::int32_t column) const;
  void SetMergeId(const CellArea& area, std::int32_t id);

  std::vector<Row> rows_;                        // rows_[0] is row 1
  std::vector<std::optional<CellArea>> merges_;  // emptied when taken into a larger one
  std::map<std::int32_t, double> widths_;
  std::map<std::int32_t, double> heights_;
  std::int32_t usedRows_ = 0;
  std::int32_t usedColumns_ = 0;
};

// The lines around a block of cells (one cell, or a merged block) as it shows: on each side
// the heaviest line of the cells along that side, in the order of CellEdge.
std::array<BorderLine, kCellEdgeCount> BlockBorders(const SheetDocument& sheet,
                                                    const CellArea& block);

}  // namespace rsbn
