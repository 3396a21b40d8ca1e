// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
#include "core/beacons.h"
#include "core/calculation.h"
#include "core/cp1251.h"
#include "core/files.h"
#include "core/flightplan.h"
#include "core/grid.h"
#include "core/numbers.h"
#include "core/routefile.h"
#include "core/textfile.h"
#include "export/flightsheet.h"
#include "export/sheetmodel.h"
#include "export/sheetxlsx.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rsbn;

// The text main prints after any UsageError message; it shows the commands and options Run
// accepts.
constexpr const char* kUsage =
    "usage: rsbn-route-cli COMMAND ...\n"
    "  import PLAN.pln -o ROUTE.rpl             flight plan to route file\n"
    "  assign ROUTE.rpl --db RSBN.db -o OUT.rpl  nearest library beacon for every point\n"
    "  calc ROUTE.rpl -o OUT.rpl                 compute azimuth, range, track, course, leg\n"
    "  show ROUTE.rpl [--csv]                    print the route table\n"
    "  plan PLAN.pln --db RSBN.db [-o OUT.rpl] [--csv]\n"
    "                                            import, assign, calculate and show\n"
    "  export ROUTE.rpl --xlsx SHEET.xlsx [--html SHEET.html] [--name-method 0|1] [--name-number "
    "N]\n"
    "                                            flight data sheet as a workbook (and HTML "
    "table)\n";

// Exit statuses: 0 done, 1 a file step or standard output failed, 2 a command-line mistake (any
// UsageError).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Thrown by parsing and option checks, and caught only in main, which prints Message and kUsage
// and returns kExitUsage.
struct UsageError {
  std::string Message;
};

// The command line: one positional file and the options the command allows.
struct Arguments {
  std::string Input;
  std::map<std::string, std::string> Values;  // "-o", "--db"
  std::map<std::string, bool> Flags;          // "--csv"

  // Gives the value stored for the option, or nothing when the option was not given.
  std::optional<std::string> Value(const std::string& name) const {
    const auto it = Values.find(name);
    return it == Values.end() ? std::nullopt : std::optional(it->second);
  }
  bool Flag(const std::string& name) const { return Flags.count(name) != 0; }
};

// Walks args left to right. An option from valueOptions takes the next word even when it begins
// with '-', a flag option is recorded, any other word beginning with '-' is unknown, and the first
// plain word is the input. Example: {"a.rpl", "-o", "-x"} with valueOptions {"-o"} gives Input
// "a.rpl" and Values["-o"] = "-x".
Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions) {
  Arguments parsed;
  auto contains = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  bool haveInput = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (contains(valueOptions, a)) {
      if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
      // A repeated option overwrites its earlier value, so the last one wins.
      parsed.Values[a] = args[++i];
    } else if (contains(flagOptions, a)) {
      parsed.Flags[a] = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      throw UsageError{"unknown option " + a};
    } else if (!haveInput) {
      parsed.Input = a;
      haveInput = true;
    } else {
      // Only one positional word is allowed; a second one is a usage error.
      throw UsageError{"unexpected argument " + a};
    }
  }
  // Every command here needs an input file, so none is a usage error (status 2).
  if (!haveInput) throw UsageError{"missing input file"};
  return parsed;
}

// Returns the option's value; a missing required option becomes a UsageError, exit status 2.
std::string Require(const Arguments& a, const std::string& option) {
  if (auto v = a.Value(option)) return *v;
  throw UsageError{"missing " + option};
}

// Prints a report's messages to standard error; true when it holds no error.
bool Report(const FileReport& report) {
  // All errors are printed before all warnings, whatever their order in the file.
  for (const Diagnostic& d : report.Errors)
    std::cerr << "rsbn-route-cli: error: " << d.Text() << '\n';
  for (const Diagnostic& d : report.Warnings)
    std::cerr << "rsbn-route-cli: warning: " << d.Text() << '\n';
  return report.Ok();
}

// The decimal separator of the user's numeric locale, as a code page 1251 byte.
char LocaleDecimalSeparator() {
  // '.' stays when the locale cannot be set, or when its separator is not one byte after
  // conversion to code page 1251, or converts to '?'.
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "")) {
    const std::string point = Utf8ToCp1251(std::localeconv()->decimal_point);
    if (point.size() == 1 && point != "?") separator = point[0];
  }
  // Restoring "C" keeps strtod, printf and the like in the rest of the process independent of the
  // user's locale.
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "Ж" is two bytes but width
// 1.
std::size_t DisplayWidth(const std::string& utf8) {
  std::size_t width = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++width;
  return width;
}

