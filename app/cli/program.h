// The command line of rsbn-route-cli: one CLI11 application whose subcommands are the
// commands, each registered by its own file with options bound to a struct of its own.
// The help's usage lines and headings, and the messages for a command line CLI11 refuses,
// are ours, in the reader's language: a mistake is told as
//   rsbn-route-cli: missing --db
//   usage: rsbn-route-cli assign ROUTE --db RSBN.db -o OUT [--reach KM]
//   See 'rsbn-route-cli assign --help'.
// and ends the program with status 2.
#pragma once

#include "core/display.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {

// How a command presents itself. What the help says is in the reader's language; names,
// synopses and examples are command lines and stay as they are typed.
struct CommandInfo {
  const char* Name;
  std::string Summary;   // one line, in the list of commands
  const char* Synopsis;  // what follows "rsbn-route-cli " in a usage line
  std::string Details;   // after the options in the command's help; may be empty
  const char* Example;   // a command line that runs on the sample data in examples/
};

// Runs a parsed command, given how numbers show; returns the exit status.
using RunCommand = std::function<int(const DisplaySettings& settings)>;

class Program {
 public:
  Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Adds a command; the caller adds its options to the subcommand returned, bound to
  // storage that `run` reads.
  CLI::App& Add(CommandInfo info, RunCommand run);

  // Parses the command line and runs the command it names; the exit status. The help's
  // general notes are made on the first call, once every command is added.
  int Run(int argc, char** argv);

  // The usage lines of a command (or, for nullptr, of the program) and where its help is.
  std::string Usage(const CLI::App* command) const;
  // The synopsis of a command (nullptr for the program itself).
  const CommandInfo* Info(const CLI::App* command) const;
  // The commands, in the order the help lists them.
  std::vector<const CommandInfo*> Commands() const;

 private:
  struct Entry {
    CommandInfo Info;
    CLI::App* App;
    RunCommand Run;
  };
  const Entry* Find(const std::string& name) const;
  std::string FailureMessage(const CLI::App& app, const CLI::Error& error,
                             const std::vector<std::string>& words) const;

  CLI::App app_;
  std::vector<Entry> entries_;
};

// The command a mistyped name most likely meant: one a letter or two away, two letters
// swapped, or the only one it begins; nothing when none is close.
std::optional<std::string> NearestCommand(const std::string& typed,
                                          const std::vector<std::string>& names);

}  // namespace rsbn::cli
