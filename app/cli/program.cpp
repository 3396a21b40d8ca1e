/*
 * Builds the program's single CLI11 application and runs it. The constructor sets up the shared
 * help formatter, the group and repeat policy for options, and the version flag; Add registers
 * each command as a subcommand, together with its info and its run function. Run checks the first
 * word itself, then lets CLI11 parse, then calls the chosen command's run function. A command line
 * that CLI11 refuses is sent through failure_message to FailureMessage, and from there to Explain,
 * which picks a message by the kind of error. Every command must be added before Run, because the
 * general notes list them at that point.
 */
#include "program.h"

#include "common.h"
#include "options.h"

#include "core/text.h"
#include "rsbn_version.h"

#include <algorithm>
#include <iostream>

namespace rsbn::cli {
namespace {

// "usage: rsbn-route-cli LINE".
std::string UsageLine(const std::string& line) {
  // For example, the line "calc ROUTE -o OUT" becomes "usage: rsbn-route-cli calc ROUTE -o OUT".
  return Arg(Translate("cli", "usage: %1"), {std::string(kProgram) + " " + line});
}

// One indented line per command, in the order the commands were added, such as "  rsbn-route-cli
// calc ROUTE -o OUT".
std::string CommandList(const Program& program) {
  std::string list;
  for (const CommandInfo* c : program.Commands())
    list += std::string("  ") + kProgram + " " + c->Synopsis + '\n';
  return list;
}

// What the program's own help says after the list of commands: the notes every command
// shares, and an example of each.
std::string GeneralNotes(const Program& program) {
  std::string notes =
      Translate("cli",
                "Exit status: 0 done, 1 a file could not be read, parsed or written (the message "
                "names the file and the line), 2 a mistake on the command line. Warnings go to "
                "standard error and leave the status 0.\n"
                "Inputs are regular files or pipes of at most 256 MB; outputs are regular files, "
                "written atomically: a failure leaves the old file.\n"
                "A route written by a command is a route document when its name ends in .rsbn, "
                "and a route file (.rpl) otherwise.\n"
                "Run 'rsbn-route-cli COMMAND --help' for a command's options.") +
      "\n\n" + Translate("cli", "Examples (in the folder of the sample data, examples/):") + '\n';
  // Each command's example, in the same order as the list of commands.
  for (const CommandInfo* c : program.Commands()) notes += std::string("  ") + c->Example + '\n';
  return notes;
}

// CLI11's help, with our usage lines in place of its own, our names of the options' values,
// and its headings in the reader's language.
class Formatter : public CLI::Formatter {
 public:
  explicit Formatter(const Program& program) : program_(program) {
    // Renames CLI11's "Positionals" heading so that it appears in the reader's language.
    label("Positionals", Translate("cli", "Positionals"));
  }

  std::string make_usage(const CLI::App* app, std::string) const override {
    // A registered command shows only its synopsis; the program itself, which Info does not know
    // and so returns nullptr for, shows a generic line and then the list of commands.
    if (const CommandInfo* c = program_.Info(app)) return '\n' + UsageLine(c->Synopsis) + '\n';
    return '\n' + UsageLine("COMMAND [OPTIONS]") + '\n' + CommandList(program_);
  }

  std::string make_option_opts(const CLI::Option* option) const override {
    // The option text is the value name set when the option was added. The space gives "-o OUT"; a
    // flag has no text, so nothing follows its name.
    return option->get_option_text().empty() ? std::string() : " " + option->get_option_text();
  }

