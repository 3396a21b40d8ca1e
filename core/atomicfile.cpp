// Writing files atomically: AtomicFile, WriteFileAtomically and CommitTogether (files.h),
// and the fault seam of their system calls (filefaults.h).
#include "core/filefaults.h"
#include "core/files.h"
#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rsbn {
namespace {

std::string Why(int error) { return std::strerror(error); }

std::string CannotKeep(int error) {
  return Arg(Translate("core", "cannot keep the old file: %1"), {Why(error)});
}

// ---------------------------------------------------------------------------------------
// The system calls of a save, each failed instead of made when the fault hook asks.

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

int OpenUnnamed(const std::filesystem::path& folder) {
  if (Fault(FileCall::CreateUnnamed)) return -1;
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// A new file "<file>.XXXXXX<suffix>" made with mkstemp; its descriptor, or -1 with errno.
int CreateBeside(const std::filesystem::path& file, const char* suffix,
                 std::filesystem::path& created) {
  if (Fault(FileCall::Create)) return -1;
  std::string pattern = file.string() + ".XXXXXX" + suffix;
  const int fd = ::mkostemps(pattern.data(), static_cast<int>(std::strlen(suffix)), O_CLOEXEC);
  if (fd >= 0) created = pattern;
  return fd;
}

ssize_t WriteSome(int fd, const char* data, std::size_t size) {
  if (Fault(FileCall::Write)) return -1;
  return ::write(fd, data, size);
}

int SyncFile(int fd) {
  if (Fault(FileCall::Sync)) return -1;
  return ::fsync(fd);
}

// Gives the open file `fd` (an unnamed one included) the name `name`.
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

// Syncs the folder holding `file`, so that a rename in it survives a power cut. Returns
// the error of a failed sync, or 0 (also where the file system cannot sync a folder, or
// the folder cannot be opened for it).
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

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomPart = 6;  // as mkstemp's XXXXXX

// "<file>.XXXXXX<suffix>" with six random characters, as mkstemp names its files.
std::filesystem::path SideName(const std::filesystem::path& file, std::string_view suffix) {
  thread_local std::mt19937_64 rng{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name = file.string() + '.';
  for (std::size_t i = 0; i < kRandomPart; ++i) name += kNameCharacters[pick(rng)];
  name += suffix;
  return name;
}

bool IsSideName(std::string_view name, std::string_view base, std::string_view suffix) {
  if (name.size() != base.size() + 1 + kRandomPart + suffix.size() || !name.starts_with(base) ||
      name[base.size()] != '.' || !name.ends_with(suffix))
    return false;
  const std::string_view random = name.substr(base.size() + 1, kRandomPart);
  return std::all_of(random.begin(), random.end(),
                     [](char c) { return kNameCharacters.find(c) != std::string_view::npos; });
}

// A writer holds a shared lock on its temporary files and kept names while it lives; the
// lock goes with the process, so a file nobody holds is a leftover. Best effort: a file
// system without locks keeps every such file.
void HoldLock(int fd) { ::flock(fd, LOCK_SH | LOCK_NB); }

// Removes what writers killed before their rename left beside `target`: temporary files,
// and second names of the target that are still the target itself (after the target was
// replaced, a second name holds the only copy of the old file and stays).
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

// Follows symbolic links from `file` to the file they finally name, which need not exist yet.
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

// Why an output cannot replace what `resolved` names: only a regular file is replaced.
std::optional<std::string> OutputFault(const std::filesystem::path& resolved) {
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0) return std::nullopt;  // the open says why, if at all
  if (S_ISDIR(st.st_mode)) return Translate("core", "it is a folder");
  if (!S_ISREG(st.st_mode))
    return Translate("core", "it is not a regular file (a device, FIFO or socket)");
  return std::nullopt;
}

// The permissions of the file being replaced, or those a newly created file gets.
mode_t ModeFor(const std::filesystem::path& resolved) {
  struct stat old {};
  if (::stat(resolved.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Unnamed files get their name through /proc/self/fd.
bool UnnamedFilesCanBeNamed() {
  static const bool can = ::access("/proc/self/fd", X_OK) == 0;
  return can;
}

}  // namespace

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

void SetFileFaultHook(FileFaultHook hook) { Hook() = std::move(hook); }

std::optional<Diagnostic> CheckOutputFile(const std::filesystem::path& file) {
  std::filesystem::path resolved;
  std::optional<std::string> why = ResolveLinks(file, resolved);
  if (!why) why = OutputFault(resolved);
  if (why) return SaveError(file, *why);
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// AtomicFile

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

Diagnostic AtomicFile::Error(const std::string& why) const { return SaveError(target_, why); }

void AtomicFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  unnamed_ = false;
}

std::optional<Diagnostic> AtomicFile::Create() {
  Discard();
  committed_ = false;
  warning_.reset();
  std::optional<std::string> why = ResolveLinks(target_, resolved_);
  if (!why) why = OutputFault(resolved_);
  if (why) return Error(*why);
  RemoveLeftovers(resolved_);
  if (UnnamedFilesCanBeNamed()) {
    fd_ = OpenUnnamed(FolderOf(resolved_));
    if (fd_ >= 0) {
      unnamed_ = true;
      HoldLock(fd_);
      return std::nullopt;
    }
    // Only a file system without unnamed files falls back to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Error(Why(errno));
  }
  fd_ = CreateBeside(resolved_, ".tmp", temporary_);
  if (fd_ < 0) return Error(Why(errno));
  HoldLock(fd_);
  return std::nullopt;
}

int AtomicFile::NameTemporary() const {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = SideName(resolved_, ".tmp");
    if (LinkOpenFile(fd_, name) == 0) {
      temporary_ = name;
      unnamed_ = false;
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

const std::filesystem::path& AtomicFile::TemporaryPath() const {
  if (unnamed_ && fd_ >= 0 && NameTemporary() != 0) temporary_.clear();
  return temporary_;
}

std::optional<Diagnostic> AtomicFile::Write(std::string_view bytes) {
  constexpr std::size_t kMaxWrite = std::size_t{1} << 20;
  while (!bytes.empty()) {
    const ssize_t n = WriteSome(fd_, bytes.data(), std::min(bytes.size(), kMaxWrite));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error(Why(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Finish() {
  const mode_t mode = ModeFor(resolved_);
  if (!unnamed_) {
    // Reopened by name: a writer that fills the file by its name may have replaced it.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Error(Why(errno));
    HoldLock(fd);
    const int old = fd_;
    fd_ = fd;
    if (old >= 0 && ::close(old) != 0) return Error(Why(errno));  // a delayed write error
  }
  if (::fchmod(fd_, mode) != 0 || SyncFile(fd_) != 0) return Error(Why(errno));
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Commit() {
  bool linked = false;
  if (unnamed_) {
    struct stat st {};
    if (::lstat(resolved_.c_str(), &st) != 0 && errno == ENOENT) {
      // Nothing to replace: the new file takes the target's name at once.
      linked = LinkOpenFile(fd_, resolved_) == 0;
      if (!linked && errno != EEXIST) return Error(Why(errno));
    }
    if (!linked) {
      if (const int error = NameTemporary()) return Error(Why(error));
    }
  }
  if (!linked && RenameFile(temporary_, resolved_) != 0) return Error(Why(errno));
  committed_ = true;
  Discard();
  if (const int error = SyncFolderOf(resolved_))
    warning_ = FileError(
        target_, Arg(Translate("core", "saved, but the folder could not be synced to disk: %1"),
                     {Why(error)}));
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
  if (out.Warning()) report.Warnings.push_back(*out.Warning());
  return report;
}

// ---------------------------------------------------------------------------------------
// CommitTogether

namespace {

// An old target kept under a second name while its new file is put in place.
struct KeptFile {
  std::filesystem::path Name;  // empty: there was no old file
  bool ByRename = false;       // moved there just before the replacement (no hard links)
  bool Moved = false;          // ... and already moved
  bool Stays = false;          // could not be put back: the error names it, it is not removed
  int Lock = -1;
};

// Keeps `target` under a second name: a hard link where the file system allows one, else
// a name reserved for a rename. Returns 0 or the error.
int Keep(const std::filesystem::path& target, KeptFile& kept) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path name = SideName(target, ".old");
    if (LinkFile(target, name) == 0) {
      kept.Name = name;
      kept.Lock = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (kept.Lock >= 0) HoldLock(kept.Lock);
      return 0;
    }
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    // No hard link here: reserve a name, and move the old file there at its replacement.
    std::filesystem::path reserved;
    const int fd = CreateBeside(target, ".old", reserved);
    if (fd < 0) return errno;
    kept.Name = reserved;
    kept.ByRename = true;
    kept.Lock = fd;
    HoldLock(fd);
    return 0;
  }
  return EEXIST;
}

}  // namespace

FileReport CommitTogether(std::span<AtomicFile* const> files) {
  FileReport report;
  std::vector<KeptFile> kept(files.size());
  auto release = [&] {
    for (KeptFile& k : kept) {
      if (!k.Name.empty() && !k.Stays) ::unlink(k.Name.c_str());
      if (k.Lock >= 0) ::close(k.Lock);
    }
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    struct stat st {};
    if (::lstat(files[i]->resolved_.c_str(), &st) != 0) continue;  // nothing there to keep
    if (const int error = Keep(files[i]->resolved_, kept[i])) {
      report.Errors.push_back(files[i]->Error(CannotKeep(error)));
      release();
      return report;
    }
  }
  // Puts back the old file of target `j`, or removes a target that did not exist.
  auto putBack = [&](std::size_t j, bool replaced) {
    const std::filesystem::path& target = files[j]->resolved_;
    KeptFile& k = kept[j];
    if (k.ByRename ? k.Moved : (replaced && !k.Name.empty())) {
      if (RenameFile(k.Name, target) == 0) {
        k.Name.clear();
      } else {
        k.Stays = true;
        report.Errors.push_back(files[j]->Error(
            Arg(Translate("core", "the old file could not be put back (%1); it is kept as %2"),
                {Why(errno), DisplayPath(k.Name)})));
      }
    } else if (replaced && k.Name.empty()) {
      ::unlink(target.c_str());
    }
    SyncFolderOf(target);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::optional<Diagnostic> error;
    if (kept[i].ByRename) {
      if (RenameFile(files[i]->resolved_, kept[i].Name) == 0)
        kept[i].Moved = true;
      else
        error = files[i]->Error(CannotKeep(errno));
    }
    if (!error) error = files[i]->Commit();
    if (error) {
      report.Errors.insert(report.Errors.begin(), *error);
      putBack(i, false);
      for (std::size_t j = 0; j < i; ++j) putBack(j, true);
      release();
      return report;
    }
  }
  for (AtomicFile* file : files)
    if (file->Warning()) report.Warnings.push_back(*file->Warning());
  release();
  return report;
}

}  // namespace rsbn
