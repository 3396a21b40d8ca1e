// A PDF as poppler's tools see it: its pages, the size of its first page, and its text.
// The tools' paths are the compile definitions RSBN_PDFINFO and RSBN_PDFTOTEXT.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace rsbn::test {

inline std::string QuotedPath(const std::filesystem::path& file) {
  std::string q = "'";
  for (char c : file.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What a shell command writes to standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The value of one "Name: value" line of pdfinfo.
inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& name) {
  std::istringstream lines(
      CommandOutput(std::string(RSBN_PDFINFO) + " " + QuotedPath(pdf) + " 2>/dev/null"));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + ":", 0) == 0) {
      const auto value = line.find_first_not_of(' ', name.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  return {};
}

inline int PdfPages(const std::filesystem::path& pdf) {
  const std::string pages = PdfInfo(pdf, "Pages");
  return pages.empty() ? 0 : std::stoi(pages);
}

// The first page's width and height in whole points: "595x842" for A4 upright.
inline std::string PdfPageSize(const std::filesystem::path& pdf) {
  std::istringstream size(PdfInfo(pdf, "Page size"));
  double width = 0, height = 0;
  std::string by;
  size >> width >> by >> height;
  return std::to_string(static_cast<int>(width + 0.5)) + "x" +
         std::to_string(static_cast<int>(height + 0.5));
}

// The text of one page (counted from 1), or of all pages for 0.
inline std::string PdfText(const std::filesystem::path& pdf, int page = 0) {
  std::string command = RSBN_PDFTOTEXT;
  if (page > 0) command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
  return CommandOutput(command + " " + QuotedPath(pdf) + " - 2>/dev/null");
}

// The words of a text (runs of characters between blanks, tabs and line breaks), counted.
inline std::map<std::string, int> Words(const std::string& text) {
  std::map<std::string, int> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) ++words[word];
  return words;
}

// The words of `expected` that `actual` lacks (or holds fewer times), with how many are
// missing; empty when it holds them all.
inline std::map<std::string, int> MissingWords(const std::string& expected,
                                               const std::string& actual) {
  std::map<std::string, int> missing;
  const std::map<std::string, int> have = Words(actual);
  for (const auto& [word, count] : Words(expected)) {
    const auto it = have.find(word);
    const int found = it == have.end() ? 0 : it->second;
    if (found < count) missing[word] = count - found;
  }
  return missing;
}

}  // namespace rsbn::test