 private:
  const Program& program_;
};

// A word of the command line that no command takes.
std::string UnexpectedWord(const std::string& word) {
  // A lone "-" needs at least two characters to count as an option, so it is reported as an
  // argument: "--foo" gives "unknown option --foo", and "foo" or "-" gives "unexpected argument".
  return word.size() > 1 && word[0] == '-'
             ? Arg(Translate("cli", "unknown option %1"), {word})
             : Arg(Translate("cli", "unexpected argument %1"), {word});
}

// Whether CLI11 takes a word for an option rather than a value: "-x", "--name", but not a
// negative number.
bool LooksLikeOption(const std::string& word) {
  if (word.size() < 2 || word[0] != '-') return false;
  // "-x" and "--name" are options; "-5" and "-.5" are values.
  return !(word[1] >= '0' && word[1] <= '9') && word[1] != '.';
}

// The option of the command line that was given without its value: an option that takes
// one, written last or followed by another option.
const CLI::Option* OptionWithoutValue(const CLI::App& app, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Scans every word of the command line; a word such as "--reach=5" carries its own value, so
    // it is skipped.
    if (!LooksLikeOption(words[i]) || words[i].find('=') != std::string::npos) continue;
    const CLI::Option* option = app.get_option_no_throw(words[i]);
    // An option with type size 0 is a flag and takes no value, so it can never be missing one.
    if (!option || option->get_type_size() == 0) continue;
    // "--reach" as the last word, or "--reach --csv", returns --reach; "--reach 5" returns
    // nothing.
    if (i + 1 == words.size() || LooksLikeOption(words[i + 1])) return option;
  }
  return nullptr;
}

// The message for a command line CLI11 refused, from the kind of its error and the
// command's own options; CLI11's own English text only for a kind no command line of
// ours should provoke.
std::optional<std::string> Explain(const CLI::App& app, CLI::App* command, const CLI::Error& error,
                                   const std::vector<std::string>& words) {
  // Options are looked up in the chosen command, or in the program when parsing stopped before any
  // command was chosen.
  const CLI::App& scope = command ? *command : app;
  // With no command chosen, a RequiredError comes from require_subcommand(1); like an ExtrasError,
  // it is explained by the first word left unused.
  if (dynamic_cast<const CLI::ExtrasError*>(&error) ||
      (!command && dynamic_cast<const CLI::RequiredError*>(&error))) {
    std::vector<std::string> extras = scope.remaining();
    // The command's leftover words come first, then the program's, so the word reported is the
    // command's first leftover.
    if (command)
      for (const std::string& w : app.remaining()) extras.push_back(w);
    if (!extras.empty()) return UnexpectedWord(extras.front());
    // Nothing was left over and no command was chosen, so the command itself is missing.
    if (!command) return Translate("cli", "missing command");
  }
  if (dynamic_cast<const CLI::RequiredError*>(&error)) {
    // The first required option, in the order declared, that got no value; the only positional one
    // is the input file, which gets its own message.
    for (const CLI::Option* o : scope.get_options())
      if (o->get_required() && o->count() == 0)
        return o->get_positional() ? Translate("cli", "missing input file")
                                   : Arg(Translate("cli", "missing %1"), {o->get_name()});
  }
  if (dynamic_cast<const CLI::RequiresError*>(&error)) {
    // For example, "--date" given without "--magvar" in plan gives "--date needs --magvar".
    for (const CLI::Option* o : scope.get_options())
      for (const CLI::Option* needed : o->get_needs())
        if (o->count() > 0 && needed->count() == 0)
          return Arg(Translate("cli", "%1 needs %2"), {o->get_name(), needed->get_name()});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // An option waiting for a value took none; when none can be found, the branches below and then
    // the fallback decide.
    if (const CLI::Option* o = OptionWithoutValue(scope, words))
      return Arg(Translate("cli", "%1 needs a value"), {o->get_name()});
  }
  if (dynamic_cast<const CLI::ValidationError*>(&error) ||
      dynamic_cast<const CLI::ConversionError*>(&error)) {
    // FindRefusal runs each option's validators again, so the message names the option, what it
    // must be, and the value as typed.
    if (command)
      if (const std::optional<Refusal> r = FindRefusal(*command))
        return Arg(Translate("cli", "%1 must be %2, not '%3'"), {r->Option, r->MustBe, r->Value});
    // A flag given a value it cannot take: "--csv=maybe".
    for (const CLI::Option* o : scope.get_options())
      if (o->get_expected_max() == 0 && o->count() > 0) {
        bool value = false;
        if (!CLI::detail::lexical_cast(o->results().back(), value))
          return Arg(Translate("cli", "%1 takes no value, not '%2'"),
                     {o->get_name(), o->results().back()});
      }
  }
  // No kind matched; FailureMessage falls back to CLI11's own text.
  return std::nullopt;
}

}  // namespace

