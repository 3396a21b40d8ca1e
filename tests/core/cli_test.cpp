// The command-line program run on good and bad inputs.
#include "core/routefile.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

namespace rsbn {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

struct CliRun {
  int status;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

CliRun Cli(const TempDir& dir, const std::vector<std::string>& args) {
  std::string command = "cd " + Quote(dir.path().string()) + " && LC_ALL=C " + Quote(RSBN_CLI);
  for (const auto& a : args) command += " " + Quote(a);
  command += " >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "stdout.txt"),
          ReadFile(dir / "stderr.txt")};
}

std::string Examples(const char* name) { return std::string(RSBN_EXAMPLES) + "/" + name; }

TEST(Cli, PlanImportsAssignsCalculatesAndShows) {
  TempDir dir;
  const CliRun r = Cli(dir, {"plan", Examples("south-loop.pln"), "--db", Examples("RSBN.db"),
                             "--csv", "-o", "out.rpl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      r.out,
      "ППМ,Частота,Координаты,Склон,РСБН,Канал,Координаты,Режим,Азимут,Дальность,ЗПУ,МК,"
      "Расстояние\r\n"
      "URRR,,С47 15.50 / В039 49.10,,Ростов-на-Дону,79,С47 15.50 / В039 49.10,,,,,,\r\n"
      "TAGAN,,С47 12.50 / В038 54.30,,Ростов-на-Дону,79,С47 15.50 / В039 "
      "49.10,СРП,265.73,69.18,265.73,265.73,69.18\r\n"
      "SALSK,,С46 28.25 / В041 32.75,,Ростов-на-Дону,79,С47 15.50 / В039 "
      "49.10,СРП,123.06,157.85,111.24,111.24,216.95\r\n"
      "URKK,,С45 02.10 / В039 10.20,,Краснодар Пашковский,81,С45 02.10 / В039 10.20,,,,,,243.84\r\n"
      "URRR,,С47 15.50 / В039 49.10,,Ростов-на-Дону,79,С47 15.50 / В039 49.10,,,,,,252.22\r\n");
  // The file it wrote shows the same table.
  const CliRun shown = Cli(dir, {"show", "out.rpl", "--csv"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_EQ(shown.out, r.out);
}

TEST(Cli, StepByStepGivesTheSameRouteAsPlan) {
  TempDir dir;
  ASSERT_EQ(Cli(dir, {"plan", Examples("pulkovo-pskov.pln"), "--db", Examples("RSBN.db"), "-o",
                      "plan.rpl"})
                .status,
            0);
  ASSERT_EQ(Cli(dir, {"import", Examples("pulkovo-pskov.pln"), "-o", "a.rpl"}).status, 0);
  ASSERT_EQ(Cli(dir, {"assign", "a.rpl", "--db", Examples("RSBN.db"), "-o", "b.rpl"}).status, 0);
  ASSERT_EQ(Cli(dir, {"calc", "b.rpl", "-o", "c.rpl"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "c.rpl"), ReadFile(dir / "plan.rpl"));
  const CliRun table = Cli(dir, {"show", "c.rpl"});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("ППМ    Частота"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("\nULOO "), std::string::npos) << table.out;
}

TEST(Cli, BadInputsFailWithTheFileAndLineAndWriteNothing) {
  TempDir dir;
  WriteFile(dir / "bad.pln",
            "[flightplan]\nwaypoint.0=A, A, N55* 45.12', E37* 30.05',\nwaypoint.1=B, A, N5x* "
            "45.12', E37* 30.05',\n");
  WriteFile(dir / "old.rpl", "old contents");
  WriteFile(dir / "route.rpl", ReadFile(Examples("moscow-yaroslavl.rpl")));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"import", "bad.pln", "-o", "old.rpl"},
       "bad.pln, line 3: '5x' is not a valid integer value"},
      {{"import", "missing.pln", "-o", "old.rpl"},
       "missing.pln: cannot read: No such file or directory"},
      {{"show", "bad.pln"}, "bad.pln: not a route file"},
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
  for (const auto& c : cases) {
    const CliRun r = Cli(dir, c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_NE(r.err.find("error: " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / "old.rpl"), "old contents");
  }
}

TEST(Cli, BadLibraryLinesAreWarningsAndTheGoodOnesAreUsed) {
  TempDir dir;
  const CliRun r = Cli(dir, {"plan", Examples("south-loop.pln"), "--db",
                             test::TestData("library-bad-lines.db").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("warning: "), std::string::npos);
  EXPECT_NE(r.err.find("library-bad-lines.db, line 2: 'xx' is not a valid integer value"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("GOOD ONE"), std::string::npos);
}

TEST(Cli, UsageErrorsExitWithTwoAndTheUsage) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"frobnicate", "x"},
                                             {"import", "a.pln"},
                                             {"show"},
                                             {"show", "a", "b"},
                                             {"show", "a", "--bogus"},
                                             {"assign", "a.rpl", "-o", "b.rpl"},
                                             {"calc", "a.rpl", "-o"}}) {
    const CliRun r = Cli(dir, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: rsbn-route-cli"), std::string::npos);
  }
}

TEST(Cli, ImportTakesEveryFormatAndSaysWhichItFound) {
  TempDir dir;
  WriteFile(dir / "plan.txt",
            "<gpx version=\"1.1\"><rte><rtept lat=\"55.5\" lon=\"37.25\"><name>Внуково</name>"
            "</rtept></rte></gpx>");
  const CliRun r = Cli(dir, {"import", "plan.txt", "-o", "out.rpl"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "plan.txt: GPX file, 1 point\n");
  const CliRun shown = Cli(dir, {"show", "out.rpl", "--csv"});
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
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(dir, c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, route + ": route file, 7 points\n");
    EXPECT_EQ(ReadFile(dir / c.args[3]).substr(0, c.start.size()), c.start) << c.args[3];
  }
  // A route with beacons keeps them in the route file and describes them in the GPX.
  EXPECT_EQ(ReadFile(dir / "g.rpl"), ReadFile(route));
  EXPECT_NE(ReadFile(dir / "e.gpx").find("<desc>РСБН Тверь Мигалово, канал 27, азимут"),
            std::string::npos);
  // Every plan written converts back to the same points.
  const CliRun back = Cli(dir, {"convert", "b.pln", "-o", "back.gpx"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "b.pln: FS2004 flight plan, 7 points\n");
  for (const char* plan : {"a.pln", "c.FMS", "d.lnmpln", "back.gpx"}) {
    ASSERT_EQ(Cli(dir, {"import", plan, "-o", "plan.rpl"}).status, 0) << plan;
    ASSERT_EQ(Cli(dir, {"import", "e.gpx", "-o", "gpx.rpl"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "plan.rpl"), ReadFile(dir / "gpx.rpl")) << plan;
  }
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
      {{"convert", route, "-o", "x.kml"},
       2,
       "cannot tell the format of x.kml from its extension; give --format "
       "fs9|msfs|xplane|lnm|gpx|rpl"},
      {{"convert", route, "-o", "x.gpx", "--format", "kml"},
       2,
       "--format: kml is none of fs9|msfs|xplane|lnm|gpx|rpl"},
      {{"convert", route}, 2, "missing -o"},
      {{"convert", "bad.gpx", "-o", "old.gpx"},
       1,
       "error: bad.gpx, line 2, column 1: waypoint 1: latitude 95 is beyond 90 degrees"},
      {{"convert", "missing.fms", "-o", "old.gpx"}, 1, "error: missing.fms: cannot read"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(dir, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir / "old.gpx"), "old contents");
  }
}

}  // namespace
}  // namespace rsbn
