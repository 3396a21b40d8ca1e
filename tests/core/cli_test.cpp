// The command-line program run on good and bad inputs.
#include "core/formats/rpl.h"

#include "core/formats/rsbn.h"

#include "support/cli_run.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

namespace rsbn {
namespace {

using test::CliRun;
using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Joins a file name onto the examples folder, whose path the build supplies as RSBN_EXAMPLES.
std::string Examples(const char* name) { return std::string(RSBN_EXAMPLES) + "/" + name; }

TEST(Cli, PlanImportsAssignsCalculatesAndShows) {
  TempDir dir;
  // plan does import, assign and calc in one run, and --csv also prints the resulting table.
  const CliRun r = RunCli(dir, {"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db"),
                                "--csv", "-o", "out.rpl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // CSV rows end in CRLF. The first point has no leg, so its mode and computed columns are empty.
  // TAGAN's beacon stands on the previous point URRR, so its azimuth and range equal its track and
  // leg distance. With no variation, МК equals ЗПУ in every row.
  EXPECT_EQ(r.out,
            "ППМ,Частота,Координаты,Склон,РСБН,Канал,Координаты,Режим,Азимут,Дальность,ЗПУ,МК,"
            "Расстояние\r\n"
            "URRR,,С47 15.50 / В039 49.10,,Ростов-на-Дону,79,С47 15.50 / В039 49.10,,,,,,\r\n"
            "TAGAN,,С47 12.50 / В038 54.30,,Ростов-на-Дону,79,С47 15.50 / В039 "
            "49.10,СРП,265.73,69.18,265.73,265.73,69.18\r\n"
            "SALSK,,С46 28.25 / В041 32.75,,Ростов-на-Дону,79,С47 15.50 / В039 "
            "49.10,СРП,123.06,157.85,111.24,111.24,216.95\r\n"
            // Legs that end at their own beacon: no range, but a track and a course.
            "URKK,,С45 02.10 / В039 10.20,,Краснодар Пашковский,81,С45 02.10 / В039 "
            "10.20,,,,229.96,229.96,243.84\r\n"
            "URRR,,С47 15.50 / В039 49.10,,Ростов-на-Дону,79,С47 15.50 / В039 "
            "49.10,,,,11.19,11.19,252.22\r\n");
  // The file it wrote shows the same table.
  const CliRun shown = RunCli(dir, {"show", "out.rpl", "--csv"});
  EXPECT_EQ(shown.status, 0);
  // show must read the saved route back and print exactly the table that plan printed.
  EXPECT_EQ(shown.out, r.out);
}

TEST(Cli, StepByStepGivesTheSameRouteAsPlan) {
  TempDir dir;
  // The same plan is run once through plan and once through import, assign and calc, each step
  // writing its own file.
  ASSERT_EQ(RunCli(dir, {"plan", Examples("pulkovo-pskov.pln"), "--db", Examples("RSBN.db"), "-o",
                         "plan.rpl"})
                .status,
            0);
  ASSERT_EQ(RunCli(dir, {"import", Examples("pulkovo-pskov.pln"), "-o", "a.rpl"}).status, 0);
  ASSERT_EQ(RunCli(dir, {"assign", "a.rpl", "--db", Examples("RSBN.db"), "-o", "b.rpl"}).status, 0);
  ASSERT_EQ(RunCli(dir, {"calc", "b.rpl", "-o", "c.rpl"}).status, 0);
  // The file from the last step must match the file from plan byte for byte.
  EXPECT_EQ(ReadFile(dir / "c.rpl"), ReadFile(dir / "plan.rpl"));
  // b.rpl already equals the result of plan, so assign runs the calculation itself and calc
  // changes nothing afterwards.
  EXPECT_EQ(ReadFile(dir / "b.rpl"), ReadFile(dir / "plan.rpl")) << "assign calculates";
  const CliRun table = RunCli(dir, {"show", "c.rpl"});
  EXPECT_EQ(table.status, 0);
  // Without --csv, show prints an aligned text table; only the header and the start of one row are
  // checked.
  EXPECT_NE(table.out.find("ППМ    Частота"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nULOO "), std::string::npos) << table.out;
}

TEST(Cli, BadInputsFailWithTheFileAndLineAndWriteNothing) {
  TempDir dir;
  WriteFile(dir / "bad.pln",
            "[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\nwaypoint.1=B, A, N5x* "
            "45.12', E37* 30.05',\n");
  WriteFile(dir / "old.rpl", "old contents");
  // A valid route file, used for the case where import refuses a route file.
  WriteFile(dir / "route.rpl", ReadFile(Examples("moscow-yaroslavl.rpl")));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"import", "bad.pln", "-o", "old.rpl"},
       "bad.pln, line 3: '5x' is not a valid integer value"},
      {{"import", "missing.pln", "-o", "old.rpl"},
       "missing.pln: cannot read: No such file or directory"},
      {{"show", "bad.pln"}, "bad.pln, line 3: '5x' is not a valid integer value"},
      {{"show", "old.rpl"}, "old.rpl: not a flight plan of a known format"},
      {{"calc", "missing.rpl", "-o", "old.rpl"}, "missing.rpl: cannot read"},
      {{"plan", Examples("south-loop.pln"), "--db", "missing.db"}, "missing.db: cannot read"},
      {{"calc", Examples("moscow-yaroslavl.rpl"), "-o", "no/such/dir.rpl"},
       "no/such/dir.rpl: cannot save"},
      {{"calc", Examples("moscow-yaroslavl.rpl"), "-o", "."}, ".: cannot save: it is a folder"},
      {{"calc", Examples("moscow-yaroslavl.rpl"), "-o", "old.rpl/new.rpl"},
       "old.rpl/new.rpl: cannot save: Not a directory"},
      {{"import", "route.rpl", "-o", "old.rpl"},
       "route.rpl: a route file, not a flight plan: it is loaded, not imported"},
  };
  // Each failure exits with 1 and reports "error: " plus the message. old.rpl, the output named by
  // some cases, must keep its contents, so nothing is written before the failure.
  for (const auto& c : cases) {
    const CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_NE(r.err.find("error: " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents");
  }
}

TEST(Cli, BadLibraryLinesAreWarningsAndTheGoodOnesAreUsed) {
  TempDir dir;
  const CliRun r = RunCli(dir, {"plan", Examples("moscow-yaroslavl.pln"), "--db",
                                test::TestData("library-bad-lines.db").string()});
  EXPECT_EQ(r.status, 0);
  // The bad line is only a warning: the run still exits with 0, and the good beacon appears in the
  // output.
  EXPECT_NE(r.err.find("warning: "), std::string::npos);
  EXPECT_NE(r.err.find("library-bad-lines.db, line 2: 'xx' is not a valid integer value"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("GOOD ONE"), std::string::npos);
}

// assign kept the values an earlier calc had computed from the old beacons, beside the new
// beacons' names.
TEST(Cli, AssignLeavesNoValueOfTheOldBeacons) {
  TempDir dir;
  // A reach of 1000 km lets the distant beacon in far-beacon.db be assigned.
  ASSERT_EQ(
      RunCli(dir, {"assign", Examples("moscow-yaroslavl.rpl"), "--db",
                   test::TestData("far-beacon.db").string(), "-o", "far.rpl", "--reach", "1000"})
          .status,
      0);
  ASSERT_EQ(RunCli(dir, {"calc", "far.rpl", "-o", "calculated.rpl"}).status, 0);
  // Calculating far.rpl again gives an identical file, so assign had already computed every value
  // from the new beacons.
  EXPECT_EQ(ReadFile(dir / "far.rpl"), ReadFile(dir / "calculated.rpl"));
  const CliRun shown = RunCli(dir, {"show", "far.rpl", "--csv"});
  // KUBIN's row shows values computed from the newly assigned beacon FAR AWAY at 50° N 39° E, with
  // none left over from the example's own beacons.
  EXPECT_NE(shown.out.find("KUBIN,,С55 41.20 / В036 50.00,,FAR AWAY,12,С50 00.00 / В039 "
                           "00.00,СРП,347.9,648.77,291.63,291.63,28.88\r\n"),
            std::string::npos)
      << shown.out;
}

// "Автомат" gave every point the nearest beacon however far away: 5,000 km for a point at
// 0° N 0° E. A point with no beacon within the reach gets none, and one warning names them.
TEST(Cli, NoBeaconIsAssignedBeyondTheReach) {
  TempDir dir;
  const std::string far = test::TestData("far-beacon.db").string();
  // The default reach is 300 km. With far-beacon.db no point of the loop lies within it, and a
  // single warning line lists every such point by its number and name.
  const std::string none =
      "rsbn-route-cli: warning: 5 of 5 points have no beacon within 300 km: 1 'URRR', 2 'TAGAN', "
      "3 'SALSK', 4 'URKK', 5 'URRR'\n";
  CliRun r =
      RunCli(dir, {"plan", Examples("south-loop.pln"), "--db", far, "-o", "far.rpl", "--csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, none);
  EXPECT_EQ(r.out.find("FAR AWAY"), std::string::npos) << r.out;
  // Raising the reach to 500 km leaves only URKK without a beacon.
  r = RunCli(dir, {"plan", Examples("south-loop.pln"), "--db", far, "--reach", "500"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "rsbn-route-cli: warning: 1 of 5 points have no beacon within 500 km: 4 'URKK'\n");
  r = RunCli(dir, {"import", Examples("south-loop.pln"), "-o", "plain.rpl"});
  ASSERT_EQ(r.status, 0);
  // assign, given a route file, warns in exactly the same words as plan.
  r = RunCli(dir, {"assign", "plain.rpl", "--db", far, "-o", "assigned.rpl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, none);
  // With the example library every point has a beacon within reach, so standard error stays empty.
  EXPECT_EQ(RunCli(dir, {"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db")}).err, "");
}

// assign, given a library it could not read one beacon from, said so as a warning, assigned
// nothing and ended with 0.
TEST(Cli, ALibraryWithoutABeaconIsAnError) {
  TempDir dir;
  // The channel field "xx" is not a number, so the library's only line yields no beacon.
  WriteFile(dir / "comma.db", "xx 55 45,50 37 30,25 ONLY\n");
  const CliRun r = RunCli(
      dir, {"assign", Examples("moscow-yaroslavl.rpl"), "--db", "comma.db", "-o", "out.rpl"});
  // A library with no beacons stops assign with status 1 before out.rpl is written.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: comma.db: no beacons in the library"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.rpl"));
  // The decimal comma itself is read as the window reads it.
  WriteFile(dir / "comma.db", "12 55 45,50 37 30,25 COMMA\n");
  EXPECT_EQ(
      RunCli(dir, {"assign", Examples("moscow-yaroslavl.rpl"), "--db", "comma.db", "-o", "out.rpl"})
          .status,
      0);
}

TEST(Cli, PlanWarningsGoToStandardErrorAndTheImportGoesOn) {
  TempDir dir;
  const CliRun r = RunCli(
      dir, {"import", test::TestData("plan-skipped-and-carried.pln").string(), "-o", "p.rpl"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("warning: " + test::TestData("plan-skipped-and-carried.pln").string() +
                       ": incomplete waypoint lines skipped: lines 5, 7\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("took it from an earlier line: lines 6 (N, W), 10 (W)"), std::string::npos);
  // Exactly two newlines: one warning line for the skipped lines and one for the carried letters.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2);
  Route route;
  ASSERT_TRUE(LoadRpl(route, dir / "p.rpl").Report.Ok());
  // Four points remain after the skipped lines are dropped.
  EXPECT_EQ(route.Points.size(), 4u);

  WriteFile(dir / "old.rpl", "old contents");
  const CliRun refused =
      RunCli(dir, {"import", test::TestData("plan-impossible.pln").string(), "-o", "old.rpl"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("plan-impossible.pln, line 4: waypoint 'LAT' has an impossible "
                             "position: latitude over 90°"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents");
}

// Outputs that would destroy an input or each other, or that are no regular file, are
// refused before anything is read or written.
TEST(Cli, ClashingAndNonFileOutputsAreRefused) {
  TempDir dir;
  WriteFile(dir / "plan.pln", ReadFile(Examples("south-loop.pln")));
  WriteFile(dir / "RSBN.db", ReadFile(Examples("RSBN.db")));
  WriteFile(dir / "route.rpl", ReadFile(Examples("moscow-yaroslavl.rpl")));
  // mkfifo creates a named pipe, an output path that is neither a regular file nor a folder.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // RunCli sends the program's output into stdout.txt and stderr.txt; creating them first puts
  // them in the listing taken before the runs.
  WriteFile(dir / "stdout.txt", "");
  WriteFile(dir / "stderr.txt", "");
  const auto before = test::FolderEntries(dir.path());
  // Outputs that clash with an input or with each other are usage errors with status 2, while a
  // FIFO output or a device input gives status 1. "./plan.pln" is still caught as the input plan,
  // so paths are compared by the file they name and not as text.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"import", "plan.pln", "-o", "./plan.pln"}, 2, "-o names the input plan, plan.pln"},
      {{"plan", "plan.pln", "--db", "RSBN.db", "-o", "RSBN.db"}, 2, "-o names --db, RSBN.db"},
      {{"assign", "route.rpl", "--db", "RSBN.db", "-o", "RSBN.db"}, 2, "-o names --db, RSBN.db"},
      {{"export", "route.rpl", "--xlsx", "route.rpl"},
       2,
       "--xlsx names the input route, route.rpl"},
      {{"export", "route.rpl", "--xlsx", "s.xlsx", "--html", "s.xlsx"},
       2,
       "--html and --xlsx name the same file, s.xlsx"},
      {{"calc", "route.rpl", "-o", "fifo"},
       1,
       "error: fifo: cannot save: it is not a regular file (a device, FIFO or socket)"},
      {{"export", "route.rpl", "--xlsx", "s.xlsx", "--html", "fifo"},
       1,
       "error: fifo: cannot save: it is not a regular file"},
      {{"import", "/dev/zero", "-o", "z.rpl"},
       1,
       "error: /dev/zero: cannot read: it is not a regular file or a pipe (a device or socket)"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The folder listing must not change in any case, so no output, temporary or partial file is
    // left behind.
    EXPECT_EQ(test::FolderEntries(dir.path()), before) << c.message;
  }
  // The FIFO is still a FIFO, and the route input is unchanged.
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo"));
  EXPECT_EQ(ReadFile(dir / "route.rpl"), ReadFile(Examples("moscow-yaroslavl.rpl")));
}

// A write beyond the file size limit ended the program with SIGXFSZ (exit 153, no message)
// and left its temporary file.
TEST(Cli, AFileSizeLimitIsAMessageAndLeavesTheOldFile) {
  TempDir dir;
  Route big;
  // Enough points that the saved route exceeds the file size limit set below.
  for (int i = 0; i < 200; ++i) big.Points.push_back(test::Point("P" + std::to_string(i)));
  ASSERT_TRUE(SaveRpl(big, dir / "big.rpl").Ok());
  WriteFile(dir / "old.rpl", "old contents");
  // The fourth argument of RunCli runs "ulimit -f 20" first, capping the size of any file the
  // program writes.
  const CliRun r = RunCli(dir, {"calc", "big.rpl", "-o", "old.rpl"}, {}, "ulimit -f 20");
  EXPECT_EQ(r.status, 1);
  // Hitting the limit must end in a message with status 1, not in a signal.
  EXPECT_NE(r.err.find("error: old.rpl: cannot save: File too large"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents");
  // Only the input, the kept old file and RunCli's two output files remain, so no temporary file
  // is left.
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"big.rpl", "old.rpl", "stderr.txt", "stdout.txt"}));
}

// Running out of memory ended the program with std::bad_alloc (exit 134).
TEST(Cli, RunningOutOfMemoryIsAMessage) {
#if defined(__SANITIZE_ADDRESS__)
  // Skipped under AddressSanitizer.
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  TempDir dir;
  std::string plan = "[flightplan]\n";
  // 800000 lines of 26 bytes make a file of about 20.8 MB. At over 130 bytes each in memory, the
  // points need over 104 MB, more than "ulimit -v 80000" allows, since bash counts that limit in
  // kilobytes.
  for (int i = 0; i < 800000; ++i)
    plan += "waypoint=0=,,1*1.1',1*1.1\n";  // 26 bytes, over 130 in memory
  WriteFile(dir / "big.pln", plan);
  const CliRun r = RunCli(dir, {"import", "big.pln", "-o", "big.rpl"}, {}, "ulimit -v 80000");
  EXPECT_EQ(r.status, 1);
  // Standard error must be exactly this one line: the allocation failure is caught and reported,
  // and no big.rpl is created.
  EXPECT_EQ(r.err, "rsbn-route-cli: error: big.pln: not enough memory to read it\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "big.rpl"));
}

// Each kind of mistake CLI11 finds, told in our words with the command's usage; nothing
// is read or written.
TEST(Cli, UsageErrorsExitWithTwoAndTheUsage) {
  TempDir dir;
  const std::string route = Examples("moscow-yaroslavl.rpl"), plan = Examples("south-loop.pln");
  // Usage lines shared by several cases below.
  const std::string show = "show ROUTE [--csv]", calc = "calc ROUTE -o OUT",
                    planUsage =
                        "plan PLAN --db RSBN.db [-o OUT] [--csv] [--reach KM] [--magvar "
                        "[--date YYYY-MM-DD] [--model FILE]]",
                    convert = "convert IN -o OUT [--format fs9|msfs|xplane|lnm|gpx|rpl|rsbn]";
  const struct {
    std::vector<std::string> args;
    std::string command, synopsis, message;
  } cases[] = {
      {{"import", "a.pln"}, "import", "import PLAN -o OUT", "missing -o"},
      {{"assign", "a.rpl", "-o", "b.rpl"},
       "assign",
       "assign ROUTE --db RSBN.db -o OUT [--reach KM]",
       "missing --db"},
      {{"show"}, "show", show, "missing input file"},
      {{"show", "a", "b"}, "show", show, "unexpected argument b"},
      {{"show", "a", "--bogus"}, "show", show, "unknown option --bogus"},
      {{"show", "a", "--csv=maybe"}, "show", show, "--csv takes no value, not 'maybe'"},
      {{"calc", "a.rpl", "-o"}, "calc", calc, "-o needs a value"},
      {{"plan", plan, "--db", "x.db", "--reach", "0"},
       "plan",
       planUsage,
       "--reach must be from 1 to 20000, not '0'"},
      {{"plan", plan, "--db", "x.db", "--reach", "-5"},
       "plan",
       planUsage,
       "--reach must be from 1 to 20000, not '-5'"},
      {{"plan", plan, "--db", "x.db", "--reach", "20001"},
       "plan",
       planUsage,
       "--reach must be from 1 to 20000, not '20001'"},
      {{"plan", plan, "--db", "x.db", "--reach", "300.5"},
       "plan",
       planUsage,
       "--reach must be a whole number, not '300.5'"},
      {{"plan", plan, "--db", "x.db", "--reach", "0x10"},
       "plan",
       planUsage,
       "--reach must be a whole number, not '0x10'"},
      {{"plan", plan, "--db", "x.db", "--model", "m.COF"},
       "plan",
       planUsage,
       "--model needs --magvar"},
      {{"convert", route, "-o", "x.kml"},
       "convert",
       convert,
       "cannot tell the format of x.kml from its extension; give --format "
       "fs9|msfs|xplane|lnm|gpx|rpl|rsbn"},
      {{"convert", route, "-o", "x.gpx", "--format", "kml"},
       "convert",
       convert,
       "--format must be one of fs9, msfs, xplane, lnm, gpx, rpl, rsbn, not 'kml'"},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // UsageRefusal is given the message, the command and its synopsis, and the whole of standard
    // error must equal the text it returns.
    EXPECT_EQ(r.err, test::UsageRefusal(c.message, c.command, c.synopsis));
    EXPECT_EQ(r.out, "");
  }
  // After all the cases, only RunCli's own two files exist, so no usage error read an input or
  // created an output.
  EXPECT_EQ(test::FolderEntries(dir.path()),
            (std::vector<std::string>{"stderr.txt", "stdout.txt"}));

  // Without a command, the program's usage: every command's line.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } programCases[] = {
      {{}, "missing command"},
      {{"frobnicate", "x"}, "unknown command frobnicate"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const auto& c : programCases) {
    const CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // The first line of standard error is the program name and the message. The rest must include
    // the program usage with import's line and end with the pointer to --help.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "rsbn-route-cli: " + c.message + "\n");
    EXPECT_NE(r.err.find("\nusage: rsbn-route-cli COMMAND ...\n  rsbn-route-cli import PLAN -o "
                         "OUT\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.err.ends_with("\nSee 'rsbn-route-cli --help'.\n")) << r.err;
  }
}

TEST(Cli, ImportTakesEveryFormatAndSaysWhichItFound) {
  TempDir dir;
  // A GPX route saved under a .txt name: import must recognise the format from the contents and
  // report it together with the point count.
  WriteFile(dir / "plan.txt",
            "<gpx version=\"1.1\"><rte><rtept lat=\"55.5\" lon=\"37.25\"><name>Внуково</name>"
            "</rtept></rte></gpx>");
  const CliRun r = RunCli(dir, {"import", "plan.txt", "-o", "out.rpl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "plan.txt: GPX file, 1 point\n");
  const CliRun shown = RunCli(dir, {"show", "out.rpl", "--csv"});
  // The GPX position 55.5, 37.25 appears as 55° 30.00' N and 37° 15.00' E.
  EXPECT_NE(shown.out.find("\r\nВнуково,,С55 30.00 / В037 15.00,"), std::string::npos) << shown.out;
}

TEST(Cli, ConvertWritesTheFormatOfTheOptionOrOfTheExtension) {
  TempDir dir;
  const std::string route = Examples("moscow-yaroslavl.rpl");
  const struct {
    std::vector<std::string> args;
    std::string start;  // of the file written
  } cases[] = {
      {{"convert", route, "-o", "a.pln"},
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document"},
      {{"convert", route, "-o", "b.pln", "--format", "fs9"}, "[flightplan]\r\n"},
      {{"convert", route, "-o", "c.FMS"}, "I\n1100 Version\n"},
      {{"convert", route, "-o", "d.lnmpln"},
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LittleNavmap"},
      {{"convert", route, "-o", "e.gpx"}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx"},
      {{"convert", route, "-o", "f.txt", "--format", "gpx"},
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx"},
      {{"convert", route, "-o", "g.rpl"}, "RaPl"},
      {{"convert", route, "-o", "h.rsbn"}, "{\"format\": \"rsbn-route\", \"version\": 1,"},
      {{"convert", route, "-o", "i.txt", "--format", "rsbn"}, "{\"format\": \"rsbn-route\""},
  };
  for (const auto& c : cases) {
    const CliRun r = RunCli(dir, c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, route + ": route file, 7 points\n");
    // c.args[3] is the name given after -o, and only the first bytes of each written file are
    // compared.
    EXPECT_EQ(ReadFile(dir / c.args[3]).substr(0, c.start.size()), c.start) << c.args[3];
  }
  // A route with beacons keeps them in the route file and describes them in the GPX.
  EXPECT_EQ(ReadFile(dir / "g.rpl"), ReadFile(route));
  EXPECT_NE(ReadFile(dir / "e.gpx").find("<desc>РСБН Тверь Мигалово, канал 27, азимут"),
            std::string::npos);
  // Every plan written converts back to the same points.
  const CliRun back = RunCli(dir, {"convert", "b.pln", "-o", "back.gpx"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "b.pln: FS2004 flight plan, 7 points\n");
  // Each plan written above, plus a GPX made from the FS2004 plan, must import to the same route
  // as e.gpx, so no format drops or alters points.
  for (const char* plan : {"a.pln", "c.FMS", "d.lnmpln", "back.gpx"}) {
    ASSERT_EQ(RunCli(dir, {"import", plan, "-o", "plan.rpl"}).status, 0) << plan;
    ASSERT_EQ(RunCli(dir, {"import", "e.gpx", "-o", "gpx.rpl"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "plan.rpl"), ReadFile(dir / "gpx.rpl")) << plan;
  }
}

// A route converted to the route document and back is the same route; a document read and
// written again is the same file; every command that writes a route writes the document
// when the name ends in .rsbn.
TEST(Cli, RoutesGoThroughTheRouteDocumentAndBack) {
  TempDir dir;
  const std::string route = Examples("moscow-yaroslavl.rpl");
  ASSERT_EQ(RunCli(dir, {"convert", route, "-o", "route.rsbn"}).status, 0);
  const CliRun back = RunCli(dir, {"convert", "route.rsbn", "-o", "back.rpl"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "route.rsbn: route document, 7 points\n");
  EXPECT_EQ(back.err, "");
  // Loads a route file and clears each point's FileRecord, so equality compares only the remaining
  // fields.
  const auto load = [](const std::filesystem::path& file) {
    Route r;
    EXPECT_TRUE(LoadRpl(r, file).Report.Ok()) << file;
    for (Waypoint& p : r.Points) p.FileRecord.clear();
    return r;
  };
  EXPECT_EQ(load(dir / "back.rpl"), load(route));
  ASSERT_EQ(RunCli(dir, {"convert", "route.rsbn", "-o", "again.rsbn"}).status, 0);
  // Reading a route document and writing it again reproduces the same bytes.
  EXPECT_EQ(ReadFile(dir / "again.rsbn"), ReadFile(dir / "route.rsbn"));

  const std::string plan = Examples("pulkovo-pskov.pln"), db = Examples("RSBN.db");
  ASSERT_EQ(RunCli(dir, {"import", plan, "-o", "plan.rsbn"}).status, 0);
  ASSERT_EQ(RunCli(dir, {"assign", "plan.rsbn", "--db", db, "-o", "assigned.rsbn"}).status, 0);
  ASSERT_EQ(RunCli(dir, {"calc", "assigned.rsbn", "-o", "calc.rsbn"}).status, 0);
  ASSERT_EQ(RunCli(dir, {"plan", plan, "--db", db, "-o", "plan.rpl"}).status, 0);
  // Every command that writes to a .rsbn name must produce a route document that loads.
  for (const char* file : {"plan.rsbn", "assigned.rsbn", "calc.rsbn"}) {
    Route document;
    EXPECT_TRUE(LoadRsbn(document, dir / file).Ok()) << file;
  }
  // The document built by import, assign and calc shows the same table as the route file from
  // plan.
  EXPECT_EQ(RunCli(dir, {"show", "calc.rsbn", "--csv"}).out,
            RunCli(dir, {"show", "plan.rpl", "--csv"}).out);
}

TEST(Cli, ConvertMistakesAndBadInputs) {
  TempDir dir;
  WriteFile(dir / "old.gpx", "old contents");
  WriteFile(dir / "bad.gpx", "<gpx>\n<wpt lat=\"95\" lon=\"1\"/></gpx>");
  const std::string route = Examples("moscow-yaroslavl.rpl");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"convert", route}, 2, "missing -o"},
      {{"convert", "bad.gpx", "-o", "old.gpx"},
       1,
       "error: bad.gpx, line 2, column 1: waypoint 1: latitude 95 is beyond 90 degrees"},
      {{"convert", "missing.fms", "-o", "old.gpx"}, 1, "error: missing.fms: cannot read"},
  };
  // Status is 2 for the missing -o and 1 for a bad or missing input, and old.gpx is left untouched
  // in each case.
  for (const auto& c : cases) {
    const CliRun r = RunCli(dir, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / "old.gpx"), "old contents");
  }
}

}  // namespace
}  // namespace rsbn
