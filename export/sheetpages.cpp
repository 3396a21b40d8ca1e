#include "export/sheetpages.h"

#include "export/sheetrender.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace rsbn {
namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr double kMinScale = 0.10;
// A size that is over by less than this still fits: sums of widths carry rounding.
constexpr double kSlackPt = 1e-6;

// A run of rows or of columns: their sizes, and which neighbours a merged area joins.
struct Line {
  std::vector<double> Sizes;  // [i] is row or column i + 1
  std::vector<bool> Joined;   // [i]: a merged area holds both i and i + 1 (counted from 1)
};

// Cuts items 1 to Sizes.size() into runs of at most `available` (minus `reserved(first)`
// for a run starting at `first`), ending a run only between items that are not joined
// unless one joined block is larger than a whole run.
template <typename Reserved>
std::vector<RowSpan> Cut(const Line& line, double available, Reserved reserved) {
  std::vector<RowSpan> runs;
  const auto count = static_cast<std::int32_t>(line.Sizes.size());
  auto size = [&](std::int32_t i) { return line.Sizes[static_cast<std::size_t>(i - 1)]; };
  auto joinedAfter = [&](std::int32_t i) { return line.Joined[static_cast<std::size_t>(i)]; };
  for (std::int32_t first = 1; first <= count;) {
    const double room = available - reserved(first);
    std::int32_t last = first - 1;
    std::int32_t lastFree = 0;  // the last item after which the run may end
    double used = 0;
    while (last < count && used + size(last + 1) <= room + kSlackPt) {
      ++last;
      used += size(last);
      if (last == count || !joinedAfter(last)) lastFree = last;
    }
    if (last < first)
      last = first;  // an item larger than the page goes alone
    else if (last < count && lastFree >= first)
      last = lastFree;  // else a block larger than the page is cut where the page is full
    runs.push_back({first, last});
    first = last + 1;
  }
  return runs;
}

}  // namespace

double ColumnWidthPoints(double widthChars) {
  return ColumnWidthPixels(widthChars) * kPointsPerPixel;
}

SheetPagination PaginateSheet(const SheetDocument& sheet, double widthPt, double heightPt) {
  SheetPagination result;
  const std::int32_t rows = sheet.UsedRows(), columns = sheet.UsedColumns();
  if (rows == 0 || columns == 0 || !(widthPt > 0) || !(heightPt > 0)) return result;

  Line across, down;
  for (std::int32_t c = 1; c <= columns; ++c)
    across.Sizes.push_back(ColumnWidthPoints(sheet.ColumnWidth(c)));
  for (std::int32_t r = 1; r <= rows; ++r) down.Sizes.push_back(sheet.RowHeight(r));
  across.Joined.assign(static_cast<std::size_t>(columns) + 1, false);
  down.Joined.assign(static_cast<std::size_t>(rows) + 1, false);
  for (const CellArea& m : sheet.Merges()) {
    for (std::int32_t c = m.Column1; c < m.Column2 && c <= columns; ++c)
      across.Joined[static_cast<std::size_t>(c)] = true;
    for (std::int32_t r = m.Row1; r < m.Row2 && r <= rows; ++r)
      down.Joined[static_cast<std::size_t>(r)] = true;
  }

  const PageSetup& page = sheet.Page;
  double width = 0;
  for (double w : across.Sizes) width += w;
  if (page.FitToWidth && width > widthPt) {
    // Whole percent, rounded down, so the fitted sheet is never a hair too wide.
    result.Scale = std::max(kMinScale, std::floor(100 * widthPt / width * (1 + 1e-9)) / 100);
  }
  const double pageWidth = widthPt / result.Scale, pageHeight = heightPt / result.Scale;

  // The repeated rows that exist; a page starting after them has them on top, unless they
  // would leave no room for a row of its own.
  std::optional<RowSpan> repeated = page.RepeatRows;
  if (repeated &&
      (repeated->First < 1 || repeated->First > repeated->Last || repeated->First > rows))
    repeated.reset();
  double repeatedHeight = 0;
  if (repeated) {
    repeated->Last = std::min(repeated->Last, rows);
    for (std::int32_t r = repeated->First; r <= repeated->Last; ++r)
      repeatedHeight += sheet.RowHeight(r);
  }
  auto repeatsAbove = [&](std::int32_t first) {
    return repeated && first > repeated->Last &&
           repeatedHeight + sheet.RowHeight(first) <= pageHeight + kSlackPt;
  };

  const std::vector<RowSpan> rowRuns = Cut(down, pageHeight, [&](std::int32_t first) {
    return repeatsAbove(first) ? repeatedHeight : 0.0;
  });
  const std::vector<RowSpan> columnRuns = Cut(across, pageWidth, [](std::int32_t) { return 0.0; });
  for (const RowSpan& c : columnRuns)
    for (const RowSpan& r : rowRuns)
      result.Pages.push_back({r, c.First, c.Last, repeatsAbove(r.First) ? repeated : std::nullopt});
  return result;
}

}  // namespace rsbn
