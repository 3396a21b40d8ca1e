/*
 * Reads plain Lua data text into a tree of LuaDataNode values, each with the byte span it was read
 * from. A single Parser moves one cursor through the text. Chunk reads each `name = value`
 * statement, Value picks a literal by its first character, and Table, Quoted, LongString and
 * Number each read their own form. Skip runs before each token to pass blanks and comments. Errors
 * are thrown as DataError with a byte offset, and ParseLuaData turns that offset into a line
 * number for the message.
 */
#include "core/formats/luadata.h"

#include "core/numbers.h"
#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rsbn {
namespace {

// Bounds the Value → Table recursion: a table nested 200 deep is read, and the next `{` is
// refused.
constexpr int kMaxDepth = 200;

// Thrown at the first error with the byte offset it refers to; nothing read before the error is
// returned.
struct DataError {
  std::size_t At;
  std::string What;
};

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes by range, one to four bytes; for example 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& s, std::uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `t_` is the whole text and `i_` the read position; each reader starts at `i_` and leaves it just
// past what it read.
class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {}

  // The last assignment to `name` wins, and every other statement is still read and checked, so an
  // error anywhere fails the whole text; an empty text gives nothing.
  std::optional<LuaDataNode> Chunk(std::string_view name) {
    std::optional<LuaDataNode> found;
    Skip();
    while (i_ < t_.size()) {
      const std::size_t at = i_;
      const std::string_view global = Name();
      if (global.empty() || global == "local" || global == "return")
        throw DataError{at, Translate("core", "a statement where only assignments of data may "
                                              "stand")};
      Skip();
      Expect('=');
      LuaDataNode value = Value(0);
      if (global == name) found = std::move(value);
      Skip();
      if (Peek() == ';') {
        ++i_;
        Skip();
      }
    }
    return found;
  }