// Only a field holding a comma, quote, CR or LF is quoted, and its quotes are doubled: a"b becomes
// "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// Every cell is converted to UTF-8 first, header included, so the aligned form can size each
// column to its widest cell before printing.
void PrintTable(const RouteList& route, bool csv, const DisplaySettings& settings) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> header;
  for (int c = 0; c < kGridColumnCount; ++c) header.push_back(Cp1251ToUtf8(GridHeader(c)));
  rows.push_back(header);
  for (const RoutePoint& p : route.Points) {
    std::vector<std::string> row;
    for (int c = 0; c < kGridColumnCount; ++c)
      row.push_back(Cp1251ToUtf8(GridCell(p, c, settings)));
    rows.push_back(std::move(row));
  }
  if (csv) {
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < row.size(); ++c) std::cout << (c ? "," : "") << CsvField(row[c]);
      // CSV rows end in CRLF; aligned rows end in '\n'.
      std::cout << "\r\n";
    }
    return;
  }
  // Sized to kGridColumnCount; every row has that many cells, so widths[c] is in range.
  std::vector<std::size_t> widths(kGridColumnCount, 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c) line += "  ";
      line += row[c];
      // Pads by display width, not bytes, so Cyrillic cells line up.
      line.append(widths[c] - DisplayWidth(row[c]), ' ');
    }
    // Drops the last column's padding. A row of only empty cells gives npos, and npos + 1 wraps to
    // 0, so the whole line is erased and an empty line is printed.
    line.erase(line.find_last_not_of(' ') + 1);
    std::cout << line << '\n';
  }
}

bool LoadRoute(RouteList& route, const std::string& file) {
  return Report(LoadRouteFile(route, file));
}

// Fails only on an error in the report. An empty library is only a warning, and the command goes
// on.
bool LoadLibrary(BeaconList& library, const std::string& file) {
  // Bad lines are warnings: every good line is still used.
  if (!Report(LoadBeaconFile(library, file))) return false;
  if (BeaconCount(library) == 0)
    std::cerr << "rsbn-route-cli: warning: " << file
              << ": no beacons; every point gets an empty beacon\n";
  return true;
}

// An absent option gives 0. A value StrToInt rejects becomes a UsageError naming the option.
std::int32_t IntOption(const Arguments& a, const std::string& option) {
  const auto v = a.Value(option);
  if (!v) return 0;
  try {
    return StrToInt(*v);
  } catch (const ParseError& e) {
    throw UsageError{option + ": " + e.what()};
  }
}

// Turns the message into a one-error report about file and prints it through Report.
int Failed(const std::string& file, const std::string& message) {
  Report(FileReport{{{file, 0, message}}, {}});
  return kExitFailed;
}

// Builds the flight data sheet in the built-in spreadsheet and writes its workbook and,
// when asked, its clipboard HTML. Both are made in memory first, and a workbook written
// before the HTML failed is taken back, so a failure leaves the files as they were.
int ExportSheet(const RouteList& route, const DisplaySettings& settings, const std::string& input,
                const std::string& xlsx, const std::optional<std::string>& html) {
  SheetModelBackend backend;
  AutomationValue app;
  NoProgress progress;
  std::string workbook, table;
  try {
    // The workbook is encoded from the first worksheet, and the HTML is the last block copied
    // during the export. With no copied block the table stays empty.
    const ExportResult result = ExportFlightSheet(backend, app, route, settings, progress);
    if (result == ExportResult::EmptyRoute)
      return Failed(input, "the route is empty, there is no sheet to export");
    if (result != ExportResult::Done) return Failed(input, "cannot start the built-in spreadsheet");
    if (auto error = EncodeSheetXlsx(*FirstWorksheet(app), workbook))
      return Failed(xlsx, "cannot save: " + *error);
    if (const ClipboardBlock* block = LastCopiedBlock(app)) table = block->Html;
  } catch (const AutomationError& e) {
    return Failed(input, std::string("the flight data sheet failed: ") + e.what());
  }
  // Both files are written and synced beside their targets first, then put in place
  // together: a failure leaves both targets as they were.
  AtomicFile workbookFile(xlsx);
  // Made only when --html is given.
  std::optional<AtomicFile> tableFile;
  if (html) tableFile.emplace(*html);
  std::vector<AtomicFile*> outputs{&workbookFile};
  if (tableFile) outputs.push_back(&*tableFile);
  // Indexed in step with outputs: 0 is the workbook, 1 the HTML table. Without --html only index 0
  // is used.
  const std::string* contents[] = {&workbook, &table};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // Each file is created, written and finished before the next. The first error returns 1 before
    // CommitTogether, so neither target is replaced.
    std::optional<Diagnostic> error = outputs[i]->Create();
    if (!error) error = outputs[i]->Write(*contents[i]);
    if (!error) error = outputs[i]->Finish();
    if (error) {
      Report(FileReport{{*error}, {}});
      return kExitFailed;
    }
  }
  // CommitTogether puts every finished file in place; its report decides the exit status.
  return Report(CommitTogether(outputs)) ? kExitOk : kExitFailed;
}

