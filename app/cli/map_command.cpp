// The map command: the map of a route as a PNG image, an SVG drawing or a PDF page, drawn
// by the window's renderer in the drawing module, so no display is needed.
#include "commands.h"
#include "common.h"
#include "draw.h"
#include "options.h"

#include "core/files.h"
#include "core/mapscene.h"
#include "core/mapview.h"
#include "core/numbers.h"
#include "core/outlines.h"
#include "core/text.h"

#include <algorithm>
#include <memory>

namespace rsbn::cli {
namespace {

constexpr int kMaxSide = 8192;  // pixels: a PNG of this size takes 256 MB while drawn

struct MapOptions {
  std::string Input, Out, Db, Outlines;
  std::string Size = std::to_string(kMapFileWidthPx) + "x" + std::to_string(kMapFileHeightPx);
  std::int32_t Reach = kDefaultReach;
  std::int32_t Select = 0;  // counted from 1; 0: none
};

// "WIDTHxHEIGHT", each side from 16 to kMaxSide pixels.
bool ReadSize(const std::string& text, int& width, int& height) {
  // The first 'x' splits the sides: "1280x800" gives 1280 and 800. Text without an 'x', or a side
  // that StrToInt refuses, is rejected.
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    width = StrToInt(text.substr(0, x));
    height = StrToInt(text.substr(x + 1));
  } catch (const ParseError&) {
    return false;
  }
  // Both sides must lie from 16 to kMaxSide: 8192x16 passes, while 8193x800 and 15x800 do not.
  return std::min(width, height) >= 16 && std::max(width, height) <= kMaxSide;
}

bool IsMapFile(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  // The extension is lowered by ASCII only, so "MAP.PNG" is accepted.
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == ".png" || extension == ".svg" || extension == ".pdf";
}

// The loaders print their own errors, so each load failure just returns kExitFailed. A --select
// beyond the route throws a UsageError instead.
int Map(const MapOptions& o) {
  std::vector<NamedFile> inputs{{Translate("cli", "the input route"), o.Input}};
  if (!o.Db.empty()) inputs.push_back({"--db", o.Db});
  // The output is refused when it clashes with the route or the library, before anything is read
  // or written.
  RefuseClashes({{"-o", o.Out}}, inputs);
  if (!OutputsWritable({o.Out})) return kExitFailed;
  int width = 0, height = 0;
  ReadSize(o.Size, width, height);  // checked by its validator

  Route route;
  BeaconList library;
  if (!LoadRoute(route, o.Input)) return kExitFailed;
  const auto count = static_cast<std::int32_t>(route.Points.size());
  // Only the upper bound needs checking: a given --select is at least 1, and 0 means none.
  if (o.Select > count)
    throw UsageError{
        Arg(Translate("cli", "--select: a point from 1 to %1"), {std::to_string(count)})};
  // The library is loaded only with --db.
  if (!o.Db.empty() && !LoadLibrary(library, o.Db)) return kExitFailed;

  Outlines outlines;
  const Outlines* land = nullptr;
  // Outlines that cannot be found only warn and leave land null, so the map shows the sea.
  // Outlines that are found but fail to load stop the command.
  if (const std::optional<std::filesystem::path> outlineFile = FindOutlineFile(o.Outlines);
      !outlineFile) {
    PrintWarning(Translate(
        "cli",
        "no land outlines found (naturalearth/countries-50m.json); the map shows the sea only"));
  } else if (!Report(LoadOutlines(*outlineFile, outlines))) {
    return kExitFailed;
  } else {
    land = &outlines;
  }

  // Select - 1 turns the point counted from 1 into an index, so no --select gives -1.
  const MapScene scene = BuildMapScene(route, library, o.Select - 1, o.Reach);
  const std::vector<LatLonDeg> positions = scene.RoutePositions();
  if (positions.empty())
    return Failed(DisplayPath(o.Input),
                  Translate("cli", "no point of the route has a position, there is no map"));
  // The view is fitted to the route's positions with the file margin and a minimum span, starting
  // from a default MapView.
  const MapView view =
      FitView(positions, width, height, kMapFileMarginPx, kMapMinSpanKm, MapView{});
  // The drawing module is opened only after everything that needs no Qt has succeeded. When it
  // cannot be used, OpenDrawModule has already printed why.
  const DrawModule* draw = OpenDrawModule();
  if (!draw) return kExitFailed;
  if (auto error = draw->SaveMap(o.Out, scene, land, view)) {
    Report(FileReport{{*error}, {}});
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

void AddMapCommand(Program& program) {
  auto o = std::make_shared<MapOptions>();
  CLI::App& c = program.Add(
      {"map", Translate("cli", "the route's map as a PNG, SVG or PDF file"),
       "map ROUTE [--db RSBN.db] -o MAP.png|svg|pdf [--size WxH] [--reach KM] [--select N] "
       "[--outlines FILE.json]",
       Translate("cli",
                 "Drawn by the drawing module, rsbn-route-draw.so (RSBN_DRAW_MODULE names "
                 "another file)."),
       "rsbn-route-cli map moscow-yaroslavl.rpl --db RSBN.db -o map.png"},
      [o](const DisplaySettings&) { return Map(*o); });
  AddInput(c, o->Input, "ROUTE", RouteInputHelp());
  AddText(c, "-o", o->Out, "MAP.png|svg|pdf", Translate("cli", "the map file to write"))
      ->required()
      ->check(Check(IsMapFile, Translate("cli", "a .png, .svg or .pdf file")));
  AddText(c, "--db", o->Db, "RSBN.db", Translate("cli", "also draw the library's beacons"));
  // The validator runs ReadSize on scratch sides, so Map can read the accepted text later without
  // checking again.
  AddText(c, "--size", o->Size, "WxH", Translate("cli", "pixels (default 1280x800)"))
      ->check(Check(
          [](const std::string& text) {
            int width = 0, height = 0;
            return ReadSize(text, width, height);
          },
          Arg(Translate("cli", "WIDTHxHEIGHT in pixels, each side from 16 to %1"),
              {std::to_string(kMaxSide)})));
  AddWhole(c, "--reach", o->Reach, "KM",
           Translate("cli", "the range ring around the route's beacons (default 300; 0 draws none)"), 0,
           20000);
  AddWhole(c, "--select", o->Select, "N",
           Translate("cli", "draw point N's line from its beacon, N counted from 1"), 1, INT32_MAX);
  AddText(c, "--outlines", o->Outlines, "FILE.json",
          Translate("cli", "the land outlines (default: the ones the program ships)"));
}

}  // namespace rsbn::cli
