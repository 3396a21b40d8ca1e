// Values of a Lua data file copied out of the Lua state (core/sandbox.h), so that the readers
// work on plain C++ values and never touch the state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rsbn {

class LuaTable;

// A Lua value copied out of the state: nil, a boolean, a number, a string (bytes as the
// file wrote them), a table, or another type (a function, say) kept by its type's name only.
class LuaValue {
 public:
  enum class Kind : std::uint8_t { Nil, Boolean, Number, String, Table, Other };

  LuaValue();
  ~LuaValue();
  LuaValue(LuaValue&&) noexcept;
  LuaValue& operator=(LuaValue&&) noexcept;

  static LuaValue OfBoolean(bool value);
  static LuaValue OfNumber(double value);
  static LuaValue OfString(std::string value);
  static LuaValue OfTable(LuaTable table);
  static LuaValue OfOther(const char* typeName);

  Kind GetKind() const { return kind_; }
  bool IsNil() const { return kind_ == Kind::Nil; }
  // "nil", "boolean", "number", "string", "table", or the other type's Lua name.
  std::string_view TypeName() const;

  std::optional<bool> Boolean() const;
  // The number, for a number only (a string of digits is a string).
  std::optional<double> Number() const;
  // The bytes, for a string only; nullptr for anything else.
  const std::string* String() const;
  // The table, for a table only; nullptr for anything else.
  const LuaTable* Table() const;

  // A field of a table by name or by index; nil for a missing field and for a value that
  // is no table.
  const LuaValue& operator[](std::string_view key) const;
  const LuaValue& operator[](std::int64_t index) const;

 private:
  Kind kind_ = Kind::Nil;
  bool boolean_ = false;
  double number_ = 0;
  std::string text_;  // a string's bytes, or another type's name
  std::unique_ptr<LuaTable> table_;
};

// A table's entries under string keys and under integer keys, each list sorted by its key.
// Keys of other types (booleans, fractional numbers, tables) are counted, not kept.
class LuaTable {
 public:
  std::vector<std::pair<std::string, LuaValue>> Named;
  std::vector<std::pair<std::int64_t, LuaValue>> Indexed;
  std::size_t OtherKeys = 0;

  // The entry, or nullptr.
  const LuaValue* Find(std::string_view key) const;
  const LuaValue* Find(std::int64_t index) const;
  // Sorts both lists (after they were filled in any order).
  void Sort();
};

}  // namespace rsbn
