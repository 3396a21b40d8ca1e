/*
 * Turns raw bytes into text-mode data by first cutting at the first 0x1A and then dropping every
 * carriage return; ReadTextFile reads a whole file and passes it through.
 */
#include "core/textfile.h"

#include <algorithm>

namespace rsbn {

TextFile MakeTextFile(std::string bytes) {
  const std::size_t eof = bytes.find('\x1A');
  if (eof != std::string::npos) bytes.resize(eof);
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  return TextFile{std::move(bytes)};
}

std::optional<Diagnostic> ReadTextFile(const std::filesystem::path& file, TextFile& text) {
  std::string bytes;
  if (auto error = ReadFileBytes(file, bytes)) return error;
  text = MakeTextFile(std::move(bytes));
  return std::nullopt;
}

}  // namespace rsbn
