// What the flight data sheet holds: texts, merges, widths, fill, lines and alignment of the
// document the layout writes, and what reaches the clipboard and the progress window.
#include "export/flightsheet.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace rsbn {
namespace {

using test::E;
using test::N;
using test::S;
using test::W;

// Three points: a first point with a far beacon (azimuth and range, no leg), a point due
// north of it (a track of 0 and a course under 1), and a point without a beacon.
Route SampleRoute() {
  return test::MakeRoute({
      test::Point("UUWW")
          .At({N(55, 45.5f), E(37, 37.2f)})
          .Frequency(108.1)
          .MagVar(-5.25)
          .Beacon("ALFA BRAVO 2", 7, {S(5, 3.25f), W(120, 15.75f)}),
      test::Point("ЛОДЬ")
          .At({N(56, 45.5f), E(37, 37.2f)})
          .Frequency(5)
          .MagVar(0.125)
          .Beacon("ЧЕХОВ ДВА", 12, {N(54, 10), E(38, 5)}),
      test::Point("UUDL").At({N(57, 33.5f), E(39, 52)}).MagVar(12.25),
  });
}

DisplaySettings Comma() { return {0, 4, ','}; }

// Records the progress window's calls as text: "show 2", "pos 1", "close".
class ProgressLog : public ExportProgress {
 public:
  std::vector<std::string> Calls;
  void Show(std::int32_t maximum) override { Calls.push_back("show " + std::to_string(maximum)); }
  void SetPosition(std::int32_t position) override {
    Calls.push_back("pos " + std::to_string(position));
  }
  void Close() override { Calls.push_back("close"); }
};

class Copied : public ClipboardSink {
 public:
  std::vector<ClipboardBlock> Blocks;
  void Put(const ClipboardBlock& block) override { Blocks.push_back(block); }
};

struct Exported {
  Copied Clipboard;
  SheetBuilder Builder{&Clipboard};
  ProgressLog Progress;
  ExportResult Result;

  explicit Exported(const Route& route, DisplaySettings settings = Comma())
      : Result(ExportFlightSheet(route, settings, Builder, Progress)) {}
  const SheetDocument& Sheet() const { return Builder.Document(); }
};

TEST(FlightSheet, WritesTitleTotalAndHeaders) {
  Exported e(SampleRoute());
  ASSERT_EQ(e.Result, ExportResult::Done);
  const SheetDocument& s = e.Sheet();
  EXPECT_EQ(s.Cell(1, 2).Text, "Данные для полета при помощи РСБН по маршруту");
  EXPECT_EQ(s.Cell(1, 8).Text, "UUWW - UUDL");
  EXPECT_EQ(s.Cell(3, 2).Text, "Sобщ=");
  EXPECT_EQ(s.Cell(3, 3).Text, "273,26");  // 111.2 + 162.06: the legs of the later points
  const char* headers[] = {"ППМ",        "Частота", "Координаты", "Маг склон", "РСБН",
                           "Координаты", "Канал",   "Режим",      "Азимут",     "Дальность",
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
  // The first point measures from its beacon only; a track of exactly 0 is a value; a
  // value under 1 keeps its zero; a point without a beacon leaves every beacon cell empty.
  const Case cases[] = {
      {0,
       {"UUWW", "108,1", "С55 45.50", "-5,3", "ALFA", "Ю05 03.25", "07", "СРП", "15,24",
        "14044,45", "", "", ""},
       "В037 37.20",
       "З120 15.75"},
      {1,
       {"ЛОДЬ", "005,0", "С56 45.50", "0,1", "ЧЕХО", "С54 10.00", "12", "СРП", "354,4", "289,65",
        "0", "0,13", "111,2"},
       "В037 37.20",
       "В038 05.00"},
      {2,
       {"UUDL", "", "С57 33.50", "12,3", "", "", "", "", "", "", "55,77", "68,02", "162,06"},
       "В039 52.00",
       ""},
  };
  Exported e(SampleRoute());
  const SheetDocument& s = e.Sheet();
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
  const SheetDocument& s = e.Sheet();
  EXPECT_EQ(s.Cell(3, 3).Text, "273.26");
  EXPECT_EQ(s.Cell(6, 2).Text, "108.1");
  EXPECT_EQ(s.Cell(8, 9).Text, "354.4");
  EXPECT_EQ(s.Cell(6, 5).Text, "ALFA ");  // by words: up to and with the first blank
  EXPECT_EQ(s.Cell(8, 5).Text, "ЧЕХОВ ");
}

TEST(FlightSheet, MergesWidthsHeightAndFill) {
  Exported e(SampleRoute());
  const SheetDocument& s = e.Sheet();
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
    EXPECT_EQ(s.Cell(5, c).Fill, std::optional<Rgb>(0xC0C0C0)) << c;
    EXPECT_EQ(s.Cell(6, c).Fill, std::nullopt) << c;
  }
  PageSetup page;  // A4 upright, one page wide, the header row on every page
  page.Paper = PaperSize::A4;
  page.Orientation = PageOrientation::Portrait;
  page.FitToWidth = true;
  page.RepeatRows = RowSpan{5, 5};
  EXPECT_EQ(s.Page, page);
}

TEST(FlightSheet, LinesAfterTheSixStepsAndAlignment) {
  constexpr BorderLine none = kNoLine, thin = kThinLine, thick = kThickLine;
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
  const SheetDocument& s = e.Sheet();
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
      EXPECT_EQ(s.Cell(r, c).Horizontal,
                table ? HorizontalAlignment::Center : HorizontalAlignment::General)
          << CellName(r, c);
      EXPECT_EQ(s.Cell(r, c).Vertical,
                table ? VerticalAlignment::Center : VerticalAlignment::Bottom)
          << CellName(r, c);
    }
}

