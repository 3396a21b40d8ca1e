// Saves under faults of the machine: every system call of a save failed in turn, a writer
// killed at every system call, and what killed writers leave behind.
#include "core/filefaults.h"
#include "core/files.h"
#include "core/routefile.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rsbn {
namespace {

using test::FolderEntries;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The fault hook of one test: calls that always fail (a file system without a feature),
// and the k-th call made that fails with `Error`. Records the calls made.
struct Faults {
  std::map<FileCall, int> Always;
  std::size_t FailAt = 0;  // 1-based; 0 fails nothing
  int Error = 0;
  std::vector<FileCall> Made;

  Faults() {
    SetFileFaultHook([this](FileCall call) {
      if (const auto it = Always.find(call); it != Always.end()) return it->second;
      Made.push_back(call);
      return Made.size() == FailAt ? Error : 0;
    });
  }
  ~Faults() { SetFileFaultHook({}); }
  Faults(const Faults&) = delete;
  Faults& operator=(const Faults&) = delete;
};

std::string CallList(const std::vector<FileCall>& calls) {
  std::string text;
  for (FileCall c : calls) text += std::string(text.empty() ? "" : ", ") + FileCallName(c);
  return text;
}

// A writer that fills its file by name, as the workbook writer does.
FileReport SaveByName(const std::filesystem::path& file, const std::string& bytes) {
  AtomicFile out(file);
  FileReport report;
  std::optional<Diagnostic> error = out.Create(AtomicFile::Fill::ByName);
  if (!error) std::ofstream(out.TemporaryPath(), std::ios::binary) << bytes;
  if (!error) error = out.Finish();
  if (!error) error = out.Commit();
  if (error) report.Errors.push_back(*error);
  if (out.Warning()) report.Warnings.push_back(*out.Warning());
  return report;
}

// Two outputs put in place together, as the export writes its workbook and its table.
FileReport SaveTwo(const std::filesystem::path& a, const std::string& bytesA,
                   const std::filesystem::path& b, const std::string& bytesB) {
  AtomicFile fa(a), fb(b);
  for (auto [file, bytes] : {std::pair{&fa, &bytesA}, std::pair{&fb, &bytesB}}) {
    std::optional<Diagnostic> error = file->Create();
    if (!error) error = file->Write(*bytes);
    if (!error) error = file->Finish();
    if (error) return FileReport{{*error}, {}};
  }
  AtomicFile* files[] = {&fa, &fb};
  return CommitTogether(files);
}

RouteList Route(int points, int seed) {
  RouteList route;
  for (int i = 0; i < points; ++i) {
    RoutePoint p = test::Point("P" + std::to_string(seed) + "-" + std::to_string(i))
                       .At({test::N(40 + i % 40, 1.5f), test::E(30 + seed % 50, 2.5f)});
    p.Reserved = static_cast<std::uint32_t>(seed);
    RouteAppend(route, p);
  }
  return route;
}

struct Scenario {
  const char* Name;
  std::map<FileCall, int> Always;                        // the file system's missing features
  std::vector<std::pair<const char*, const char*>> Old;  // files there before, and their bytes
  std::function<FileReport(const TempDir&)> Save;
  std::vector<std::pair<const char*, std::string>> New;  // what the save writes
};

const std::string kNewRoute = EncodeRouteFile(Route(3000, 2));  // more than one write

std::vector<Scenario> Scenarios() {
  const std::string book = "new workbook", table = "<table>new</table>";
  auto route = [](const TempDir& d) { return SaveRouteFile(Route(3000, 2), d / "route.rpl"); };
  auto workbook = [book](const TempDir& d) { return SaveByName(d / "sheet.xlsx", book); };
  auto both = [book, table](const TempDir& d) {
    return SaveTwo(d / "sheet.xlsx", book, d / "sheet.html", table);
  };
  const std::map<FileCall, int> named = {{FileCall::CreateUnnamed, EOPNOTSUPP}};
  const std::map<FileCall, int> noLinks = {{FileCall::CreateUnnamed, EOPNOTSUPP},
                                           {FileCall::Link, EPERM}};
  return {
      {"route file, new", {}, {}, route, {{"route.rpl", kNewRoute}}},
      {"route file, replaced", {}, {{"route.rpl", "old route"}}, route, {{"route.rpl", kNewRoute}}},
      {"route file, named temporary",
       named,
       {{"route.rpl", "old route"}},
       route,
       {{"route.rpl", kNewRoute}}},
      {"workbook by name, new", {}, {}, workbook, {{"sheet.xlsx", book}}},
      {"workbook by name, replaced",
       {},
       {{"sheet.xlsx", "old workbook"}},
       workbook,
       {{"sheet.xlsx", book}}},
      {"two outputs, both replaced",
       {},
       {{"sheet.xlsx", "old workbook"}, {"sheet.html", "old"}},
       both,
       {{"sheet.xlsx", book}, {"sheet.html", table}}},
      {"two outputs, workbook replaced",
       {},
       {{"sheet.xlsx", "old workbook"}},
       both,
       {{"sheet.xlsx", book}, {"sheet.html", table}}},
      {"two outputs, table replaced",
       {},
       {{"sheet.html", "old"}},
       both,
       {{"sheet.xlsx", book}, {"sheet.html", table}}},
      {"two outputs, no hard links",
       noLinks,
       {{"sheet.xlsx", "old workbook"}, {"sheet.html", "old"}},
       both,
       {{"sheet.xlsx", book}, {"sheet.html", table}}},
  };
}

// The file's bytes, read after giving the owner read permission back.
std::string Bytes(const std::filesystem::path& file) {
  ::chmod(file.c_str(), 0600);
  return ReadFile(file);
}

void PutOldFiles(const TempDir& dir, const Scenario& s) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    std::filesystem::remove_all(entry.path());
  for (const auto& [name, bytes] : s.Old) {
    WriteFile(dir / name, bytes);
    // An old workbook the program may not read is kept all the same: it is never read.
    if (std::string(name) == "sheet.xlsx") ::chmod((dir / name).c_str(), 0200);
  }
}

