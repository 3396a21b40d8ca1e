// The map of a route, drawn with QPainter on any paint device: the map panel of the window
// and the map files (PNG, SVG, PDF) come from this one renderer.
//
// A frame projects the scene (core/mapscene.h) and the outlines (core/outlines.h) through
// the view (core/mapview.h) and draws, bottom to top: sea and land, coasts and borders, the
// range rings, the legs, the selected point's beacon line with its azimuth and range, the
// beacons, the waypoints, then the labels, which never overlap (the selected point's first,
// then the waypoints', the used beacons', the other beacons'; a label with no room is left
// out), and a scale bar. Outlines, beacons and labels off the map are not drawn.
#pragma once

#include "core/diagnostic.h"
#include "core/mapscene.h"
#include "core/mapview.h"
#include "core/outlines.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class QPainter;

namespace rsbn {

// The map's colours, 0xRRGGBB.
struct MapColours {
  static constexpr std::uint32_t Sea = 0xd6e6f2;
  static constexpr std::uint32_t Land = 0xf3efe2;
  static constexpr std::uint32_t Coast = 0x7f9cb3;
  static constexpr std::uint32_t Border = 0xa88fa0;
  static constexpr std::uint32_t Leg = 0xc62828;  // legs, and the waypoints' rims
  static constexpr std::uint32_t Beacon = 0x1f5fa8;
  static constexpr std::uint32_t Ring = 0x2e7d32;
  static constexpr std::uint32_t BeaconLine = 0x6a1b9a;
  static constexpr std::uint32_t Text = 0x212121;
  static constexpr std::uint32_t Selected = 0xffc800;
};

// What a frame drew, for the benchmarks and the tests.
struct MapFrameStats {
  std::size_t OutlinePoints = 0;  // outline points projected and drawn
  std::size_t Beacons = 0;        // beacon symbols drawn
  std::size_t Labels = 0;         // labels placed
};

// Draws one frame onto `painter`, whose device is `view.Width` x `view.Height` logical
// pixels. `outlines` may be null (the map is then sea only).
MapFrameStats DrawMap(QPainter& painter, const MapScene& scene, const Outlines* outlines,
                      const MapView& view);

enum class MapFileFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (.png, .svg, .pdf, any case).
std::optional<MapFileFormat> MapFileFormatOf(const std::filesystem::path& file);

// The bytes of a map file of the view's size: a PNG image, an SVG drawing, or a one-page PDF
// whose page is the view at 96 pixels to the inch; texts stay texts in SVG and PDF. An
// error text (UTF-8) when the file cannot be made. Needs a QGuiApplication.
std::optional<std::string> RenderMapFile(MapFileFormat format, const MapScene& scene,
                                         const Outlines* outlines, const MapView& view,
                                         std::string& bytes);

// Renders the map in the format of the file's extension and writes it atomically: a failed
// save leaves an existing file as it was. The error names the file.
std::optional<Diagnostic> SaveMapFile(const std::filesystem::path& file, const MapScene& scene,
                                      const Outlines* outlines, const MapView& view);

}  // namespace rsbn
