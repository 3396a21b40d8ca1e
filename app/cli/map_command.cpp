// The map command: the map of a route as a PNG image, an SVG drawing or a PDF page, drawn by
// the window's renderer on Qt's offscreen platform, so no display is needed.
#include "common.h"

#include "core/files.h"
#include "core/mapscene.h"
#include "core/numbers.h"
#include "core/outlines.h"
#include "core/text.h"
#include "export/map.h"

#include <QGuiApplication>

#include <cmath>
#include <iostream>

namespace rsbn::cli {
namespace {

constexpr int kMaxSide = 8192;  // pixels: a PNG of this size takes 256 MB while drawn

void ParseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  try {
    if (x == std::string::npos) throw ParseError("");
    width = StrToInt(text.substr(0, x));
    height = StrToInt(text.substr(x + 1));
  } catch (const ParseError&) {
    throw UsageError{
        Arg(Translate("cli", "--size must be WIDTHxHEIGHT in pixels, e.g. 1280x800, not '%1'"),
            {text})};
  }
  if (width < 16 || height < 16 || width > kMaxSide || height > kMaxSide)
    throw UsageError{Arg(Translate("cli", "--size: each side from 16 to %1 pixels"),
                         {std::to_string(kMaxSide)})};
}

// The platform the renderer's fonts need; offscreen unless the user asked for another.
struct GuiApp {
  GuiApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  int argc = 1;
  char name[15] = "rsbn-route-cli";
  char* argv[2] = {name, nullptr};
};

}  // namespace

int RunMap(const Invocation& in) {
  const Arguments& a = in.Args;
  const std::string out = Require(a, "-o");
  if (!MapFileFormatOf(out))
    throw UsageError{Translate("cli", "-o: a map file is .png, .svg or .pdf")};
  std::vector<NamedFile> inputs{{Translate("cli", "the input route"), a.Input}};
  if (auto db = a.Value("--db")) inputs.push_back({"--db", *db});
  RefuseClashes({{"-o", out}}, inputs);
  if (!OutputsWritable({out})) return kExitFailed;
  int width = kMapFileWidthPx, height = kMapFileHeightPx;
  if (auto size = a.Value("--size")) ParseSize(*size, width, height);
  // 0 draws no range rings.
  const double reachKm =
      IntOption(a, "--reach", 0, 20000, static_cast<std::int32_t>(kDefaultReachKm));
  const std::int32_t selected = a.Value("--select") ? IntOption(a, "--select") : 0;

  RouteList route;
  BeaconList library;
  if (!LoadRoute(route, a.Input)) return kExitFailed;
  if (selected < 0 || selected > RouteCount(route))
    throw UsageError{Arg(Translate("cli", "--select: a point from 1 to %1"),
                         {std::to_string(RouteCount(route))})};
  if (auto db = a.Value("--db"); db && !LoadLibrary(library, *db)) return kExitFailed;

  Outlines outlines;
  const Outlines* land = nullptr;
  const std::optional<std::filesystem::path> outlineFile =
      FindOutlineFile(a.Value("--outlines").value_or(std::string()));
  if (!outlineFile) {
    PrintWarning(Translate(
        "cli",
        "no land outlines found (naturalearth/countries-50m.json); the map shows the sea only"));
  } else if (!Report(LoadOutlines(*outlineFile, outlines))) {
    return kExitFailed;
  } else {
    land = &outlines;
  }

  const MapScene scene = BuildMapScene(route, library, selected - 1, reachKm);
  const std::vector<LatLonDeg> positions = scene.RoutePositions();
  if (positions.empty())
    return Failed(DisplayPath(a.Input),
                  Translate("cli", "no point of the route has a position, there is no map"));
  const MapView view =
      FitView(positions, width, height, kMapFileMarginPx, kMapMinSpanKm, MapView{});

  GuiApp gui;
  // Starting the platform may warn about the session (no XDG_RUNTIME_DIR); that is no
  // concern of a file being drawn. Later warnings, about fonts say, do show.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
          std::cerr << "rsbn-route-cli: " << message.toStdString() << '\n';
      });
  QGuiApplication app(gui.argc, gui.argv);
  qInstallMessageHandler(previous);
  if (auto error = SaveMapFile(out, scene, land, view)) {
    Report(FileReport{{*error}, {}});
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace rsbn::cli
