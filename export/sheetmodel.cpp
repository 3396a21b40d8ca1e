/*
 * Models a spreadsheet application as a tree of automation objects that answer Get, Put and Call
 * by member name, matched without regard to ASCII case. CreateObject makes an application that
 * owns an AppState, and every object reached from it shares that state. Workbooks, worksheets,
 * ranges, borders, interior, columns and rows are made anew on each Get and hold only shared
 * pointers to the state and sheet, plus the area they address. Every member first checks that the
 * application has not quit and its workbook is still open, then goes to the type's DoGet, DoPut or
 * DoCall, which raise AutomationError for an unknown member or a bad argument. The free functions
 * at the end read the built-in state back from an application value.
 */
#include "export/sheetmodel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <vector>

namespace rsbn {
namespace {

// Counts applications that were made and have neither quit nor been destroyed. Quit decrements it,
// and the destructor skips its own decrement for an application that quit, so each one is counted
// down once.
std::atomic<int> gRunning{0};

// Closed is set by Close or Quit, so any object still holding the workbook fails on its next
// member.
struct WorkbookState {
  std::string Name;
  bool Closed = false;
  std::vector<std::shared_ptr<SheetData>> Sheets;
};

struct AppState {
  explicit AppState(ClipboardSink* clipboard) : Clipboard(clipboard) { ++gRunning; }
  ~AppState() {
    if (!Quit) --gRunning;
  }
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  ClipboardSink* Clipboard;
  bool Quit = false;
  bool DisplayAlerts = true;
  bool Visible = false;
  int BooksMade = 0;
  std::vector<std::shared_ptr<WorkbookState>> Workbooks;  // the last one is active
  // The block and area of the last Range.Copy. They are kept even when there is no clipboard sink.
  std::optional<ClipboardBlock> LastCopy;
  CellArea LastCopyArea;
};

// Only ASCII letters are folded. std::equal is given both ends, so the lengths must match: "cells"
// equals "Cells" but not "Cell".
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// What every object of one application shares, and the checks and conversions of its members.
class ModelObject : public AutomationObject {
 public:
  explicit ModelObject(std::shared_ptr<AppState> app, std::shared_ptr<WorkbookState> book = nullptr)
      : app_(std::move(app)), book_(std::move(book)) {}

  // Get, Put and Call are final, so every member passes CheckAlive before reaching the type's
  // handler.
  AutomationValue Get(std::string_view name, std::span<const AutomationValue> args) final {
    CheckAlive(name);
    return DoGet(name, args);
  }
  void Put(std::string_view name, const AutomationValue& value) final {
    CheckAlive(name);
    DoPut(name, value);
  }
  void Call(std::string_view name) final {
    CheckAlive(name);
    DoCall(name);
  }

  const std::shared_ptr<AppState>& App() const { return app_; }
  const std::shared_ptr<WorkbookState>& Book() const { return book_; }

 protected:
  virtual std::string_view TypeName() const = 0;
  // The defaults reject every member, so a type answers only the names it handles in its
  // overrides.
  virtual AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) {
    (void)args;
    Unknown(name);
  }
  virtual void DoPut(std::string_view name, const AutomationValue&) { Unknown(name); }
  virtual void DoCall(std::string_view name) { Unknown(name); }

