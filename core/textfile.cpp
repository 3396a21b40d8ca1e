#include "core/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace rsbn {

std::string DisplayPath(const std::filesystem::path& file) {
  const std::u8string u8 = file.u8string();
  return {u8.begin(), u8.end()};
}

std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  auto fail = [&](const std::string& why) {
    return Diagnostic{DisplayPath(file), 0, "cannot read: " + why};
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fail("it is a folder");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return fail(std::strerror(errno));
  std::string data;
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec) data.reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, f.get());
    data.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(f.get())) return fail(std::strerror(errno));
  bytes = std::move(data);
  return std::nullopt;
}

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
