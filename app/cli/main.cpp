// rsbn-route-cli: the route engine without windows. Reads and writes the same files as the
// window program; names inside the files are code page 1251, what it prints is UTF-8.
#include "common.h"

#include "core/files.h"

#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace rsbn::cli;

constexpr const char* kUsage =
    "usage: rsbn-route-cli COMMAND ...\n"
    "  import PLAN -o ROUTE.rpl                 flight plan of any format to route file\n"
    "  assign ROUTE.rpl --db RSBN.db -o OUT.rpl [--reach KM]\n"
    "                                            nearest library beacon for every point, then\n"
    "                                            calculate\n"
    "  calc ROUTE.rpl -o OUT.rpl                 compute azimuth, range, track, course, leg\n"
    "  show ROUTE.rpl [--csv]                    print the route table\n"
    "  plan PLAN --db RSBN.db [-o OUT.rpl] [--csv] [--reach KM]\n"
    "       [--magvar [--date YYYY-MM-DD] [--model F]]\n"
    "                                            import, assign, calculate and show; --magvar\n"
    "                                            fills the variation first\n"
    "  magvar ROUTE.rpl -o OUT.rpl [--date YYYY-MM-DD] [--point N] [--model FILE]\n"
    "                                            variation (minus the declination) from the\n"
    "                                            World Magnetic Model, every point or point N,\n"
    "                                            then calculate\n"
    "  export ROUTE.rpl [--xlsx SHEET.xlsx] [--html SHEET.html] [--pdf SHEET.pdf]\n"
    "         [--paper a4|a5] [--landscape] [--name-method 0|1] [--name-number 0-100]\n"
    "                                            flight data sheet as a workbook and/or its\n"
    "                                            printed pages (and HTML table); A4 upright\n"
    "                                            unless asked otherwise\n"
    "  convert IN -o OUT [--format fs9|msfs|xplane|lnm|gpx|rpl]\n"
    "                                            plan or route file to another format (by\n"
    "                                            default OUT's extension; .pln is msfs)\n"
    "  fix --db RSBN.db --beacon NAME --azimuth A --range R\n"
    "                                            position of the point at azimuth A (degrees,\n"
    "                                            0 to <360) and range R (km, 0 to 20000) from\n"
    "                                            the beacon: decimal degrees, then text form\n"
#ifdef RSBN_HAVE_MAP
    "  map ROUTE.rpl [--db RSBN.db] -o MAP.png|svg|pdf [--size WxH] [--reach KM] [--select N]\n"
    "      [--outlines FILE.json]                the route's map; N is a point's number from 1\n"
#endif
    "PLAN: old text plan [flightplan], XML .pln (FSX, P3D, MSFS), X-Plane .fms, .lnmpln or\n"
    "GPX, its format told from the content; IN: a plan or a route file.\n"
    "--reach KM: the range of RSBN reception (\"Дальность действия РСБН, км\"), 1 to 20000,\n"
    "default 300; points whose beacon is farther are named in a warning.\n"
    "Inputs are regular files or pipes of at most 256 MB; outputs are regular files.\n";

struct Command {
  const char* Name;
  int (*Run)(const Invocation&);
};

constexpr Command kCommands[] = {
    {"import", RunImport}, {"assign", RunAssign},   {"calc", RunCalc},
    {"show", RunShow},     {"plan", RunPlan},       {"export", RunExport},
    {"magvar", RunMagvar}, {"convert", RunConvert}, {"fix", RunFix},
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
  rsbn::IgnoreFileSizeSignal();
  int status;
  try {
    status = Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "rsbn-route-cli: " << e.Message << '\n' << kUsage;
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
