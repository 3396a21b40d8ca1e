// Reading files, the messages that name them, and what the readers and writers share.
// Writing lives in atomicfile.cpp.
#include "core/files.h"

#include "core/text.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rsbn {
namespace {

std::string Why(int error) { return std::strerror(error); }

std::string CannotRead(int error) {
  return Arg(Translate("core", "cannot read: %1"), {Why(error)});
}

// Whole megabytes are named only when the limit is an exact multiple: 256 << 20 reads "256 MB",
// while 1000 bytes (0 MB) and 1.5 MB are given in bytes.
std::string TooLarge(std::uintmax_t maxBytes) {
  const std::uintmax_t mb = maxBytes >> 20;
  if (mb != 0 && mb << 20 == maxBytes)
    return Arg(Translate("core", "cannot read: larger than %1 MB, the most an input file may hold"),
               {std::to_string(mb)});
  return Arg(
      Translate("core", "cannot read: larger than %1 bytes, the most an input file may hold"),
      {std::to_string(maxBytes)});
}

// Why a file of this type is not read: only regular files and pipes are.
std::optional<std::string> NotReadable(mode_t mode) {
  if (S_ISDIR(mode)) return Translate("core", "cannot read: it is a folder");
  // stat and fstat follow symbolic links, so a link to a regular file passes here.
  if (!S_ISREG(mode) && !S_ISFIFO(mode))
    return Translate("core",
                     "cannot read: it is not a regular file or a pipe (a device or socket)");
  return std::nullopt;
}

}  // namespace

// Copies the UTF-8 bytes unchanged into a std::string.
std::string DisplayPath(const std::filesystem::path& file) {
  const std::u8string u8 = file.u8string();
  return {u8.begin(), u8.end()};
}

Diagnostic FileError(const std::filesystem::path& file, const std::string& message) {
  return Diagnostic{DisplayPath(file), 0, message};
}

Diagnostic SaveError(const std::filesystem::path& file, const std::string& why) {
  return FileError(file, Arg(Translate("core", "cannot save: %1"), {why}));
}

Diagnostic OutOfMemoryError(const std::filesystem::path& file) {
  return FileError(file, Translate("core", "not enough memory to read it"));
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<Diagnostic> InputFile::Open(const std::filesystem::path& file,
                                          std::uintmax_t maxBytes) {
  // Open may be called again on the same object: the old descriptor is closed and the byte count
  // starts from zero against the new limit.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = file;
  maxBytes_ = maxBytes;
  read_ = 0;
  // The type is checked before the open, which has effects of its own on a device.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return FileError(file, CannotRead(errno));
  if (auto why = NotReadable(st.st_mode)) return FileError(file, *why);
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return FileError(file, CannotRead(errno));
  // And again on what was opened, in case the name was given to another file meanwhile.
  if (::fstat(fd_, &st) != 0) return FileError(file, CannotRead(errno));
  if (auto why = NotReadable(st.st_mode)) return FileError(file, *why);
  // Only a regular file has a size to check before reading; a pipe is limited by the running count
  // in Read.
  if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > maxBytes_)
    return FileError(file, TooLarge(maxBytes_));
  return std::nullopt;
}

std::optional<Diagnostic> InputFile::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  // Keeps reading until the buffer is full, retrying on EINTR, so a short result means end of
  // file; ReadFileBytes depends on this.
  while (got < size) {
    const ssize_t n = ::read(fd_, buffer + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileError(path_, CannotRead(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  read_ += got;
  // The count runs across all calls, so a pipe, or a file that grew after Open, fails once it
  // passes the limit, even though those bytes are already in the buffer.
  if (read_ > maxBytes_) return FileError(path_, TooLarge(maxBytes_));
  return std::nullopt;
}

std::optional<std::uintmax_t> InputFile::Size() const {
  struct stat st {};
  // Empty when the file is not open, when fstat fails, or for a pipe.
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  return ReadFileBytes(file, bytes, kMaxInputBytes);
}

std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes,
                                        std::uintmax_t maxBytes) {
  InputFile in;
  if (auto error = in.Open(file, maxBytes)) return error;
  try {
    std::string data;
    // Reserves the size known at open, so a regular file is read without regrowing the string. Any
    // std::bad_alloc from this or from append is caught below.
    if (const auto size = in.Size()) data.reserve(static_cast<std::size_t>(*size));
    char buffer[1 << 16];
    for (;;) {
      std::size_t got = 0;
      if (auto error = in.Read(buffer, sizeof buffer, got)) return error;
      data.append(buffer, got);
      // A file whose length is an exact multiple of the 64 KiB buffer needs one more call, which
      // returns 0 bytes.
      if (got < sizeof buffer) break;
    }
    // The caller's string is replaced only after the whole file was read, so every error path
    // leaves it untouched.
    bytes = std::move(data);
  } catch (const std::bad_alloc&) {
    return OutOfMemoryError(file);
  }
  return std::nullopt;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // equivalent reports an error when either file is missing; the comparison by place below covers
  // that case.
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  // A file that does not exist yet is the same as another only by its place.
  auto place = [](const std::filesystem::path& p, std::error_code& e) {
    const std::filesystem::path absolute = std::filesystem::absolute(p, e);
    // When absolute fails, its result is returned with the error set, and the comparison below
    // gives false. Otherwise weakly_canonical resolves links in the part that exists and folds "."
    // and "..".
    return e ? absolute : std::filesystem::weakly_canonical(absolute, e);
  };
  std::error_code eca, ecb;
  const std::filesystem::path ca = place(a, eca), cb = place(b, ecb);
  return !eca && !ecb && ca == cb;
}

// With SIGXFSZ ignored, a write past the limit returns EFBIG instead of ending the process.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace rsbn
