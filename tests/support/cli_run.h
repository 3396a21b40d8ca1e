// Runs the command-line program (RSBN_CLI, a compile definition of the test target) in a
// folder, with the C locale and no language list (so in English, whatever the machine's
// locale), and keeps its exit status and both outputs.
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

// `environment` ("LANGUAGE=ru ") is set after the English locale, so it overrides it.
inline CliRun RunCli(const TempDir& dir, const std::vector<std::string>& args,
                     const std::string& environment = {}) {
  std::string command = "cd " + ShellQuote(dir.path().string()) + " && LANGUAGE= LC_ALL=C " +
                        environment + ShellQuote(RSBN_CLI);
  for (const auto& a : args) command += " " + ShellQuote(a);
  command += " >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir / "stdout.txt"),
          ReadFile(dir / "stderr.txt")};
}

}  // namespace rsbn::test
