/*
 * Tests the file layer. AtomicFile writes into a temporary file and puts it at the target only on
 * Commit. CommitTogether commits several AtomicFiles so that either all land or the folder is left
 * as it was. ReadFileBytes and LoadRouteFile refuse inputs that are not regular files or pipes, or
 * that exceed a byte limit. CheckOutputFile refuses targets that are not writable regular files,
 * and SameFile compares paths. Each test works in its own TempDir and checks the folder listing as
 * well as contents, so a stray temporary file fails the test.
 */
#include "core/files.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include "core/filefaults.h"
#include "core/routefile.h"

#include <cerrno>
#include <csignal>
#include <fstream>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rsbn {
namespace {

using test::FolderEntries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Runs Create, Write and Finish in that order and stops at the first Diagnostic. An empty result
// means the file is ready to commit, but nothing is at the target yet.
std::optional<Diagnostic> Prepare(AtomicFile& file, std::string_view bytes) {
  std::optional<Diagnostic> error = file.Create();
  if (!error) error = file.Write(bytes);
  if (!error) error = file.Finish();
  return error;
}

// With Fill::ByName the caller fills the temporary path through its own stream instead of calling
// Write. Finish and Commit then treat it as any other writer, and only the target is left in the
// folder.
TEST(AtomicFile, AWriterThatFillsTheFileByItsNameIsCommittedLikeAnyOther) {
  TempDir dir;
  AtomicFile out(dir / "book.xlsx");
  ASSERT_FALSE(out.Create(AtomicFile::Fill::ByName));
  // The unnamed ofstream is destroyed at the end of this statement, so its bytes are flushed and
  // the file is closed before Finish runs.
  std::ofstream(out.TemporaryPath(), std::ios::binary) << "filled by name";
  ASSERT_FALSE(out.Finish());
  ASSERT_FALSE(out.Commit());
  EXPECT_EQ(ReadFile(dir / "book.xlsx"), "filled by name");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"book.xlsx"});
}

TEST(AtomicFile, AFileNeverCommittedLeavesNothingBehind) {
  TempDir dir;
  WriteFile(dir / "old.rpl", "old");
  {
    // The scope ends this AtomicFile without a Commit, so its destructor runs on a finished but
    // uncommitted file. The old content must survive, and the temporary must be gone from the
    // listing.
    AtomicFile out(dir / "old.rpl");
    ASSERT_FALSE(Prepare(out, "new"));
  }
  EXPECT_EQ(ReadFile(dir / "old.rpl"), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"old.rpl"});
}

