#include "export/flightsheet.h"

#include "core/display.h"
#include "core/figures.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rsbn {
namespace {

// The sheet's columns, left to right: the beacon's position comes before its channel.
constexpr std::array<int, kFlightSheetColumns> kColumns = {
    kColWayName, kColFrequency,  kColWayPosition, kColMagVar,     kColRSBNName,
    kColRSBNPosition, kColChannel, kColMode,      kColAzimuth,    kColRange,
    kColTrackAngle,   kColMagCourse, kColLegDistance};

constexpr std::string_view kTitle = "Данные для полета при помощи РСБН по маршруту";
constexpr std::string_view kTotalLabel = "Sобщ=";  // a Latin S
// The point's columns merged over its two rows, in the order they are merged.
constexpr std::array<std::int32_t, 11> kMergedColumns = {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13};

constexpr std::int32_t kHeaderRow = 5;
constexpr double kHeaderHeight = 25.5;  // points
constexpr Rgb kHeaderFill = 0xC0C0C0;   // the grey of the standard palette

void WritePoint(SheetWriter& sheet, const Waypoint& p, const PointFigures& f, std::int32_t row,
                const DisplaySettings& s) {
  // The cells in the order the sheet has always been filled: the channel before the
  // beacon's position.
  constexpr std::array<std::int32_t, kFlightSheetColumns> kOrder = {1, 2, 3, 4,  5,  7, 6,
                                                                    8, 9, 10, 11, 12, 13};
  for (const std::int32_t column : kOrder) {
    const int value = kColumns[static_cast<std::size_t>(column - 1)];
    // Positions take two rows: the latitude above the longitude.
    std::optional<LatLonDeg> pos;
    if (value == kColWayPosition) pos = p.Position;
    if (value == kColRSBNPosition && p.AssignedBeacon) pos = p.AssignedBeacon->Position;
    if (value == kColWayPosition || value == kColRSBNPosition) {
      sheet.SetText(row, column, pos ? SheetLatitude(pos->Lat) : std::string());
      sheet.SetText(row + 1, column, pos ? SheetLongitude(pos->Lon) : std::string());
    } else {
      sheet.SetText(row, column, GridCell(p, f, value, s));
    }
  }
  for (std::int32_t column : kMergedColumns) sheet.Merge({row, column, row + 1, column});
}

void WriteSheet(SheetWriter& sheet, const Route& route, const DisplaySettings& s,
                ExportProgress& progress) {
  const auto n = static_cast<std::int32_t>(route.Points.size());
  const std::vector<PointFigures> figures = ComputeFigures(route);
  const std::int32_t last = FlightSheetLastRow(n);
  constexpr std::int32_t kLastColumn = kFlightSheetColumns;

  for (std::int32_t c = 1; c <= kLastColumn; ++c)
    sheet.SetColumnWidth(c, Column(kColumns[static_cast<std::size_t>(c - 1)]).SheetWidth);
  sheet.SetPageSetup(FlightSheetPage());

  sheet.SetText(1, 2, kTitle);
  sheet.Merge({1, 2, 1, 7});
  sheet.SetText(1, 8, route.Points.front().Name + " - " + route.Points.back().Name);
  sheet.Merge({1, 8, 1, 10});

  sheet.SetText(3, 2, kTotalLabel);
  float total = 0;  // summed as the route file's 32-bit values, in point order
  for (const PointFigures& f : figures)
    if (f.LegKm) total += static_cast<float>(*f.LegKm);
  sheet.SetText(3, 3, TotalDistanceText(total, s.DecimalSeparator));

  const CellArea header{kHeaderRow, 1, kHeaderRow, kLastColumn};
  sheet.SetRowHeight(kHeaderRow, kHeaderHeight);
  sheet.SetFill(header, kHeaderFill);
  for (std::int32_t c = 1; c <= kLastColumn; ++c)
    sheet.SetText(kHeaderRow, c,
                  std::string(Column(kColumns[static_cast<std::size_t>(c - 1)]).SheetHeading));

  for (std::int32_t i = 0; i < n; ++i) {
    progress.SetPosition(i + 1);
    const auto k = static_cast<std::size_t>(i);
    WritePoint(sheet, route.Points[k], figures[k], 2 * i + 6, s);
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

ExportResult ExportFlightSheet(const Route& route, const DisplaySettings& settings,
                               SheetWriter& sheet, ExportProgress& progress) {
  const auto n = static_cast<std::int32_t>(route.Points.size());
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
