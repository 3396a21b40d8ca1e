#include "export/flightsheet.h"

#include "core/cp1251.h"
#include "core/display.h"
#include "export/sheetdata.h"

#include <array>
#include <string>

namespace rsbn {
namespace {

struct SheetColumn {
  double Width;
  bool IntegerWidth;        // sent as the integer 6
  std::string_view Header;  // UTF-8
};

constexpr std::array<SheetColumn, kFlightSheetColumns> kColumns = {{
    {6.86, false, "ППМ"},
    {6.57, false, "Частота"},
    {10.14, false, "Координаты"},
    {5.57, false, "Маг склон"},
    {6, true, "РСБН"},
    {10.14, false, "Координаты"},
    {5.14, false, "Канал"},
    {5.86, false, "Режим"},
    {6.57, false, "Азиут"},
    {8.71, false, "Дальность"},
    {6, true, "ЗПУ (ИК)"},
    {6.57, false, "МК"},
    {10.29, false, "Расстояние"},
}};

constexpr std::string_view kTitle = "Данные для полета при помощи РСБН по маршруту";
constexpr std::string_view kTotalLabel = "Sобщ=";  // a Latin S
// The point's columns merged over its two rows, in the order they are merged.
constexpr std::array<std::int32_t, 11> kMergedColumns = {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13};

constexpr std::int32_t kHeaderRow = 5;
constexpr double kHeaderHeight = 25.5;
constexpr std::int32_t kBorderLeft = 1, kBorderRight = 2, kBorderTop = 3, kBorderBottom = 4;

std::string Utf8(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

AutomationValue Range(const AutomationValue& ws, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                      std::int32_t c2) {
  const AutomationValue first = GetPropertyByIndexPair(ws, "Cells", r1, c1);
  const AutomationValue second = GetPropertyByIndexPair(ws, "Cells", r2, c2);
  return GetPropertyByValuePair(ws, "Range", first, second);
}

void SetBorderItem(const AutomationValue& range, std::int32_t item, std::string_view property,
                   std::int32_t value) {
  SetIntProperty(GetPropertyByIndex(GetProperty(range, "Borders"), "Item", item), property, value);
}

void WritePoint(const AutomationValue& ws, const RoutePoint& p, std::int32_t row,
                const DisplaySettings& s) {
  auto cell = [&](std::int32_t column, int value) {
    SetCellText(ws, row, column, Utf8(GridCell(p, value, s)));
  };
  cell(1, kColWayName);
  cell(2, kColFrequency);
  SetCellText(ws, row, 3, Utf8(SheetLatitude(p.WayPos().Lat)));
  SetCellText(ws, row + 1, 3, Utf8(SheetLongitude(p.WayPos().Lon)));
  cell(4, kColMagVar);
  cell(5, kColRSBNName);
  cell(7, kColChannel);
  SetCellText(ws, row, 6, Utf8(SheetLatitude(p.RSBNPos().Lat)));
  SetCellText(ws, row + 1, 6, Utf8(SheetLongitude(p.RSBNPos().Lon)));
  cell(8, kColMode);
  cell(9, kColAzimuth);
  cell(10, kColRange);
  cell(11, kColTrackAngle);
  cell(12, kColMagCourse);
  cell(13, kColLegDistance);
  for (std::int32_t column : kMergedColumns) MergeCells(ws, row, column, row + 1, column);
}

void WriteSheet(const AutomationValue& ws, const RouteList& route, const DisplaySettings& s,
                ExportProgress& progress) {
  const std::int32_t n = RouteCount(route);
  const std::int32_t last = FlightSheetLastRow(n);

  for (std::int32_t c = 1; c <= kFlightSheetColumns; ++c) {
    const SheetColumn& column = kColumns[static_cast<std::size_t>(c - 1)];
    const AutomationValue item = GetPropertyByIndex(GetProperty(ws, "Columns"), "Item", c);
    if (column.IntegerWidth)
      SetIntProperty(item, "ColumnWidth", static_cast<std::int32_t>(column.Width));
    else
      SetRealProperty(item, "ColumnWidth", column.Width);
  }

  SetCellText(ws, 1, 2, kTitle);
  MergeCells(ws, 1, 2, 1, 7);
  SetCellText(ws, 1, 8,
              Utf8(std::string(NameText(RouteAt(route, 0)->WayName)) + " - " +
                   std::string(NameText(RouteAt(route, n - 1)->WayName))));
  MergeCells(ws, 1, 8, 1, 10);

  SetCellText(ws, 3, 2, kTotalLabel);
  float total = 0;  // summed as the route's own 32-bit values, in point order
  for (std::int32_t i = 1; i < n; ++i) total += RouteAt(route, i)->LegDistance;
  SetCellText(ws, 3, 3, Utf8(TotalDistanceText(total, s.DecimalSeparator)));

  SetRealProperty(GetPropertyByIndex(GetProperty(ws, "Rows"), "Item", kHeaderRow), "RowHeight",
                  kHeaderHeight);
  SetIntProperty(GetProperty(Range(ws, kHeaderRow, 1, kHeaderRow, kFlightSheetColumns), "Interior"),
                 "ColorIndex", xl::kGrey);
  for (std::int32_t c = 1; c <= kFlightSheetColumns; ++c)
    SetCellText(ws, kHeaderRow, c, kColumns[static_cast<std::size_t>(c - 1)].Header);

  for (std::int32_t i = 0; i < n; ++i) {
    progress.SetPosition(i + 1);
    WritePoint(ws, *RouteAt(route, i), 2 * i + 6, s);
  }

  const AutomationValue table = Range(ws, kHeaderRow, 1, last, kFlightSheetColumns);
  for (std::int32_t item : {kBorderLeft, kBorderRight, kBorderTop, kBorderBottom})
    SetBorderItem(table, item, "LineStyle", xl::kContinuous);
  SetIntProperty(GetProperty(Range(ws, 1, 1, kHeaderRow, kFlightSheetColumns), "Borders"),
                 "LineStyle", xl::kNone);
  SetBorderItem(Range(ws, kHeaderRow, 1, kHeaderRow, kFlightSheetColumns), kBorderTop, "Weight",
                xl::kThick);
  SetBorderItem(Range(ws, kHeaderRow, kFlightSheetColumns, last, kFlightSheetColumns), kBorderRight,
                "Weight", xl::kThick);
  SetBorderItem(Range(ws, kHeaderRow, 1, last, 1), kBorderLeft, "Weight", xl::kThick);
  SetBorderItem(Range(ws, last, 1, last, kFlightSheetColumns), kBorderBottom, "Weight", xl::kThick);

  const AutomationValue centred = Range(ws, kHeaderRow, 1, last, kFlightSheetColumns);
  SetIntProperty(centred, "HorizontalAlignment", xl::kCenter);
  SetIntProperty(centred, "VerticalAlignment", xl::kCenter);

  CopyCells(ws, 1, 1, last, kFlightSheetColumns);
}

}  // namespace

std::string_view ExportResultMessage(ExportResult result) {
  switch (result) {
    case ExportResult::Done:
      return {};
    case ExportResult::EmptyRoute:
      return "Маршрут пуст.";
    case ExportResult::NoSpreadsheet:
      return "Проблеммы с Excel!\n может быть даже что он не установлен.";
  }
  return {};
}

ExportResult ExportFlightSheet(AutomationBackend& backend, AutomationValue& spreadsheetApp,
                               const RouteList& route, const DisplaySettings& settings,
                               ExportProgress& progress) {
  const std::int32_t n = RouteCount(route);
  if (n == 0) return ExportResult::EmptyRoute;

  ReleaseSpreadsheet(spreadsheetApp);
  AutomationValue worksheet;
  if (StartSpreadsheet(backend, spreadsheetApp, worksheet) != 0) return ExportResult::NoSpreadsheet;

  progress.Show(n - 1);
  try {
    WriteSheet(worksheet, route, settings, progress);
  } catch (...) {
    progress.Close();
    throw;
  }
  progress.Close();
  return ExportResult::Done;
}

}  // namespace rsbn
