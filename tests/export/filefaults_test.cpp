// The workbook under faults of the machine: every system call of its save (the workbook
// writer fills its temporary file by name) fails in turn, and the old workbook stays byte
// for byte with no temporary file left.
#include "core/filefaults.h"
#include "core/files.h"
#include "export/flightsheet.h"
#include "export/sheetxlsx.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace rsbn {
namespace {

TEST(WorkbookFaults, EveryFailedCallLeavesTheOldWorkbook) {
  SheetBuilder builder;
  NoProgress progress;
  ExportFlightSheet(test::MakeRoute({test::Point("UUWW"), test::Point("UUDL")}), {0, 0, '.'},
                    builder, progress);
  const SheetDocument sheet = std::move(builder).TakeDocument();
  test::TempDir dir;
  const auto book = dir / "sheet.xlsx";
  std::vector<FileCall> calls;
  SetFileFaultHook([&](FileCall call) {
    calls.push_back(call);
    return 0;
  });
  const FileReport first = SaveSheetXlsx(sheet, book);
  SetFileFaultHook({});
  ASSERT_TRUE(first.Ok()) << first.Text();
  ASSERT_GE(calls.size(), 4u);
  for (int error : {ENOSPC, EIO, EFBIG}) {
    for (std::size_t k = 1; k <= calls.size(); ++k) {
      if (calls[k - 1] == FileCall::SyncFolder) continue;  // after the rename
      SCOPED_TRACE(std::string(FileCallName(calls[k - 1])) + " fails with " + std::strerror(error));
      test::WriteFile(book, "old workbook");
      std::size_t made = 0;
      SetFileFaultHook([&](FileCall) { return ++made == k ? error : 0; });
      const FileReport report = SaveSheetXlsx(sheet, book);
      SetFileFaultHook({});
      EXPECT_FALSE(report.Ok());
      EXPECT_NE(report.Text().find("sheet.xlsx: cannot save: "), std::string::npos)
          << report.Text();
      EXPECT_EQ(test::ReadFile(book), "old workbook");
      EXPECT_EQ(test::FolderEntries(dir.path()), std::vector<std::string>{"sheet.xlsx"});
    }
  }
}

}  // namespace
}  // namespace rsbn