  [[noreturn]] void Unknown(std::string_view name) const {
    throw AutomationError(std::string(TypeName()) + " has no member " + Quoted(name));
  }
  [[noreturn]] void Fail(std::string_view name, const std::string& why) const {
    throw AutomationError(std::string(TypeName()) + "." + std::string(name) + ": " + why);
  }
  // The bounds are inclusive: a min of 0 and a max of 1 accept zero arguments or one.
  void Arity(std::string_view name, std::span<const AutomationValue> args, std::size_t min,
             std::size_t max) const {
    if (args.size() < min || args.size() > max)
      Fail(name, "takes " +
                     (min == max ? std::to_string(min)
                                 : std::to_string(min) + " to " + std::to_string(max)) +
                     " argument" + (max == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
  }
  // A real is accepted only when it is whole and within int32. 3.0 gives 3, while 3.5 or 3e10
  // fails.
  std::int32_t Int(std::string_view name, const AutomationValue& v) const {
    if (v.GetKind() == AutomationValue::Kind::Int) return v.AsInt();
    if (v.GetKind() == AutomationValue::Kind::Real) {
      const double d = v.AsReal();
      if (d == std::trunc(d) && d >= -2147483648.0 && d <= 2147483647.0)
        return static_cast<std::int32_t>(d);
    }
    Fail(name, "expected a whole number, got " + Describe(v));
  }
  // NaN and infinities are refused. Integers are widened to double.
  double Real(std::string_view name, const AutomationValue& v) const {
    if (v.GetKind() == AutomationValue::Kind::Int) return v.AsInt();
    if (v.GetKind() == AutomationValue::Kind::Real && std::isfinite(v.AsReal())) return v.AsReal();
    Fail(name, "expected a number, got " + Describe(v));
  }
  bool Bool(std::string_view name, const AutomationValue& v) const {
    if (v.GetKind() == AutomationValue::Kind::Bool) return v.AsBool();
    // Any nonzero integer counts as true.
    if (v.GetKind() == AutomationValue::Kind::Int) return v.AsInt() != 0;
    Fail(name, "expected a boolean, got " + Describe(v));
  }
  // Indexes start at 1. With a count of 4 only 1 to 4 pass, and a count of 0 rejects every index.
  std::int32_t Index(std::string_view name, const AutomationValue& v, std::int32_t count) const {
    const std::int32_t i = Int(name, v);
    if (i < 1 || i > count)
      Fail(name, "index " + std::to_string(i) + " is outside 1 to " + std::to_string(count));
    return i;
  }
  // Renders a value for error messages. Reals use %g, so 2.5 reads as "2.5" and 1e20 as "1e+20".
  static std::string Describe(const AutomationValue& v) {
    switch (v.GetKind()) {
      case AutomationValue::Kind::Bool:
        return v.AsBool() ? "true" : "false";
      case AutomationValue::Kind::Int:
        return std::to_string(v.AsInt());
      case AutomationValue::Kind::Real: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v.AsReal());
        return buffer;
      }
      case AutomationValue::Kind::Text:
        return "the text " + Quoted(v.AsText());
      default:
        return "a value of kind " + std::string(KindName(v.GetKind()));
    }
  }

 private:
  // Quit is checked before the workbook, so after Quit the message names the application.
  void CheckAlive(std::string_view name) const {
    if (app_->Quit) Fail(name, "the spreadsheet application has quit");
    if (book_ && book_->Closed) Fail(name, "the workbook has been closed");
  }

  std::shared_ptr<AppState> app_;
  std::shared_ptr<WorkbookState> book_;
};

template <typename T, typename... A>
AutomationValue Make(A&&... args) {
  return AutomationValue::FromObject(std::make_shared<T>(std::forward<A>(args)...));
}

// A part of one worksheet: the base of ranges, borders, interior, columns and rows.
class SheetPart : public ModelObject {
 public:
  SheetPart(std::shared_ptr<AppState> app, std::shared_ptr<WorkbookState> book,
            std::shared_ptr<SheetData> sheet, CellArea area = {})
      : ModelObject(std::move(app), std::move(book)), sheet_(std::move(sheet)), area_(area) {}

  const std::shared_ptr<SheetData>& Sheet() const { return sheet_; }
  const CellArea& Area() const { return area_; }

 protected:
  // Visits cells row by row through MutableCell, so every cell of the area gets storage and counts
  // toward the used extent.
  template <typename Fn>
  void ForEachCell(Fn&& fn) {
    for (std::int32_t r = area_.Row1; r <= area_.Row2; ++r)
      for (std::int32_t c = area_.Column1; c <= area_.Column2; ++c) fn(sheet_->MutableCell(r, c));
  }
  // The value all cells share, or an empty value when they differ.
  template <typename Fn>
  AutomationValue Common(Fn&& fn) const {
    // The first cell sets the value, and the first later cell that differs returns an empty value
    // at once. A 2x2 range with three left-aligned cells and one centred cell reads as empty.
    std::optional<std::int32_t> value;
    for (std::int32_t r = area_.Row1; r <= area_.Row2; ++r)
      for (std::int32_t c = area_.Column1; c <= area_.Column2; ++c) {
        const std::int32_t v = fn(sheet_->Cell(r, c));
        if (value && *value != v) return {};
        value = v;
      }
    return AutomationValue::FromInt(*value);
  }
  // A part shares the application, workbook and sheet of the part that made it and takes the rest
  // as constructor arguments.
  template <typename T, typename... A>
  AutomationValue MakePart(A&&... args) const {
    return Make<T>(App(), Book(), sheet_, std::forward<A>(args)...);
  }

