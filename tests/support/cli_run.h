// Runs the command-line program (RSBN_CLI, a compile definition of the test target) in a
// folder, with the C locale and no language list (so in English, whatever the machine's
// locale), and keeps its exit status and both outputs (in stdout.txt and stderr.txt of the
// folder). Every test of the program runs it through here.
#pragma once

#include "support/support.h"

#include <sys/wait.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace rsbn::test {

struct CliRun {
  int status;
  std::string out, err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `environment` ("LANGUAGE=ru ") is set after the English locale, so it overrides it;
// `limits` are shell commands run first ("ulimit -f 20").
inline CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& environment = {}, const std::string& limits = "true") {
  std::string command = "cd " + ShellQuote(dir.path().string()) + " && " + limits +
                        " && LANGUAGE= LC_ALL=C " + environment + ShellQuote(RSBN_CLI);
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "stdout.txt"),
          ReadFile(dir / "stderr.txt")};
}

// What the program writes for a command line it refuses: the message, the command's usage
// line and where its help is.
inline std::string UsageRefusal(const std::string& message, const std::string& command,
                                const std::string& synopsis) {
  return "rsbn-route-cli: " + message + "\nusage: rsbn-route-cli " + synopsis +
         "\nSee 'rsbn-route-cli " + command + " --help'.\n";
}

}  // namespace rsbn::test