// Dispatches on the first word. Each branch parses only its own options, so an option of another
// command is reported as unknown.
int Run(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{"missing command"};
  const std::string command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  DisplaySettings settings;
  // The locale is read once, before any command, and only the table and the sheet use it.
  settings.DecimalSeparator = LocaleDecimalSeparator();
  RouteList route;
  BeaconList library;

  if (command == "import") {
    const Arguments a = ParseArguments(rest, {"-o"}, {});
    const std::string out = Require(a, "-o");
    // The route file is saved only when the import reported no error.
    if (!Report(ImportFlightPlan(route, a.Input))) return kExitFailed;
    return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
  }
  if (command == "assign") {
    const Arguments a = ParseArguments(rest, {"-o", "--db"}, {});
    const std::string out = Require(a, "-o"), db = Require(a, "--db");
    // Short-circuit: the library is not read when the route fails to load.
    if (!LoadRoute(route, a.Input) || !LoadLibrary(library, db)) return kExitFailed;
    AssignAllBeacons(route, library);
    return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
  }
  if (command == "calc") {
    const Arguments a = ParseArguments(rest, {"-o"}, {});
    const std::string out = Require(a, "-o");
    if (!LoadRoute(route, a.Input)) return kExitFailed;
    CalculateRoute(route);
    return Report(SaveRouteFile(route, out)) ? kExitOk : kExitFailed;
  }
  if (command == "show") {
    const Arguments a = ParseArguments(rest, {}, {"--csv"});
    if (!LoadRoute(route, a.Input)) return kExitFailed;
    PrintTable(route, a.Flag("--csv"), settings);
    return kExitOk;
  }
  if (command == "plan") {
    const Arguments a = ParseArguments(rest, {"-o", "--db"}, {"--csv"});
    const std::string db = Require(a, "--db");
    // plan starts from a flight plan, not a route file; -o is optional.
    if (!Report(ImportFlightPlan(route, a.Input)) || !LoadLibrary(library, db)) return kExitFailed;
    AssignAllBeacons(route, library);
    CalculateRoute(route);
    // The table is printed only when no -o was given or the save succeeded.
    if (auto out = a.Value("-o"); out && !Report(SaveRouteFile(route, *out))) return kExitFailed;
    PrintTable(route, a.Flag("--csv"), settings);
    return kExitOk;
  }
  if (command == "export") {
    const Arguments a =
        ParseArguments(rest, {"--xlsx", "--html", "--name-method", "--name-number"}, {});
    const std::string xlsx = Require(a, "--xlsx");
    // An absent --name-method means 0; any value other than 0 or 1 is a usage error.
    settings.NameMethod = IntOption(a, "--name-method");
    if (settings.NameMethod != 0 && settings.NameMethod != 1)
      throw UsageError{"--name-method must be 0 or 1"};
    settings.NameNumber = IntOption(a, "--name-number");
    if (!LoadRoute(route, a.Input)) return kExitFailed;
    // DisplayPath(a.Input) is the name used in export messages about the input.
    return ExportSheet(route, settings, DisplayPath(a.Input), xlsx, a.Value("--html"));
  }
  throw UsageError{"unknown command " + command};
}

}  // namespace

int main(int argc, char** argv) {
  // Output through cout is buffered, so a write failure may only show after the flush below.
  std::ios::sync_with_stdio(false);
  int status;
  try {
    status = Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "rsbn-route-cli: " << e.Message << '\n' << kUsage;
    return kExitUsage;
  }
  // Flushing before the check turns a failed write to standard output into status 1 even when the
  // command itself succeeded.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "rsbn-route-cli: error: cannot write to standard output\n";
    return kExitFailed;
  }
  // Only UsageError is caught above, and only it gives status 2.
  return status;
}