  std::shared_ptr<SheetData> sheet_;
  CellArea area_;
};

// Addresses one edge (Border) or the four edges (Borders) of every cell in area_.
class BorderObject : public SheetPart {
 public:
  BorderObject(std::shared_ptr<AppState> app, std::shared_ptr<WorkbookState> book,
               std::shared_ptr<SheetData> sheet, CellArea area, std::vector<CellEdge> edges)
      : SheetPart(std::move(app), std::move(book), std::move(sheet), area),
        edges_(std::move(edges)) {}

 protected:
  std::string_view TypeName() const override { return edges_.size() == 1 ? "Border" : "Borders"; }

  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    // Item counts from 1 in CellEdge order, so Item 3 is the top edge.
    if (edges_.size() > 1 && SameName(name, "Item")) {
      Arity(name, args, 1, 1);
      const std::int32_t item = Index(name, args[0], kCellEdgeCount);
      return MakePart<BorderObject>(area_, std::vector<CellEdge>{static_cast<CellEdge>(item - 1)});
    }
    if (edges_.size() > 1 && SameName(name, "Count"))
      return AutomationValue::FromInt(kCellEdgeCount);
    // Item and Count belong to the collection only. Every other member takes no arguments.
    Arity(name, args, 0, 0);
    if (edges_.size() == 1 && SameName(name, "LineStyle"))
      return Common([&](const SheetCell& cell) { return cell.Border(edges_[0]).LineStyle; });
    if (edges_.size() == 1 && SameName(name, "Weight"))
      return Common([&](const SheetCell& cell) { return cell.Border(edges_[0]).Weight; });
    Unknown(name);
  }

  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (SameName(name, "LineStyle")) {
      const std::int32_t style = Int(name, value);
      if (style != xl::kContinuous && style != xl::kNone)
        Fail(name,
             std::to_string(style) + " is not a line style the built-in sheet knows (1 or -4142)");
      // Setting no line also puts the weight back to thin.
      Apply([&](BorderLine& line) {
        line.LineStyle = static_cast<CellValue>(style);
        if (style == xl::kNone) line.Weight = xl::kThin;
      });
      return;
    }
    if (SameName(name, "Weight")) {
      const std::int32_t weight = Int(name, value);
      if (weight != xl::kHairline && weight != xl::kThin && weight != xl::kMedium &&
          weight != xl::kThick)
        Fail(name, std::to_string(weight) + " is not a line weight (1, 2, -4138 or 4)");
      // Setting a weight on an edge that is not drawn also makes it a continuous line.
      Apply([&](BorderLine& line) {
        line.Weight = static_cast<CellValue>(weight);
        if (!line.Drawn()) line.LineStyle = xl::kContinuous;
      });
      return;
    }
    Unknown(name);
  }

 private:
  // Applies fn to each listed edge of each cell in the area. The matching edge of a neighbouring
  // cell outside the area is left as it was.
  template <typename Fn>
  void Apply(Fn&& fn) {
    ForEachCell([&](SheetCell& cell) {
      for (CellEdge edge : edges_) fn(cell.Border(edge));
    });
  }

  std::vector<CellEdge> edges_;
};

class InteriorObject : public SheetPart {
 public:
  using SheetPart::SheetPart;

 protected:
  std::string_view TypeName() const override { return "Interior"; }

  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    Arity(name, args, 0, 0);
    if (SameName(name, "ColorIndex"))
      return Common([](const SheetCell& cell) { return cell.ColorIndex; });
    Unknown(name);
  }

  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (!SameName(name, "ColorIndex")) Unknown(name);
    const std::int32_t index = Int(name, value);
    // Besides the none value, only the indexes that PaletteColor accepts pass.
    if (index != xl::kNone && !PaletteColor(index))
      Fail(name, std::to_string(index) +
                     " is not a colour index the built-in sheet knows (-4142, or 1 to 16)");
    ForEachCell([&](SheetCell& cell) { cell.ColorIndex = static_cast<CellValue>(index); });
  }
};

