// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
// The command line is parsed by CLI11 from the table of commands (commands.cpp); what the
// options' values mean is checked by the commands themselves.
#include "commands.h"
#include "common.h"

#include "core/files.h"
#include "rsbn_version.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace rsbn::cli;

constexpr const char* kProgram = "rsbn-route-cli";

std::string CommandList() {
  std::string list;
  for (const CommandSpec& c : Commands())
    list += std::string("  ") + kProgram + " " + c.Synopsis + '\n';
  return list;
}

// The usage of a command, or of the program when there is none, and where help is.
std::string Usage(const CommandSpec* command) {
  if (command)
    return std::string("usage: ") + kProgram + " " + command->Synopsis + "\nSee '" + kProgram +
           " " + command->Name + " --help'.\n";
  return std::string("usage: ") + kProgram + " COMMAND ...\n" + CommandList() + "See '" + kProgram +
         " --help'.\n";
}

// CLI11's help, with our usage lines in place of its own.
class Formatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    if (const CommandSpec* c = FindCommand(app->get_name()))
      return std::string("\nusage: ") + kProgram + " " + c->Synopsis + "\n";
    return std::string("\nusage: ") + kProgram + " COMMAND [OPTIONS]\n" + CommandList();
  }
};

// What one parse of the command line collects, for the command chosen.
struct Parsed {
  std::map<std::string, std::string> Values;
  std::map<std::string, CLI::Option*> Options;
  std::map<std::string, CLI::App*> Apps;
};

void Declare(CLI::App& app, Parsed& parsed) {
  for (const CommandSpec& c : Commands()) {
    CLI::App* sub = app.add_subcommand(c.Name, c.Summary);
    sub->group("Commands");
    parsed.Apps[c.Name] = sub;
    std::string footer = c.Details;
    footer += std::string(footer.empty() ? "" : "\n\n") + "Example:\n  " + c.Example + "\n";
    sub->footer(footer);
    // Unknown options and extra words are named by the command's own checks below.
    sub->allow_extras();
    const std::string prefix = std::string(c.Name) + " ";
    if (c.Input) {
      CLI::Option* input = sub->add_option(c.Input, parsed.Values[prefix], c.InputHelp);
      input->type_name("");
      parsed.Options[prefix] = input;
    }
    for (const OptionSpec& o : c.Options) {
      const std::string key = prefix + o.Name;
      CLI::Option* option = o.ValueName ? sub->add_option(o.Name, parsed.Values[key], o.Help)
                                        : sub->add_flag(o.Name, o.Help);
      if (o.ValueName) option->type_name(o.ValueName);
      option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
      parsed.Options[key] = option;
    }
  }
}

// The words of the command line of `command`, as the command reads them.
Arguments Collect(const CommandSpec& command, Parsed& parsed) {
  const CLI::App& sub = *parsed.Apps[command.Name];
  if (const std::vector<std::string> extras = sub.remaining(); !extras.empty()) {
    const std::string& a = extras.front();
    throw UsageError{a.size() > 1 && a[0] == '-' ? "unknown option " + a
                                                 : "unexpected argument " + a};
  }
  const std::string prefix = std::string(command.Name) + " ";
  Arguments a;
  if (command.Input) {
    if (parsed.Options[prefix]->count() == 0) throw UsageError{"missing input file"};
    a.Input = parsed.Values[prefix];
  }
  for (const OptionSpec& o : command.Options) {
    const std::string key = prefix + o.Name;
    if (parsed.Options[key]->count() == 0) continue;
    if (o.ValueName)
      a.Values[o.Name] = parsed.Values[key];
    else
      a.Flags[o.Name] = true;
  }
  return a;
}

int Run(int argc, char** argv) {
  if (argc < 2) throw UsageError{"missing command"};
  if (const std::string first = argv[1]; first.empty() || first[0] != '-') {
    if (!FindCommand(first)) {
      const auto nearest = NearestCommand(first);
      throw UsageError{"unknown command " + first +
                       (nearest ? "; did you mean '" + *nearest + "'?" : "")};
    }
  }
  CLI::App app(
      "Routes for flying with RSBN radio navigation beacons: the route's azimuths, "
      "ranges, tracks and courses, its flight data sheet and its map, without a window.",
      kProgram);
  app.formatter(std::make_shared<Formatter>());
  app.set_version_flag("--version", std::string(kProgram) + " " + RSBN_VERSION,
                       "Print the version and exit");
  app.require_subcommand(1);
  app.footer(GeneralNotes());
  Parsed parsed;
  Declare(app, parsed);
  const CommandSpec* command = nullptr;
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    for (const CLI::App* sub : app.get_subcommands()) command = FindCommand(sub->get_name());
    std::cerr << kProgram << ": " << e.what() << '\n' << Usage(command);
    return kExitUsage;
  }
  command = FindCommand(app.get_subcommands().front()->get_name());
  Invocation in;
  try {
    in.Args = Collect(*command, parsed);
    in.Settings.DecimalSeparator = LocaleDecimalSeparator();
    return command->Run(in);
  } catch (const UsageError& e) {
    std::cerr << kProgram << ": " << e.Message << '\n' << Usage(command);
    return kExitUsage;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  rsbn::IgnoreFileSizeSignal();
  int status;
  try {
    status = Run(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << kProgram << ": " << e.Message << '\n' << Usage(nullptr);
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    std::cerr << "rsbn-route-cli: error: not enough memory\n";
    return kExitFailed;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "rsbn-route-cli: error: cannot write to standard output\n";
    return kExitFailed;
  }
  return status;
}
