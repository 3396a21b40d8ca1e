// The one home of file work: reading files, writing them atomically, and the messages
// that name the file.
//
// Inputs are regular files or pipes, read up to a limit (kMaxInputBytes); a folder, a
// device or a socket is refused before anything is read, and a file larger than the limit
// before anything is allocated for it.
//
// A file is written into a temporary file beside its target, synced to disk, given the
// permissions of the file it replaces (a new file those any new file gets), and renamed
// over the target; the folder is synced after the rename. A save that fails at any step
// leaves the old file as it was and no temporary file. The temporary file has no name
// while it is written (O_TMPFILE) where the file system allows it, and gets one only for
// the rename (or becomes the target directly when there is none); elsewhere, and for
// writers that fill a file by its name, it is made as "<target>.XXXXXX.tmp". A save first
// removes such files that a writer killed before its rename left beside the same target (a
// live writer holds a lock on its own). A target that is a symbolic link is written through
// the link into the file it names, keeping the link; a target that is a folder, a device, a
// FIFO or a socket is refused, and so is a file the user may not write (read-only, another
// user's), as a save dialog refuses it, though the folder would allow the rename.
#pragma once

#include "core/diagnostic.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rsbn {

// The most an input file may hold: 256 MB. A larger file is refused before it is read.
inline constexpr std::uintmax_t kMaxInputBytes = std::uintmax_t{256} << 20;

// A path as shown in messages (UTF-8 on this platform).
std::string DisplayPath(const std::filesystem::path& file);

// An error about the whole file: "<file>: <message>".
Diagnostic FileError(const std::filesystem::path& file, const std::string& message);
// "<file>: cannot save: <why>", for a writer that failed.
Diagnostic SaveError(const std::filesystem::path& file, const std::string& why);
// "<file>: not enough memory to read it", for a reader that caught std::bad_alloc.
Diagnostic OutOfMemoryError(const std::filesystem::path& file);

// A file opened for reading: a regular file or a pipe, of at most `maxBytes` bytes.
// Errors name the file: "cannot read: <why>".
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Refuses a folder, a device or a socket, and a regular file larger than `maxBytes`.
  std::optional<Diagnostic> Open(const std::filesystem::path& file,
                                 std::uintmax_t maxBytes = kMaxInputBytes);
  // Reads up to `size` bytes into `buffer`; `got` is 0 at the end of the file. Reading
  // past `maxBytes` in all (a pipe that does not end) is an error.
  std::optional<Diagnostic> Read(char* buffer, std::size_t size, std::size_t& got);
  // The size the file has on disk, when it has one (not for a pipe).
  std::optional<std::uintmax_t> Size() const;

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::uintmax_t maxBytes_ = kMaxInputBytes;
  std::uintmax_t read_ = 0;
};

// Reads the whole file into `bytes`; returns an error naming the file when it cannot be
// read (missing, a folder or device, no permission, a read error, larger than `maxBytes`,
// not enough memory). `bytes` is unchanged then.
std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes);
std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                                        std::uintmax_t maxBytes);

// Why `file` cannot be written as an output ("cannot save: it is a folder", "cannot save:
// it is not a regular file (a device, FIFO or socket)", "cannot save: the file is not
// writable for you (mode 0444, owner root)"), after following symbolic links; nothing when
// it is a regular file the user may write or does not exist yet.
std::optional<Diagnostic> CheckOutputFile(const std::filesystem::path& file);

// Whether two paths name the same file: the same file on disk (links of either kind
// followed), or the same place when a file does not exist yet.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Makes a write beyond the process's file size limit fail with "File too large" instead of
// ending the process with SIGXFSZ. The programs call it once at start.
void IgnoreFileSizeSignal();

// One file being written: created as a temporary file beside its target, made the target
// by Commit. Until then the target is untouched; a file never committed is removed.
class AtomicFile {
 public:
  // How the caller fills the file: through Write, or by its name (a writer library that
  // opens the file itself, given TemporaryPath).
  enum class Fill { Bytes, ByName };

  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // The file as named by the caller.
  const std::filesystem::path& Target() const { return target_; }
  // Creates the temporary file, after checking the target: a folder, a device, a FIFO or a
  // socket, and a file the user may not write (its mode, its owner), are refused. Errors
  // say "cannot save: <why>" and name the target.
  std::optional<Diagnostic> Create(Fill fill = Fill::Bytes);
  // The temporary file's name: always there for Fill::ByName; empty while a file filled
  // through Write has none.
  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  // Appends bytes to the temporary file.
  std::optional<Diagnostic> Write(std::string_view bytes);
  // Syncs the temporary file to disk and gives it the permissions of the file it replaces
  // (a new file keeps those it was made with: 0666 less the umask): after this only the
  // rename remains.
  std::optional<Diagnostic> Finish();
  // Puts the finished file in place of the target, as CommitTogether does for one file.
  std::optional<Diagnostic> Commit();
  // After a Commit: a fault of the folder's sync. The new file is in place, but the disk
  // said it may not keep the rename through a power cut.
  const std::optional<Diagnostic>& Warning() const { return warning_; }

 private:
  friend FileReport CommitTogether(std::span<AtomicFile* const> files);
  Diagnostic Error(const std::string& why) const;
  void Discard();
  // Gives the unnamed temporary file a name beside the target; errno on failure.
  int NameTemporary();
  // The rename over the target (or, for an unnamed file and no target, its link there).
  std::optional<Diagnostic> PutInPlace();

  std::filesystem::path target_;     // as the caller named it
  std::filesystem::path resolved_;   // through symbolic links
  std::filesystem::path temporary_;  // empty while the file has no name
  bool unnamed_ = false;             // an O_TMPFILE file without a name yet
  int fd_ = -1;
  bool committed_ = false;
  std::optional<Diagnostic> warning_;
};

// Writes `bytes` to `file` atomically; the error names the file.
FileReport WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Commits finished files as one, then syncs each folder once. One file is renamed over its
// target, which leaves either file whole. Of several, an existing target is first kept
// under a second name, "<target>.XXXXXX.old" (a hard link, so nothing is read; where the
// file system allows no link, the old file is renamed there just before its replacement),
// then every temporary file is renamed over its target. When a rename fails, the targets
// already replaced get their old files back (or are removed when there was none), so either
// every target is new or every one is as it was, byte for byte. An old file that cannot be
// put back stays under its second name, and the error says where.
FileReport CommitTogether(std::span<AtomicFile* const> files);

}  // namespace rsbn