class RangeObject : public SheetPart {
 public:
  using SheetPart::SheetPart;

 protected:
  std::string_view TypeName() const override { return "Range"; }

  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    // Borders with an argument is Borders.Item of that argument, so its checks and errors are the
    // collection's.
    if (SameName(name, "Borders")) {
      Arity(name, args, 0, 1);
      AutomationValue all = MakePart<BorderObject>(
          area_,
          std::vector<CellEdge>{CellEdge::Left, CellEdge::Right, CellEdge::Top, CellEdge::Bottom});
      return args.empty() ? all : GetProperty(all, "Item", args[0]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "Interior")) return MakePart<InteriorObject>(area_);
    if (SameName(name, "Value")) {
      // Reading Value needs a single cell, while writing it fills every cell in the range.
      if (!(area_.Row1 == area_.Row2 && area_.Column1 == area_.Column2))
        Fail(name, "the built-in sheet reads the value of a single cell only");
      return AutomationValue::FromText(sheet_->Cell(area_.Row1, area_.Column1).Text);
    }
    if (SameName(name, "HorizontalAlignment"))
      return Common([](const SheetCell& cell) { return cell.HorizontalAlignment; });
    if (SameName(name, "VerticalAlignment"))
      return Common([](const SheetCell& cell) { return cell.VerticalAlignment; });
    // Row and Column report the upper-left corner of the range.
    if (SameName(name, "Row")) return AutomationValue::FromInt(area_.Row1);
    if (SameName(name, "Column")) return AutomationValue::FromInt(area_.Column1);
    if (SameName(name, "Address")) return AutomationValue::FromText(AreaName(area_));
    Unknown(name);
  }

  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (SameName(name, "Value")) {
      // An empty value writes an empty text. Any other value that is not a text fails before any
      // cell changes.
      if (value.GetKind() != AutomationValue::Kind::Text && !value.IsEmpty())
        Fail(name, "the built-in sheet keeps texts only, got " + Describe(value));
      const std::string text = value.IsEmpty() ? std::string() : value.AsText();
      ForEachCell([&](SheetCell& cell) { cell.Text = text; });
      return;
    }
    if (SameName(name, "HorizontalAlignment")) {
      const std::int32_t a = Int(name, value);
      if (a != xl::kGeneral && a != xl::kLeft && a != xl::kCenter && a != xl::kRight)
        Fail(name, std::to_string(a) + " is not a horizontal alignment (1, -4131, -4108 or -4152)");
      ForEachCell([&](SheetCell& cell) { cell.HorizontalAlignment = static_cast<CellValue>(a); });
      return;
    }
    if (SameName(name, "VerticalAlignment")) {
      const std::int32_t a = Int(name, value);
      if (a != xl::kTop && a != xl::kCenter && a != xl::kBottom)
        Fail(name, std::to_string(a) + " is not a vertical alignment (-4160, -4108 or -4107)");
      ForEachCell([&](SheetCell& cell) { cell.VerticalAlignment = static_cast<CellValue>(a); });
      return;
    }
    Unknown(name);
  }

  void DoCall(std::string_view name) override {
    if (SameName(name, "Merge")) {
      sheet_->Merge(area_);
      return;
    }
    if (SameName(name, "Copy")) {
      // The block is stored before the clipboard is tried, so LastCopiedBlock returns it even when
      // putting it on the clipboard fails.
      AppState& app = *App();
      app.LastCopy = RenderClipboardBlock(*sheet_, area_);
      app.LastCopyArea = area_;
      if (app.Clipboard) {
        // An exception from the sink becomes an AutomationError that names this member.
        try {
          app.Clipboard->Put(*app.LastCopy);
        } catch (const std::exception& e) {
          Fail(name, std::string("cannot put the block on the clipboard: ") + e.what());
        }
      }
      return;
    }
    Unknown(name);
  }
};

