#include "core/files.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace rsbn {
namespace {

using test::FolderEntries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

std::optional<Diagnostic> Prepare(AtomicFile& file, std::string_view bytes) {
  std::optional<Diagnostic> error = file.Create();
  if (!error) error = file.Write(bytes);
  if (!error) error = file.Finish();
  return error;
}

TEST(AtomicFile, AWriterThatFillsTheFileByItsNameIsCommittedLikeAnyOther) {
  TempDir dir;
  AtomicFile out(dir / "book.xlsx");
  ASSERT_FALSE(out.Create());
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
    std::filesystem::remove_all(dir / "out");
    std::filesystem::create_directory(dir / "out");
    if (c.OldFirst) WriteFile(dir / "out" / "a.xlsx", "old a");
    if (c.OldSecond) WriteFile(dir / "out" / "b.html", "old b");
    const auto before = FolderEntries(dir / "out");

    AtomicFile a(dir / "out" / "a.xlsx"), b(dir / "out" / "b.html");
    ASSERT_FALSE(Prepare(a, "new a"));
    ASSERT_FALSE(Prepare(b, "new b"));
    if (c.SecondFails) std::filesystem::remove(b.TemporaryPath());  // its rename finds nothing
    AtomicFile* files[] = {&a, &b};
    const FileReport report = CommitTogether(files);

    EXPECT_EQ(report.Ok(), !c.SecondFails) << report.Text();
    if (!c.SecondFails) {
      EXPECT_EQ(ReadFile(dir / "out" / "a.xlsx"), "new a");
      EXPECT_EQ(ReadFile(dir / "out" / "b.html"), "new b");
      EXPECT_EQ(FolderEntries(dir / "out"), (std::vector<std::string>{"a.xlsx", "b.html"}));
      continue;
    }
    EXPECT_NE(report.Text().find("b.html: cannot save: "), std::string::npos) << report.Text();
    EXPECT_EQ(FolderEntries(dir / "out"), before) << "no temporary or kept file is left";
    if (c.OldFirst) {
      EXPECT_EQ(ReadFile(dir / "out" / "a.xlsx"), "old a");
    }
    if (c.OldSecond) {
      EXPECT_EQ(ReadFile(dir / "out" / "b.html"), "old b");
    }
  }
}

}  // namespace
}  // namespace rsbn