TEST(FlightSheet, OnePointRoute) {
  Exported e(test::MakeRoute({test::Point("ONE").At({N(55), E(37)})}));
  const SheetDocument& s = e.Sheet();
  EXPECT_EQ(s.Cell(1, 8).Text, "ONE - ONE");
  EXPECT_EQ(s.Cell(3, 3).Text, "0");  // no leg: a total of exactly 0
  EXPECT_EQ(s.Cell(6, 13).Text, "");  // and no leg of its own
  EXPECT_EQ(s.Cell(6, 1).Text, "ONE");
  EXPECT_EQ(s.Merges().size(), 13u);
  EXPECT_EQ(s.UsedRows(), 7);
  EXPECT_EQ(s.Cell(7, 1).Border(CellEdge::Bottom), kThickLine);
  EXPECT_EQ(s.Cell(7, 13).Border(CellEdge::Right), kThickLine);
  EXPECT_EQ(e.Progress.Calls, (std::vector<std::string>{"show 0", "pos 1", "close"}));
  ASSERT_EQ(e.Clipboard.Blocks.size(), 1u);
  EXPECT_EQ(std::count(e.Clipboard.Blocks[0].PlainText.begin(),
                       e.Clipboard.Blocks[0].PlainText.end(), '\n'),
            7);
}

TEST(FlightSheet, ProgressFollowsThePoints) {
  Exported e(SampleRoute());
  EXPECT_EQ(e.Progress.Calls,
            (std::vector<std::string>{"show 2", "pos 1", "pos 2", "pos 3", "close"}));
}

TEST(FlightSheet, EmptyRouteWritesNothing) {
  Exported e(Route{});
  EXPECT_EQ(e.Result, ExportResult::EmptyRoute);
  EXPECT_EQ(ExportResultMessage(ExportResult::EmptyRoute), "Маршрут пуст.");
  EXPECT_TRUE(e.Progress.Calls.empty());
  EXPECT_TRUE(e.Clipboard.Blocks.empty());
  EXPECT_EQ(e.Sheet().UsedRows(), 0);
  EXPECT_TRUE(e.Sheet().ColumnWidths().empty());
}

TEST(FlightSheet, CopyPutsTheWholeTableOnTheClipboardOnce) {
  Exported e(SampleRoute());
  ASSERT_EQ(e.Clipboard.Blocks.size(), 1u);
  const ClipboardBlock& block = e.Clipboard.Blocks[0];
  EXPECT_EQ(block.Html, RenderHtml(e.Sheet(), {1, 1, 11, 13}));
  EXPECT_EQ(block.PlainText.substr(0, block.PlainText.find('\n')),
            "\tДанные для полета при помощи РСБН по маршруту\t\t\t\t\t\tUUWW - UUDL\t\t\t\t\t");
  EXPECT_EQ(std::count(block.PlainText.begin(), block.PlainText.end(), '\n'), 11);
}

// The clipboard refuses the block: the progress window closes after the whole sheet was
// tried, the error says why, and the route is as it was.
TEST(FlightSheet, AClipboardThatRefusesTheBlockClosesTheProgressAndRaises) {
  struct Refusing : ClipboardSink {
    void Put(const ClipboardBlock&) override {
      throw std::runtime_error("the clipboard is held by another program");
    }
  } clipboard;
  const Route route = SampleRoute();
  const Route before = route;
  SheetBuilder sheet(&clipboard);
  ProgressLog progress;
  EXPECT_TRUE(test::ThrowsWithMessage<SheetError>(
      [&] { ExportFlightSheet(route, Comma(), sheet, progress); },
      "cannot put the sheet on the clipboard: the clipboard is held by another program"));
  EXPECT_EQ(progress.Calls,
            (std::vector<std::string>{"show 2", "pos 1", "pos 2", "pos 3", "close"}));
  EXPECT_EQ(route, before);
}

}  // namespace
}  // namespace rsbn