class ColumnObject : public SheetPart {
 public:
  // A column or row keeps the default area; only column_ or row_ addresses the sheet.
  ColumnObject(std::shared_ptr<AppState> app, std::shared_ptr<WorkbookState> book,
               std::shared_ptr<SheetData> sheet, std::int32_t column)
      : SheetPart(std::move(app), std::move(book), std::move(sheet)), column_(column) {}

 protected:
  std::string_view TypeName() const override { return "Column"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    Arity(name, args, 0, 0);
    if (SameName(name, "ColumnWidth"))
      return AutomationValue::FromReal(sheet_->ColumnWidth(column_));
    Unknown(name);
  }
  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (!SameName(name, "ColumnWidth")) Unknown(name);
    const double width = Real(name, value);
    // Widths run from 0 to 255 characters. A value such as 300 fails, and the message quotes it.
    if (width < 0 || width > 255) Fail(name, Describe(value) + " is outside 0 to 255");
    sheet_->SetColumnWidth(column_, width);
  }

 private:
  std::int32_t column_;
};

class RowObject : public SheetPart {
 public:
  RowObject(std::shared_ptr<AppState> app, std::shared_ptr<WorkbookState> book,
            std::shared_ptr<SheetData> sheet, std::int32_t row)
      : SheetPart(std::move(app), std::move(book), std::move(sheet)), row_(row) {}

 protected:
  std::string_view TypeName() const override { return "Row"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    Arity(name, args, 0, 0);
    if (SameName(name, "RowHeight")) return AutomationValue::FromReal(sheet_->RowHeight(row_));
    Unknown(name);
  }
  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (!SameName(name, "RowHeight")) Unknown(name);
    const double height = Real(name, value);
    // Heights run from 0 to 409 points, and the message quotes a value outside that range.
    if (height < 0 || height > 409) Fail(name, Describe(value) + " is outside 0 to 409");
    sheet_->SetRowHeight(row_, height);
  }

 private:
  std::int32_t row_;
};

// "Columns" or "Rows" of a worksheet.
template <typename Line, bool IsColumns>
class LinesObject : public SheetPart {
 public:
  using SheetPart::SheetPart;

 protected:
  std::string_view TypeName() const override { return IsColumns ? "Columns" : "Rows"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    if (SameName(name, "Item")) {
      Arity(name, args, 1, 1);
      // Item checks the index against the whole sheet, not the used extent, and Count reports the
      // sheet's maximum.
      return MakePart<Line>(
          Index(name, args[0], IsColumns ? SheetData::kMaxColumns : SheetData::kMaxRows));
    }
    if (SameName(name, "Count"))
      return AutomationValue::FromInt(IsColumns ? SheetData::kMaxColumns : SheetData::kMaxRows);
    Unknown(name);
  }
};
using ColumnsObject = LinesObject<ColumnObject, true>;
using RowsObject = LinesObject<RowObject, false>;

class WorksheetObject : public SheetPart {
 public:
  using SheetPart::SheetPart;

