// The parts of a save that AtomicFile and CommitTogether (files.h) share: the system calls
// that can fail on a sound machine, each asking the fault seam (filefaults.h) first; the
// names written beside a target; and what a target may be. Each call returns as the system
// call does, with errno set on a failure.
#pragma once

#include "core/filefaults.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

namespace rsbn::save {

// A temporary file replacing an old one starts private and takes the old file's
// permissions in Finish; one for a new file is created with the permissions any new file
// gets (0666 less the umask, which the system applies), so the umask is never read.
inline constexpr mode_t kReplacingMode = 0600;
inline constexpr mode_t kNewFileMode = 0666;

std::string Why(int error);

// A file without a name in `folder` (O_TMPFILE), of permissions `mode` less the umask.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode);
// A new file "<file>.XXXXXX<suffix>", as mkstemp makes one but of permissions `mode` less
// the umask; its descriptor, with its name in `created`.
int CreateBeside(const std::filesystem::path& file, std::string_view suffix, mode_t mode,
                 std::filesystem::path& created);
// write, at most `size` bytes.
ssize_t WriteSome(int fd, const char* data, std::size_t size);
int SyncFile(int fd);
// Gives the open file `fd` (an unnamed one included) the name `name`.
int LinkOpenFile(int fd, const std::filesystem::path& name);
int LinkFile(const std::filesystem::path& file, const std::filesystem::path& name);
int RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

std::filesystem::path FolderOf(const std::filesystem::path& file);
// Syncs the folder holding `file`, so that a rename in it survives a power cut. Returns
// the error of a failed sync, or 0 (also where the file system cannot sync a folder, or
// the folder cannot be opened for it).
int SyncFolderOf(const std::filesystem::path& file);

// "<file>.XXXXXX<suffix>" with six random characters, as mkstemp names its files.
std::filesystem::path SideName(const std::filesystem::path& file, std::string_view suffix);
// A writer holds a shared lock on its temporary files and kept names while it lives; the
// lock goes with the process, so a file nobody holds is a leftover. Best effort: a file
// system without locks keeps every such file.
void HoldLock(int fd);
// Removes what writers killed before their rename left beside `target`: temporary files,
// and second names of the target that are still the target itself (after the target was
// replaced, a second name holds the only copy of the old file and stays).
void RemoveLeftovers(const std::filesystem::path& target);

// Follows symbolic links from `file` to the file they finally name, which need not exist yet.
std::optional<std::string> ResolveLinks(const std::filesystem::path& file,
                                        std::filesystem::path& resolved);
// Why an output cannot replace what `resolved` names: only a regular file the user may
// write is replaced ("it is a folder", "the file is not writable for you (mode 0444,
// owner root)"); nothing when it may, or when there is no file yet.
std::optional<std::string> OutputFault(const std::filesystem::path& resolved);
// Whether unnamed files can be given a name (through /proc/self/fd).
bool UnnamedFilesCanBeNamed();

}  // namespace rsbn::save
