// Reading text files, and splitting text the way the program's text files are read:
// every carriage return (0x0D) is dropped wherever it stands, a line feed (0x0A) ends a
// line, a 0x1A byte ends the data, and the last line may end without a line feed.
#pragma once

#include "core/diagnostic.h"
#include "core/files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rsbn {

// A text file's data with the carriage returns dropped and cut at the first 0x1A.
struct TextFile {
  std::string Data;
};

std::optional<Diagnostic> ReadTextFile(const std::filesystem::path& file, TextFile& text);
// Applies the text-mode rules above to raw bytes.
TextFile MakeTextFile(std::string bytes);

// Calls fn(line, lineNumber) for every line of text-mode data, numbered from 1. A line feed at the
// very end does not start another line.
template <typename Fn>
void ForEachTextLine(std::string_view data, Fn&& fn) {
  std::string_view rest = data;
  int lineNumber = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    ++lineNumber;
    if (end == std::string_view::npos) {
      fn(rest, lineNumber);
      break;
    }
    fn(rest.substr(0, end), lineNumber);
    rest.remove_prefix(end + 1);
  }
}

}  // namespace rsbn
