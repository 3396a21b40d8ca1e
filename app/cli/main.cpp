// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
// Each command is a CLI11 subcommand of its own (commands.h); the command line's mistakes
// are told by program.cpp. It speaks Russian when the system asks for it, English
// otherwise, and loads Qt only to draw (draw.h).
#include "commands.h"
#include "common.h"
#include "language.h"
#include "program.h"

#include "core/files.h"
#include "core/text.h"

#include <iostream>
#include <new>

namespace {

using namespace rsbn::cli;
using rsbn::Translate;

int Run(int argc, char** argv) {
  Program program;
  AddCommands(program);
  return program.Run(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  rsbn::IgnoreFileSizeSignal();
  if (SystemAsksForRussian()) SpeakRussian();
  int status;
  try {
    status = Run(argc, argv);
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
