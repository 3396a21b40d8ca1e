// The workbook the window saves ("Сохранить лист...") under faults of the machine: every
// system call of its save fails in turn, and the old workbook stays byte for byte.
#include "core/filefaults.h"
#include "core/files.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"
#include "export/sheetxlsx.h"
#include "helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace rsbn {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::string bytes;
  if (ReadFileBytes(file, bytes)) return "<unreadable>";
  return bytes;
}

std::size_t Entries(const std::filesystem::path& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(WorkbookFaults, EveryFailedCallLeavesTheOldWorkbook) {
  test::PointSpec a, b;
  a.WayName = "UUWW";
  b.WayName = "UUDL";
  b.LegDistance = 12.5f;
  SheetModelBackend backend;
  AutomationValue app;
  NoProgress progress;
  ASSERT_EQ(ExportFlightSheet(backend, app, test::MakeRoute({a, b}), {0, 0, '.'}, progress),
            ExportResult::Done);
  test::TempDir dir;
  const auto book = dir / "sheet.xlsx";
  std::size_t calls = 0;
  SetFileFaultHook([&](FileCall) {
    ++calls;
    return 0;
  });
  const FileReport first = SaveExportedSheet(app, book);
  SetFileFaultHook({});
  ASSERT_TRUE(first.Ok()) << first.Text();
  ASSERT_GE(calls, 4u);
  for (int error : {ENOSPC, EIO, EFBIG}) {
    for (std::size_t k = 1; k <= calls; ++k) {
      ASSERT_TRUE(WriteFileAtomically(book, "old workbook").Ok());
      std::size_t made = 0;
      SetFileFaultHook(
          [&](FileCall call) { return ++made == k && call != FileCall::SyncFolder ? error : 0; });
      const FileReport report = SaveExportedSheet(app, book);
      SetFileFaultHook({});
      if (report.Ok()) {
        EXPECT_EQ(Bytes(book).substr(0, 2), "PK") << k;  // only a failed folder sync passes
        continue;
      }
      EXPECT_NE(report.Text().find(std::strerror(error)), std::string::npos) << report.Text();
      EXPECT_EQ(Bytes(book), "old workbook") << k << " " << std::strerror(error);
      EXPECT_EQ(Entries(book.parent_path()), 1u) << "no temporary file is left";
    }
  }
  ReleaseSpreadsheet(app);
}

}  // namespace
}  // namespace rsbn
