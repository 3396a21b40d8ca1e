// Reading one part of a zip package (an .xlsx workbook) with the unzip tool.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace rsbn::test {

// The part's bytes, or an empty text when the package or the part is missing.
inline std::string ZipPart(const std::filesystem::path& zip, const std::string& part) {
  const std::string command = std::string(RSBN_UNZIP) + " -p '" + zip.string() + "' '" + part + "'";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, got);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace rsbn::test
