#include "export/flightsheet.h"

#include "core/cp1251.h"
#include "core/display.h"

#include <array>
#include <string>

namespace rsbn {
namespace {

struct SheetColumn {
  double Width;             // characters
  std::string_view Header;  // UTF-8
};

constexpr std::array<SheetColumn, kFlightSheetColumns> kColumns = {{
    {6.86, "ППМ"},
    {6.57, "Частота"},
    {10.14, "Координаты"},
    {5.57, "Маг склон"},
    {6, "РСБН"},
    {10.14, "Координаты"},
    {5.14, "Канал"},
    {5.86, "Режим"},
    {6.57, "Азиут"},
    {8.71, "Дальность"},
    {6, "ЗПУ (ИК)"},
    {6.57, "МК"},
    {10.29, "Расстояние"},
}};

constexpr std::string_view kTitle = "Данные для полета при помощи РСБН по маршруту";
constexpr std::string_view kTotalLabel = "Sобщ=";  // a Latin S
// The point's columns merged over its two rows, in the order they are merged.
constexpr std::array<std::int32_t, 11> kMergedColumns = {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13};

constexpr std::int32_t kHeaderRow = 5;
constexpr double kHeaderHeight = 25.5;  // points
constexpr Rgb kHeaderFill = 0xC0C0C0;   // the grey of the standard palette

std::string Utf8(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

void WritePoint(SheetWriter& sheet, const RoutePoint& p, std::int32_t row,
                const DisplaySettings& s) {
  auto cell = [&](std::int32_t column, int value) {
    sheet.SetText(row, column, Utf8(GridCell(p, value, s)));
  };
  cell(1, kColWayName);
  cell(2, kColFrequency);
  sheet.SetText(row, 3, Utf8(SheetLatitude(p.WayPos().Lat)));
  sheet.SetText(row + 1, 3, Utf8(SheetLongitude(p.WayPos().Lon)));
  cell(4, kColMagVar);
  cell(5, kColRSBNName);
  cell(7, kColChannel);
  sheet.SetText(row, 6, Utf8(SheetLatitude(p.RSBNPos().Lat)));
  sheet.SetText(row + 1, 6, Utf8(SheetLongitude(p.RSBNPos().Lon)));
  cell(8, kColMode);
  cell(9, kColAzimuth);
  cell(10, kColRange);
  cell(11, kColTrackAngle);
  cell(12, kColMagCourse);
  cell(13, kColLegDistance);
  for (std::int32_t column : kMergedColumns) sheet.Merge({row, column, row + 1, column});
}

void WriteSheet(SheetWriter& sheet, const RouteList& route, const DisplaySettings& s,
                ExportProgress& progress) {
  const std::int32_t n = RouteCount(route);
  const std::int32_t last = FlightSheetLastRow(n);
  constexpr std::int32_t kLastColumn = kFlightSheetColumns;

  for (std::int32_t c = 1; c <= kLastColumn; ++c)
    sheet.SetColumnWidth(c, kColumns[static_cast<std::size_t>(c - 1)].Width);
  sheet.SetPageSetup(FlightSheetPage());

  sheet.SetText(1, 2, kTitle);
  sheet.Merge({1, 2, 1, 7});
  sheet.SetText(1, 8,
                Utf8(std::string(NameText(RouteAt(route, 0)->WayName)) + " - " +
                     std::string(NameText(RouteAt(route, n - 1)->WayName))));
  sheet.Merge({1, 8, 1, 10});

  sheet.SetText(3, 2, kTotalLabel);
  float total = 0;  // summed as the route's own 32-bit values, in point order
  for (std::int32_t i = 1; i < n; ++i) total += RouteAt(route, i)->LegDistance;
  sheet.SetText(3, 3, Utf8(TotalDistanceText(total, s.DecimalSeparator)));

  const CellArea header{kHeaderRow, 1, kHeaderRow, kLastColumn};
  sheet.SetRowHeight(kHeaderRow, kHeaderHeight);
  sheet.SetFill(header, kHeaderFill);
  for (std::int32_t c = 1; c <= kLastColumn; ++c)
    sheet.SetText(kHeaderRow, c, kColumns[static_cast<std::size_t>(c - 1)].Header);

  for (std::int32_t i = 0; i < n; ++i) {
    progress.SetPosition(i + 1);
    WritePoint(sheet, *RouteAt(route, i), 2 * i + 6, s);
  }

  // Thin lines around every cell of the table, none above it (which also takes the lines
  // off the header's lower edge), then the thick frame and the thick line over the header.
  const CellArea table{kHeaderRow, 1, last, kLastColumn};
  sheet.SetBorders(table, Edges::All(), kThinLine);
  sheet.SetBorders({1, 1, kHeaderRow, kLastColumn}, Edges::All(), kNoLine);
  sheet.SetBorders(header, CellEdge::Top, kThickLine);
  sheet.SetBorders({kHeaderRow, kLastColumn, last, kLastColumn}, CellEdge::Right, kThickLine);
  sheet.SetBorders({kHeaderRow, 1, last, 1}, CellEdge::Left, kThickLine);
  sheet.SetBorders({last, 1, last, kLastColumn}, CellEdge::Bottom, kThickLine);

  sheet.SetAlignment(table, HorizontalAlignment::Center, VerticalAlignment::Center);
  sheet.Copy({1, 1, last, kLastColumn});
}

}  // namespace

PageSetup FlightSheetPage() {
  PageSetup page;
  page.Paper = PaperSize::A4;
  page.Orientation = PageOrientation::Portrait;
  page.FitToWidth = true;
  page.RepeatRows = RowSpan{kHeaderRow, kHeaderRow};
  return page;
}

std::string_view ExportResultMessage(ExportResult result) {
  switch (result) {
    case ExportResult::Done:
      return {};
    case ExportResult::EmptyRoute:
      return "Маршрут пуст.";
  }
  return {};
}

ExportResult ExportFlightSheet(const RouteList& route, const DisplaySettings& settings,
                               SheetWriter& sheet, ExportProgress& progress) {
  const std::int32_t n = RouteCount(route);
  if (n == 0) return ExportResult::EmptyRoute;

  progress.Show(n - 1);
  try {
    WriteSheet(sheet, route, settings, progress);
  } catch (...) {
    progress.Close();
    throw;
  }
  progress.Close();
  return ExportResult::Done;
}

}  // namespace rsbn
