// The system calls of a save through the fault seam (filefaults.h), the names written
// beside a target, and what a target may be (savecalls.h).
#include "core/savecalls.h"

#include "core/files.h"
#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace rsbn {
namespace save {

namespace {

FileFaultHook& Hook() {
  static FileFaultHook hook;
  return hook;
}

// The error the hook gives `call`, set in errno too; 0 to make the call.
int Fault(FileCall call) {
  const FileFaultHook& hook = Hook();
  const int error = hook ? hook(call) : 0;
  if (error != 0) errno = error;
  return error;
}

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomPart = 6;  // as mkstemp's XXXXXX

bool IsSideName(std::string_view name, std::string_view base, std::string_view suffix) {
  if (name.size() != base.size() + 1 + kRandomPart + suffix.size() || !name.starts_with(base) ||
      name[base.size()] != '.' || !name.ends_with(suffix))
    return false;
  const std::string_view random = name.substr(base.size() + 1, kRandomPart);
  return std::all_of(random.begin(), random.end(),
                     [](char c) { return kNameCharacters.find(c) != std::string_view::npos; });
}

// Whether the process's groups hold `gid`.
bool InGroup(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// The user name of `uid`, else its number.
std::string UserName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return found->pw_name;
  return std::to_string(uid);
}

// Why the process may not replace the existing file `st` describes, as a save dialog
// decides: the file must be writable for the user, not only its folder. The system's own
// answer covers access control lists and other owners; the superuser, whom the system lets
// write anything, is held to the file's mode bits, so that a file made read-only, or one of
// another owner that a replacement would take from them, stays as it is.
std::optional<std::string> NotWritable(const std::filesystem::path& resolved,
                                       const struct stat& st) {
  bool writable = ::access(resolved.c_str(), W_OK) == 0 || (errno != EACCES && errno != EPERM);
  if (writable && ::geteuid() == 0) {
    const mode_t bit =
        st.st_uid == ::geteuid() ? S_IWUSR : (InGroup(st.st_gid) ? S_IWGRP : S_IWOTH);
    writable = (st.st_mode & bit) != 0;
  }
  if (writable) return std::nullopt;
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return Arg(Translate("core", "the file is not writable for you (mode %1, owner %2)"),
             {mode, UserName(st.st_uid)});
}

}  // namespace

std::string Why(int error) { return std::strerror(error); }

// ---------------------------------------------------------------------------------------
// The system calls of a save, each failed instead of made when the fault hook asks.

int OpenUnnamed(const std::filesystem::path& folder, mode_t mode) {
  if (Fault(FileCall::CreateUnnamed)) return -1;
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int CreateBeside(const std::filesystem::path& file, std::string_view suffix, mode_t mode,
                 std::filesystem::path& created) {
  if (Fault(FileCall::Create)) return -1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = SideName(file, suffix);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) created = name;
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

ssize_t WriteSome(int fd, const char* data, std::size_t size) {
  if (Fault(FileCall::Write)) return -1;
  return ::write(fd, data, size);
}

int SyncFile(int fd) {
  if (Fault(FileCall::Sync)) return -1;
  return ::fsync(fd);
}

int LinkOpenFile(int fd, const std::filesystem::path& name) {
  if (Fault(FileCall::Link)) return -1;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

int LinkFile(const std::filesystem::path& file, const std::filesystem::path& name) {
  if (Fault(FileCall::Link)) return -1;
  return ::link(file.c_str(), name.c_str());
}

int RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (Fault(FileCall::Rename)) return -1;
  return ::rename(from.c_str(), to.c_str());
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

int SyncFolderOf(const std::filesystem::path& file) {
  if (const int error = Fault(FileCall::SyncFolder)) return error;
  const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  if (error == EINVAL || error == EROFS || error == ENOTSUP || error == EBADF) error = 0;
  return error;
}

// ---------------------------------------------------------------------------------------
// Names and leftovers

std::filesystem::path SideName(const std::filesystem::path& file, std::string_view suffix) {
  thread_local std::mt19937_64 rng{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name = file.string() + '.';
  for (std::size_t i = 0; i < kRandomPart; ++i) name += kNameCharacters[pick(rng)];
  name += suffix;
  return name;
}

void HoldLock(int fd) { ::flock(fd, LOCK_SH | LOCK_NB); }

void RemoveLeftovers(const std::filesystem::path& target) {
  const std::string base = target.filename().string();
  struct stat now {};
  const bool haveTarget = ::stat(target.c_str(), &now) == 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(FolderOf(target), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool temporary = IsSideName(name, base, ".tmp");
    if (!temporary && !IsSideName(name, base, ".old")) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    bool leftover =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!temporary)
      leftover = leftover && haveTarget && st.st_dev == now.st_dev && st.st_ino == now.st_ino;
    if (leftover) ::unlink(it->path().c_str());
    ::close(fd);
  }
}

std::optional<std::string> ResolveLinks(const std::filesystem::path& file,
                                        std::filesystem::path& resolved) {
  constexpr int kMaxLinks = 40;
  std::error_code ec;
  resolved = file;
  for (int links = 0; std::filesystem::is_symlink(resolved, ec); ++links) {
    if (links == kMaxLinks) return Translate("core", "too many levels of symbolic links");
    const std::filesystem::path next = std::filesystem::read_symlink(resolved, ec);
    if (ec) return ec.message();
    resolved = next.is_absolute() ? next : resolved.parent_path() / next;
  }
  return std::nullopt;
}

std::optional<std::string> OutputFault(const std::filesystem::path& resolved) {
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0) return std::nullopt;  // the open says why, if at all
  if (S_ISDIR(st.st_mode)) return Translate("core", "it is a folder");
  if (!S_ISREG(st.st_mode))
    return Translate("core", "it is not a regular file (a device, FIFO or socket)");
  return NotWritable(resolved, st);
}

// Unnamed files get their name through /proc/self/fd.
bool UnnamedFilesCanBeNamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace save

const char* FileCallName(FileCall call) {
  switch (call) {
    case FileCall::CreateUnnamed:
      return "create unnamed";
    case FileCall::Create:
      return "create";
    case FileCall::Write:
      return "write";
    case FileCall::Sync:
      return "sync";
    case FileCall::Link:
      return "link";
    case FileCall::Rename:
      return "rename";
    case FileCall::SyncFolder:
      return "sync folder";
  }
  return "?";
}

void SetFileFaultHook(FileFaultHook hook) { save::Hook() = std::move(hook); }

std::optional<Diagnostic> CheckOutputFile(const std::filesystem::path& file) {
  std::filesystem::path resolved;
  std::optional<std::string> why = save::ResolveLinks(file, resolved);
  if (!why) why = save::OutputFault(resolved);
  if (why) return SaveError(file, *why);
  return std::nullopt;
}

}  // namespace rsbn