 protected:
  std::string_view TypeName() const override { return "Worksheet"; }

  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    if (SameName(name, "Cells")) {
      Arity(name, args, 2, 2);
      // Both arguments are converted before either is range-checked, so an argument that is not a
      // number fails first.
      const std::int32_t row = Int(name, args[0]), column = Int(name, args[1]);
      if (row < 1 || row > SheetData::kMaxRows)
        Fail(name, "row " + std::to_string(row) + " is outside 1 to " +
                       std::to_string(SheetData::kMaxRows));
      if (column < 1 || column > SheetData::kMaxColumns)
        Fail(name, "column " + std::to_string(column) + " is outside 1 to " +
                       std::to_string(SheetData::kMaxColumns));
      return MakePart<RangeObject>(CellArea{row, column, row, column});
    }
    if (SameName(name, "Range")) {
      Arity(name, args, 2, 2);
      // Range takes two range objects of this worksheet and spans the rectangle that holds both,
      // so Range(Cells(3, 4), Cells(1, 2)) gives B1:D3.
      const CellArea a = CellOf(name, args[0]), b = CellOf(name, args[1]);
      return MakePart<RangeObject>(
          CellArea{std::min(a.Row1, b.Row1), std::min(a.Column1, b.Column1),
                   std::max(a.Row2, b.Row2), std::max(a.Column2, b.Column2)});
    }
    if (SameName(name, "Columns") || SameName(name, "Rows")) {
      Arity(name, args, 0, 1);
      AutomationValue lines =
          SameName(name, "Columns") ? MakePart<ColumnsObject>() : MakePart<RowsObject>();
      return args.empty() ? lines : GetProperty(lines, "Item", args[0]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "Name")) return AutomationValue::FromText(sheet_->Name());
    Unknown(name);
  }

 private:
  // The area of a range of this worksheet passed as an argument.
  CellArea CellOf(std::string_view name, const AutomationValue& v) const {
    // dynamic_cast matches RangeObject only, so a worksheet or border object is refused as another
    // object.
    const auto* range = v.GetKind() == AutomationValue::Kind::Object
                            ? dynamic_cast<const RangeObject*>(v.AsObject().get())
                            : nullptr;
    if (!range)
      Fail(name, "expected a range of cells, got " + (v.GetKind() == AutomationValue::Kind::Object
                                                          ? std::string("another object")
                                                          : Describe(v)));
    // Worksheets are compared by shared pointer identity, not by name.
    if (range->Sheet() != sheet_) Fail(name, "the cells belong to another worksheet");
    return range->Area();
  }
};

class WorksheetsObject : public ModelObject {
 public:
  using ModelObject::ModelObject;

 protected:
  std::string_view TypeName() const override { return "Worksheets"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    // Book is the workbook this collection was made for. Application.Worksheets passes the last
    // workbook in the list.
    const WorkbookState& book = *Book();
    const auto count = static_cast<std::int32_t>(book.Sheets.size());
    if (SameName(name, "Item")) {
      Arity(name, args, 1, 1);
      const std::int32_t i = Index(name, args[0], count);
      // Each Item makes a new WorksheetObject over the same shared sheet.
      return Make<WorksheetObject>(App(), Book(), book.Sheets[static_cast<std::size_t>(i - 1)]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "Count")) return AutomationValue::FromInt(count);
    Unknown(name);
  }
};

class WorkbookObject : public ModelObject {
 public:
  using ModelObject::ModelObject;

 protected:
  std::string_view TypeName() const override { return "Workbook"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    if (SameName(name, "Worksheets") || SameName(name, "Sheets")) {
      Arity(name, args, 0, 1);
      AutomationValue sheets = Make<WorksheetsObject>(App(), Book());
      return args.empty() ? sheets : GetProperty(sheets, "Item", args[0]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "Name")) return AutomationValue::FromText(Book()->Name);
    Unknown(name);
  }
  void DoCall(std::string_view name) override {
    if (!SameName(name, "Close")) Unknown(name);
    // Closed makes every object made from this workbook fail on its next member. Removing the
    // workbook from the list shifts the indexes of later workbooks down by one.
    Book()->Closed = true;
    auto& books = App()->Workbooks;
    books.erase(std::remove(books.begin(), books.end(), Book()), books.end());
  }
};

class WorkbooksObject : public ModelObject {
 public:
  using ModelObject::ModelObject;

 protected:
  std::string_view TypeName() const override { return "Workbooks"; }
  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    auto& books = App()->Workbooks;
    if (SameName(name, "Item")) {
      Arity(name, args, 1, 1);
      // The index is checked against the open workbooks in the list, so it changes as workbooks
      // are closed.
      const std::int32_t i = Index(name, args[0], static_cast<std::int32_t>(books.size()));
      return Make<WorkbookObject>(App(), books[static_cast<std::size_t>(i - 1)]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "Count"))
      return AutomationValue::FromInt(static_cast<std::int32_t>(books.size()));
    Unknown(name);
  }
  void DoCall(std::string_view name) override {
    // Each Add appends a workbook holding one sheet, so the new workbook is the last in the list.
    // BooksMade only grows, so a Close never lets a number be used again.
    if (!SameName(name, "Add")) Unknown(name);
    AppState& app = *App();
    auto book = std::make_shared<WorkbookState>();
    book->Name =
        "\xD0\x9A\xD0\xBD\xD0\xB8\xD0\xB3\xD0\xB0" + std::to_string(++app.BooksMade);  // "Книга1"
    book->Sheets.push_back(
        std::make_shared<SheetData>("\xD0\x9B\xD0\xB8\xD1\x81\xD1\x82"
                                    "1"));  // "Лист1"
    app.Workbooks.push_back(std::move(book));
  }
};

