// Errors and diagnostics shared by the file readers and writers.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// The one error type of the per-line parsers and the number conversions.
// Its message is UTF-8 and says what was wrong with the text, without file or line;
// the file reader that catches it adds those.
class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One message about a file: which file, which line (0 when the message is about the
// whole file), and what was wrong. All texts are UTF-8.
struct Diagnostic {
  std::string File;
  int Line = 0;
  std::string Message;
  int Column = 0;  // bytes from the line's start, 1 for the first; 0 when not known

  // "plan.pln, line 4: 'x' is not a valid integer value", "plan.gpx, line 3, column 7:
  // malformed XML: ...", or "plan.pln: cannot open: ..."
  std::string Text() const;
};

// The outcome of reading or writing one file. Errors mean the operation failed and
// changed nothing; warnings mean it succeeded but skipped part of its input.
struct FileReport {
  std::vector<Diagnostic> Errors;
  std::vector<Diagnostic> Warnings;

  bool Ok() const { return Errors.empty(); }
  // Every error, then every warning, one per line.
  std::string Text() const;
};

// A list cut short in a message: "<listed> and <more> more".
std::string AndMore(const std::string& listed, std::size_t more);

// A piece of input text (UTF-8) quoted for a message: at most `maxChars` characters shown
// (a longer piece ends in "..."), control bytes shown as \xNN (four characters), bytes
// that are no UTF-8 character as "?".
std::string QuoteInput(std::string_view utf8, std::size_t maxChars = 60);
// A name quoted for a message, cut short enough that a message naming a point or two
// stays one short line whatever letters the name has.
inline constexpr std::size_t kQuotedNameChars = 24;
std::string QuoteName(std::string_view utf8);

}  // namespace rsbn