TEST(CommitTogether, PutsEveryFileInPlaceOrNone) {
  TempDir dir;
  struct Case {
    const char* What;
    bool OldFirst, OldSecond;  // the targets exist before
    bool SecondFails;          // the second rename cannot be made
  };
  const Case cases[] = {
      {"both new", false, false, false},
      {"both replaced", true, true, false},
      {"second fails, first was there", true, true, true},
      {"second fails, first was new", false, true, true},
      {"second fails, neither was there", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from an empty "out" folder, so a leftover from one case cannot pass for a
    // result of the next.
    std::filesystem::remove_all(dir / "out");
    std::filesystem::create_directory(dir / "out");
    if (c.OldFirst) WriteFile(dir / "out" / "a.xlsx", "old a");
    if (c.OldSecond) WriteFile(dir / "out" / "b.html", "old b");
    // A failed commit must bring the folder back to exactly this listing, which is empty when
    // neither target existed.
    const auto before = FolderEntries(dir / "out");

    AtomicFile a(dir / "out" / "a.xlsx"), b(dir / "out" / "b.html");
    ASSERT_FALSE(Prepare(a, "new a"));
    ASSERT_FALSE(b.Create(AtomicFile::Fill::ByName));
    std::ofstream(b.TemporaryPath(), std::ios::binary) << "new b";
    ASSERT_FALSE(b.Finish());
    // The temporary of a is renamed first, by its order in the array. Removing b's temporary then
    // makes the second rename fail after the first succeeded. The checks below therefore require
    // a's rename to be undone: the old a returns, or a new a disappears.
    if (c.SecondFails) std::filesystem::remove(b.TemporaryPath());  // its rename finds nothing
    AtomicFile* files[] = {&a, &b};
    const FileReport report = CommitTogether(files);

    // Ok must be false in exactly the cases where b's temporary was removed; the report text is
    // printed to show why on a mismatch.
    EXPECT_EQ(report.Ok(), !c.SecondFails) << report.Text();
    if (!c.SecondFails) {
      EXPECT_EQ(ReadFile(dir / "out" / "a.xlsx"), "new a");
      EXPECT_EQ(ReadFile(dir / "out" / "b.html"), "new b");
      EXPECT_EQ(FolderEntries(dir / "out"), (std::vector<std::string>{"a.xlsx", "b.html"}));
      continue;
    }
    EXPECT_NE(report.Text().find("b.html: cannot save: "), std::string::npos) << report.Text();
    // This comparison catches a new a.xlsx left behind when a did not exist before, as well as any
    // temporary or kept copy of an old file.
    EXPECT_EQ(FolderEntries(dir / "out"), before) << "no temporary or kept file is left";
    if (c.OldFirst) {
      EXPECT_EQ(ReadFile(dir / "out" / "a.xlsx"), "old a");
    }
    if (c.OldSecond) {
      EXPECT_EQ(ReadFile(dir / "out" / "b.html"), "old b");
    }
  }
}

// A device was read without end (import /dev/zero grew until memory ran out); a file whose
// size implies more points than memory holds ended the program. Inputs are now regular
// files or pipes, up to a limit checked before anything is allocated.
TEST(InputFile, ReadsRegularFilesAndPipesUpToTheLimit) {
  TempDir dir;
  WriteFile(dir / "ten.txt", "0123456789");
  std::filesystem::create_directory(dir / "folder");
  // One FIFO serves every pipe case; each of those cases forks a fresh writer for it.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // A pipe that gives `bytes` and ends, fed by a child process.
  auto feed = [&](std::string bytes) {
    // The child's open of the FIFO for writing blocks until ReadFileBytes opens it for reading.
    // _exit ends the child without running the parent's test-framework cleanup in the forked copy.
    const pid_t child = ::fork();
    if (child == 0) {
      std::ofstream(dir / "fifo", std::ios::binary) << bytes;
      ::_exit(0);
    }
    return child;
  };
  struct Case {
    const char* What;
    std::filesystem::path File;
    std::uintmax_t Limit;
    std::optional<std::string> Fed;  // bytes a child writes into the FIFO
    const char* Error;               // empty: read
  } cases[] = {
      {"a file within the limit", dir / "ten.txt", 10, {}, ""},
      {"a file over the limit", dir / "ten.txt", 9, {}, "cannot read: larger than 9 bytes"},
      {"a pipe within the limit", dir / "fifo", 10, "0123456789", ""},
      {"a pipe over the limit", dir / "fifo", 9, "0123456789", "cannot read: larger than 9 bytes"},
      {"a device",
       "/dev/zero",
       kMaxInputBytes,
       {},
       "cannot read: it is not a regular file or a pipe (a device or socket)"},
      {"a folder", dir / "folder", kMaxInputBytes, {}, "cannot read: it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Cases without fed bytes use 0 as the pid, which the check below takes as "no child to reap".
    const pid_t child = c.Fed ? feed(*c.Fed) : 0;
    // A refused read must leave this sentinel untouched, so the caller's buffer is written only on
    // success.
    std::string bytes = "unchanged";
    const auto error = ReadFileBytes(c.File, bytes, c.Limit);
    if (child > 0) {
      ::kill(child, SIGKILL);  // a writer refused halfway waits for a reader no more
      ::waitpid(child, nullptr, 0);
    }
    if (*c.Error == '\0') {
      EXPECT_FALSE(error) << error->Text();
      EXPECT_EQ(bytes, "0123456789");
    } else {
      ASSERT_TRUE(error);
      // Only the over-limit cases add the clause about the input maximum. Device and folder
      // refusals end at their reason.
      EXPECT_EQ(error->Text(), DisplayPath(c.File) + ": " + c.Error +
                                   (c.Limit == 9 ? ", the most an input file may hold" : ""));
      EXPECT_EQ(bytes, "unchanged");
    }
  }
}

TEST(InputFile, ASparseHugeRouteFileIsRefusedBeforeAnythingIsAllocated) {
  TempDir dir;
  WriteFile(dir / "huge.rpl", "RaPl");
  // 100 << 30 is 107,374,182,400 bytes. The file is sparse and takes almost no disk space, but its
  // reported size alone is far over the 256 MB limit. That size is enough to refuse the file
  // without reading it.
  std::filesystem::resize_file(dir / "huge.rpl", std::uintmax_t{100} << 30);  // 100 GB, sparse
  // A one-point route named KEEP shows at the end that the refused load left the route untouched.
  RouteList route = test::MakeRoute({test::Point("KEEP")});
  const FileReport report = LoadRouteFile(route, dir / "huge.rpl");
  ASSERT_FALSE(report.Ok());
  EXPECT_EQ(report.Text(),
            DisplayPath(dir / "huge.rpl") +
                ": cannot read: larger than 256 MB, the most an input file may hold");
  ASSERT_EQ(RouteCount(route), 1);
  EXPECT_EQ(NameText(route.Points[0].WayName), "KEEP");
}

// An output that was a device or a FIFO was replaced by a regular file.
TEST(AtomicFile, OnlyARegularFileIsReplaced) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The link names the FIFO by a relative path. Its refusal carries the FIFO's reason, so the
  // check judges what the link reaches, not the link itself.
  std::filesystem::create_symlink("fifo", dir / "link-to-fifo");
  std::filesystem::create_directory(dir / "folder");
  const std::pair<const char*, const char*> cases[] = {
      {"fifo", "it is not a regular file (a device, FIFO or socket)"},
      {"link-to-fifo", "it is not a regular file (a device, FIFO or socket)"},
      {"folder", "it is a folder"},
  };
  for (const auto& [name, why] : cases) {
    const std::string expected = DisplayPath(dir / name) + ": cannot save: " + why;
    // A returned Diagnostic means the target is refused; an empty optional means it may be
    // written.
    const auto checked = CheckOutputFile(dir / name);
    ASSERT_TRUE(checked) << name;
    EXPECT_EQ(checked->Text(), expected);
    // WriteFileAtomically refuses with the same text as the check. The listing below shows it made
    // no temporary and renamed nothing over the targets.
    const FileReport report = WriteFileAtomically(dir / name, "bytes");
    EXPECT_EQ(report.Text(), expected);
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link-to-fifo"));
  EXPECT_EQ(FolderEntries(dir.path()),
            (std::vector<std::string>{"fifo", "folder", "link-to-fifo"}));
  // A path that does not exist yet and an ordinary writable file are both accepted.
  EXPECT_FALSE(CheckOutputFile(dir / "new.rpl"));
  WriteFile(dir / "old.rpl", "old");
  EXPECT_FALSE(CheckOutputFile(dir / "old.rpl"));
}

// Save As over a file the user may not write replaced it all the same, since the folder
// allowed the rename: it is refused now, as a save dialog refuses it, with the reason. The
// superuser, whom the system lets write anything, is held to the mode bits.
TEST(AtomicFile, AFileTheUserMayNotWriteIsRefused) {
  TempDir dir;
  // Root passes the system's permission checks, so only root can set up the other-owner cases. The
  // expected refusals still apply to root, judged from the mode bits.
  const bool root = ::geteuid() == 0;
  const passwd* user = ::getpwuid(::geteuid());
  // For files this user owns, the refusal is expected to name the owner as "me". Without a passwd
  // entry, the numeric uid is expected instead.
  const std::string me = user ? user->pw_name : std::to_string(::geteuid());
  // Only write permission decides. 0200 passes though the file is unreadable, and 0666 owned by
  // someone else passes. 0644 owned by someone else is refused because only its owner may write
  // it.
  struct Case {
    const char* Name;
    mode_t Mode;
    bool OtherOwner;  // owned by "nobody" (needs root to set up)
    std::string Why;  // empty: replaced
  } cases[] = {
      {"read-only.rpl", 0444, false, "the file is not writable for you (mode 0444, owner "},
      {"no-bits.rpl", 0000, false, "the file is not writable for you (mode 0000, owner "},
      {"others.rpl", 0644, true, "the file is not writable for you (mode 0644, owner "},
      {"shared.rpl", 0666, true, ""},
      {"write-only.rpl", 0200, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without root, chown to another owner would fail, so those two cases are skipped. That is the
    // 4 entries subtracted at the end.
    if (c.OtherOwner && !root) continue;
    const std::filesystem::path file = dir / c.Name;
    WriteFile(file, "old");
    if (c.OtherOwner) {
      // The final check expects this owner to appear as "owner nobody)" in the refusal.
      ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), c.Mode), 0);
    // Both the file and a symlink to it are tried. The verdict must follow the link, while the
    // message must name the path that was given.
    std::filesystem::create_symlink(c.Name, dir / ("link-" + std::string(c.Name)));
    for (const std::filesystem::path& target : {file, dir / ("link-" + std::string(c.Name))}) {
      const auto checked = CheckOutputFile(target);
      const FileReport report = WriteFileAtomically(target, "new");
      if (c.Why.empty()) {
        EXPECT_FALSE(checked) << checked->Text();
        EXPECT_TRUE(report.Ok()) << report.Text();
        continue;
      }
      const std::string expected = DisplayPath(target) + ": cannot save: " + c.Why;
      ASSERT_TRUE(checked);
      // Only the prefix is compared, because the owner's name in other-owner cases depends on the
      // system. The user's own files get a full comparison below.
      EXPECT_EQ(checked->Text().substr(0, expected.size()), expected);
      EXPECT_EQ(report.Text().substr(0, expected.size()), expected);
      if (!c.OtherOwner) {
        EXPECT_EQ(report.Text(), expected + me + ")");
      }
      ::chmod(file.c_str(), 0600);
      EXPECT_EQ(ReadFile(file), "old");
      ::chmod(file.c_str(), c.Mode);
    }
  }
  if (root) {
    EXPECT_NE(CheckOutputFile(dir / "others.rpl")->Text().find("owner nobody)"), std::string::npos);
  }
  // Each case leaves exactly its file and its link: 10 entries as root, 6 otherwise. A temporary
  // left by any refused save would raise the count.
  EXPECT_EQ(FolderEntries(dir.path()).size(), 2 * std::size(cases) - (root ? 0 : 4))
      << "no temporary file is left";
}

// A replaced file keeps its permissions, however the new one was made; a new file gets
// those any new file gets, 0666 less the umask.
TEST(AtomicFile, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  TempDir dir;
  struct Writer {
    const char* What;
    // When Unnamed is false, the fault hook below makes CreateUnnamed fail with EOPNOTSUPP, so
    // AtomicFile has to take its other way of making the temporary.
    bool Unnamed;  // the file system makes unnamed files
    bool ByName;
  } writers[] = {{"unnamed", true, false}, {"named", false, false}, {"by name", true, true}};
  const struct {
    std::optional<mode_t> Old;  // none: a new file
    mode_t Umask;
    // For a new file the mode is 0666 with the umask bits cleared. 022 gives 0644, 077 gives 0600
    // and 027 gives 0640. An existing file keeps its mode whatever the umask.
    mode_t Expected;
  } cases[] = {
      {0640, 022, 0640}, {0755, 077, 0755}, {0604, 022, 0604}, {0666, 077, 0666},
      {{}, 022, 0644},   {{}, 077, 0600},   {{}, 027, 0640},
  };
  // The umask is process-wide. The saved value is restored after all cases so later tests see the
  // umask they started with.
  const mode_t saved = ::umask(022);
  for (const Writer& w : writers) {
    // The hook is called for each guarded file call. Returning an errno makes that call fail, and
    // returning 0 lets it proceed.
    SetFileFaultHook([&](FileCall call) {
      return call == FileCall::CreateUnnamed && !w.Unnamed ? EOPNOTSUPP : 0;
    });
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(w.What) + ", umask " + std::to_string(c.Umask) + ", old mode " +
                   (c.Old ? std::to_string(*c.Old) : "none"));
      std::filesystem::remove_all(dir / "out");
      std::filesystem::create_directory(dir / "out");
      const std::filesystem::path file = dir / "out" / "route.rpl";
      if (c.Old) {
        WriteFile(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), *c.Old), 0);
      }
      ::umask(c.Umask);
      AtomicFile out(file);
      std::optional<Diagnostic> error =
          out.Create(w.ByName ? AtomicFile::Fill::ByName : AtomicFile::Fill::Bytes);
      if (!error && w.ByName) std::ofstream(out.TemporaryPath(), std::ios::binary) << "new";
      if (!error && !w.ByName) error = out.Write("new");
      if (!error) error = out.Finish();
      if (!error) error = out.Commit();
      ::umask(022);
      ASSERT_FALSE(error) << error->Text();
      struct stat st {};
      ASSERT_EQ(::stat(file.c_str(), &st), 0);
      // Masking with 07777 drops the file-type bits, leaving the permission, setuid, setgid and
      // sticky bits.
      EXPECT_EQ(st.st_mode & 07777, c.Expected);
      EXPECT_EQ(ReadFile(file), "new");
    }
  }
  // Clearing the hook keeps the injected fault from reaching later tests.
  SetFileFaultHook({});
  ::umask(saved);
}

