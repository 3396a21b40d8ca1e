// The commands of rsbn-route-cli as the command line and its help know them: for each, its
// name, what it does, its synopsis, its input file, its options and an example. What the
// help says about them is in the reader's language; names, synopses and examples are
// command lines and stay as they are typed.
#pragma once

#include "common.h"

#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {

struct OptionSpec {
  const char* Name;       // "-o", "--db"
  const char* ValueName;  // "OUT.rpl"; nullptr for a flag such as "--csv"
  std::string Help;
};

struct CommandSpec {
  const char* Name;
  std::string Summary;    // one line, in the list of commands
  const char* Synopsis;   // what follows "rsbn-route-cli " in a usage line
  const char* Input;      // the positional file's name, nullptr when the command has none
  std::string InputHelp;  // what that file is
  std::vector<OptionSpec> Options;
  std::string Details;  // after the options in the command's help; may be empty
  const char* Example;  // a command line that runs on the sample data in examples/
  int (*Run)(const Invocation&);
};

// Every command of this build, in the order the help lists them; made at the first call,
// in the language installed then.
const std::vector<CommandSpec>& Commands();

// The command whose name is `typed`, or nothing.
const CommandSpec* FindCommand(const std::string& typed);

// The command a mistyped name most likely meant: one a letter or two away, two letters
// swapped, or the only one it begins; nothing when none is close.
std::optional<std::string> NearestCommand(const std::string& typed);

// What the program's own help says after the list of commands: the notes every command
// shares, and an example of each.
std::string GeneralNotes();

}  // namespace rsbn::cli