class ApplicationObject : public ModelObject {
 public:
  using ModelObject::ModelObject;

 protected:
  std::string_view TypeName() const override { return "Application"; }

  AutomationValue DoGet(std::string_view name, std::span<const AutomationValue> args) override {
    if (SameName(name, "Workbooks")) {
      Arity(name, args, 0, 1);
      AutomationValue books = Make<WorkbooksObject>(App());
      return args.empty() ? books : GetProperty(books, "Item", args[0]);
    }
    if (SameName(name, "Worksheets") || SameName(name, "Sheets")) {
      Arity(name, args, 0, 1);
      // Fails with no open workbook; otherwise it uses the last workbook in the list.
      if (App()->Workbooks.empty()) Fail(name, "no workbook is open");
      AutomationValue sheets = Make<WorksheetsObject>(App(), App()->Workbooks.back());
      return args.empty() ? sheets : GetProperty(sheets, "Item", args[0]);
    }
    Arity(name, args, 0, 0);
    if (SameName(name, "DisplayAlerts")) return AutomationValue::FromBool(App()->DisplayAlerts);
    if (SameName(name, "Visible")) return AutomationValue::FromBool(App()->Visible);
    Unknown(name);
  }

  void DoPut(std::string_view name, const AutomationValue& value) override {
    if (SameName(name, "DisplayAlerts")) {
      App()->DisplayAlerts = Bool(name, value);
      return;
    }
    if (SameName(name, "Visible")) {
      App()->Visible = Bool(name, value);
      return;
    }
    Unknown(name);
  }

  void DoCall(std::string_view name) override {
    if (!SameName(name, "Quit")) Unknown(name);
    AppState& app = *App();
    // Quit closes every workbook, empties the list and marks the application, so any member of any
    // object made from it then fails in CheckAlive. The running count drops here, and the
    // destructor then skips its own decrement.
    for (auto& book : app.Workbooks) book->Closed = true;
    app.Workbooks.clear();
    app.Quit = true;
    --gRunning;
  }
};

// Finds the state behind an application value. Any other kind of value, or any other object, gives
// nullptr.
AppState* BuiltInApp(const AutomationValue& app) {
  if (app.GetKind() != AutomationValue::Kind::Object) return nullptr;
  const auto* object = dynamic_cast<const ApplicationObject*>(app.AsObject().get());
  return object ? object->App().get() : nullptr;
}

}  // namespace

// The program id is matched without regard to ASCII case. Each call makes a new application with
// its own state, and AppState's constructor counts it as running.
AutomationValue SheetModelBackend::CreateObject(std::string_view progId) {
  if (!SameName(progId, kSpreadsheetProgId))
    throw AutomationError("no application is registered as " + Quoted(progId));
  return Make<ApplicationObject>(std::make_shared<AppState>(clipboard_));
}

int RunningSpreadsheetCount() { return gRunning.load(); }

// Returns the first sheet of the first open workbook in the list, or nullptr after Quit or when no
// workbook is open.
const SheetData* FirstWorksheet(const AutomationValue& app) {
  const AppState* state = BuiltInApp(app);
  if (!state || state->Quit || state->Workbooks.empty() || state->Workbooks.front()->Sheets.empty())
    return nullptr;
  return state->Workbooks.front()->Sheets.front().get();
}

// Returns nullptr until a range of this application has been copied.
const ClipboardBlock* LastCopiedBlock(const AutomationValue& app) {
  const AppState* state = BuiltInApp(app);
  return state && state->LastCopy ? &*state->LastCopy : nullptr;
}

// Without a built-in application, or before any copy, this returns the default single cell at row
// 1, column 1.
CellArea LastCopiedArea(const AutomationValue& app) {
  const AppState* state = BuiltInApp(app);
  return state ? state->LastCopyArea : CellArea{};
}

}  // namespace rsbn
