#include "export/flightsheet.h"

#include "export/sheetmodel.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <map>

namespace rsbn {
namespace {

using test::PointSpec;

// Three points: a first point with a beacon but nothing computed yet, a computed point, and
// a point without a beacon.
RouteList SampleRoute() {
  PointSpec first;
  first.WayName = "UUWW";
  first.Frequency = 108.1f;
  first.WayLat = {0, 55, 45.5f};
  first.WayLon = {0, 37, 37.2f};
  first.MagVar = -5.25f;
  first.RSBNName = "ALFA BRAVO 2";
  first.Channel = 7;
  first.RSBNLat = {1, 5, 3.25f};
  first.RSBNLon = {1, 120, 15.75f};
  first.LegDistance = 99;  // a first point holds no leg: shown in M, left out of the total

  PointSpec computed;
  computed.WayName = "ЛОДЬ";
  computed.Frequency = 5;
  computed.WayLat = {1, 5, 3.25f};
  computed.WayLon = {1, 120, 15.75f};
  computed.RSBNName = "ЧЕХОВ ДВА";
  computed.Channel = 12;
  computed.RSBNLat = {0, 54, 10};
  computed.RSBNLon = {0, 38, 5};
  computed.Azimuth = 45.678f;
  computed.Range = 12.5f;
  computed.TrackAngle = 100;
  computed.MagCourse = 0.125f;
  computed.LegDistance = 12.5f;

  PointSpec noBeacon;
  noBeacon.WayName = "UUDL";
  noBeacon.WayLat = {0, 57, 33.5f};
  noBeacon.WayLon = {0, 39, 52};
  noBeacon.MagVar = 12.25f;
  noBeacon.Azimuth = 33;  // left from an earlier beacon: not shown without a range
  noBeacon.LegDistance = 7.25f;
  return test::MakeRoute({first, computed, noBeacon});
}

DisplaySettings Comma() { return {0, 4, ','}; }

struct Exported {
  SheetModelBackend Backend;
  AutomationValue App;
  test::ProgressLog Progress;
  ExportResult Result = ExportResult::Done;