// Every call of every save fails in turn with each error: the save reports the error, and
// every old file is there byte for byte, every new one absent, no temporary file left.
// A failed sync of the folder comes after the rename: the new files stand, with a warning.
TEST(FileFaults, EveryFailedCallLeavesTheOldFilesAndNoTemporaryFile) {
  TempDir dir;
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.Name);
    PutOldFiles(dir, s);
    std::vector<FileCall> calls;
    {
      Faults dry;
      dry.Always = s.Always;
      const FileReport report = s.Save(dir);
      ASSERT_TRUE(report.Ok() && report.Warnings.empty()) << report.Text();
      calls = dry.Made;
    }
    for (const auto& [name, bytes] : s.New) EXPECT_EQ(Bytes(dir / name), bytes);
    SCOPED_TRACE("calls: " + CallList(calls));
    for (int error : {ENOSPC, EIO, EFBIG}) {
      for (std::size_t k = 1; k <= calls.size(); ++k) {
        SCOPED_TRACE(std::string("call ") + std::to_string(k) + " (" + FileCallName(calls[k - 1]) +
                     ") fails with " + std::strerror(error));
        PutOldFiles(dir, s);
        const std::vector<std::string> before = FolderEntries(dir.path());
        FileReport report;
        {
          Faults faults;
          faults.Always = s.Always;
          faults.FailAt = k;
          faults.Error = error;
          report = s.Save(dir);
        }
        const std::string why = std::strerror(error);
        if (calls[k - 1] == FileCall::SyncFolder) {
          ASSERT_TRUE(report.Ok()) << report.Text();
          ASSERT_EQ(report.Warnings.size(), 1u) << report.Text();
          EXPECT_NE(report.Text().find("folder could not be synced to disk: " + why),
                    std::string::npos)
              << report.Text();
          for (const auto& [name, bytes] : s.New) EXPECT_EQ(Bytes(dir / name), bytes);
          continue;
        }
        ASSERT_FALSE(report.Ok());
        EXPECT_NE(report.Text().find(": cannot save: "), std::string::npos) << report.Text();
        EXPECT_NE(report.Text().find(why), std::string::npos) << report.Text();
        EXPECT_EQ(FolderEntries(dir.path()), before) << report.Text();
        for (const auto& [name, bytes] : s.Old) EXPECT_EQ(Bytes(dir / name), bytes) << name;
      }
    }
  }
}

// When the old file cannot be put back either, it is not removed: the error says where it is.
TEST(FileFaults, AnOldFileThatCannotBePutBackStaysUnderItsSecondName) {
  TempDir dir;
  WriteFile(dir / "sheet.xlsx", "old workbook");
  WriteFile(dir / "sheet.html", "old table");
  int renames = 0;
  SetFileFaultHook([&](FileCall call) {
    // The second rename puts the table in place, the third would put the old workbook back.
    return call == FileCall::Rename && (++renames == 2 || renames == 3) ? EIO : 0;
  });
  const FileReport report = SaveTwo(dir / "sheet.xlsx", "new workbook", dir / "sheet.html", "new");
  SetFileFaultHook({});
  ASSERT_EQ(report.Errors.size(), 2u) << report.Text();
  EXPECT_NE(report.Errors[0].Text().find("sheet.html: cannot save: Input/output error"),
            std::string::npos);
  const std::string& message = report.Errors[1].Message;
  const std::string marker = "it is kept as ";
  ASSERT_NE(message.find("the old file could not be put back (Input/output error); " + marker),
            std::string::npos)
      << message;
  const std::filesystem::path kept = message.substr(message.find(marker) + marker.size());
  EXPECT_EQ(kept.parent_path(), dir.path());
  EXPECT_EQ(ReadFile(kept), "old workbook");
  EXPECT_EQ(ReadFile(dir / "sheet.html"), "old table");
}

