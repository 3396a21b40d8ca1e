// rsbn-route-cli export, run as a program.
#include "core/formats/rpl.h"
#include "support/support.h"
#include "zip.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

namespace rsbn {
namespace {

struct CliRun {
  int Exit = -1;
  std::string Errors;
};

// Runs the program in English whatever the machine's locale, then with `environment`.
CliRun Cli(const std::string& args, const test::TempDir& dir, const std::string& environment = {}) {
  const auto err = dir / "stderr.txt";
  const std::string command = "LANGUAGE= LC_ALL=C " + environment + RSBN_CLI + " " + args + " 2>'" +
                              err.string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  CliRun run;
  run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Errors = test::ReadFile(err);
  return run;
}

TEST(ExportCommand, WritesTheWorkbookAndTheTableOrNothing) {
  test::TempDir dir;
  const std::string sample = std::string(RSBN_EXAMPLES) + "/moscow-yaroslavl.rpl";
  const std::string empty = (dir / "empty.rpl").string();
  ASSERT_TRUE(SaveRpl(Route{}, empty).Ok());
  const std::string xlsx = (dir / "out.xlsx").string(), html = (dir / "out.html").string();

  struct Case {
    std::string Args;
    int Exit;
    bool Written;         // out.xlsx (and out.html when asked) exist afterwards
    const char* Message;  // in what the program wrote to standard error
  };
  const Case cases[] = {
      {"export " + sample + " --xlsx " + xlsx + " --html " + html +
           " --name-method 1 --name-number 1",
       0, true, ""},
      {"export " + empty + " --xlsx " + xlsx, 1, false, "empty.rpl: the route is empty"},
      {"export " + sample + " --xlsx " + xlsx + " --html " + (dir / "none" / "out.html").string(),
       1, false, "out.html: cannot save"},
      {"export " + (dir / "missing.rpl").string() + " --xlsx " + xlsx, 1, false, "missing.rpl"},
      {"export " + sample, 2, false, "missing --xlsx"},
      {"export " + sample + " --xlsx " + xlsx + " --name-method 2", 2, false,
       "--name-method must be 0 or 1"},
      {"export " + sample + " --xlsx " + xlsx + " --name-number x", 2, false,
       "--name-number: 'x' is not a valid"},
      {"export " + sample + " --xlsx " + xlsx + " --name-number -5", 2, false,
       "--name-number must be from 0 to 100, not -5"},
      {"export " + sample + " --xlsx " + xlsx + " --name-number 101", 2, false,
       "--name-number must be from 0 to 100, not 101"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(xlsx);
    std::filesystem::remove(html);
    const CliRun run = Cli(c.Args, dir);
    EXPECT_EQ(run.Exit, c.Exit) << c.Args << "\n" << run.Errors;
    EXPECT_EQ(std::filesystem::exists(xlsx), c.Written) << c.Args;
    EXPECT_NE(run.Errors.find(c.Message), std::string::npos) << c.Args << "\n" << run.Errors;
  }

  // A file that was there stays as it was when the other cannot be written, and no
  // temporary file is left behind.
  test::WriteFile(xlsx, "old");
  EXPECT_EQ(Cli(cases[2].Args, dir).Exit, 1);
  EXPECT_EQ(test::ReadFile(xlsx), "old");
  test::WriteFile(html, "old");
  EXPECT_EQ(Cli("export " + sample + " --xlsx " + (dir / "none" / "out.xlsx").string() +
                    " --html " + html,
                dir)
                .Exit,
            1);
  EXPECT_EQ(test::ReadFile(html), "old");
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"empty.rpl", "out.html", "out.xlsx", "stderr.txt"}));

  // The first case's files: a zip, and the table with the names cut after their first word.
  Cli(cases[0].Args, dir);
  EXPECT_EQ(test::ReadFile(xlsx).substr(0, 2), "PK");
  const std::string table = test::ReadFile(html);
  EXPECT_NE(table.find(">UUWW - UUDL</td>"), std::string::npos);
  EXPECT_NE(table.find(">Тверь </td>"), std::string::npos);
}

TEST(ExportCommand, WritesTheSameSheetAsTheWindow) {
  test::TempDir dir;
  const std::string xlsx = (dir / "out.xlsx").string(), html = (dir / "out.html").string();
  // The settings of the kept outputs: whole names, "." as the decimal separator.
  ASSERT_EQ(Cli("export " RSBN_EXAMPLES "/moscow-yaroslavl.rpl --xlsx " + xlsx + " --html " + html,
                dir, "LC_ALL=C ")
                .Exit,
            0);
  EXPECT_TRUE(test::ReadFile(html) == test::ReadFile(test::TestData("golden/sample.html")));
  EXPECT_TRUE(test::ZipPart(xlsx, "xl/worksheets/sheet1.xml") ==
              test::ReadFile(test::TestData("golden/sample.sheet1.xml")));
}

}  // namespace
}  // namespace rsbn
