// Reading whole files, and splitting text the way the program's text files are read:
// every carriage return (0x0D) is dropped wherever it stands, a line feed (0x0A) ends a
// line, a 0x1A byte ends the data, and the last line may end without a line feed.
#pragma once

#include "core/diagnostic.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rsbn {

// A path as shown in messages (UTF-8 on this platform).
std::string DisplayPath(const std::filesystem::path& file);

// Reads the whole file into `bytes`; returns an error naming the file when it cannot be
// read (missing, a folder, no permission, a read error).
std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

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
