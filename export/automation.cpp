/*
 * Carries out the automation layer. AutomationValue wraps a variant whose index is its Kind, and
 * its As accessors raise AutomationError through WrongKind when another kind is held. Every client
 * primitive goes through Target, which demands an object and names the member in its error, then
 * forwards to the object's Get, Put or Call. The typed setters, the indexed getters and the cell
 * helpers wrap their arguments into values and reach these same primitives. StartSpreadsheet,
 * QuitSpreadsheet and ReleaseSpreadsheet drive the application's lifetime.
 */
#include "export/automation.h"

#include <array>
#include <utility>

namespace rsbn {
namespace {

// For example, wanting Bool while Text is held gives "expected a boolean value, got a text value".
[[noreturn]] void WrongKind(AutomationValue::Kind wanted, AutomationValue::Kind held) {
  throw AutomationError("expected a " + std::string(KindName(wanted)) + " value, got " +
                        (held == AutomationValue::Kind::Empty
                             ? std::string("an empty value")
                             : "a " + std::string(KindName(held)) + " value"));
}

AutomationObject& Target(const AutomationValue& object, std::string_view name) {
  // The kind is checked first, so AsObject here never raises its own error; the message names the
  // member instead, as in "\"Cells\": called on an empty value, not on an object".
  if (object.GetKind() != AutomationValue::Kind::Object || !object.AsObject())
    throw AutomationError("\"" + std::string(name) + "\": called on " +
                          (object.IsEmpty()
                               ? std::string("an empty value")
                               : "a " + std::string(KindName(object.GetKind())) + " value") +
                          ", not on an object");
  return *object.AsObject();
}

AutomationValue Cell(const AutomationValue& worksheet, std::int32_t row, std::int32_t column) {
  // Row before column, the order Cells takes in the object model.
  return GetPropertyByIndexPair(worksheet, "Cells", row, column);
}

AutomationValue CellRange(const AutomationValue& worksheet, std::int32_t r1, std::int32_t c1,
                          std::int32_t r2, std::int32_t c2) {
  // The corners are read first to last: the evaluation order of arguments is unspecified.
  const AutomationValue first = Cell(worksheet, r1, c1);
  const AutomationValue second = Cell(worksheet, r2, c2);
  return GetPropertyByValuePair(worksheet, "Range", first, second);
}

}  // namespace

AutomationValue AutomationValue::FromBool(bool value) {
  AutomationValue v;
  v.value_ = value;
  return v;
}
AutomationValue AutomationValue::FromInt(std::int32_t value) {
  AutomationValue v;
  v.value_ = value;
  return v;
}
AutomationValue AutomationValue::FromReal(double value) {
  AutomationValue v;
  v.value_ = value;
  return v;
}
AutomationValue AutomationValue::FromText(std::string utf8) {
  AutomationValue v;
  v.value_ = std::move(utf8);
  return v;
}
AutomationValue AutomationValue::FromObject(std::shared_ptr<AutomationObject> object) {
  AutomationValue v;
  // A null pointer leaves the value Empty, so FromObject never produces an Object value holding
  // null.
  if (object) v.value_ = std::move(object);
  return v;
}

bool AutomationValue::AsBool() const {
  if (auto* p = std::get_if<bool>(&value_)) return *p;
  // WrongKind never returns, so control cannot fall off the end of these accessors.
  WrongKind(Kind::Bool, GetKind());
}
std::int32_t AutomationValue::AsInt() const {
  if (auto* p = std::get_if<std::int32_t>(&value_)) return *p;
  WrongKind(Kind::Int, GetKind());
}
double AutomationValue::AsReal() const {
  if (auto* p = std::get_if<double>(&value_)) return *p;
  WrongKind(Kind::Real, GetKind());
}
const std::string& AutomationValue::AsText() const {
  if (auto* p = std::get_if<std::string>(&value_)) return *p;
  WrongKind(Kind::Text, GetKind());
}
const std::shared_ptr<AutomationObject>& AutomationValue::AsObject() const {
  // Returns a reference into the variant, which stays valid only while this value is neither
  // cleared nor reassigned.
  if (auto* p = std::get_if<std::shared_ptr<AutomationObject>>(&value_)) return *p;
  WrongKind(Kind::Object, GetKind());
}

std::string_view KindName(AutomationValue::Kind kind) {
  switch (kind) {
    case AutomationValue::Kind::Empty:
      return "empty";
    case AutomationValue::Kind::Bool:
      return "boolean";
    case AutomationValue::Kind::Int:
      return "integer";
    case AutomationValue::Kind::Real:
      return "floating point";
    case AutomationValue::Kind::Text:
      return "text";
    case AutomationValue::Kind::Object:
      return "object";
  }
  return "unknown";
}

AutomationValue CreateAutomationObject(AutomationBackend& backend, std::string_view progId) {
  return backend.CreateObject(progId);
}

AutomationValue GetProperty(const AutomationValue& object, std::string_view name) {
  return Target(object, name).Get(name, {});
}

AutomationValue GetProperty(const AutomationValue& object, std::string_view name,
                            const AutomationValue& arg) {
  // A span of one element over arg itself, with no copy.
  return Target(object, name).Get(name, std::span(&arg, 1));
}

AutomationValue GetProperty(const AutomationValue& object, std::string_view name,
                            const AutomationValue& arg1, const AutomationValue& arg2) {
  // The two arguments are copied into an array for the span; each copy of an Object value adds a
  // reference until the call returns.
  const std::array<AutomationValue, 2> args = {arg1, arg2};
  return Target(object, name).Get(name, args);
}

void SetProperty(const AutomationValue& object, std::string_view name,
                 const AutomationValue& value) {
  Target(object, name).Put(name, value);
}

void CallMethod(const AutomationValue& object, std::string_view name) {
  Target(object, name).Call(name);
}

std::int32_t StartSpreadsheet(AutomationBackend& backend, AutomationValue& app,
                              AutomationValue& worksheet) {
  // Only creating the application is guarded: an exception of any type there becomes 1, and app
  // stays untouched because the assignment never happens.
  try {
    app = CreateAutomationObject(backend, kSpreadsheetProgId);
  } catch (...) {
    return 1;
  }
  CallMethod(GetProperty(app, "WorkBooks"), "Add");
  worksheet = GetPropertyByIndex(app, "WorkSheets", 1);
  return 0;
}

void QuitSpreadsheet(const AutomationValue& app) {
  // Alerts go off first so that closing the unsaved workbook cannot stop on a prompt.
  SetBoolProperty(app, "DisplayAlerts", false);
  CallMethod(GetPropertyByIndex(app, "WorkBooks", 1), "Close");
  CallMethod(app, "Quit");
}

void ReleaseSpreadsheet(AutomationValue& app) {
  // An empty app means nothing was started or it was already released, so a second call does
  // nothing.
  if (app.IsEmpty()) return;
  // app is moved out and cleared before quitting, so it is empty even when QuitSpreadsheet throws;
  // Clear also leaves the moved-from variant in a known Empty state.
  AutomationValue held = std::move(app);
  app.Clear();
  QuitSpreadsheet(held);
}

AutomationValue GetPropertyByIndex(const AutomationValue& object, std::string_view name,
                                   std::int32_t i) {
  return GetProperty(object, name, AutomationValue::FromInt(i));
}

AutomationValue GetPropertyByIndexPair(const AutomationValue& object, std::string_view name,
                                       std::int32_t a, std::int32_t b) {
  return GetProperty(object, name, AutomationValue::FromInt(a), AutomationValue::FromInt(b));
}

AutomationValue GetPropertyByValuePair(const AutomationValue& object, std::string_view name,
                                       const AutomationValue& a, const AutomationValue& b) {
  return GetProperty(object, name, a, b);
}

void SetBoolProperty(const AutomationValue& object, std::string_view name, bool value) {
  SetProperty(object, name, AutomationValue::FromBool(value));
}

void SetIntProperty(const AutomationValue& object, std::string_view name, std::int32_t value) {
  SetProperty(object, name, AutomationValue::FromInt(value));
}

void SetRealProperty(const AutomationValue& object, std::string_view name, double value) {
  SetProperty(object, name, AutomationValue::FromReal(value));
}

void SetTextProperty(const AutomationValue& object, std::string_view name, std::string_view utf8) {
  // The text is copied into a std::string so that an empty view still becomes a Text value, not an
  // Empty one.
  SetProperty(object, name, AutomationValue::FromText(std::string(utf8)));
}

void SetCellText(const AutomationValue& worksheet, std::int32_t row, std::int32_t column,
                 std::string_view utf8) {
  SetTextProperty(Cell(worksheet, row, column), "Value", utf8);
}

void MergeCells(const AutomationValue& worksheet, std::int32_t r1, std::int32_t c1, std::int32_t r2,
                std::int32_t c2) {
  // Merge and Copy act on a Range whose corners are two Cells objects, which CellRange fetches in
  // order.
  CallMethod(CellRange(worksheet, r1, c1, r2, c2), "Merge");
}

void CopyCells(const AutomationValue& worksheet, std::int32_t r1, std::int32_t c1, std::int32_t r2,
               std::int32_t c2) {
  CallMethod(CellRange(worksheet, r1, c1, r2, c2), "Copy");
}

}  // namespace rsbn
