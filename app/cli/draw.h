// The drawing module: the map files and the printed pages of the flight data sheet, drawn
// with Qt Gui on its offscreen platform. It is a library of its own, rsbn-route-draw.so,
// that the program opens only when a command draws (map, export --pdf), so that every other
// command starts without loading Qt.
//
// The module is looked for at the path in the environment variable RSBN_DRAW_MODULE when
// that is set, and otherwise only where the program's own installation puts it: the folder
// lib/rsbn-route as it lies from the program's folder (the build tree mirrors that layout).
// It is built from the same sources by the same compiler as the program, so the two pass
// the program's own types; it must come from the same build (its interface number and
// version are checked).
#pragma once

#include "core/diagnostic.h"
#include "core/files.h"
#include "core/mapscene.h"
#include "core/mapview.h"
#include "core/outlines.h"
#include "core/text.h"
#include "export/sheetdocument.h"

#include <filesystem>
#include <optional>

namespace rsbn::cli {

// Raised whenever DrawModule changes.
inline constexpr int kDrawInterface = 1;

struct DrawModule {
  int Interface;        // kDrawInterface of the build that made it
  const char* Version;  // the program version of that build
  // Makes the module's messages speak as the program's do.
  void (*UseTranslator)(Translator translator);
  // SaveMapFile (export/map.h): the map in the format of the file's extension, written
  // atomically; the error names the file.
  std::optional<Diagnostic> (*SaveMap)(const std::filesystem::path& file, const MapScene& scene,
                                       const Outlines* outlines, const MapView& view);
  // WriteSheetPdf (export/sheetpaint.h): the sheet's pages into a created AtomicFile.
  std::optional<Diagnostic> (*WriteSheetPdf)(const SheetDocument& sheet, AtomicFile& out);
};

// The one symbol the module exports: a function returning its DrawModule.
inline constexpr const char* kDrawModuleEntry = "rsbn_route_draw_module";
using DrawModuleEntry = const DrawModule* (*)();

// The environment variable that names the module's file.
inline constexpr const char* kDrawModuleVariable = "RSBN_DRAW_MODULE";

// The module, opened at the first call; nullptr after printing an error that names the file
// looked for and why it cannot be used.
const DrawModule* OpenDrawModule();

}  // namespace rsbn::cli
