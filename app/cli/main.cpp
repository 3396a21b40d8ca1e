// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
#include "common.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace rsbn::cli;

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
    "table)\n"
#ifdef RSBN_HAVE_MAP
    "  map ROUTE.rpl [--db RSBN.db] -o MAP.png|svg|pdf [--size WxH] [--reach KM] [--select N]\n"
    "      [--outlines FILE.json]                the route's map; N is a point's number from 1\n"
#endif
    ;

struct Command {
  const char* Name;
  int (*Run)(const Invocation&);
};

constexpr Command kCommands[] = {
    {"import", RunImport}, {"assign", RunAssign}, {"calc", RunCalc},
    {"show", RunShow},     {"plan", RunPlan},     {"export", RunExport},
#ifdef RSBN_HAVE_MAP
    {"map", RunMap},
#endif
};

int Run(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError{"missing command"};
  Invocation in;
  in.Args.assign(args.begin() + 1, args.end());
  in.Settings.DecimalSeparator = LocaleDecimalSeparator();
  for (const Command& c : kCommands)
    if (args[0] == c.Name) return c.Run(in);
  throw UsageError{"unknown command " + args[0]};
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  int status;
  try {
    status = Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "rsbn-route-cli: " << e.Message << '\n' << kUsage;
    return kExitUsage;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "rsbn-route-cli: error: cannot write to standard output\n";
    return kExitFailed;
  }
  return status;
}
