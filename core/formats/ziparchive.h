// Reading single entries of a zip archive into memory, with limits against archives made to
// exhaust memory ("zip bombs"): an entry's size is checked against a cap as the central
// directory declares it and again while it is inflated (the declaration may lie), and so
// is its ratio of inflated to stored bytes. Nothing is ever extracted to disk, so the
// names of entries ("../x", "/etc/x") lead nowhere. Encrypted entries are refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct zip;

namespace rsbn {

struct ZipLimits {
  std::uint64_t MaxEntryBytes = std::uint64_t{64} << 20;  // inflated, per entry
  // Inflated bytes per stored byte, checked once an entry is past RatioFromBytes: text
  // compresses some tens of times, a bomb a thousand.
  double MaxRatio = 100;
  std::uint64_t RatioFromBytes = std::uint64_t{1} << 20;
};

// One archive opened for reading. Errors are texts (UTF-8) for the caller to put after the
// file's name.
class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive held in `bytes`, which must outlive this object.
  std::optional<std::string> OpenBytes(std::string_view bytes);
  // Opens the archive in `file` (read as needed, not all at once).
  std::optional<std::string> OpenFile(const std::filesystem::path& file);

  // Whether the archive has an entry of exactly that name.
  bool Has(std::string_view name) const;
  // The inflated bytes of the entry `name`, within `limits`; an error when there is no such
  // entry, it is encrypted, too large, too compressed, or damaged (its checksum is checked).
  std::optional<std::string> Read(std::string_view name, std::string& bytes,
                                  const ZipLimits& limits = {}) const;

 private:
  zip* zip_ = nullptr;
};

// The archive held in `archive` with the entry `name` holding `bytes` instead (deflated, its
// modification time kept): every other entry is copied as stored, without being inflated.
// Nothing (and `result` set), or why it could not be made.
std::optional<std::string> ReplaceZipEntry(std::string_view archive, std::string_view name,
                                           std::string_view bytes, std::string& result);

}  // namespace rsbn