Program::Program()
    : app_(Translate("cli",
                     "Routes for flying with RSBN radio navigation beacons: the route's "
                     "azimuths, ranges, tracks and courses, its flight data sheet and its "
                     "map, without a window."),
           kProgram) {
  // The formatter keeps a reference to this Program, which cannot be copied, so the reference
  // stays valid.
  app_.formatter(std::make_shared<Formatter>(*this));
  // These defaults apply to every option added later, in all commands: each joins the "Options"
  // group, and a repeated option keeps its last value, so "--reach 5 --reach 9" gives 9.
  app_.option_defaults()
      ->group(Translate("cli", "Options"))
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // The help flag exists before the defaults are set, so it is moved into the same group by hand.
  app_.get_help_ptr()->group(app_.option_defaults()->get_group());
  app_.get_help_ptr()->description(Translate("cli", "Print this help message and exit"));
  app_.set_version_flag("--version", std::string(kProgram) + " " + RSBN_VERSION,
                        Translate("cli", "Print the version and exit"));
  // Exactly one command per run.
  app_.require_subcommand(1);
}

CLI::App& Program::Add(CommandInfo info, RunCommand run) {
  CLI::App* sub = app_.add_subcommand(info.Name, info.Summary);
  sub->group(Translate("cli", "Commands"));
  // A command's help flag is made before it takes the program's group of options.
  sub->get_help_ptr()->group(app_.option_defaults()->get_group());
  std::string footer = info.Details;
  // The details, a blank line only when there are details, then "Example:" and the example
  // indented below it.
  footer += std::string(footer.empty() ? "" : "\n\n") + Translate("cli", "Example:") + "\n  " +
            info.Example + "\n";
  sub->footer(footer);
  // entries_ keeps the order in which commands were added; Commands(), the help and the
  // suggestions follow it.
  entries_.push_back({std::move(info), sub, std::move(run)});
  return *sub;
}

const Program::Entry* Program::Find(const std::string& name) const {
  for (const Entry& e : entries_)
    if (name == e.Info.Name) return &e;
  return nullptr;
}

const CommandInfo* Program::Info(const CLI::App* command) const {
  for (const Entry& e : entries_)
    if (e.App == command) return &e.Info;
  return nullptr;
}

std::vector<const CommandInfo*> Program::Commands() const {
  std::vector<const CommandInfo*> commands;
  for (const Entry& e : entries_) commands.push_back(&e.Info);
  return commands;
}

// For calc, this gives the synopsis line and then "See 'rsbn-route-cli calc --help'."; for
// nullptr, a generic line, the list of commands, and "See 'rsbn-route-cli --help'.".
std::string Program::Usage(const CLI::App* command) const {
  const CommandInfo* info = Info(command);
  const std::string help =
      std::string(kProgram) + (info ? std::string(" ") + info->Name : "") + " --help";
  const std::string see = Arg(Translate("cli", "See '%1'."), {help}) + '\n';
  if (info) return UsageLine(info->Synopsis) + '\n' + see;
  return UsageLine("COMMAND ...") + '\n' + CommandList(*this) + see;
}

