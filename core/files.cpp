#include "core/files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rsbn {
namespace {

std::string Why(int error) { return std::strerror(error); }

// Follows symbolic links from `file` to the file they finally name, which need not exist yet.
std::optional<std::string> ResolveLinks(const std::filesystem::path& file,
                                        std::filesystem::path& resolved) {
  constexpr int kMaxLinks = 40;
  std::error_code ec;
  resolved = file;
  for (int links = 0; std::filesystem::is_symlink(resolved, ec); ++links) {
    if (links == kMaxLinks) return "too many levels of symbolic links";
    const std::filesystem::path next = std::filesystem::read_symlink(resolved, ec);
    if (ec) return ec.message();
    resolved = next.is_absolute() ? next : resolved.parent_path() / next;
  }
  return std::nullopt;
}

// A new, unused name beside `file` ending in `suffix`, made with mkstemps; the file is
// created empty and its descriptor returned (-1 with errno on failure).
int CreateBeside(const std::filesystem::path& file, const char* suffix,
                 std::filesystem::path& created) {
  std::string pattern = file.string() + ".XXXXXX" + suffix;
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(std::strlen(suffix)));
  if (fd >= 0) created = pattern;
  return fd;
}

// Syncs the folder holding `file`, so that a rename in it survives a power cut.
void SyncFolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: some file systems refuse to sync a folder
  ::close(fd);
}

}  // namespace

std::string DisplayPath(const std::filesystem::path& file) {
  const std::u8string u8 = file.u8string();
  return {u8.begin(), u8.end()};
}

Diagnostic FileError(const std::filesystem::path& file, const std::string& message) {
  return Diagnostic{DisplayPath(file), 0, message};
}

// ---------------------------------------------------------------------------------------
// Reading

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<Diagnostic> InputFile::Open(const std::filesystem::path& file) {
  path_ = file;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    return FileError(file, "cannot read: it is a folder");
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return FileError(file, "cannot read: " + Why(errno));
  return std::nullopt;
}

std::optional<Diagnostic> InputFile::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd_, buffer + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileError(path_, "cannot read: " + Why(errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

std::optional<std::uintmax_t> InputFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

std::optional<Diagnostic> ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  InputFile in;
  if (auto error = in.Open(file)) return error;
  std::string data;
  if (const auto size = in.Size()) data.reserve(static_cast<std::size_t>(*size));
  char buffer[1 << 16];
  for (;;) {
    std::size_t got = 0;
    if (auto error = in.Read(buffer, sizeof buffer, got)) return error;
    data.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  bytes = std::move(data);
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Writing

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

Diagnostic AtomicFile::Error(const std::string& why) const {
  return FileError(target_, "cannot save: " + why);
}

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

std::optional<Diagnostic> AtomicFile::Create() {
  Discard();
  committed_ = false;
  if (auto why = ResolveLinks(target_, resolved_)) return Error(*why);
  std::error_code ec;
  if (std::filesystem::is_directory(resolved_, ec)) return Error("it is a folder");
  fd_ = CreateBeside(resolved_, ".tmp", temporary_);
  if (fd_ < 0) return Error(Why(errno));
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error(Why(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Finish() {
  if (fd_ >= 0 && ::close(fd_) != 0) {
    fd_ = -1;
    return Error(Why(errno));
  }
  fd_ = -1;
  // Reopened by name: a writer that fills the file by its name may have replaced it.
  const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error(Why(errno));
  struct stat old {};
  mode_t mode;
  if (::stat(resolved_.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;  // keep the permissions of the file being replaced
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;  // as a newly created file gets them
  }
  int error = 0;
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return Error(Why(error));
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Commit() {
  if (::rename(temporary_.c_str(), resolved_.c_str()) != 0) return Error(Why(errno));
  committed_ = true;
  temporary_.clear();
  SyncFolderOf(resolved_);
  return std::nullopt;
}

FileReport WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  AtomicFile out(file);
  FileReport report;
  std::optional<Diagnostic> error = out.Create();
  if (!error) error = out.Write(bytes);
  if (!error) error = out.Finish();
  if (!error) error = out.Commit();
  if (error) report.Errors.push_back(*error);
  return report;
}

FileReport CommitTogether(std::span<AtomicFile* const> files) {
  FileReport report;
  // The old targets, kept under a second name until every new file is in place.
  std::vector<std::filesystem::path> kept(files.size());
  auto dropKept = [&] {
    for (const auto& k : kept)
      if (!k.empty()) ::unlink(k.c_str());
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path& target = files[i]->resolved_;
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) continue;  // nothing there to keep
    std::filesystem::path name;
    const int fd = CreateBeside(target, ".old", name);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(name.c_str());
    }
    if (fd < 0 || ::link(target.c_str(), name.c_str()) != 0) {
      report.Errors.push_back(files[i]->Error("cannot keep the old file: " + Why(errno)));
      dropKept();
      return report;
    }
    kept[i] = name;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto error = files[i]->Commit()) {
      report.Errors.push_back(*error);
      // Put back what the files committed so far replaced.
      for (std::size_t j = 0; j < i; ++j) {
        const std::filesystem::path& target = files[j]->resolved_;
        if (!kept[j].empty()) {
          if (::rename(kept[j].c_str(), target.c_str()) == 0) kept[j].clear();
        } else {
          ::unlink(target.c_str());
        }
        SyncFolderOf(target);
      }
      dropKept();
      return report;
    }
  }
  dropKept();
  return report;
}

}  // namespace rsbn
