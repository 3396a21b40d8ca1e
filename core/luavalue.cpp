/*
 * LuaValue is a tagged value: each Of factory sets kind_ and one payload, and each accessor checks
 * kind_ before giving it. Tables are owned through a unique_ptr, so values move but never copy.
 * Field lookup binary-searches LuaTable's vectors, so Sort must run after a table is filled and
 * before any Find or operator[]. A missing field or a non-table yields a shared static nil, so
 * chains like v["a"]["b"] never fail.
 */
#include "core/luavalue.h"

#include <algorithm>

namespace rsbn {

// Defined here, where LuaTable is complete, because the unique_ptr member's destructor needs the
// complete type.
LuaValue::LuaValue() = default;
LuaValue::~LuaValue() = default;
LuaValue::LuaValue(LuaValue&&) noexcept = default;
LuaValue& LuaValue::operator=(LuaValue&&) noexcept = default;

LuaValue LuaValue::OfBoolean(bool value) {
  LuaValue v;
  v.kind_ = Kind::Boolean;
  v.boolean_ = value;
  return v;
}

LuaValue LuaValue::OfNumber(double value) {
  LuaValue v;
  v.kind_ = Kind::Number;
  v.number_ = value;
  return v;
}

LuaValue LuaValue::OfString(std::string value) {
  LuaValue v;
  v.kind_ = Kind::String;
  v.text_ = std::move(value);
  return v;
}

LuaValue LuaValue::OfTable(LuaTable table) {
  LuaValue v;
  v.kind_ = Kind::Table;
  v.table_ = std::make_unique<LuaTable>(std::move(table));
  return v;
}

LuaValue LuaValue::OfOther(const char* typeName) {
  LuaValue v;
  v.kind_ = Kind::Other;
  // An Other value keeps its type's name in text_, where TypeName finds it.
  v.text_ = typeName;
  return v;
}

std::string_view LuaValue::TypeName() const {
  switch (kind_) {
    case Kind::Nil:
      return "nil";
    case Kind::Boolean:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Table:
      return "table";
    case Kind::Other:
      break;
  }
  return text_;
}

std::optional<bool> LuaValue::Boolean() const {
  if (kind_ != Kind::Boolean) return std::nullopt;
  return boolean_;
}

std::optional<double> LuaValue::Number() const {
  if (kind_ != Kind::Number) return std::nullopt;
  return number_;
}

const std::string* LuaValue::String() const { return kind_ == Kind::String ? &text_ : nullptr; }

// Only OfTable sets table_, so this is nullptr for every other kind without checking kind_.
const LuaTable* LuaValue::Table() const { return table_.get(); }

namespace {
const LuaValue& Nil() {
  // A function-local static lives to the program's end, so references returned for missing fields
  // stay valid.
  static const LuaValue nil;
  return nil;
}
}  // namespace

const LuaValue& LuaValue::operator[](std::string_view key) const {
  // A value without a table has no entries, so every key gives nil.
  const LuaValue* v = table_ ? table_->Find(key) : nullptr;
  return v != nullptr ? *v : Nil();
}

const LuaValue& LuaValue::operator[](std::int64_t index) const {
  const LuaValue* v = table_ ? table_->Find(index) : nullptr;
  return v != nullptr ? *v : Nil();
}

const LuaValue* LuaTable::Find(std::string_view key) const {
  // lower_bound needs Named sorted by key, which Sort provides.
  const auto it = std::lower_bound(Named.begin(), Named.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
  return it != Named.end() && it->first == key ? &it->second : nullptr;
}

const LuaValue* LuaTable::Find(std::int64_t index) const {
  const auto it = std::lower_bound(Indexed.begin(), Indexed.end(), index,
                                   [](const auto& entry, std::int64_t k) { return entry.first < k; });
  return it != Indexed.end() && it->first == index ? &it->second : nullptr;
}

// Both sorts compare keys only.
void LuaTable::Sort() {
  std::sort(Named.begin(), Named.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(Indexed.begin(), Indexed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace rsbn
