// The one home of file work: reading files, writing them atomically, and the messages
// that name the file.
//
// A file is written through a temporary file beside its target, made with mkstemp, filled,
// synced to disk, given the target's permissions, and renamed over the target: a save that
// fails at any step leaves the old file as it was and removes the temporary file. A target
// that is a symbolic link is written through the link into the file it names, keeping the
// link.
#pragma once

#include "core/diagnostic.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// A path as shown in messages (UTF-8 on this platform).
std::string DisplayPath(const std::filesystem::path& file);

// An error about the whole file: "<file>: <message>".
Diagnostic FileError(const std::filesystem::path& file, const std::string& message);

// A file opened for reading. Errors name the file: "cannot read: <why>".
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  std::optional<Diagnostic> Open(const std::filesystem::path& file);
  // Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the file.
  std::optional<Diagnostic> Read(char* buffer, std::size_t size, std::size_t& got);
  // The size the file has on disk, when it has one.
  std::optional<std::uintmax_t> Size() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// Reads the whole file into `bytes`; returns an error naming the file when it cannot be
// read (missing, a folder, no permission, a read error). `bytes` is unchanged then.
std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

// One file being written: created as a temporary file beside its target, made the target
// by Commit. Until then the target is untouched; a file never committed is removed.
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The file as named by the caller, and the file that will be written (links resolved).
  const std::filesystem::path& Target() const { return target_; }
  // Creates the temporary file. Errors say "cannot save: <why>" and name the target.
  std::optional<Diagnostic> Create();
  // The temporary file, for writers that fill a file by its name.
  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  // Appends bytes to the temporary file.
  std::optional<Diagnostic> Write(std::string_view bytes);
  // Syncs the temporary file to disk and gives it the permissions of the file it replaces:
  // after this only the rename remains.
  std::optional<Diagnostic> Finish();
  // Renames the finished temporary file over the target.
  std::optional<Diagnostic> Commit();

 private:
  friend FileReport CommitTogether(std::span<AtomicFile* const> files);
  Diagnostic Error(const std::string& why) const;
  void Discard();

  std::filesystem::path target_;    // as the caller named it
  std::filesystem::path resolved_;  // through symbolic links
  std::filesystem::path temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

// Writes `bytes` to `file` atomically; the error names the file.
FileReport WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Commits several finished files as one: an existing target is first kept under a second
// name (a hard link, so nothing is read), then every temporary file is renamed over its
// target. When a rename fails, the targets already replaced get their old files back (or
// are removed when there was none), so either every target is new or every one is as it was.
FileReport CommitTogether(std::span<AtomicFile* const> files);

}  // namespace rsbn
