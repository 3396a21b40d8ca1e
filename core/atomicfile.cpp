// Writing files atomically: AtomicFile, WriteFileAtomically and CommitTogether (files.h).
#include "core/files.h"
#include "core/savecalls.h"
#include "core/text.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rsbn {

using namespace save;

namespace {

std::string CannotKeep(int error) {
  return Arg(Translate("core", "cannot keep the old file: %1"), {Why(error)});
}

}  // namespace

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

std::optional<Diagnostic> AtomicFile::Create(Fill fill) {
  Discard();
  committed_ = false;
  warning_.reset();
  std::optional<std::string> why = ResolveLinks(target_, resolved_);
  if (!why) why = OutputFault(resolved_);
  if (why) return Error(*why);
  RemoveLeftovers(resolved_);
  struct stat st {};
  const mode_t mode = ::lstat(resolved_.c_str(), &st) == 0 ? kReplacingMode : kNewFileMode;
  if (fill == Fill::Bytes && UnnamedFilesCanBeNamed()) {
    fd_ = OpenUnnamed(FolderOf(resolved_), mode);
    if (fd_ >= 0) {
      unnamed_ = true;
      HoldLock(fd_);
      return std::nullopt;
    }
    // Only a file system without unnamed files falls back to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return Error(Why(errno));
  }
  fd_ = CreateBeside(resolved_, ".tmp", mode, temporary_);
  if (fd_ < 0) return Error(Why(errno));
  HoldLock(fd_);
  return std::nullopt;
}

int AtomicFile::NameTemporary() {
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
  if (!unnamed_) {
    // Reopened by name: a writer that fills the file by its name may have replaced it.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Error(Why(errno));
    HoldLock(fd);
    const int old = fd_;
    fd_ = fd;
    if (old >= 0 && ::close(old) != 0) return Error(Why(errno));  // a delayed write error
  }
  // The file replaced passes on its permissions; a new file has had its own since it was made.
  struct stat old {};
  if (::stat(resolved_.c_str(), &old) == 0 && ::fchmod(fd_, old.st_mode & 07777) != 0)
    return Error(Why(errno));
  if (SyncFile(fd_) != 0) return Error(Why(errno));
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::PutInPlace() {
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
  return std::nullopt;
}

std::optional<Diagnostic> AtomicFile::Commit() {
  AtomicFile* self[] = {this};
  FileReport report = CommitTogether(self);
  if (!report.Ok()) return report.Errors.front();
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
    const int fd = CreateBeside(target, ".old", kReplacingMode, reserved);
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

// One file is put in place by its rename alone, which leaves the old file or the new one.
// Several first keep their old files, so that a failure halfway can put them back.
FileReport CommitTogether(std::span<AtomicFile* const> files) {
  FileReport report;
  std::vector<KeptFile> kept(files.size());
  auto release = [&] {
    for (KeptFile& k : kept) {
      if (!k.Name.empty() && !k.Stays) ::unlink(k.Name.c_str());
      if (k.Lock >= 0) ::close(k.Lock);
    }
  };
  for (std::size_t i = 0; i < files.size() && files.size() > 1; ++i) {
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
    if (!error) error = files[i]->PutInPlace();
    if (error) {
      report.Errors.insert(report.Errors.begin(), *error);
      putBack(i, false);
      for (std::size_t j = 0; j < i; ++j) putBack(j, true);
      release();
      return report;
    }
  }
  release();
  // Each folder is synced once, after every rename in it.
  std::vector<std::filesystem::path> synced;
  for (AtomicFile* file : files) {
    const std::filesystem::path folder = FolderOf(file->resolved_);
    if (std::find(synced.begin(), synced.end(), folder) != synced.end()) continue;
    synced.push_back(folder);
    if (const int error = SyncFolderOf(file->resolved_)) {
      file->warning_ = FileError(
          file->target_,
          Arg(Translate("core", "saved, but the folder could not be synced to disk: %1"),
              {Why(error)}));
      report.Warnings.push_back(*file->warning_);
    }
  }
  return report;
}

}  // namespace rsbn

