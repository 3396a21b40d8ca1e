// The drawing module itself (see draw.h): the map and the sheet's pages, each drawn with a
// Qt application on the offscreen platform that lives for the drawing.
#include "draw.h"
#include "gui.h"

#include "export/map.h"
#include "export/sheetpaint.h"
#include "rsbn_version.h"

#include <exception>
#include <new>

namespace rsbn::cli {
namespace {

// Nothing thrown leaves the module: the program gets an error about the file instead.
template <typename Draw>
std::optional<Diagnostic> Guarded(const std::filesystem::path& file, Draw&& draw) {
  try {
    OffscreenGui gui;
    return draw();
  } catch (const std::bad_alloc&) {
    return SaveError(file, Translate("cli", "not enough memory"));
  } catch (const std::exception& e) {
    return SaveError(file, e.what());
  }
}

std::optional<Diagnostic> SaveMap(const std::filesystem::path& file, const MapScene& scene,
                                  const Outlines* outlines, const MapView& view) {
  return Guarded(file, [&] { return SaveMapFile(file, scene, outlines, view); });
}

std::optional<Diagnostic> WritePdf(const SheetDocument& sheet, AtomicFile& out) {
  return Guarded(out.Target(), [&] { return WriteSheetPdf(sheet, out); });
}

constexpr DrawModule kModule{kDrawInterface, RSBN_VERSION, &SetTranslator, &SaveMap, &WritePdf};

}  // namespace
}  // namespace rsbn::cli

extern "C" const rsbn::cli::DrawModule* rsbn_route_draw_module() { return &rsbn::cli::kModule; }