// A writer killed at any call of its save leaves the old file or the new one, never a part.
// Its temporary file has a name only between its naming and its rename; the next save
// removes it. The child raises SIGKILL at the k-th call: no timing is involved.
TEST(FileFaults, AWriterKilledAtAnyCallLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const RouteList older = Route(8000, 1), newer = Route(8000, 2), newest = Route(2, 3);
  const std::string oldBytes = EncodeRouteFile(older), newBytes = EncodeRouteFile(newer);
  const auto target = dir / "route.rpl";
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed ? "unnamed temporary file" : "named temporary file");
    std::map<FileCall, int> always;
    if (!unnamed) always[FileCall::CreateUnnamed] = EOPNOTSUPP;
    std::vector<FileCall> calls;
    ASSERT_TRUE(SaveRouteFile(older, target).Ok());
    {
      Faults dry;
      dry.Always = always;
      ASSERT_TRUE(SaveRouteFile(newer, target).Ok());
      calls = dry.Made;
    }
    ASSERT_GE(calls.size(), 7u) << CallList(calls);  // three writes of at most 1 MB
    for (std::size_t k = 1; k <= calls.size(); ++k) {
      SCOPED_TRACE(std::to_string(k) + ": " + FileCallName(calls[k - 1]));
      ASSERT_TRUE(SaveRouteFile(older, target).Ok());
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::size_t made = 0;
        SetFileFaultHook([&](FileCall call) {
          if (const auto it = always.find(call); it != always.end()) return it->second;
          if (++made == k) ::raise(SIGKILL);
          return 0;
        });
        SaveRouteFile(newer, target);
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

      const bool renamed = std::find(calls.begin(), calls.begin() + static_cast<long>(k - 1),
                                     FileCall::Rename) != calls.begin() + static_cast<long>(k - 1);
      EXPECT_TRUE(ReadFile(target) == (renamed ? newBytes : oldBytes));
      // A temporary file has a name from its creation (mkstemp) or its link to the rename.
      const auto named =
          std::find(calls.begin(), calls.end(), unnamed ? FileCall::Link : FileCall::Create) -
          calls.begin();
      const bool leftover = !renamed && static_cast<long>(k) > named + 1;
      const std::vector<std::string> entries = FolderEntries(dir.path());
      EXPECT_EQ(entries.size(), leftover ? 2u : 1u) << ::testing::PrintToString(entries);
      ASSERT_TRUE(SaveRouteFile(newest, target).Ok());
      EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"route.rpl"})
          << "the next save removes what the killed one left";
    }
  }
}

// What writers left: removed when nobody holds it, kept while a writer does, never a file
// of another name or an old file's only copy.
TEST(FileFaults, ASaveRemovesOnlyWhatDeadWritersLeftBesideItsTarget) {
  TempDir dir;
  WriteFile(dir / "route.rpl", "old");
  std::vector<std::string> kept = {"route.rpl",
                                   "route.rpl.tmp",
                                   "route.rpl.AbC12.tmp",
                                   "other.rpl.AbC123.tmp",
                                   "route.rpl.Held01.tmp",
                                   "route.rpl.Copy01.old"};
  std::sort(kept.begin(), kept.end());
  for (const char* name :
       {"route.rpl.tmp", "route.rpl.AbC12.tmp", "other.rpl.AbC123.tmp", "route.rpl.Dead01.tmp",
        "route.rpl.Dead02.tmp", "route.rpl.Held01.tmp", "route.rpl.Copy01.old"})
    WriteFile(dir / name, "left");
  std::filesystem::create_hard_link(dir / "route.rpl", dir / "route.rpl.Link01.old");
  const int held = ::open((dir / "route.rpl.Held01.tmp").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0);  // a live writer's

  ASSERT_TRUE(WriteFileAtomically(dir / "route.rpl", "new").Ok());
  ::close(held);
  EXPECT_EQ(FolderEntries(dir.path()), kept);
  EXPECT_EQ(ReadFile(dir / "route.rpl"), "new");
}

}  // namespace
}  // namespace rsbn
