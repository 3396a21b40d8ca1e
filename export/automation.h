// The spreadsheet automation layer: values, objects addressed by member name, and the
// operations the flight data sheet is built with.
//
// Every object of the spreadsheet's object model (application, workbooks, worksheet,
// cells, ranges, columns, rows, borders, interior) is reached at run time through an
// `AutomationObject`, whose properties and methods are named by text, as late-bound
// automation does it. An `AutomationBackend` creates the application object from its
// programmatic identifier; the built-in one is the in-process sheet model (sheetmodel.h),
// and a platform with a real automation interface can put its own back end here.
//
// A call that fails raises `AutomationError`, whose message says which member failed and why.
// Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace rsbn {

class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationObject;

// A tagged value as automation calls take and return it. A value holding an object keeps a
// counted reference: copying it adds a reference, destroying or clearing it releases one.
class AutomationValue {
 public:
  enum class Kind { Empty, Bool, Int, Real, Text, Object };

  AutomationValue() = default;
  static AutomationValue FromBool(bool value);
  static AutomationValue FromInt(std::int32_t value);
  static AutomationValue FromReal(double value);
  static AutomationValue FromText(std::string utf8);
  static AutomationValue FromObject(std::shared_ptr<AutomationObject> object);

  Kind GetKind() const { return static_cast<Kind>(value_.index()); }
  bool IsEmpty() const { return GetKind() == Kind::Empty; }
  void Clear() { value_ = std::monostate{}; }

  // The held value; a value of another kind raises AutomationError.
  bool AsBool() const;
  std::int32_t AsInt() const;
  double AsReal() const;
  const std::string& AsText() const;
  const std::shared_ptr<AutomationObject>& AsObject() const;

 private:
  std::variant<std::monostate, bool, std::int32_t, double, std::string,
               std::shared_ptr<AutomationObject>>
      value_;
};

std::string_view KindName(AutomationValue::Kind kind);  // "empty", "boolean", ...

// An object of the spreadsheet's object model. Member names are matched without regard to
// letter case, as automation resolves them; an unknown name raises AutomationError.
class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // A property read with 0, 1 or 2 arguments, in the order of the object model's
  // signatures (for "Cells" the row, then the column).
  virtual AutomationValue Get(std::string_view name, std::span<const AutomationValue> args) = 0;
  // A property write.
  virtual void Put(std::string_view name, const AutomationValue& value) = 0;
  // A method call without arguments and without result.
  virtual void Call(std::string_view name) = 0;
};

// Creates the objects registered under programmatic identifiers.
class AutomationBackend {
 public:
  virtual ~AutomationBackend() = default;
  // A value holding the new object; raises AutomationError when it cannot be created.
  virtual AutomationValue CreateObject(std::string_view progId) = 0;
};

// The programmatic identifier of the spreadsheet application.
inline constexpr std::string_view kSpreadsheetProgId = "Excel.Application";

// The client primitives. `object` must hold an object.
AutomationValue CreateAutomationObject(AutomationBackend& backend, std::string_view progId);
AutomationValue GetProperty(const AutomationValue& object, std::string_view name);
AutomationValue GetProperty(const AutomationValue& object, std::string_view name,
                            const AutomationValue& arg);
AutomationValue GetProperty(const AutomationValue& object, std::string_view name,
                            const AutomationValue& arg1, const AutomationValue& arg2);
void SetProperty(const AutomationValue& object, std::string_view name,
                 const AutomationValue& value);
void CallMethod(const AutomationValue& object, std::string_view name);

// Starts the spreadsheet application into `app`, adds a workbook and puts its first worksheet
// into `worksheet`. Returns 0. When the application cannot be created, returns 1 and leaves
// `app` as it was; a failure after that raises AutomationError, and `app` then already
// holds the started application.
std::int32_t StartSpreadsheet(AutomationBackend& backend, AutomationValue& app,
                              AutomationValue& worksheet);
// Ends the application without asking anything: alerts off, the first workbook closed
// unsaved, the application quit.
void QuitSpreadsheet(const AutomationValue& app);
// Quits the application `app` holds, if any, and empties `app` even when quitting fails (the
// error is raised afterwards), so a broken application is never kept for the next export.
void ReleaseSpreadsheet(AutomationValue& app);

AutomationValue GetPropertyByIndex(const AutomationValue& object, std::string_view name,
                                   std::int32_t i);
AutomationValue GetPropertyByIndexPair(const AutomationValue& object, std::string_view name,
                                       std::int32_t a, std::int32_t b);
AutomationValue GetPropertyByValuePair(const AutomationValue& object, std::string_view name,
                                       const AutomationValue& a, const AutomationValue& b);
void SetBoolProperty(const AutomationValue& object, std::string_view name, bool value);
void SetIntProperty(const AutomationValue& object, std::string_view name, std::int32_t value);
void SetRealProperty(const AutomationValue& object, std::string_view name, double value);
// An empty text is sent as an empty text value, never as an empty (missing) value.
void SetTextProperty(const AutomationValue& object, std::string_view name, std::string_view utf8);
// Cells(row, column).Value = text; row and column from 1.
void SetCellText(const AutomationValue& worksheet, std::int32_t row, std::int32_t column,
                 std::string_view utf8);
// Range(Cells(r1, c1), Cells(r2, c2)).Merge.
void MergeCells(const AutomationValue& worksheet, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                std::int32_t c2);
// Range(Cells(r1, c1), Cells(r2, c2)).Copy: the block goes to the clipboard.
void CopyCells(const AutomationValue& worksheet, std::int32_t r1, std::int32_t c1, std::int32_t r2,
               std::int32_t c2);

}  // namespace rsbn