std::string Program::FailureMessage(const CLI::App& app, const CLI::Error& error,
                                    const std::vector<std::string>& words) const {
  // The command CLI11 had chosen when it failed, if parsing got that far.
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  CLI::App* command = chosen.empty() ? nullptr : chosen.front();
  const std::optional<std::string> text = Explain(app, command, error, words);
  return std::string(kProgram) + ": " +
         (text ? *text
               : Arg(Translate("cli", "cannot read the command line: %1"), {error.what()})) +
         '\n' + Usage(command);
}

int Program::Run(int argc, char** argv) {
  // Skips argv[0]; std::min keeps the start within the array when argc is 0, which gives an empty
  // list.
  const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
  // Set here rather than in the constructor, because the notes list the commands added since then.
  app_.footer(GeneralNotes(*this));
  // The lambda keeps its own copy of the words, which Explain needs to find an option given
  // without its value.
  app_.failure_message([this, words](const CLI::App* app, const CLI::Error& error) {
    return FailureMessage(*app, error, words);
  });
  const auto refuse = [&](const std::string& message, const CLI::App* command) {
    std::cerr << kProgram << ": " << message << '\n' << Usage(command);
    return kExitUsage;
  };
  // An empty command line is refused with status 2 before CLI11 runs.
  if (words.empty()) return refuse(Translate("cli", "missing command"), nullptr);
  // A first word that does not begin with "-" must be a command name; an empty word is refused as
  // well. "--help" and "--version" go on to CLI11.
  if (const std::string& first = words.front(); first.empty() || first[0] != '-') {
    if (!Find(first)) {
      std::vector<std::string> names;
      for (const Entry& e : entries_) names.emplace_back(e.Info.Name);
      // For example, with "calc" among the names, "clac" is one swap away and gives "did you mean
      // 'calc'?".
      const std::optional<std::string> nearest = NearestCommand(first, names);
      return refuse(nearest ? Arg(Translate("cli", "unknown command %1; did you mean '%2'?"),
                                  {first, *nearest})
                            : Arg(Translate("cli", "unknown command %1"), {first}),
                    nullptr);
    }
  }
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with status 0.
    return app_.exit(e) == 0 ? kExitOk : kExitUsage;
  }
  // A successful parse has exactly one subcommand, and Add registered every subcommand, so Find
  // returns an entry here.
  const Entry* entry = Find(app_.get_subcommands().front()->get_name());
  DisplaySettings settings;
  settings.DecimalSeparator = LocaleDecimalSeparator();
  try {
    // A command that throws UsageError, as convert does for a format it cannot tell, is refused
    // with that command's own usage lines.
    return entry->Run(settings);
  } catch (const UsageError& e) {
    return refuse(e.Message, entry->App);
  }
}

namespace {

// Edits that turn `a` into `b`: a letter added, removed, changed, or two neighbours swapped.
std::size_t Distance(const std::string& a, const std::string& b) {
  // d[i][j] is the number of edits between the first i letters of a and the first j letters of b.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Against an empty word, the distance is the length of the other word.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // A swap of two neighbours counts as one edit, so "clac" against "calc" is 1, not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> NearestCommand(const std::string& typed,
                                          const std::vector<std::string>& names) {
  std::optional<std::string> nearest;
  // best is read only after nearest is set.
  std::size_t best = 0;
  for (const std::string& name : names) {
    const std::size_t d = Distance(typed, name);
    // A short name is close only within one edit; "map" is not "fix".
    const std::size_t allowed = name.size() <= 4 ? 1 : 2;
    // The strict "<" keeps the first listed name among equal distances.
    if (d <= allowed && (!nearest || d < best)) {
      nearest = name;
      best = d;
    }
  }
  if (nearest) return nearest;
  std::optional<std::string> prefixOf;
  for (const std::string& name : names)
    if (typed.size() >= 2 && name.starts_with(typed)) {
      if (prefixOf) return std::nullopt;  // "ma": map or magvar
      prefixOf = name;
    }
  return prefixOf;
}

}  // namespace rsbn::cli
