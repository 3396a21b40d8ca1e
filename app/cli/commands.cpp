/*
 * Builds the table of every command's help and runner once, and answers lookups against it.
 * Commands() keeps the table in a function-local static made on its first call, so each Translate
 * call runs then and later calls reuse the texts. FindCommand, NearestCommand and GeneralNotes all
 * walk that one vector in its order. NearestCommand tries close spellings first and then a prefix
 * that only one command has.
 */
#include "commands.h"

#include "core/text.h"

#include <algorithm>

namespace rsbn::cli {
namespace {

// Help texts that several commands share are translated once into locals and reused. The order of
// the list is the order of the help and of the examples. A null input name (as for fix) goes with
// a command whose synopsis shows no input file. A null value name goes with the options the
// synopses show without a value, such as --csv.
std::vector<CommandSpec> MakeCommands() {
  const std::string plan = Translate(
      "cli",
      "a flight plan: old text plan [flightplan], XML .pln (FSX, P3D, MSFS), X-Plane .fms, "
      ".lnmpln or GPX; its format is told from the content");
  const std::string reach =
      Translate("cli",
                "the range of RSBN reception (\"Дальность действия РСБН, км\"), 1 to 20000, "
                "default 300; points whose beacon is farther are named in a warning");
  const std::string route = Translate("cli", "the route file");
  const std::string write = Translate("cli", "the route file to write");
  const std::string db = Translate("cli", "the beacon library");
  const std::string csv = Translate("cli", "comma-separated values instead of aligned columns");
  std::vector<CommandSpec> commands = {
      {"import",
       Translate("cli", "a flight plan of any format to a route file"),
       "import PLAN -o ROUTE.rpl",
       "PLAN",
       plan,
       {{"-o", "ROUTE.rpl", write}},
       Translate("cli", "Prints the format found and the number of points."),
       "rsbn-route-cli import south-loop.pln -o south-loop.rpl",
       RunImport},
      {"assign",
       Translate("cli", "the nearest library beacon for every point, then calculate"),
       "assign ROUTE.rpl --db RSBN.db -o OUT.rpl [--reach KM]",
       "ROUTE.rpl",
       route,
       {{"--db", "RSBN.db", db}, {"-o", "OUT.rpl", write}, {"--reach", "KM", reach}},
       Translate("cli",
                 "The route is calculated anew, as calc does, so no value of an old beacon stays "
                 "beside a new beacon's name."),
       "rsbn-route-cli assign moscow-yaroslavl.rpl --db RSBN.db -o assigned.rpl",
       RunAssign},
      {"calc",
       Translate("cli", "compute azimuth, range, track, course and leg of every point"),
       "calc ROUTE.rpl -o OUT.rpl",
       "ROUTE.rpl",
       route,
       {{"-o", "OUT.rpl", Translate("cli", "the route file to write (may be ROUTE.rpl itself)")}},
       "",
       "rsbn-route-cli calc moscow-yaroslavl.rpl -o calculated.rpl",
       RunCalc},
      {"show",
       Translate("cli", "print the route table"),
       "show ROUTE.rpl [--csv]",
       "ROUTE.rpl",
       route,
       {{"--csv", nullptr, csv}},
       Translate("cli", "Numbers carry the decimal separator of the locale (LC_NUMERIC)."),
       "rsbn-route-cli show moscow-yaroslavl.rpl",
       RunShow},
      {"plan",
       Translate("cli", "import, assign, calculate and show, in one go"),
       "plan PLAN --db RSBN.db [-o OUT.rpl] [--csv] [--reach KM] [--magvar [--date YYYY-MM-DD] "
       "[--model FILE]]",
       "PLAN",
       plan,
       {{"--db", "RSBN.db", db},
        {"-o", "OUT.rpl", Translate("cli", "also write the route file")},
        {"--csv", nullptr, csv},
        {"--reach", "KM", reach},
        {"--magvar", nullptr,
         Translate("cli", "fill the variation from the World Magnetic Model first")},
        {"--date", "YYYY-MM-DD",
         Translate("cli", "with --magvar: the day of the variation (default: today)")},
        {"--model", "FILE", Translate("cli", "with --magvar: the model's coefficient file")}},
       "",
       "rsbn-route-cli plan south-loop.pln --db RSBN.db --magvar",
       RunPlan},
      {"magvar",
       Translate("cli", "the variation (minus the declination) from the World Magnetic Model"),
       "magvar ROUTE.rpl -o OUT.rpl [--date YYYY-MM-DD] [--point N] [--model FILE]",
       "ROUTE.rpl",
       route,
       {{"-o", "OUT.rpl", write},
        {"--date", "YYYY-MM-DD",
         Translate("cli", "the day of the variation, YYYY-MM-DD (default: today)")},
        {"--point", "N", Translate("cli", "only point N, counted from 1 as the table's rows")},
        {"--model", "FILE",
         Translate("cli",
                   "a World Magnetic Model coefficient file, WMM2025 or a later WMM or WMMHR "
                   "(default: WMM2025, shipped with the program)")}},
       Translate("cli",
                 "\"Склонение\" is added to the true track to give the magnetic course, so it is "
                 "minus the declination. The shipped model covers 2025-01-01 to 2029-12-31, another "
                 "the five years from its epoch. The route is then calculated anew."),
       "rsbn-route-cli magvar moscow-yaroslavl.rpl -o magvar.rpl --date 2026-06-01",
       RunMagvar},
      {"export",
       Translate("cli", "the flight data sheet as a workbook and/or its printed pages"),
       "export ROUTE.rpl [--xlsx SHEET.xlsx] [--pdf SHEET.pdf] [--html SHEET.html] "
       "[--paper a4|a5] [--landscape] [--name-method 0|1] [--name-number 0-100]",
       "ROUTE.rpl",
       route,
       {{"--xlsx", "SHEET.xlsx", Translate("cli", "write the sheet as a workbook")},
        {"--pdf", "SHEET.pdf", Translate("cli", "write the sheet's printed pages")},
        {"--html", "SHEET.html", Translate("cli", "also write the clipboard's HTML table")},
        {"--paper", "a4|a5",
         Translate("cli", "the paper of the workbook and the PDF (default a4)")},
        {"--landscape", nullptr, Translate("cli", "the paper across (default upright)")},
        {"--name-method", "0|1",
         Translate("cli", "shorten beacon names by characters (0) or words (1)")},
        {"--name-number", "0-100",
         Translate("cli", "how many characters or words; 0 shows whole names")}},
       Translate("cli",
                 "At least one of --xlsx and --pdf. All the files are put in place together."),
       "rsbn-route-cli export moscow-yaroslavl.rpl --xlsx sheet.xlsx --pdf sheet.pdf",
       RunExport},
      {"convert",
       Translate("cli", "a plan or route file to another format"),
       "convert IN -o OUT [--format fs9|msfs|xplane|lnm|gpx|rpl]",
       "IN",
       Translate("cli", "a flight plan of any format, or a route file"),
       {{"-o", "OUT", Translate("cli", "the file to write")},
        {"--format", "fs9|msfs|xplane|lnm|gpx|rpl",
         Translate("cli", "the format to write (default: by OUT's extension; .pln is msfs)")}},
       "",
       "rsbn-route-cli convert moscow-yaroslavl.rpl -o moscow-yaroslavl.gpx",
       RunConvert},
      {"fix",
       Translate("cli", "the position at an azimuth and range from a library beacon"),
       "fix --db RSBN.db --beacon NAME --azimuth A --range R",
       nullptr,
       "",
       {{"--db", "RSBN.db", db},
        {"--beacon", "NAME", Translate("cli", "the beacon's name, exactly as in the library")},
        {"--azimuth", "A", Translate("cli", "degrees, 0 to less than 360")},
        {"--range", "R", Translate("cli", "km, 0 to 20000")}},
       Translate("cli",
                 "Prints signed decimal degrees (latitude, longitude), then the program's text "
                 "form."),
       "rsbn-route-cli fix --db RSBN.db --beacon Внуково --azimuth 45 --range 120",
       RunFix},
  };
#ifdef RSBN_HAVE_MAP
  // map is appended last and only when RSBN_HAVE_MAP is defined, so only such builds list, suggest
  // or exemplify it.
  commands.push_back(
      {"map",
       Translate("cli", "the route's map as a PNG, SVG or PDF file"),
       "map ROUTE.rpl [--db RSBN.db] -o MAP.png|svg|pdf [--size WxH] [--reach KM] [--select N] "
       "[--outlines FILE.json]",
       "ROUTE.rpl",
       route,
       {{"-o", "MAP.png|svg|pdf", Translate("cli", "the map file to write")},
        {"--db", "RSBN.db", Translate("cli", "also draw the library's beacons")},
        {"--size", "WxH", Translate("cli", "pixels (default 1280x800)")},
        {"--reach", "KM",
         Translate("cli", "the range ring around the route's beacons (default 300)")},
        {"--select", "N",
         Translate("cli", "draw point N's line from its beacon, N counted from 1")},
        {"--outlines", "FILE.json",
         Translate("cli", "the land outlines (default: the ones the program ships)")}},
       "",
       "rsbn-route-cli map moscow-yaroslavl.rpl --db RSBN.db -o map.png",
       RunMap});
#endif
  return commands;
}

// Edits that turn `a` into `b`: a letter added, removed, changed, or two neighbours swapped.
std::size_t Distance(const std::string& a, const std::string& b) {
  // d[i][j] is the distance between the first i bytes of a and the first j bytes of b, so memory
  // grows as a.size() times b.size(). The distance counts bytes, not letters, so a Cyrillic letter
  // typed wrong can cost 1 or 2.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  // Turning a prefix into the empty string, or the reverse, costs one edit per byte.
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The cheapest of a deletion, an insertion, or a substitution that is free when the bytes
      // are equal.
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Swapping two neighbours counts as one edit: "clac" to "calc" is 1, where insertions,
      // deletions and substitutions alone would need 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

// The reference stays valid for the whole run, because the static lives until the program ends.
const std::vector<CommandSpec>& Commands() {
  static const std::vector<CommandSpec> commands = MakeCommands();
  return commands;
}

// An exact, case-sensitive match on the name; an unknown word gives null.
const CommandSpec* FindCommand(const std::string& typed) {
  for (const CommandSpec& c : Commands())
    if (typed == c.Name) return &c;
  return nullptr;
}

// Suggests a command for a mistyped word. Example: "calk" is 1 from "calc", which is within the
// allowance of 1 for a 4-letter name, so calc is suggested. "expot" is 1 from "export", within
// that name's allowance of 2. An exact name has distance 0 and comes back as itself.
std::optional<std::string> NearestCommand(const std::string& typed) {
  std::optional<std::string> nearest;
  std::size_t best = 0;
  for (const CommandSpec& c : Commands()) {
    const std::string name = c.Name;
    const std::size_t d = Distance(typed, name);
    // A short name is close only within one edit; "map" is not "fix".
    const std::size_t allowed = name.size() <= 4 ? 1 : 2;
    // Strict < keeps the earlier command in the list when two are equally close.
    if (d <= allowed && (!nearest || d < best)) {
      nearest = name;
      best = d;
    }
  }
  if (nearest) return nearest;
  // With no close spelling, an entry of at least two characters that begins exactly one command's
  // name gives that command. A one-character entry gets no suggestion.
  std::optional<std::string> prefixOf;
  for (const CommandSpec& c : Commands())
    if (typed.size() >= 2 && std::string_view(c.Name).starts_with(typed)) {
      if (prefixOf) return std::nullopt;  // "ma": map or magvar
      prefixOf = c.Name;
    }
  return prefixOf;
}

// The fixed translated notes, then one indented example per command, in the table's order.
std::string GeneralNotes() {
  std::string notes =
      Translate("cli",
                "Exit status: 0 done, 1 a file could not be read, parsed or written (the message "
                "names the file and the line), 2 a mistake on the command line. Warnings go to "
                "standard error and leave the status 0.\n"
                "Inputs are regular files or pipes of at most 256 MB; outputs are regular files, "
                "written atomically: a failure leaves the old file.\n"
                "Run 'rsbn-route-cli COMMAND --help' for a command's options.") +
      "\n\n" + Translate("cli", "Examples (in the folder of the sample data, examples/):") + '\n';
  // Each example line comes straight from the CommandSpec, so a command added to the table shows
  // up here too.
  for (const CommandSpec& c : Commands()) notes += std::string("  ") + c.Example + '\n';
  return notes;
}

}  // namespace rsbn::cli
