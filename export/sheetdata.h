// What a worksheet of the built-in sheet model holds: cell texts, merged areas, column
// widths, row heights, and per cell its fill, alignment and the line of each of its four
// edges. Rows and columns are numbered from 1, as in the spreadsheet. Texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {

// Values of the spreadsheet object model, as automation sends them.
namespace xl {
inline constexpr std::int32_t kNone = -4142;    // "LineStyle" no line; "ColorIndex" no fill
inline constexpr std::int32_t kContinuous = 1;  // "LineStyle"
inline constexpr std::int32_t kHairline = 1;    // "Weight", thinnest to thickest
inline constexpr std::int32_t kThin = 2;
inline constexpr std::int32_t kMedium = -4138;
inline constexpr std::int32_t kThick = 4;
inline constexpr std::int32_t kGeneral = 1;  // "HorizontalAlignment"
inline constexpr std::int32_t kLeft = -4131;
inline constexpr std::int32_t kCenter = -4108;  // both alignments
inline constexpr std::int32_t kRight = -4152;
inline constexpr std::int32_t kTop = -4160;  // "VerticalAlignment"
inline constexpr std::int32_t kBottom = -4107;
inline constexpr std::int32_t kGrey = 15;  // "ColorIndex" of the standard palette
}  // namespace xl

// A line style, weight, colour index or alignment as a cell keeps it: every value the sheet
// accepts fits, and small cells keep a long table's passes over its cells fast.
using CellValue = std::int16_t;

// The four edges of a cell, in the order of the border items 1 to 4.
enum class CellEdge { Left, Right, Top, Bottom };
inline constexpr int kCellEdgeCount = 4;

struct BorderLine {
  CellValue LineStyle = xl::kNone;
  CellValue Weight = xl::kThin;

  bool Drawn() const { return LineStyle != xl::kNone; }
  bool operator==(const BorderLine&) const = default;
};

struct SheetCell {
  std::string Text;
  std::array<BorderLine, kCellEdgeCount> Borders;
  CellValue ColorIndex = xl::kNone;
  CellValue HorizontalAlignment = xl::kGeneral;
  CellValue VerticalAlignment = xl::kBottom;

  const BorderLine& Border(CellEdge edge) const { return Borders[static_cast<std::size_t>(edge)]; }
  BorderLine& Border(CellEdge edge) { return Borders[static_cast<std::size_t>(edge)]; }
};

// A rectangle of cells, corners included.
struct CellArea {
  std::int32_t Row1 = 1, Column1 = 1, Row2 = 1, Column2 = 1;

  bool Contains(std::int32_t row, std::int32_t column) const {
    return row >= Row1 && row <= Row2 && column >= Column1 && column <= Column2;
  }
  bool Overlaps(const CellArea& o) const {
    return Row1 <= o.Row2 && o.Row1 <= Row2 && Column1 <= o.Column2 && o.Column1 <= Column2;
  }
  bool operator==(const CellArea&) const = default;
};

// "B1", "AA12"; column from 1.
std::string CellName(std::int32_t row, std::int32_t column);
// "B1:G1", or "B1" for a single cell.
std::string AreaName(const CellArea& area);

// How heavy a line looks, from 0 (none) to 4 (thick).
int LineHeaviness(const BorderLine& line);

// The RGB colour (0xRRGGBB) of a palette colour index, or nothing for an index the
// built-in sheet does not know (it knows the first 16 of the standard palette).
std::optional<std::uint32_t> PaletteColor(std::int32_t colorIndex);

class SheetData {
 public:
  static constexpr std::int32_t kMaxRows = 1048576;
  static constexpr std::int32_t kMaxColumns = 16384;
  static constexpr double kDefaultColumnWidth = 8.43;  // characters
  static constexpr double kDefaultRowHeight = 15.0;    // points

  explicit SheetData(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // A cell that was never written reads as a blank cell without lines.
  const SheetCell& Cell(std::int32_t row, std::int32_t column) const;
  SheetCell& MutableCell(std::int32_t row, std::int32_t column);

  double ColumnWidth(std::int32_t column) const;
  double RowHeight(std::int32_t row) const;
  void SetColumnWidth(std::int32_t column, double width) { widths_[column] = width; }
  void SetRowHeight(std::int32_t row, double height) { heights_[row] = height; }
  // The widths and heights that were set, by column or row.
  const std::map<std::int32_t, double>& ColumnWidths() const { return widths_; }
  const std::map<std::int32_t, double>& RowHeights() const { return heights_; }

  // Merges an area of two or more cells, taking in every merged area it overlaps. Only the
  // upper-left text is kept, as the spreadsheet does.
  void Merge(CellArea area);
  // The merged areas, in the order they were made.
  std::vector<CellArea> Merges() const;
  // The merged area holding the cell, or nullptr.
  const CellArea* MergeAt(std::int32_t row, std::int32_t column) const;

  // The last row and column that hold anything (0 for an untouched sheet).
  std::int32_t UsedRows() const { return usedRows_; }
  std::int32_t UsedColumns() const { return usedColumns_; }

 private:
  struct Row {
    std::vector<SheetCell> Cells;
    std::vector<std::int32_t> MergeIds;  // index into merges_, -1 when not merged
  };
  std::int32_t MergeIdAt(std::int32_t row, std::int32_t column) const;
  void SetMergeId(const CellArea& area, std::int32_t id);

  std::string name_;
  std::vector<Row> rows_;                        // rows_[0] is row 1
  std::vector<std::optional<CellArea>> merges_;  // emptied when taken into a larger one
  std::map<std::int32_t, double> widths_;
  std::map<std::int32_t, double> heights_;
  std::int32_t usedRows_ = 0;
  std::int32_t usedColumns_ = 0;
};

// The lines around a block of cells as it shows when merged: on each side the heaviest line
// of the cells along that side, in the order left, right, top, bottom.
std::array<BorderLine, kCellEdgeCount> BlockBorders(const SheetData& sheet, const CellArea& block);

}  // namespace rsbn
