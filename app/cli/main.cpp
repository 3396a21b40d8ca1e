// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
// The command line is parsed by CLI11 from the table of commands (commands.cpp); what the
// options' values mean is checked by the commands themselves. It speaks the system's
// language when built with Qt (Russian for a Russian locale, English otherwise), and English
// without.
#include "commands.h"
#include "common.h"

#include "core/files.h"
#include "core/text.h"
#include "rsbn_version.h"

#ifdef RSBN_HAVE_LANGUAGE
#include "ui/language.h"

#include <QLocale>
#endif

#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace rsbn::cli;
using rsbn::Arg;
using rsbn::Translate;

std::string CommandList() {
  std::string list;
  for (const CommandSpec& c : Commands())
    list += std::string("  ") + kProgram + " " + c.Synopsis + '\n';
  return list;
}

// "usage: rsbn-route-cli LINE".
std::string UsageLine(const std::string& line) {
  return Arg(Translate("cli", "usage: %1"), {std::string(kProgram) + " " + line});
}

// The usage of a command, or of the program when there is none, and where help is.
std::string Usage(const CommandSpec* command) {
  const std::string help =
      std::string(kProgram) + (command ? " " : "") + (command ? command->Name : "") + " --help";
  const std::string see = Arg(Translate("cli", "See '%1'."), {help}) + '\n';
  if (command) return UsageLine(command->Synopsis) + '\n' + see;
  return UsageLine("COMMAND ...") + '\n' + CommandList() + see;
}

// CLI11's help, with our usage lines in place of its own and its headings in the reader's
// language.
class Formatter : public CLI::Formatter {
 public:
  Formatter() { label("Positionals", Translate("cli", "Positionals")); }

  std::string make_usage(const CLI::App* app, std::string) const override {
    if (const CommandSpec* c = FindCommand(app->get_name()))
      return '\n' + UsageLine(c->Synopsis) + '\n';
    return '\n' + UsageLine("COMMAND [OPTIONS]") + '\n' + CommandList();
  }
};

// The texts the marks of `shape` stand for when `text` has its form, in the order of the
// marks (each mark standing for any text, up to the first place the text after it fits);
// nothing when it has not that form.
std::optional<std::vector<std::string>> Match(std::string_view shape, std::string_view text) {
  std::size_t mark = shape.find('%');
  if (!text.starts_with(shape.substr(0, mark))) return std::nullopt;
  std::size_t at = std::min(mark, shape.size());
  std::vector<std::string> parts;
  while (mark != std::string_view::npos) {
    const std::size_t next = shape.find('%', mark + 2);
    const std::string_view after = shape.substr(mark + 2, next - (mark + 2));
    std::size_t end = std::string_view::npos;
    if (next != std::string_view::npos)
      end = text.find(after, at);
    else if (text.size() >= at + after.size() && text.ends_with(after))
      end = text.size() - after.size();
    if (end == std::string_view::npos) return std::nullopt;
    parts.emplace_back(text.substr(at, end - at));
    at = end + after.size();
    mark = next;
  }
  if (at != text.size()) return std::nullopt;
  return parts;
}

// CLI11's message for a command line it could not parse, in the reader's language: the ones
// a command line can provoke are known by their form; any other stays as CLI11 gives it.
std::string ParseErrorText(const std::string& what) {
  // Each form twice: as CLI11 writes it, and as the translation tools find it.
  const std::pair<const char*, std::string> known[] = {
      {"%1: %2 required %3 missing", Translate("cli", "%1: %2 required %3 missing")},
      {"A subcommand is required", Translate("cli", "A subcommand is required")},
      {"The following argument was not expected: %1",
       Translate("cli", "The following argument was not expected: %1")},
      {"The following arguments were not expected: %1",
       Translate("cli", "The following arguments were not expected: %1")},
  };
  for (const auto& [shape, text] : known)
    if (std::optional<std::vector<std::string>> parts = Match(shape, what)) {
      parts->resize(3);
      return Arg(text, {(*parts)[0], (*parts)[1], (*parts)[2]});
    }
  return what;
}

// What one parse of the command line collects, for the command chosen.
struct Parsed {
  std::map<std::string, std::string> Values;
  std::map<std::string, CLI::Option*> Options;
  std::map<std::string, CLI::App*> Apps;
};

void Declare(CLI::App& app, Parsed& parsed) {
  const std::string group = Translate("cli", "Commands");
  for (const CommandSpec& c : Commands()) {
    CLI::App* sub = app.add_subcommand(c.Name, c.Summary);
    sub->group(group);
    // A command's help flag is made before it takes the program's group of options.
    sub->get_help_ptr()->group(app.option_defaults()->get_group());
    parsed.Apps[c.Name] = sub;
    std::string footer = c.Details;
    footer += std::string(footer.empty() ? "" : "\n\n") + Translate("cli", "Example:") + "\n  " +
              c.Example + "\n";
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
    throw UsageError{a.size() > 1 && a[0] == '-'
                         ? Arg(Translate("cli", "unknown option %1"), {a})
                         : Arg(Translate("cli", "unexpected argument %1"), {a})};
  }
  const std::string prefix = std::string(command.Name) + " ";
  Arguments a;
  if (command.Input) {
    if (parsed.Options[prefix]->count() == 0)
      throw UsageError{Translate("cli", "missing input file")};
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
  if (argc < 2) throw UsageError{Translate("cli", "missing command")};
  if (const std::string first = argv[1]; first.empty() || first[0] != '-') {
    if (!FindCommand(first)) {
      const auto nearest = NearestCommand(first);
      throw UsageError{nearest ? Arg(Translate("cli", "unknown command %1; did you mean '%2'?"),
                                     {first, *nearest})
                               : Arg(Translate("cli", "unknown command %1"), {first})};
    }
  }
  CLI::App app(Translate("cli",
                         "Routes for flying with RSBN radio navigation beacons: the route's "
                         "azimuths, ranges, tracks and courses, its flight data sheet and its "
                         "map, without a window."),
               kProgram);
  app.formatter(std::make_shared<Formatter>());
  app.option_defaults()->group(Translate("cli", "Options"));
  app.get_help_ptr()->group(app.option_defaults()->get_group());
  app.get_help_ptr()->description(Translate("cli", "Print this help message and exit"));
  app.set_version_flag("--version", std::string(kProgram) + " " + RSBN_VERSION,
                       Translate("cli", "Print the version and exit"));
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
    std::cerr << kProgram << ": " << ParseErrorText(e.what()) << '\n' << Usage(command);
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
#ifdef RSBN_HAVE_LANGUAGE
  // No settings file: the system's language.
  rsbn::InstallLanguage(rsbn::ResolveLanguage(rsbn::LanguageChoice::System, QLocale::system()));
#endif
  int status;
  try {
    status = Run(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << kProgram << ": " << e.Message << '\n' << Usage(nullptr);
    return kExitUsage;
  } catch (const std::bad_alloc&) {
    try {
      PrintError(Translate("cli", "not enough memory"));
    } catch (const std::bad_alloc&) {  // too little even for the translation
      std::cerr << kProgram << ": error: not enough memory\n";
    }
    return kExitFailed;
  }
  std::cout.flush();
  if (!std::cout) {
    PrintError(Translate("cli", "cannot write to standard output"));
    return kExitFailed;
  }
  return status;
}
