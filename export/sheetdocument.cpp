/*
 * Stores a sheet as rows of cells that grow on demand, with merged areas kept in a list that each
 * covered cell points into by index. Cell and MergeIdAt only read: outside what was written they
 * return a blank cell or -1 and allocate nothing. MutableCell grows the row and its columns and
 * raises the used extent. Merge widens the requested area until it holds every merged area it
 * touches, retires those, clears the texts of all cells but the upper-left, and stamps the new
 * index into each covered cell. BlockBorders reads the outer edges of a block to pick the heaviest
 * line on each side.
 */
#include "export/sheetdocument.h"

#include <algorithm>
#include <stdexcept>

namespace rsbn {

// Columns are named in base 26 with no zero digit. Each step takes (c - 1) % 26 as the next letter
// from the right and continues with (c - 1) / 26. Column 28 gives 27 % 26 = 1, so 'B', then c = 1
// gives 'A', which makes "AB". A column of 0 or less gives no letters.
std::string CellName(std::int32_t row, std::int32_t column) {
  std::string letters;
  for (std::int32_t c = column; c > 0; c = (c - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

std::string AreaName(const CellArea& a) {
  const std::string first = CellName(a.Row1, a.Column1);
  if (a.IsSingleCell()) return first;
  return first + ":" + CellName(a.Row2, a.Column2);
}

// A line that is not drawn scores 0 whatever its weight. A drawn line scores 1 plus the position
// of its weight in LineWeight, so Hairline is 1 and Thick is 4.
int LineHeaviness(const BorderLine& line) {
  return line.Drawn() ? 1 + static_cast<int>(line.Weight) : 0;
}

std::array<BorderLine, kCellEdgeCount> BlockBorders(const SheetDocument& sheet,
                                                    const CellArea& block) {
  std::array<BorderLine, kCellEdgeCount> lines;
  // For each edge this keeps the line with the strictly greatest heaviness. On a tie the first
  // cell seen wins, and an edge with no drawn line keeps the default line.
  auto take = [&](CellEdge edge, std::int32_t row, std::int32_t column) {
    BorderLine& kept = lines[static_cast<std::size_t>(edge)];
    const BorderLine& line = sheet.Cell(row, column).Border(edge);
    if (LineHeaviness(line) > LineHeaviness(kept)) kept = line;
  };
  // Only outer edges count: top and bottom along the first and last rows, left and right down the
  // first and last columns. The inner edges of a merged block are never read.
  for (std::int32_t c = block.Column1; c <= block.Column2; ++c) {
    take(CellEdge::Top, block.Row1, c);
    take(CellEdge::Bottom, block.Row2, c);
  }
  for (std::int32_t r = block.Row1; r <= block.Row2; ++r) {
    take(CellEdge::Left, r, block.Column1);
    take(CellEdge::Right, r, block.Column2);
  }
  return lines;
}

const SheetCell& SheetDocument::Cell(std::int32_t row, std::int32_t column) const {
  // One shared blank cell answers every read outside storage, so reading a cell that was never
  // written allocates nothing.
  static const SheetCell kBlank;
  if (row < 1 || row > static_cast<std::int32_t>(rows_.size())) return kBlank;
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<std::int32_t>(r.Cells.size())) return kBlank;
  return r.Cells[static_cast<std::size_t>(column - 1)];
}

SheetCell& SheetDocument::MutableCell(std::int32_t row, std::int32_t column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw std::out_of_range("the cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column) + " is outside the sheet");
  // Growing rows_ adds empty rows only. A row's Cells and MergeIds are resized together, with new
  // ids set to -1, so both vectors keep the same width.
  if (static_cast<std::int32_t>(rows_.size()) < row) rows_.resize(static_cast<std::size_t>(row));
  Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (static_cast<std::int32_t>(r.Cells.size()) < column) {
    r.Cells.resize(static_cast<std::size_t>(column));
    r.MergeIds.resize(static_cast<std::size_t>(column), -1);
  }
  // The used extent only grows. Touching a cell through MutableCell counts it as used even when
  // nothing is written to it.
  usedRows_ = std::max(usedRows_, row);
  usedColumns_ = std::max(usedColumns_, column);
  return r.Cells[static_cast<std::size_t>(column - 1)];
}

double SheetDocument::ColumnWidth(std::int32_t column) const {
  const auto it = widths_.find(column);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

double SheetDocument::RowHeight(std::int32_t row) const {
  const auto it = heights_.find(row);
  return it == heights_.end() ? kDefaultRowHeight : it->second;
}

std::int32_t SheetDocument::MergeIdAt(std::int32_t row, std::int32_t column) const {
  if (row < 1 || row > static_cast<std::int32_t>(rows_.size())) return -1;
  const Row& r = rows_[static_cast<std::size_t>(row - 1)];
  if (column < 1 || column > static_cast<std::int32_t>(r.MergeIds.size())) return -1;
  return r.MergeIds[static_cast<std::size_t>(column - 1)];
}

// MutableCell makes room for the cell and extends the used extent before the id is written. It
// throws for a cell outside the sheet before any id is written there.
void SheetDocument::SetMergeId(const CellArea& area, std::int32_t id) {
  for (std::int32_t row = area.Row1; row <= area.Row2; ++row)
    for (std::int32_t column = area.Column1; column <= area.Column2; ++column) {
      MutableCell(row, column);
      rows_[static_cast<std::size_t>(row - 1)].MergeIds[static_cast<std::size_t>(column - 1)] = id;
    }
}

void SheetDocument::Merge(CellArea area) {
  if (area.IsSingleCell()) return;
  // Grow the area until no merged area sticks out of it. A merged area that reaches outside
  // crosses the area's border, so only the border cells need a look.
  auto absorb = [&](std::int32_t row, std::int32_t column) {
    const std::int32_t id = MergeIdAt(row, column);
    if (id < 0) return false;
    const CellArea& old = *merges_[static_cast<std::size_t>(id)];
    // The union of the current area and the merged area met at this cell. If the union equals the
    // area, that merge already lies inside it and adds nothing.
    const CellArea joined{std::min(area.Row1, old.Row1), std::min(area.Column1, old.Column1),
                          std::max(area.Row2, old.Row2), std::max(area.Column2, old.Column2)};
    if (joined == area) return false;
    area = joined;
    return true;
  };
  // Each pass stops at the first growth and starts again on the new, larger border, because the
  // loop bounds follow the area. Merging B2:C3 when C3:D4 is merged meets C3 on the bottom row and
  // grows to B2:D4; the next pass finds nothing new.
  auto growOnce = [&] {
    for (std::int32_t column = area.Column1; column <= area.Column2; ++column)
      if (absorb(area.Row1, column) || absorb(area.Row2, column)) return true;
    for (std::int32_t row = area.Row1; row <= area.Row2; ++row)
      if (absorb(row, area.Column1) || absorb(row, area.Column2)) return true;
    return false;
  };
  // The loop ends because the area only grows and is bounded by the merged areas it takes in.
  while (growOnce()) {
  }
  for (std::int32_t row = area.Row1; row <= area.Row2; ++row)
    for (std::int32_t column = area.Column1; column <= area.Column2; ++column) {
      const std::int32_t id = MergeIdAt(row, column);
      // Each merge inside the final area is retired by emptying its slot. Slots are never removed,
      // so the ids stored in cells keep their meaning.
      if (id >= 0) merges_[static_cast<std::size_t>(id)].reset();
      if (row != area.Row1 || column != area.Column1) {
        // Cell is checked first so that a cell with no text is not written through MutableCell
        // here. SetMergeId below still makes storage for the whole area.
        if (!Cell(row, column).Text.empty()) MutableCell(row, column).Text.clear();
      }
    }
  merges_.push_back(area);
  // The new area's id is its index in merges_. It overwrites the ids of the retired areas in every
  // covered cell.
  SetMergeId(area, static_cast<std::int32_t>(merges_.size() - 1));
}

// Retired slots are skipped, so the result holds the live areas only, in the order they were made.
std::vector<CellArea> SheetDocument::Merges() const {
  std::vector<CellArea> live;
  for (const auto& m : merges_)
    if (m) live.push_back(*m);
  return live;
}

// Every cell of a retired area lies inside the area that replaced it and was restamped with the
// new id, so an id read from a cell names a filled slot.
const CellArea* SheetDocument::MergeAt(std::int32_t row, std::int32_t column) const {
  const std::int32_t id = MergeIdAt(row, column);
  return id < 0 ? nullptr : &*merges_[static_cast<std::size_t>(id)];
}

}  // namespace rsbn
