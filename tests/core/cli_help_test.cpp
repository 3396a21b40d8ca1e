// The command-line program's help, version and answer to a mistyped command.
#include "support/cli_run.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

using test::RunCli;
using test::TempDir;

// Every build has these; map only a build with Qt.
const char* const kCommands[] = {"import", "assign", "calc",    "show", "plan",
                                 "magvar", "export", "convert", "fix"};

// Both help flags must exit with 0 and write nothing to standard error. For each command the help
// must give both a listing line and an example line that starts with the program name.
TEST(CliHelp, TheProgramsHelpListsEveryCommandWithAnExample) {
  TempDir dir;
  for (const char* help : {"--help", "-h"}) {
    const test::CliRun r = RunCli(dir, {help});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const char* command : kCommands) {
      // The name is searched with a leading newline plus two spaces and a trailing space, so it
      // matches only as a whole word at the start of an indented line.
      EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
      EXPECT_NE(r.out.find(std::string("\n  rsbn-route-cli ") + command + " "), std::string::npos)
          << "no example of " << command;
    }
  }
}

TEST(CliHelp, EachCommandsHelpGivesItsUsageOptionsAndAnExample) {
  TempDir dir;
  // For each of these commands, the texts its help must contain. The loop after the list then
  // checks every command for a usage line and an example block.
  const struct {
    const char* command;
    std::vector<std::string> shows;
  } cases[] = {
      {"plan", {"usage: rsbn-route-cli plan PLAN --db RSBN.db", "--magvar", "--reach KM"}},
      {"export", {"--pdf SHEET.pdf", "--paper a4|a5", "--landscape", "--name-number 0-100"}},
      {"fix", {"--beacon NAME", "--azimuth A", "--range R", "km, 0 to 20000"}},
      {"magvar", {"minus the declination", "--point N", "--date YYYY-MM-DD"}},
  };
  for (const auto& c : cases) {
    const test::CliRun r = RunCli(dir, {c.command, "--help"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& text : c.shows)
      EXPECT_NE(r.out.find(text), std::string::npos) << c.command << ": " << text;
  }
  for (const char* command : kCommands) {
    const test::CliRun r = RunCli(dir, {command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find(std::string("usage: rsbn-route-cli ") + command), std::string::npos);
    // The example must sit on the line directly after the heading "Example:", indented by two
    // spaces.
    EXPECT_NE(r.out.find(std::string("Example:\n  rsbn-route-cli ") + command + " "),
              std::string::npos)
        << r.out;
  }
}

TEST(CliHelp, VersionIsTheProjects) {
  TempDir dir;
  const test::CliRun r = RunCli(dir, {"--version"});
  EXPECT_EQ(r.status, 0);
  // RSBN_PROJECT_VERSION comes from the build, so the expected line follows the project's version
  // without any edit to the test.
  EXPECT_EQ(r.out, std::string("rsbn-route-cli ") + RSBN_PROJECT_VERSION + "\n");
}

TEST(CliHelp, AMistypedCommandGetsTheNearestOne) {
  TempDir dir;
  const struct {
    const char* typed;
    const char* suggested;  // nullptr: nothing is near enough, or two are
  } cases[] = {
      {"plna", "plan"}, {"exprot", "export"}, {"magvr", "magvar"},     {"conv", "convert"},
      {"Show", "show"}, {"asign", "assign"},  {"frobnicate", nullptr}, {"pl", "plan"},
      {"fax", "fix"},   {"xyz", nullptr},
  };
  for (const auto& c : cases) {
    // A second argument is passed so that the refusal comes from the unknown command and not from
    // missing arguments. Status 2 marks a usage error.
    const test::CliRun r = RunCli(dir, {c.typed, "x.rpl"});
    EXPECT_EQ(r.status, 2) << c.typed;
    EXPECT_NE(r.err.find(std::string("rsbn-route-cli: unknown command ") + c.typed),
              std::string::npos)
        << r.err;
    // A difference only in letter case still gets a suggestion ("Show" gives "show"), while
    // "frobnicate" and "xyz" get none.
    if (c.suggested)
      EXPECT_NE(r.err.find(std::string("did you mean '") + c.suggested + "'?"), std::string::npos)
          << r.err;
    else
      EXPECT_EQ(r.err.find("did you mean"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: rsbn-route-cli"), std::string::npos);
  }
}

// The language is read from the variables, so the Russian locale need not be installed.
TEST(CliHelp, UnderARussianLocaleTheProgramSpeaksRussian) {
  TempDir dir;
  // RunCli puts these assignments in front of the command it runs, and the program must choose
  // Russian from them alone.
  const std::string russian = "LC_ALL=ru_RU.UTF-8 LANGUAGE=ru ";
  const test::CliRun help = RunCli(dir, {"--help"}, russian);
  EXPECT_EQ(help.status, 0);
  for (const char* heading : {"\nиспользование: rsbn-route-cli COMMAND", "\nПараметры:\n",
                              "\nКоманды:\n  import ", "\nПримеры (в папке"})
    EXPECT_NE(help.out.find(heading), std::string::npos) << heading << "\n" << help.out;

  // The program's own message and the engine's, each in Russian.
  const test::CliRun usage = RunCli(dir, {"calc"}, russian);
  EXPECT_EQ(usage.status, 2);
  // The whole of standard error is compared: the message, the command's usage line and the pointer
  // to its help, all translated, with guillemets around the help command.
  EXPECT_EQ(usage.err,
            "rsbn-route-cli: не задан входной файл\nиспользование: rsbn-route-cli calc "
            "ROUTE -o OUT\nПодробнее: «rsbn-route-cli calc --help».\n");
  const test::CliRun flag = RunCli(dir, {"show", "x.rpl", "--csv=maybe"}, russian);
  // Only the first line is checked here; the lines after it are the usage text that follows any
  // usage error.
  EXPECT_EQ(flag.err.substr(0, flag.err.find('\n')),
            "rsbn-route-cli: --csv не принимает значения, а задано «maybe»");
  const test::CliRun reach =
      RunCli(dir, {"assign", "x.rpl", "--db", "x.db", "-o", "y.rpl", "--reach", "0"}, russian);
  EXPECT_EQ(reach.err.substr(0, reach.err.find('\n')),
            "rsbn-route-cli: --reach должен быть от 1 до 20000, а не «0»");
  const test::CliRun missing = RunCli(dir, {"show", "none.rpl"}, russian);
  EXPECT_EQ(missing.status, 1);
  // rfind with position 0 checks that the message is a prefix, because the system's reason that
  // follows it can vary.
  EXPECT_EQ(missing.err.rfind("rsbn-route-cli: ошибка: none.rpl: не удаётся прочитать", 0), 0u)
      << missing.err;
}

}  // namespace
}  // namespace rsbn
