// What the commands of rsbn-route-cli share: the messages on standard error, the route
// table on standard output, and the loaders and savers of the files.
#pragma once

#include "core/beacons.h"
#include "core/calendar.h"
#include "core/diagnostic.h"
#include "core/display.h"
#include "core/magvar.h"
#include "core/model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rsbn::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The program's name, as its messages begin.
inline constexpr const char* kProgram = "rsbn-route-cli";

// Prints "rsbn-route-cli: error: TEXT" or "... warning: TEXT" to standard error, in the
// reader's language.
void PrintError(const std::string& text);
void PrintWarning(const std::string& text);

// A mistake on the command line: printed with the usage, exit status 2.
struct UsageError {
  std::string Message;
};

// How far a beacon is received unless --reach says otherwise, km.
inline constexpr std::int32_t kDefaultReach = static_cast<std::int32_t>(kDefaultReachKm);

// A file the command line names: how it is named ("-o", "--db", "the input route") and
// the path.
struct NamedFile {
  std::string Role;
  std::string Path;
};
// Refuses, as a usage error, outputs that name one file twice, or name an input written
// in another format (writing it would destroy the input). Called before anything is read.
void RefuseClashes(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs);
// Prints an error for each output that is not a regular file (a device, a FIFO, a folder);
// true when every one can be written.
bool OutputsWritable(const std::vector<std::string>& outputs);

// Prints a report's messages to standard error; true when it holds no error.
bool Report(const FileReport& report);
// Prints one error about a file; returns kExitFailed.
int Failed(const std::string& file, const std::string& message);

// The decimal separator of the user's numeric locale, when it is one character.
char LocaleDecimalSeparator();

// Prints the route table, aligned or as CSV, in UTF-8.
void PrintTable(const Route& route, bool csv, const DisplaySettings& settings);

// Reads a route file (.rpl) or route document (.rsbn), told apart by content, or any plan;
// prints the messages, and a warning when the file's stored values were not the true ones.
bool LoadRoute(Route& route, const std::string& file);
// Writes the route as a route document when `file` ends in .rsbn, else as a route file
// (with a warning listing what it cannot keep); prints the messages.
bool SaveRoute(const Route& route, const std::string& file);
// Reads a plan of any format (not a route file), replacing the route; prints the messages.
bool ImportAnyPlan(Route& route, const std::string& file);
// Bad lines are warnings: every good line is still used. A library without a single beacon
// is an error.
bool LoadLibrary(BeaconList& library, const std::string& file);

// The magnetic variation, for magvar and plan --magvar.
// The day of --date (YYYY-MM-DD, checked by its validator), else today.
CalendarDate DayOf(const std::string& date);
// Loads the model of the file --model names, else the one the program ships; false after
// printing the error.
bool LoadModel(MagneticModel& model, const std::string& file);
// Fills the variation of the point at `index`, or of every point when it is empty, for
// `date`, printing the warnings; false after printing the error when the model does not
// cover the date (nothing is filled then).
bool FillVariation(Route& route, const MagneticModel& model, CalendarDate date,
                   std::optional<std::int32_t> index = std::nullopt);

}  // namespace rsbn::cli
