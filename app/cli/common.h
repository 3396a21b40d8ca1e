// What the commands of rsbn-route-cli share: the command line's words, the messages on
// standard error, the route table on standard output, and the loaders of the input files.
#pragma once

#include "core/beacons.h"
#include "core/diagnostic.h"
#include "core/display.h"
#include "core/route.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// A mistake on the command line: printed with the usage, exit status 2.
struct UsageError {
  std::string Message;
};

// The command line: one positional file and the options the command allows.
struct Arguments {
  std::string Input;
  std::map<std::string, std::string> Values;  // "-o", "--db"
  std::map<std::string, bool> Flags;          // "--csv"

  std::optional<std::string> Value(const std::string& name) const {
    const auto it = Values.find(name);
    return it == Values.end() ? std::nullopt : std::optional(it->second);
  }
  bool Flag(const std::string& name) const { return Flags.count(name) != 0; }
};

Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions);
// The value of an option that must be given.
std::string Require(const Arguments& a, const std::string& option);
// A whole-number option, 0 when not given.
std::int32_t IntOption(const Arguments& a, const std::string& option);

// Prints a report's messages to standard error; true when it holds no error.
bool Report(const FileReport& report);
// Prints one error about a file; returns kExitFailed.
int Failed(const std::string& file, const std::string& message);

// The decimal separator of the user's numeric locale, as a code page 1251 byte.
char LocaleDecimalSeparator();

// Prints the route table, aligned or as CSV, in UTF-8.
void PrintTable(const RouteList& route, bool csv, const DisplaySettings& settings);

bool LoadRoute(RouteList& route, const std::string& file);
// Bad lines are warnings: every good line is still used.
bool LoadLibrary(BeaconList& library, const std::string& file);

// What every command gets: its arguments (after the command's name) and how numbers show.
struct Invocation {
  std::vector<std::string> Args;
  DisplaySettings Settings;
};

int RunImport(const Invocation& in);
int RunAssign(const Invocation& in);
int RunCalc(const Invocation& in);
int RunShow(const Invocation& in);
int RunPlan(const Invocation& in);
int RunExport(const Invocation& in);
// Only in a build with Qt (RSBN_HAVE_MAP).
int RunMap(const Invocation& in);

}  // namespace rsbn::cli
