// The commands of rsbn-route-cli, each added to the program by the file that runs it, with
// its options bound to a struct of its own.
#pragma once

#include "program.h"

#include <string>

namespace rsbn::cli {

void AddImportCommand(Program& program);   // plan_commands.cpp
void AddConvertCommand(Program& program);  // plan_commands.cpp
void AddAssignCommand(Program& program);   // route_commands.cpp
void AddCalcCommand(Program& program);     // route_commands.cpp
void AddShowCommand(Program& program);     // route_commands.cpp
void AddPlanCommand(Program& program);     // route_commands.cpp
void AddMagvarCommand(Program& program);   // magvar_command.cpp
void AddExportCommand(Program& program);   // export_command.cpp
void AddFixCommand(Program& program);      // fix_command.cpp
void AddMapCommand(Program& program);      // map_command.cpp, in a build that draws

// Every command, in the order the help lists them.
inline void AddCommands(Program& program) {
  AddImportCommand(program);
  AddAssignCommand(program);
  AddCalcCommand(program);
  AddShowCommand(program);
  AddPlanCommand(program);
  AddMagvarCommand(program);
  AddExportCommand(program);
  AddConvertCommand(program);
  AddFixCommand(program);
#ifdef RSBN_HAVE_DRAW
  AddMapCommand(program);
#endif
}

// The help texts several commands share, in the reader's language.
std::string PlanInputHelp();    // what a plan file is
std::string RouteInputHelp();   // "the route file"
std::string RouteOutputHelp();  // "the route file to write", .rsbn or .rpl
std::string LibraryHelp();      // "the beacon library"
std::string ReachHelp();        // --reach
std::string CsvHelp();          // --csv

}  // namespace rsbn::cli
