// Cutting a sheet into printed pages: the scale that fits the width, pages that never cut a
// merged block, and the repeated rows on top of every later page.
#include "export/sheetpages.h"

#include "export/flightsheet.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace rsbn {

// Readable pages in failure messages.
void PrintTo(const SheetPage& p, std::ostream* os) {
  *os << "rows " << p.Rows.First << "-" << p.Rows.Last << ", columns " << p.FirstColumn << "-"
      << p.LastColumn;
  // Repeated is only printed when the page has rows repeated above it.
  if (p.Repeated) *os << " under rows " << p.Repeated->First << "-" << p.Repeated->Last;
}

namespace {

// The printable area of A4 upright within the sheet's margins, points.
constexpr double kA4Width = 595.276 - 2 * 72 * kPageMarginSideInch;
// The A4 height of 841.89 points less the top and bottom margins.
constexpr double kA4Height = 841.89 - 2 * 72 * kPageMarginTopBottomInch;

// Point i sits at 50 + 0.1 * i degrees north, 30 east, so every point has a position and its own
// rows.
SheetDocument FlightSheet(std::int32_t points) {
  std::vector<Waypoint> list;
  for (std::int32_t i = 0; i < points; ++i)
    list.push_back(test::Point("P" + std::to_string(i)).At(LatLonDeg{50 + 0.1 * i, 30}));
  SheetBuilder sheet;
  NoProgress progress;
  ExportFlightSheet(test::MakeRoute(list), {0, 0, '.'}, sheet, progress);
  return std::move(sheet).TakeDocument();
}

// Sums the heights of the rows from First to Last inclusive, in points, before any scaling.
double Height(const SheetDocument& sheet, const RowSpan& rows) {
  double h = 0;
  for (std::int32_t r = rows.First; r <= rows.Last; ++r) h += sheet.RowHeight(r);
  return h;
}

// A sheet of `rows` rows of 10 points and `columns` columns of 10 characters (75 pixels,
// 56.25 points).
SheetDocument Grid(std::int32_t rows, std::int32_t columns) {
  SheetDocument sheet;
  for (std::int32_t r = 1; r <= rows; ++r) sheet.SetRowHeight(r, 10);
  for (std::int32_t c = 1; c <= columns; ++c) sheet.SetColumnWidth(c, 10);
  // A text in the far corner makes the used area reach the whole grid; a grid with no text would
  // paginate as an empty sheet.
  sheet.MutableCell(rows, columns).Text = "x";
  return sheet;
}

TEST(SheetPages, ColumnWidthsAreTheSpreadsheetsWholePixels) {
  // A width in characters becomes 7 * width + 5 pixels, rounded to whole pixels, at 0.75 points to
  // a pixel.
  EXPECT_DOUBLE_EQ(ColumnWidthPoints(6.86), 53 * 0.75);  // 7 * 6.86 + 5 = 53.02 pixels
  EXPECT_DOUBLE_EQ(ColumnWidthPoints(10), 75 * 0.75);
  EXPECT_DOUBLE_EQ(ColumnWidthPoints(0), 0);
}

TEST(SheetPages, TheSampleSheetIsOnePageWideAndOnePageLong) {
  const SheetDocument sheet = FlightSheet(7);
  const SheetPagination p = PaginateSheet(sheet, kA4Width, kA4Height);
  // The 13 columns are 726 pixels, 544.5 points: 90 % brings them within 494.5 points.
  EXPECT_DOUBLE_EQ(p.Scale, 0.90);
  ASSERT_EQ(p.Pages.size(), 1u);
  // Rows 1 to 19 and all 13 columns on the one page, with no rows repeated above it.
  EXPECT_EQ(p.Pages[0], (SheetPage{{1, 19}, 1, 13, std::nullopt}));
}

TEST(SheetPages, ALongSheetKeepsEachPointTogetherAndRepeatsTheHeader) {
  const SheetDocument sheet = FlightSheet(100);
  const SheetPagination p = PaginateSheet(sheet, kA4Width, kA4Height);
  ASSERT_GE(p.Pages.size(), 3u);
  std::int32_t next = 1;
  for (std::size_t i = 0; i < p.Pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const SheetPage& page = p.Pages[i];
    EXPECT_EQ(page.Rows.First, next) << "no row left out or printed twice";
    EXPECT_EQ(page.FirstColumn, 1);
    EXPECT_EQ(page.LastColumn, 13);
    // Row 5, the header, is repeated above every page after the first.
    EXPECT_EQ(page.Repeated, i == 0 ? std::nullopt : std::optional(RowSpan{5, 5}));
    const bool last = i + 1 == p.Pages.size();
    // The points' rows come in pairs from an even row, so a page may only start on an even row and
    // end on an odd one.
    EXPECT_TRUE(i == 0 || page.Rows.First % 2 == 0) << "a page starts with a point's first row";
    EXPECT_TRUE(last || page.Rows.Last % 2 == 1) << "and ends with its second";
    // The repeated header row adds 25.5 points to every later page.
    const double used = Height(sheet, page.Rows) + (page.Repeated ? 25.5 : 0);
    EXPECT_LE(used * p.Scale, kA4Height);
    // A point's two rows take 30 points; had they fitted, the page would have taken them.
    EXPECT_TRUE(last || (used + 30) * p.Scale > kA4Height) << "the next point would have fitted";
    next = page.Rows.Last + 1;
  }
  // The pages run on without a gap to the sheet's last row.
  EXPECT_EQ(next, FlightSheetLastRow(100) + 1);
}

TEST(SheetPages, EdgeCases) {
  struct Case {
    const char* Name;
    SheetDocument Sheet;
    double Width, Height;
    double Scale;
    std::vector<SheetPage> Pages;
  };
  std::vector<Case> cases;

  cases.push_back({"nothing on the sheet", SheetDocument{}, 500, 500, 1, {}});

  // Rows of 10 points on a 50-point page: five rows to a page. The block of 7 rows starts a new
  // page after rows 1 to 2, then is cut after five rows, at row 7.
  SheetDocument tallBlock = Grid(12, 1);  // rows 3 to 9 merged: 70 points on 50-point pages
  tallBlock.Merge({3, 1, 9, 1});
  cases.push_back({"a merged block taller than a page is cut where the page is full",
                   std::move(tallBlock),
                   100,
                   50,
                   1,
                   {{{1, 2}, 1, 1, {}}, {{3, 7}, 1, 1, {}}, {{8, 12}, 1, 1, {}}}});

  SheetDocument tallRow = Grid(3, 1);
  tallRow.SetRowHeight(2, 80);
  cases.push_back({"a row taller than a page goes alone",
                   std::move(tallRow),
                   100,
                   50,
                   1,
                   {{{1, 1}, 1, 1, {}}, {{2, 2}, 1, 1, {}}, {{3, 3}, 1, 1, {}}}});

  // Columns are 56.25 points: two take 112.5 of 160, three would take 168.75. The merge B1:C1
  // keeps B and C together, so the columns split 1, 2 to 3, 4; rows 3 to a 30-point page, and each
  // column set is paged down before the next.
  SheetDocument wide = Grid(4, 4);  // two columns to a 160-point page, not fitted
  wide.Merge({1, 2, 1, 3});
  cases.push_back({"too wide, not fitted: down, then over, never through a merged block",
                   std::move(wide),
                   160,
                   30,
                   1,
                   {{{1, 3}, 1, 1, {}},
                    {{4, 4}, 1, 1, {}},
                    {{1, 3}, 2, 3, {}},
                    {{4, 4}, 2, 3, {}},
                    {{1, 3}, 4, 4, {}},
                    {{4, 4}, 4, 4, {}}}});

  // 100 / 2250 would be about 4.4 %, held at 10 %: a column is 5.625 points, so 17 fit to a page,
  // and 40 columns make 17, 17 and 6.
  SheetDocument tiny = Grid(1, 40);  // 2250 points fitted onto 100: 10 % at the least
  tiny.Page.FitToWidth = true;
  cases.push_back({"fitted no smaller than 10 %",
                   std::move(tiny),
                   100,
                   100,
                   0.1,
                   {{{1, 1}, 1, 17, {}}, {{1, 1}, 18, 34, {}}, {{1, 1}, 35, 40, {}}}});

  SheetDocument narrow = Grid(2, 1);  // fitting never enlarges
  narrow.Page.FitToWidth = true;
  cases.push_back(
      {"a narrow sheet stays at 100 %", std::move(narrow), 500, 500, 1, {{{1, 2}, 1, 1, {}}}});

  // The first page holds rows 1 to 4 (40 points); later pages give 20 points to rows 2 to 3 and
  // the other 20 to two new rows.
  SheetDocument repeated = Grid(9, 1);
  repeated.Page.RepeatRows = RowSpan{2, 3};
  cases.push_back({"the repeated rows on every page after them",
                   std::move(repeated),
                   100,
                   40,
                   1,
                   {{{1, 4}, 1, 1, {}},
                    {{5, 6}, 1, 1, RowSpan{2, 3}},
                    {{7, 8}, 1, 1, RowSpan{2, 3}},
                    {{9, 9}, 1, 1, RowSpan{2, 3}}}});

  // Rows 1 to 2 take the whole 20-point page, so repeating them would leave no room for any other
  // row.
  SheetDocument crowding = Grid(4, 1);  // repeated rows that leave no room are left out
  crowding.Page.RepeatRows = RowSpan{1, 2};
  cases.push_back({"repeated rows that fill the page are left out",
                   std::move(crowding),
                   100,
                   20,
                   1,
                   {{{1, 2}, 1, 1, {}}, {{3, 4}, 1, 1, {}}}});

  SheetDocument beyond = Grid(3, 1);
  // Repeated rows beyond the sheet's three are ignored: pages of two rows with nothing repeated.
  beyond.Page.RepeatRows = RowSpan{5, 6};
  cases.push_back({"repeated rows the sheet does not have",
                   std::move(beyond),
                   100,
                   20,
                   1,
                   {{{1, 2}, 1, 1, {}}, {{3, 3}, 1, 1, {}}}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const SheetPagination p = PaginateSheet(c.Sheet, c.Width, c.Height);
    EXPECT_DOUBLE_EQ(p.Scale, c.Scale);
    EXPECT_EQ(p.Pages, c.Pages);
  }
}

}  // namespace
}  // namespace rsbn
