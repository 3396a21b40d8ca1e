// rsbn-route-cli export, run as a program, and the drawing module it opens for a PDF.
#include "core/formats/rpl.h"
#include "support/cli_run.h"
#include "support/support.h"
#include "zip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rsbn {
namespace {

using test::RunCli;

const std::string kExportUsage =
    "export ROUTE [--xlsx SHEET.xlsx] [--pdf SHEET.pdf] [--html SHEET.html] [--paper a4|a5] "
    "[--landscape] [--name-method 0|1] [--name-number 0-100]";

TEST(ExportCommand, WritesTheWorkbookAndTheTableOrNothing) {
  test::TempDir dir;
  const std::string sample = std::string(RSBN_EXAMPLES) + "/moscow-yaroslavl.rpl";
  ASSERT_TRUE(SaveRpl(Route{}, dir / "empty.rpl").Ok());
  const std::string xlsx = "out.xlsx", html = "out.html";

  struct Case {
    std::vector<std::string> Args;
    int Exit;
    bool Written;         // out.xlsx (and out.html when asked) exist afterwards
    std::string Message;  // in what the program wrote to standard error
  };
  const Case cases[] = {
      {{"export", sample, "--xlsx", xlsx, "--html", html, "--name-method", "1", "--name-number",
        "1"},
       0,
       true,
       ""},
      {{"export", "empty.rpl", "--xlsx", xlsx}, 1, false, "empty.rpl: the route is empty"},
      {{"export", sample, "--xlsx", xlsx, "--html", "none/out.html"},
       1,
       false,
       "out.html: cannot save"},
      {{"export", "missing.rpl", "--xlsx", xlsx}, 1, false, "missing.rpl: cannot read"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir / xlsx);
    std::filesystem::remove(dir / html);
    const test::CliRun run = RunCli(dir, c.Args);
    EXPECT_EQ(run.status, c.Exit) << c.Args[1] << "\n" << run.err;
    EXPECT_EQ(std::filesystem::exists(dir / xlsx), c.Written) << c.Args[1];
    EXPECT_NE(run.err.find(c.Message), std::string::npos) << c.Args[1] << "\n" << run.err;
  }

  // A file that was there stays as it was when the other cannot be written, and no
  // temporary file is left behind.
  test::WriteFile(dir / xlsx, "old");
  EXPECT_EQ(RunCli(dir, cases[2].Args).status, 1);
  EXPECT_EQ(test::ReadFile(dir / xlsx), "old");
  test::WriteFile(dir / html, "old");
  EXPECT_EQ(RunCli(dir, {"export", sample, "--xlsx", "none/out.xlsx", "--html", html}).status, 1);
  EXPECT_EQ(test::ReadFile(dir / html), "old");
  EXPECT_EQ(
      test::FolderEntries(dir.path()),
      (std::vector<std::string>{"empty.rpl", "out.html", "out.xlsx", "stderr.txt", "stdout.txt"}));

  // The first case's files: a zip, and the table with the names cut after their first word.
  RunCli(dir, cases[0].Args);
  EXPECT_EQ(test::ReadFile(dir / xlsx).substr(0, 2), "PK");
  const std::string table = test::ReadFile(dir / html);
  EXPECT_NE(table.find(">UUWW - UUDL</td>"), std::string::npos);
  EXPECT_NE(table.find(">Тверь </td>"), std::string::npos);
}

TEST(ExportCommand, MistakesOnTheCommandLineWriteNothing) {
  test::TempDir dir;
  const std::string sample = std::string(RSBN_EXAMPLES) + "/moscow-yaroslavl.rpl";
  const struct {
    std::vector<std::string> Args;
    std::string Message;
  } cases[] = {
      {{"export", sample}, "missing --xlsx or --pdf"},
      {{"export", sample, "--xlsx", "s.xlsx", "--name-method", "2"},
       "--name-method must be 0 or 1, not '2'"},
      {{"export", sample, "--xlsx", "s.xlsx", "--name-number", "x"},
       "--name-number must be a whole number, not 'x'"},
      {{"export", sample, "--xlsx", "s.xlsx", "--name-number", "-5"},
       "--name-number must be from 0 to 100, not '-5'"},
      {{"export", sample, "--xlsx", "s.xlsx", "--name-number", "101"},
       "--name-number must be from 0 to 100, not '101'"},
      {{"export", sample, "--xlsx", "s.xlsx", "--paper", "letter"},
       "--paper must be a4 or a5, not 'letter'"},
  };
  for (const auto& c : cases) {
    const test::CliRun run = RunCli(dir, c.Args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, test::UsageRefusal(c.Message, "export", kExportUsage));
  }
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

TEST(ExportCommand, WritesTheSameSheetAsTheWindow) {
  test::TempDir dir;
  // The settings of the kept outputs: whole names, "." as the decimal separator.
  ASSERT_EQ(RunCli(dir, {"export", RSBN_EXAMPLES "/moscow-yaroslavl.rpl", "--xlsx", "out.xlsx",
                         "--html", "out.html"})
                .status,
            0);
  EXPECT_TRUE(test::ReadFile(dir / "out.html") ==
              test::ReadFile(test::TestData("golden/sample.html")));
  EXPECT_TRUE(test::ZipPart(dir / "out.xlsx", "xl/worksheets/sheet1.xml") ==
              test::ReadFile(test::TestData("golden/sample.sheet1.xml")));
}

// The commands that draw open the drawing module when they draw, and say which file they
// could not use; the others do not need it.
TEST(DrawModule, AMissingModuleIsAnErrorNamingItAndOnlyForDrawing) {
#ifndef RSBN_CLI_DRAWS
  GTEST_SKIP() << "a build without Qt has no drawing module";
#endif
  test::TempDir dir;
  const std::string sample = std::string(RSBN_EXAMPLES) + "/moscow-yaroslavl.rpl";
  const std::string missing = (dir / "none" / "draw.so").string();
  const std::string elsewhere = "RSBN_DRAW_MODULE=" + test::ShellQuote(missing) + " ";
  const std::string refused = "rsbn-route-cli: error: " + missing +
                              ": cannot use the drawing module, which draws maps and PDF pages: ";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"export", sample, "--pdf", "s.pdf", "--xlsx", "s.xlsx"},
           {"map", sample, "-o", "m.png"}}) {
    const test::CliRun run = RunCli(dir, args, elsewhere);
    EXPECT_EQ(run.status, 1) << args[0];
    EXPECT_EQ(run.err.substr(0, refused.size()), refused) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
  EXPECT_EQ(RunCli(dir, {"export", sample, "--xlsx", "s.xlsx"}, elsewhere).status, 0);
  EXPECT_EQ(RunCli(dir, {"show", sample}, elsewhere).status, 0);
  // The module the build made is found without being named.
  EXPECT_EQ(RunCli(dir, {"map", sample, "-o", "m.svg", "--size", "64x64"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "m.svg"));
}

}  // namespace
}  // namespace rsbn