TEST(AtomicFile, AReadOnlyFolderKeepsItsFiles) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  std::filesystem::create_directory(dir / "ro");
  WriteFile(dir / "ro" / "sheet.html", "old table");
  WriteFile(dir / "sheet.xlsx", "old workbook");
  ::chmod((dir / "sheet.xlsx").c_str(), 0200);  // writable, not readable
  ::chmod((dir / "ro").c_str(), 0555);
  AtomicFile book(dir / "sheet.xlsx"), table(dir / "ro" / "sheet.html");
  // The workbook is prepared but never committed. After the table's error, its old content must
  // still be in place.
  ASSERT_FALSE(Prepare(book, "new workbook"));
  const auto error = Prepare(table, "new table");
  ASSERT_TRUE(error);
  EXPECT_NE(error->Text().find("sheet.html: cannot save: Permission denied"), std::string::npos);
  ::chmod((dir / "sheet.xlsx").c_str(), 0600);
  EXPECT_EQ(ReadFile(dir / "sheet.xlsx"), "old workbook");
  EXPECT_EQ(ReadFile(dir / "ro" / "sheet.html"), "old table");
}

TEST(SameFile, NamesOfOneFile) {
  TempDir dir;
  WriteFile(dir / "a.rpl", "a");
  WriteFile(dir / "b.rpl", "b");
  std::filesystem::create_hard_link(dir / "a.rpl", dir / "hard.rpl");
  std::filesystem::create_symlink("a.rpl", dir / "soft.rpl");
  std::filesystem::create_directory(dir / "sub");
  const std::filesystem::path cases[][2] = {
      {dir / "a.rpl", dir / "hard.rpl"},
      {dir / "a.rpl", dir / "soft.rpl"},
      {dir / "a.rpl", dir / "sub" / ".." / "a.rpl"},
      {dir / "new.rpl", dir / "sub" / ".." / "new.rpl"},  // not there yet
  };
  // Hard links, symlinks and paths through ".." all name one file. A path that does not exist yet
  // still matches another spelling that resolves to the same place.
  for (const auto& c : cases) EXPECT_TRUE(SameFile(c[0], c[1])) << c[0] << " " << c[1];
  EXPECT_FALSE(SameFile(dir / "a.rpl", dir / "b.rpl"));
  EXPECT_FALSE(SameFile(dir / "new.rpl", dir / "new.html"));
  // sub/a.rpl does not exist and lies in another folder, so it differs from a.rpl.
  EXPECT_FALSE(SameFile(dir / "a.rpl", dir / "sub" / "a.rpl"));
}

}  // namespace
}  // namespace rsbn
