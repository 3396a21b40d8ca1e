// The order of the export's effects that matters to the user and to the sheet: the progress
// window around all of the work, each point within its progress step, the lines after the
// cells (and in the order that gives the frame), the copy after everything, and a failure
// that closes the progress window before its error goes on.
#include "export/flightsheet.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace rsbn {
namespace {

// One effect of an export, on the sheet or on the progress window.
struct Effect {
  enum Kind {
    Show,
    Position,
    Close,
    Width,
    Height,
    Text,
    Merge,
    Fill,
    Borders,
    Alignment,
    Page,
    Copy
  };
  Effect(Kind what, CellArea area = {0, 0, 0, 0}, std::int32_t number = 0, BorderLine line = {})
      : What(what), Area(area), Number(number), Line(line) {}

  Kind What;
  CellArea Area;        // the cells it acts on; a text's one cell
  std::int32_t Number;  // the progress bar's maximum or position
  BorderLine Line;

  bool OnSheet() const { return What != Show && What != Position && What != Close; }
};

// Records the effects on the sheet and on the progress window on one timeline. When FailOn
// is set, the first effect of that kind is recorded and then refused, as a sheet or a
// clipboard that fails would refuse it.
class Recorder : public SheetWriter, public ExportProgress {
 public:
  std::vector<Effect> Effects;
  std::optional<Effect::Kind> FailOn;

  void Show(std::int32_t maximum) override { Note({Effect::Show, {}, maximum}); }
  void SetPosition(std::int32_t position) override { Note({Effect::Position, {}, position}); }
  void Close() override { Note({Effect::Close}); }

  void SetColumnWidth(std::int32_t column, double) override {
    Note({Effect::Width, {1, column, 1, column}});
  }
  void SetRowHeight(std::int32_t row, double) override { Note({Effect::Height, {row, 1, row, 1}}); }
  void SetText(std::int32_t row, std::int32_t column, std::string_view) override {
    Note({Effect::Text, {row, column, row, column}});
  }
  void Merge(const CellArea& area) override { Note({Effect::Merge, area}); }
  void SetFill(const CellArea& area, Rgb) override { Note({Effect::Fill, area}); }
  void SetBorders(const CellArea& area, Edges, BorderLine line) override {
    Note({Effect::Borders, area, 0, line});
  }
  void SetAlignment(const CellArea& area, HorizontalAlignment, VerticalAlignment) override {
    Note({Effect::Alignment, area});
  }
  void SetPageSetup(const PageSetup&) override { Note({Effect::Page}); }
  void Copy(const CellArea& area) override { Note({Effect::Copy, area}); }

  // The indices of the effects that match, in order.
  std::vector<std::size_t> Where(const std::function<bool(const Effect&)>& match) const {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < Effects.size(); ++i)
      if (match(Effects[i])) found.push_back(i);
    return found;
  }
  std::vector<std::size_t> Where(Effect::Kind kind) const {
    return Where([kind](const Effect& e) { return e.What == kind; });
  }

 private:
  void Note(const Effect& effect) {
    Effects.push_back(effect);
    if (FailOn == effect.What) throw SheetError("refused");
  }
};

// A point without a position, then two with positions and a beacon.
Route ThreePoints() {
  const GeoPos beacon{test::N(55), test::E(37)};
  return test::MakeRoute({test::Point("A"),
                          test::Point("B").At({test::N(56), test::E(37)}).Beacon("K", 1, beacon),
                          test::Point("C").At({test::N(56), test::E(38)}).Beacon("K", 1, beacon)});
}

constexpr std::int32_t kPoints = 3;
constexpr std::int32_t kLastRow = 2 * kPoints + 5;

Recorder Export(const Route& route) {
  Recorder r;
  EXPECT_EQ(ExportFlightSheet(route, {}, r, r), ExportResult::Done);
  return r;
}

TEST(FlightSheetOrder, TheProgressWindowIsShownFirstAndClosedRightAfterTheCopy) {
  const Recorder r = Export(ThreePoints());
  ASSERT_GE(r.Effects.size(), 3u);
  EXPECT_EQ(r.Effects.front().What, Effect::Show);
  EXPECT_EQ(r.Effects.front().Number, kPoints - 1);
  EXPECT_EQ(r.Effects.back().What, Effect::Close);
  const Effect& copy = r.Effects[r.Effects.size() - 2];
  EXPECT_EQ(copy.What, Effect::Copy);
  EXPECT_EQ(copy.Area, (CellArea{1, 1, kLastRow, 13}));
  EXPECT_EQ(r.Where(Effect::Show).size(), 1u);
  EXPECT_EQ(r.Where(Effect::Copy).size(), 1u);
  EXPECT_EQ(r.Where(Effect::Close).size(), 1u);
}