  explicit Exported(const RouteList& route, DisplaySettings settings = Comma(),
                    ClipboardSink* clipboard = nullptr)
      : Backend(clipboard) {
    Result = ExportFlightSheet(Backend, App, route, settings, Progress);
  }
  const SheetData& Sheet() const { return *FirstWorksheet(App); }
};

TEST(FlightSheet, WritesTitleTotalAndHeaders) {
  Exported e(SampleRoute());
  ASSERT_EQ(e.Result, ExportResult::Done);
  const SheetData& s = e.Sheet();
  EXPECT_EQ(s.Cell(1, 2).Text, "Данные для полета при помощи РСБН по маршруту");
  EXPECT_EQ(s.Cell(1, 8).Text, "UUWW - UUDL");
  EXPECT_EQ(s.Cell(3, 2).Text, "Sобщ=");
  EXPECT_EQ(s.Cell(3, 3).Text, "19,75");  // 12.5 + 7.25: every leg but the first point's
  const char* headers[] = {"ППМ",        "Частота", "Координаты", "Маг склон", "РСБН",
                           "Координаты", "Канал",   "Режим",      "Азиут",     "Дальность",
                           "ЗПУ (ИК)",   "МК",      "Расстояние"};
  for (int c = 1; c <= 13; ++c) EXPECT_EQ(s.Cell(5, c).Text, headers[c - 1]) << c;
}

TEST(FlightSheet, WritesTwoRowsPerPoint) {
  struct Case {
    int Point;
    const char* First[13];  // A to M of the point's first row
    const char* SecondC;    // C and F of its second row; the rest of it stays empty
    const char* SecondF;
  };
  const Case cases[] = {
      {0,
       {"UUWW", "108,1", "С55 45.50", "-5,3", "ALFA", "Ю05 03.25", "07", "", "", "", "", "", "99"},
       "В037 37.20",
       "З120 15.75"},
      {1,
       {"ЛОДЬ", "005,0", "Ю05 03.25", "", "ЧЕХО", "С54 10.00", "12", "СРП", "45,68", "12,5", "100",
        ",13", "12,5"},
       "З120 15.75",
       "В038 05.00"},
      {2,
       {"UUDL", "", "С57 33.50", "12,3", "", "С00 00.00", "", "", "", "", "", "", "7,25"},
       "В039 52.00",
       "В000 00.00"},
  };
  Exported e(SampleRoute());
  const SheetData& s = e.Sheet();
  for (const Case& c : cases) {
    const int row = 2 * c.Point + 6;
    for (int col = 1; col <= 13; ++col) {
      EXPECT_EQ(s.Cell(row, col).Text, c.First[col - 1]) << CellName(row, col);
      const std::string second = col == 3 ? c.SecondC : col == 6 ? c.SecondF : "";
      EXPECT_EQ(s.Cell(row + 1, col).Text, second) << CellName(row + 1, col);
    }
  }
  EXPECT_EQ(s.UsedRows(), 11);  // L = 2n + 5
  EXPECT_EQ(s.UsedColumns(), 13);
}

TEST(FlightSheet, NumberTextsFollowTheSeparatorAndNamesTheSettings) {
  Exported e(SampleRoute(), {1, 1, '.'});
  const SheetData& s = e.Sheet();
  EXPECT_EQ(s.Cell(3, 3).Text, "19.75");
  EXPECT_EQ(s.Cell(6, 2).Text, "108.1");
  EXPECT_EQ(s.Cell(8, 9).Text, "45.68");
  EXPECT_EQ(s.Cell(6, 5).Text, "ALFA ");  // by words: up to and with the first blank
  EXPECT_EQ(s.Cell(8, 5).Text, "ЧЕХОВ ");
}

TEST(FlightSheet, MergesWidthsHeightAndFill) {
  Exported e(SampleRoute());
  const SheetData& s = e.Sheet();
  std::vector<CellArea> expected = {{1, 2, 1, 7}, {1, 8, 1, 10}};
  for (int i = 0; i < 3; ++i)
    for (int col : {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13})
      expected.push_back({2 * i + 6, col, 2 * i + 7, col});
  EXPECT_EQ(s.Merges(), expected);

  const std::map<std::int32_t, double> widths = {
      {1, 6.86}, {2, 6.57}, {3, 10.14}, {4, 5.57}, {5, 6},     {6, 10.14}, {7, 5.14},
      {8, 5.86}, {9, 6.57}, {10, 8.71}, {11, 6},   {12, 6.57}, {13, 10.29}};
  EXPECT_EQ(s.ColumnWidths(), widths);
  EXPECT_EQ(s.RowHeights(), (std::map<std::int32_t, double>{{5, 25.5}}));
  for (int c = 1; c <= 13; ++c) {
    EXPECT_EQ(s.Cell(5, c).ColorIndex, xl::kGrey) << c;
    EXPECT_EQ(s.Cell(6, c).ColorIndex, xl::kNone) << c;
  }
}

TEST(FlightSheet, LinesAfterTheSixStepsAndAlignment) {
  constexpr BorderLine none{}, thin{xl::kContinuous, xl::kThin}, thick{xl::kContinuous, xl::kThick};
  struct Case {
    const char* Cell;
    int Row, Column;
    BorderLine Left, Right, Top, Bottom;
  };
  const Case cases[] = {
      {"B1", 1, 2, none, none, none, none},      {"M4", 4, 13, none, none, none, none},
      {"A5", 5, 1, thick, none, thick, none},    {"F5", 5, 6, none, none, thick, none},
      {"M5", 5, 13, none, thick, thick, none},   {"A6", 6, 1, thick, thin, thin, thin},
      {"F8", 8, 6, thin, thin, thin, thin},      {"M9", 9, 13, thin, thick, thin, thin},
      {"A11", 11, 1, thick, thin, thin, thick},  {"G11", 11, 7, thin, thin, thin, thick},
      {"M11", 11, 13, thin, thick, thin, thick}, {"A12", 12, 1, none, none, none, none},
  };
  Exported e(SampleRoute());
  const SheetData& s = e.Sheet();
  for (const Case& c : cases) {
    const SheetCell& cell = s.Cell(c.Row, c.Column);
    EXPECT_EQ(cell.Border(CellEdge::Left), c.Left) << c.Cell;
    EXPECT_EQ(cell.Border(CellEdge::Right), c.Right) << c.Cell;
    EXPECT_EQ(cell.Border(CellEdge::Top), c.Top) << c.Cell;
    EXPECT_EQ(cell.Border(CellEdge::Bottom), c.Bottom) << c.Cell;
  }
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 13; ++c) {
      const bool table = r >= 5 && r <= 11;
      EXPECT_EQ(s.Cell(r, c).HorizontalAlignment, table ? xl::kCenter : xl::kGeneral)
          << CellName(r, c);
      EXPECT_EQ(s.Cell(r, c).VerticalAlignment, table ? xl::kCenter : xl::kBottom)
          << CellName(r, c);
    }
}

TEST(FlightSheet, OnePointRoute) {
  PointSpec only;
  only.WayName = "ONE";
  only.LegDistance = 4;
  Exported e(test::MakeRoute({only}));
  const SheetData& s = e.Sheet();
  EXPECT_EQ(s.Cell(1, 8).Text, "ONE - ONE");
  EXPECT_EQ(s.Cell(3, 3).Text, "");  // no leg: a total of 0 has no text
  EXPECT_EQ(s.Cell(6, 1).Text, "ONE");
  EXPECT_EQ(s.Merges().size(), 13u);
  EXPECT_EQ(s.UsedRows(), 7);
  EXPECT_EQ(s.Cell(7, 1).Border(CellEdge::Bottom).Weight, xl::kThick);
  EXPECT_EQ(s.Cell(7, 13).Border(CellEdge::Right).Weight, xl::kThick);
  EXPECT_EQ(LastCopiedArea(e.App), (CellArea{1, 1, 7, 13}));
  EXPECT_EQ(e.Progress.Calls, (std::vector<std::string>{"show 0", "pos 1", "close"}));
}

// The run of member names written and called, e.g. "Value*2 Merge".
std::string Effects(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, int>> runs;
  for (const std::string& line : lines) {
    if (line.rfind("put ", 0) != 0 && line.rfind("call ", 0) != 0) continue;
    std::string name = line.substr(line.find(' ') + 1);
    name = name.substr(0, name.find('='));
    if (!runs.empty() && runs.back().first == name)
      ++runs.back().second;
    else
      runs.emplace_back(name, 1);
  }
  std::string text;
  for (const auto& [name, count] : runs)
    text += (text.empty() ? "" : " ") + name + (count > 1 ? "*" + std::to_string(count) : "");
  return text;
}

// Each cell write as "A6", each merge as "merge A6:A7", each line as "A5:M7 1 LineStyle=1"
// (the border item, or "all" for the whole collection).
std::vector<std::string> Targets(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::vector<std::pair<int, int>> cells;
  CellArea range;
  std::string item = "all";
  for (const std::string& line : lines) {
    int r = 0, c = 0;
    if (std::sscanf(line.c_str(), "get Cells(int:%d,int:%d)", &r, &c) == 2)
      cells.emplace_back(r, c);
    if (line.rfind("get Range(", 0) == 0) {
      const auto [r1, c1] = cells[cells.size() - 2];
      const auto [r2, c2] = cells.back();
      range = {r1, c1, r2, c2};
    }
    if (line == "get Borders") item = "all";
    if (std::sscanf(line.c_str(), "get Item(int:%d)", &r) == 1) item = std::to_string(r);
    if (line.rfind("put Value=", 0) == 0)
      out.push_back(CellName(cells.back().first, cells.back().second));
    if (line == "call Merge") out.push_back("merge " + AreaName(range));
    if (line.rfind("put LineStyle=int:", 0) == 0 || line.rfind("put Weight=int:", 0) == 0)
      out.push_back(AreaName(range) + " " + item + " " +
                    line.substr(4).replace(line.find("int:") - 4, 4, ""));
  }
  return out;
}

TEST(FlightSheet, EffectsComeInTheirOrder) {
  PointSpec only;
  only.WayName = "ONE";
  const RouteList route = test::MakeRoute({only});
  test::LoggedBackend backend;
  AutomationValue app;
  test::ProgressLog progress;
  ASSERT_EQ(ExportFlightSheet(backend, app, route, Comma(), progress), ExportResult::Done);
  ASSERT_EQ(ExportFlightSheet(backend, app, route, Comma(), progress), ExportResult::Done);

  const std::vector<std::string>& log = backend.Log.Lines;
  const auto second = std::find(log.begin() + 1, log.end(), "put DisplayAlerts=bool:false");
  ASSERT_NE(second, log.end());
  const std::vector<std::string> firstExport(log.begin(), second);
  EXPECT_EQ(
      Effects(firstExport),
      "Add ColumnWidth*13 Value Merge Value Merge Value*2 RowHeight ColorIndex Value*28 Merge*11 "
      "LineStyle*5 Weight*4 HorizontalAlignment VerticalAlignment Copy");
  EXPECT_EQ(Effects({second, log.end()}).substr(0, 29), "DisplayAlerts Close Quit Add ");

  const std::vector<std::string> expected = {"B1",
                                             "merge B1:G1",
                                             "H1",
                                             "merge H1:J1",
                                             "B3",
                                             "C3",
                                             "A5",
                                             "B5",
                                             "C5",
                                             "D5",
                                             "E5",
                                             "F5",
                                             "G5",
                                             "H5",
                                             "I5",
                                             "J5",
                                             "K5",
                                             "L5",
                                             "M5",
                                             "A6",
                                             "B6",
                                             "C6",
                                             "C7",
                                             "D6",
                                             "E6",
                                             "G6",
                                             "F6",
                                             "F7",
                                             "H6",
                                             "I6",
                                             "J6",
                                             "K6",
                                             "L6",
                                             "M6",
                                             "merge A6:A7",
                                             "merge B6:B7",
                                             "merge D6:D7",
                                             "merge E6:E7",
                                             "merge G6:G7",
                                             "merge H6:H7",
                                             "merge I6:I7",
                                             "merge J6:J7",
                                             "merge K6:K7",
                                             "merge L6:L7",
                                             "merge M6:M7",
                                             "A5:M7 1 LineStyle=1",
                                             "A5:M7 2 LineStyle=1",
                                             "A5:M7 3 LineStyle=1",
                                             "A5:M7 4 LineStyle=1",
                                             "A1:M5 all LineStyle=-4142",
                                             "A5:M5 3 Weight=4",
                                             "M5:M7 2 Weight=4",
                                             "A5:A7 1 Weight=4",
                                             "A7:M7 4 Weight=4"};
  EXPECT_EQ(Targets(firstExport), expected);
  // The widths go as 64-bit floats except the two integer ones.
  EXPECT_NE(std::find(log.begin(), log.end(), "put ColumnWidth=real:6.86"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "put ColumnWidth=int:6"), log.end());
}

TEST(FlightSheet, ProgressFollowsThePoints) {
  Exported e(SampleRoute());
  EXPECT_EQ(e.Progress.Calls,
            (std::vector<std::string>{"show 2", "pos 1", "pos 2", "pos 3", "close"}));
}

TEST(FlightSheet, TwoExportsInARowLeaveOneApplication) {
  const int before = RunningSpreadsheetCount();
  SheetModelBackend backend;
  AutomationValue app;
  NoProgress progress;
  ASSERT_EQ(ExportFlightSheet(backend, app, SampleRoute(), Comma(), progress), ExportResult::Done);
  const AutomationValue first =
      app;  // a second reference: the application must quit, not only be let go
  ASSERT_EQ(ExportFlightSheet(backend, app, SampleRoute(), Comma(), progress), ExportResult::Done);
  EXPECT_EQ(RunningSpreadsheetCount(), before + 1);
  EXPECT_EQ(FirstWorksheet(first), nullptr);
  EXPECT_NE(FirstWorksheet(app), nullptr);
  ReleaseSpreadsheet(app);
  EXPECT_EQ(RunningSpreadsheetCount(), before);
  EXPECT_TRUE(app.IsEmpty());
}

TEST(FlightSheet, EmptyRouteStartsNothing) {
  const int before = RunningSpreadsheetCount();
  Exported previous(SampleRoute());
  test::ProgressLog progress;
  EXPECT_EQ(ExportFlightSheet(previous.Backend, previous.App, RouteList{}, Comma(), progress),
            ExportResult::EmptyRoute);
  EXPECT_EQ(ExportResultMessage(ExportResult::EmptyRoute), "Маршрут пуст.");
  EXPECT_TRUE(progress.Calls.empty());
  EXPECT_NE(FirstWorksheet(previous.App), nullptr);  // the last sheet is still there to save
  EXPECT_EQ(RunningSpreadsheetCount(), before + 1);
}

TEST(FlightSheet, NoSpreadsheetShowsTheMessageOnly) {
  test::LoggedBackend backend;
  AutomationValue app;
  NoProgress none;
  ASSERT_EQ(ExportFlightSheet(backend, app, SampleRoute(), Comma(), none), ExportResult::Done);
  backend.Log.FailCreate = true;
  test::ProgressLog progress;
  EXPECT_EQ(ExportFlightSheet(backend, app, SampleRoute(), Comma(), progress),
            ExportResult::NoSpreadsheet);
  EXPECT_EQ(ExportResultMessage(ExportResult::NoSpreadsheet),
            "Проблеммы с Excel!\n может быть даже что он не установлен.");
  EXPECT_TRUE(progress.Calls.empty());
  EXPECT_TRUE(app.IsEmpty());  // the previous application was quit first
}

TEST(FlightSheet, AFailedCallClosesTheProgressAndKeepsTheApplication) {
  const int before = RunningSpreadsheetCount();
  test::LoggedBackend backend;
  backend.Log.FailOn = "call Merge";
  backend.Log.FailAt = 5;  // the third merge of the first point
  AutomationValue app;
  test::ProgressLog progress;
  try {
    ExportFlightSheet(backend, app, SampleRoute(), Comma(), progress);
    FAIL() << "no error";
  } catch (const AutomationError& e) {
    EXPECT_STREQ(e.what(), "injected failure of call Merge");
  }
  EXPECT_EQ(progress.Calls, (std::vector<std::string>{"show 2", "pos 1", "close"}));
  EXPECT_FALSE(app.IsEmpty());
  const AutomationValue broken = backend.Model;
  const SheetData& partial = *FirstWorksheet(broken);
  EXPECT_EQ(partial.Cell(6, 1).Text, "UUWW");
  EXPECT_EQ(partial.Merges().size(), 4u);
  EXPECT_EQ(RunningSpreadsheetCount(), before + 1);

  backend.Log.FailOn.clear();
  EXPECT_EQ(ExportFlightSheet(backend, app, SampleRoute(), Comma(), progress), ExportResult::Done);
  EXPECT_EQ(FirstWorksheet(broken), nullptr);  // quit by the next export
  EXPECT_EQ(RunningSpreadsheetCount(), before + 1);
}

TEST(FlightSheet, CopyPutsOneBlockOnTheClipboard) {
  test::ClipboardLog clipboard;
  Exported e(SampleRoute(), Comma(), &clipboard);
  ASSERT_EQ(clipboard.Blocks.size(), 1u);
  EXPECT_EQ(clipboard.Blocks[0].Html, LastCopiedBlock(e.App)->Html);
  const std::string& text = clipboard.Blocks[0].PlainText;
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "\tДанные для полета при помощи РСБН по маршруту\t\t\t\t\t\tUUWW - UUDL\t\t\t\t\t");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
}

}  // namespace
}  // namespace rsbn
