// A seam in the file layer for fault tests: every system call of a save that can fail on a
// sound machine (a full disk, a failing disk, a file size limit) first asks a hook, and a
// hook that answers with an error number makes the call fail with it, unmade.
#pragma once

#include <functional>

namespace rsbn {

// The system calls of a save, in the order a save makes them.
enum class FileCall {
  CreateUnnamed,  // open(O_TMPFILE) of a temporary file without a name
  Create,         // a named temporary file (or the name an old file is kept under), O_EXCL
  Write,          // write, at most 1 MB a call
  Sync,           // fsync of the new file
  Link,           // linkat: naming the new file, or keeping an old one under a second name
  Rename,         // rename over the target (or putting an old file back)
  SyncFolder,     // fsync of the target's folder after the rename
};

const char* FileCallName(FileCall call);

// Called before each of the calls above; returns 0 to make the call, or an errno value
// (ENOSPC, EIO, EFBIG...) to fail it with. An empty hook removes it. One hook per
// process, set and called on one thread: a seam for tests.
using FileFaultHook = std::function<int(FileCall)>;
void SetFileFaultHook(FileFaultHook hook);

}  // namespace rsbn