TEST(FlightSheetOrder, EachPointIsWrittenWithinItsProgressStepAndMergedAfterItsTexts) {
  const Recorder r = Export(ThreePoints());
  const std::vector<std::size_t> steps = r.Where(Effect::Position);
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(kPoints));
  const std::size_t firstLine = r.Where(Effect::Borders).front();
  for (std::int32_t i = 0; i < kPoints; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(r.Effects[steps[i]].Number, i + 1);
    const std::int32_t row = 2 * i + 6;
    auto ofPoint = [row](Effect::Kind kind) {
      return [row, kind](const Effect& e) {
        return e.What == kind && e.Area.Row1 >= row && e.Area.Row2 <= row + 1;
      };
    };
    const std::vector<std::size_t> texts = r.Where(ofPoint(Effect::Text));
    const std::vector<std::size_t> merges = r.Where(ofPoint(Effect::Merge));
    ASSERT_EQ(texts.size(), 15u);
    ASSERT_EQ(merges.size(), 11u);
    const std::size_t end = i + 1 < kPoints ? steps[i + 1] : firstLine;
    EXPECT_GT(texts.front(), steps[i]);
    EXPECT_LT(merges.back(), end);
    EXPECT_LT(texts.back(), merges.front());
  }
  // The head of the sheet is complete before the first point.
  EXPECT_LT(
      r.Where([](const Effect& e) { return e.What == Effect::Text && e.Area.Row1 <= 5; }).back(),
      steps.front());
}

TEST(FlightSheetOrder, LinesFollowTheCellsThinFirstThenClearedAboveThenThick) {
  const Recorder r = Export(ThreePoints());
  const std::vector<std::size_t> lines = r.Where(Effect::Borders);
  ASSERT_FALSE(lines.empty());
  EXPECT_GT(lines.front(), r.Where(Effect::Text).back());
  EXPECT_GT(lines.front(), r.Where(Effect::Merge).back());

  const std::size_t thin = r.Where([](const Effect& e) {
                              return e.What == Effect::Borders && e.Line == kThinLine;
                            }).front();
  const std::size_t cleared = r.Where([](const Effect& e) {
                                 return e.What == Effect::Borders && e.Line == kNoLine;
                               }).front();
  const std::vector<std::size_t> thick =
      r.Where([](const Effect& e) { return e.What == Effect::Borders && e.Line == kThickLine; });
  EXPECT_EQ(r.Effects[thin].Area, (CellArea{5, 1, kLastRow, 13}));
  EXPECT_EQ(r.Effects[cleared].Area, (CellArea{1, 1, 5, 13}));
  EXPECT_LT(thin, cleared);
  ASSERT_EQ(thick.size(), 4u);
  EXPECT_GT(thick.front(), cleared);

  // Nothing on the sheet changes after the copy.
  const std::size_t copy = r.Where(Effect::Copy).front();
  EXPECT_EQ(r.Where([](const Effect& e) { return e.OnSheet(); }).back(), copy);
}

TEST(FlightSheetOrder, AFailureClosesTheProgressWindowAndThenRaisesItsError) {
  for (Effect::Kind kind : {Effect::Width, Effect::Page, Effect::Text, Effect::Merge,
                            Effect::Borders, Effect::Alignment, Effect::Copy}) {
    SCOPED_TRACE(kind);
    Recorder r;
    r.FailOn = kind;
    EXPECT_TRUE(test::ThrowsWithMessage<SheetError>(
        [&] { ExportFlightSheet(ThreePoints(), {}, r, r); }, "refused"));
    ASSERT_GE(r.Effects.size(), 2u);
    EXPECT_EQ(r.Effects.back().What, Effect::Close);
    EXPECT_EQ(r.Effects[r.Effects.size() - 2].What, kind) << "nothing after the failed effect";
    EXPECT_EQ(r.Where(Effect::Close).size(), 1u);
  }
}

}  // namespace
}  // namespace rsbn
