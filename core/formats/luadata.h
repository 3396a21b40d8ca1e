// A reader of Lua data text that keeps where each value stands in the text, so that a value
// can be rewritten in place and every other byte kept. It reads the subset that data files
// are written in: assignments of a global name to a literal,
//   mission = { ["theatre"] = "Caucasus", [1] = -6710.505371, name = 'x', { 1, 2 }, }
// with table constructors, strings (quoted with their escapes, or long brackets), numbers
// (decimal, hexadecimal, a leading minus; one too large for a double is refused), true,
// false, nil and comments. Anything else
// (expressions, calls, statements) is refused: such a file is code, and is only ever run in
// the sandbox.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rsbn {

// Where a value stands: the bytes [Begin, End) of the text.
struct TextSpan {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

struct LuaDataField;

struct LuaDataNode {
  enum class Kind : std::uint8_t { Nil, Boolean, Number, String, Table };
  using Key = std::variant<std::int64_t, std::string>;

  Kind Type = Kind::Nil;
  double Number = 0;
  std::string Text;  // a string's bytes
  TextSpan Span;
  std::vector<LuaDataField> Fields;  // a table's, in the order written

  // The value a key has, as Lua gives it (the last of repeated keys); nullptr when none.
  const LuaDataNode* Find(const Key& key) const;
};

struct LuaDataField {
  LuaDataNode::Key Key;
  LuaDataNode Value;
};

// The value assigned last to the global `name` in `text`; nothing (and why, with the line, in
// `error`) when the text is not plain data or does not assign it.
std::optional<LuaDataNode> ParseLuaData(std::string_view text, std::string_view name,
                                        std::string& error);

}  // namespace rsbn