 private:
  // Returns '\0' past the end, so lookahead never reads out of range and matches no expected
  // character.
  char Peek(std::size_t ahead = 0) const {
    return i_ + ahead < t_.size() ? t_[i_ + ahead] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c)
      throw DataError{i_, Arg(Translate("core", "'%1' expected"), {std::string(1, c)})};
    ++i_;
  }

  // The level of a long bracket "[==[" starting at i_, or -1 when none does.
  int LongBracketLevel() const {
    // For "[==[" k stops at 3 and the level is 2; a lone "[" gives -1, which Table reads as a key
    // bracket.
    if (Peek() != '[') return -1;
    std::size_t k = 1;
    while (Peek(k) == '=') ++k;
    return Peek(k) == '[' ? static_cast<int>(k - 1) : -1;
  }

  // Expects `i_` on the opening bracket whose level LongBracketLevel gave; skips level + 2
  // characters to pass it.
  std::string LongString(int level) {
    const std::size_t start = i_;
    i_ += static_cast<std::size_t>(level) + 2;
    // A line end right after the opening bracket is not part of the string.
    if (Peek() == '\r' || Peek() == '\n') {
      // "\r\n" or "\n\r" counts as one line end, but "\n\n" keeps the second as content.
      const char first = Peek();
      ++i_;
      if ((Peek() == '\r' || Peek() == '\n') && Peek() != first) ++i_;
    }
    const std::string close = "]" + std::string(static_cast<std::size_t>(level), '=') + "]";
    // The first closing bracket of the same level ends the string; brackets of other levels are
    // content, and nothing inside is unescaped.
    const std::size_t end = t_.find(close, i_);
    if (end == std::string_view::npos)
      throw DataError{start, Translate("core", "a long string or comment without its end")};
    std::string s(t_.substr(i_, end - i_));
    i_ = end + close.size();
    return s;
  }

  // A "--" comment runs to the line end unless a long bracket follows, which makes it a block
  // comment read by LongString.
  void Skip() {
    for (;;) {
      while (i_ < t_.size() && IsSpace(t_[i_])) ++i_;
      if (Peek() != '-' || Peek(1) != '-') return;
      i_ += 2;
      if (const int level = LongBracketLevel(); level >= 0) {
        LongString(level);
      } else {
        while (i_ < t_.size() && t_[i_] != '\n' && t_[i_] != '\r') ++i_;
      }
    }
  }

  // Returns an empty view and leaves `i_` unchanged when no name starts here.
  std::string_view Name() {
    const std::size_t start = i_;
    if (!IsNameStart(Peek())) return {};
    while (IsNameChar(Peek())) ++i_;
    return t_.substr(start, i_ - start);
  }

  // Expects `i_` on the opening quote; the same quote character must close the string.
  std::string Quoted() {
    const std::size_t start = i_;
    const char quote = t_[i_++];
    std::string s;
    for (;;) {
      // A raw line end inside quotes is refused; only an escaped one is allowed.
      if (i_ >= t_.size() || t_[i_] == '\n' || t_[i_] == '\r')
        throw DataError{start, Translate("core", "a string without its end")};
      const char c = t_[i_++];
      if (c == quote) return s;
      if (c != '\\') {
        s += c;
        continue;
      }
      const char e = Peek();
      ++i_;
      switch (e) {
        case 'a': s += '\a'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'v': s += '\v'; break;
        case '\\': case '"': case '\'': s += e; break;
        // A backslash before a line end gives "\n", and a "\r\n" or "\n\r" pair counts as one.
        case '\n': case '\r':
          s += '\n';
          if ((Peek() == '\n' || Peek() == '\r') && Peek() != e) ++i_;
          break;
        // "\z" drops the blanks and line ends that follow, adding nothing.
        case 'z':
          while (i_ < t_.size() && IsSpace(t_[i_])) ++i_;
          break;
        // Exactly two hex digits are needed; "\x4" followed by a non-hex character is refused.
        case 'x': {
          const int h = HexValue(Peek()), l = HexValue(Peek(1));
          if (h < 0 || l < 0) throw DataError{i_, Translate("core", "a bad escape in a string")};
          s += static_cast<char>(h * 16 + l);
          i_ += 2;
          break;
        }
        case 'u': {
          if (Peek() != '{') throw DataError{i_, Translate("core", "a bad escape in a string")};
          ++i_;
          std::uint32_t cp = 0;
          int digits = 0;
          // Up to 8 hex digits are read; code points above 0x7FFFFFFF are refused.
          for (int h; (h = HexValue(Peek())) >= 0 && digits < 8; ++i_, ++digits)
            cp = cp * 16 + static_cast<std::uint32_t>(h);
          if (digits == 0 || Peek() != '}' || cp > 0x7FFFFFFF)
            throw DataError{i_, Translate("core", "a bad escape in a string")};
          ++i_;
          AppendUtf8(s, cp);
          break;
        }
        default: {
          // Up to three decimal digits: "\255" is byte 255, "\256" is refused. An escape at the
          // very end of the text arrives here as '\0' and is refused.
          if (!IsDigit(e)) throw DataError{i_, Translate("core", "a bad escape in a string")};
          int value = e - '0';
          for (int k = 0; k < 2 && IsDigit(Peek()); ++k) value = value * 10 + (t_[i_++] - '0');
          if (value > 255) throw DataError{i_, Translate("core", "a bad escape in a string")};
          s += static_cast<char>(value);
        }
      }
    }
  }

  // Takes the whole run first and then requires it to parse in full, so "12abc" or "1.2.3" is
  // refused rather than read in part.
  double Number() {
    const std::size_t start = i_;
    // As Lua's lexer: a run of digits, letters, points and the signs of exponents.
    const bool hex = Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X');
    if (hex) i_ += 2;
    while (i_ < t_.size()) {
      const char c = t_[i_];
      const bool exponent = hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
      // The sign after an exponent letter stays in the run, as in "1e-5" or "0x1p+4".
      if (exponent && (Peek(1) == '+' || Peek(1) == '-')) {
        i_ += 2;
      } else if (IsNameChar(c) || c == '.') {
        ++i_;
      } else {
        break;
      }
    }
    const std::string_view text = t_.substr(start, i_ - start);
    double value = 0;
    bool read = false;
    if (hex) {
      // from_chars reads no "0x" prefix, so parsing starts after it; a bare "0x" leaves an empty
      // range and is refused.
      const char* first = text.data() + 2;
      const char* last = text.data() + text.size();
      const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::hex);
      read = first != last && end == last && ec == std::errc();
    } else {
      read = TryParseDecimal(text, value);
    }
    if (!read) throw DataError{start, Translate("core", "a malformed number")};
    return value;
  }

  LuaDataNode Value(int depth) {
    Skip();
    LuaDataNode node;
    // The span starts after leading blanks and comments and ends after the value; for a negative
    // number it includes the minus.
    node.Span.Begin = i_;
    const char c = Peek();
    if (c == '{') {
      if (depth >= kMaxDepth)
        throw DataError{i_, Translate("core", "tables nested too deep")};
      node.Type = LuaDataNode::Kind::Table;
      Table(node, depth + 1);
    } else if (c == '"' || c == '\'') {
      node.Type = LuaDataNode::Kind::String;
      node.Text = Quoted();
    } else if (LongBracketLevel() >= 0) {
      node.Type = LuaDataNode::Kind::String;
      node.Text = LongString(LongBracketLevel());
    } else if (c == '-' && Peek(1) != '-') {
      ++i_;
      Skip();
      if (!IsDigit(Peek()) && !(Peek() == '.' && IsDigit(Peek(1))))
        throw DataError{i_, Translate("core", "a value that is no literal")};
      node.Type = LuaDataNode::Kind::Number;
      node.Number = -Number();
    } else if (IsDigit(c) || (c == '.' && IsDigit(Peek(1)))) {
      node.Type = LuaDataNode::Kind::Number;
      node.Number = Number();
    } else {
      const std::size_t at = i_;
      const std::string_view word = Name();
      if (word == "true" || word == "false") {
        node.Type = LuaDataNode::Kind::Boolean;
        // A boolean keeps its value in Number as 1 or 0.
        node.Number = word == "true" ? 1 : 0;
      } else if (word != "nil") {
        throw DataError{at, Translate("core", "a value that is no literal")};
      }
    }
    node.Span.End = i_;
    return node;
  }

  void Table(LuaDataNode& node, int depth) {
    ++i_;  // {
    std::int64_t position = 0;
    for (;;) {
      Skip();
      if (Peek() == '}') {
        ++i_;
        return;
      }
      LuaDataNode::Key key;
      // A "[" that opens no long bracket starts a computed key; "[[...]]" is a positional string.
      if (Peek() == '[' && LongBracketLevel() < 0) {
        ++i_;
        const LuaDataNode k = Value(depth);
        Skip();
        Expect(']');
        Skip();
        Expect('=');
        if (k.Type == LuaDataNode::Kind::String) {
          key = k.Text;
        } else if (k.Type == LuaDataNode::Kind::Number && k.Number == std::trunc(k.Number) &&
                   std::fabs(k.Number) < 9.2e18) {
          key = static_cast<std::int64_t>(k.Number);
        } else {
          // Fractional, boolean, table and nil keys all share this one string key; their fields
          // are kept in order.
          key = std::string("\0other", 6);  // a key no navigation asks for
        }
      } else if (IsNameStart(Peek())) {
        const std::size_t at = i_;
        const std::string_view word = Name();
        Skip();
        // "==" is no assignment, so the name is read again as a positional value.
        if (Peek() == '=' && Peek(1) != '=') {
          ++i_;
          key = std::string(word);
        } else {
          i_ = at;  // a positional value (true, false, nil)
          key = ++position;
        }
      } else {
        key = ++position;
      }
      // `depth` already counts this table, so nested values are checked against the same limit.
      node.Fields.push_back({std::move(key), Value(depth)});
      Skip();
      // A separator after the last field is allowed, as in "{ 1, 2, }".
      if (Peek() == ',' || Peek() == ';') {
        ++i_;
      } else if (Peek() != '}') {
        throw DataError{i_, Translate("core", "'}' expected")};
      }
    }
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

const LuaDataNode* LuaDataNode::Find(const Key& key) const {
  // Searching from the end makes the last of repeated keys win.
  const auto it = std::find_if(Fields.rbegin(), Fields.rend(),
                               [&](const LuaDataField& field) { return field.Key == key; });
  return it != Fields.rend() ? &it->Value : nullptr;
}

std::optional<LuaDataNode> ParseLuaData(std::string_view text, std::string_view name,
                                        std::string& error) {
  try {
    auto found = Parser(text).Chunk(name);
    if (!found)
      error = Arg(Translate("core", "the data sets no '%1'"), {std::string(name)});
    return found;
  } catch (const DataError& e) {
    // The offset is clamped to the text, and the line is 1 plus the "\n" bytes before it.
    const std::size_t at = std::min(e.At, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    error = Arg(Translate("core", "line %1: %2"), {std::to_string(line), e.What});
    return std::nullopt;
  }
}

}  // namespace rsbn
