// Map files: the renderer's frame as a PNG image, an SVG drawing or a PDF page.
#include "core/files.h"
#include "core/text.h"
#include "export/map.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace rsbn {
namespace {

// Both the PDF page size and the SVG resolution rest on this: a view of 960 x 480 pixels becomes a
// PDF page of 960 * 72 / 96 = 720 by 360 points.
constexpr double kPixelsPerInch = 96;

}  // namespace

std::optional<MapFileFormat> MapFileFormatOf(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Each byte goes through unsigned char so that tolower never sees a negative value; ".PNG" and
  // ".Png" then both match, and only the last extension counts.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return MapFileFormat::Png;
  if (extension == ".svg") return MapFileFormat::Svg;
  if (extension == ".pdf") return MapFileFormat::Pdf;
  return std::nullopt;
}

std::optional<std::string> RenderMapFile(MapFileFormat format, const MapScene& scene,
                                         const Outlines* outlines, const MapView& view,
                                         std::string& bytes) {
  // The clamped view sizes the device and also drives the frame, so the drawing always fills the
  // image, view box or page exactly.
  const MapView v = ClampScale(view);
  // All three formats write into this in-memory buffer; `bytes` is assigned only after a format
  // succeeds, so on an error it keeps whatever it held.
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case MapFileFormat::Png: {
      QImage image(v.Width, v.Height, QImage::Format_ARGB32_Premultiplied);
      // A null image means the pixel buffer could not be allocated, which happens for very large
      // views.
      if (image.isNull())
        return Arg(Translate("core", "the map of %1x%2 pixels does not fit in memory"),
                   {std::to_string(v.Width), std::to_string(v.Height)});
      QPainter painter(&image);
      DrawMap(painter, scene, outlines, v);
      // The painter must end before saving, so that the PNG holds the finished frame.
      painter.end();
      if (!image.save(&buffer, "PNG")) return Translate("core", "the PNG image could not be made");
      break;
    }
    case MapFileFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      svg.setSize(QSize(v.Width, v.Height));
      svg.setViewBox(QRect(0, 0, v.Width, v.Height));
      svg.setResolution(static_cast<int>(kPixelsPerInch));
      svg.setTitle(QStringLiteral("Карта маршрута"));
      svg.setDescription(QStringLiteral("rsbn-route; outlines: Natural Earth"));
      QPainter painter;
      if (!painter.begin(&svg)) return Translate("core", "the SVG drawing could not be started");
      DrawMap(painter, scene, outlines, v);
      painter.end();
      break;
    }
    case MapFileFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setCreator(QStringLiteral("rsbn-route"));
      pdf.setTitle(QStringLiteral("Карта маршрута"));
      pdf.setResolution(static_cast<int>(kPixelsPerInch));
      // The page is given in points (72 to the inch), and the writer's 96 dpi makes one device
      // unit one view pixel.
      const QSizeF points(v.Width * 72 / kPixelsPerInch, v.Height * 72 / kPixelsPerInch);
      pdf.setPageLayout(
          QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter;
      if (!painter.begin(&pdf)) return Translate("core", "the PDF page could not be started");
      DrawMap(painter, scene, outlines, v);
      painter.end();
      break;
    }
  }
  // QByteArray may hold zero bytes, so the size is passed explicitly and not taken from a
  // terminator.
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return std::nullopt;
}

std::optional<Diagnostic> SaveMapFile(const std::filesystem::path& file, const MapScene& scene,
                                      const Outlines* outlines, const MapView& view) {
  const std::optional<MapFileFormat> format = MapFileFormatOf(file);
  if (!format) return SaveError(file, Translate("core", "a map file is .png, .svg or .pdf"));
  std::string bytes;
  // Render errors carry no file name; SaveError adds it here.
  if (auto error = RenderMapFile(*format, scene, outlines, view, bytes))
    return SaveError(file, *error);
  const FileReport report = WriteFileAtomically(file, bytes);
  // Only the first of the write errors is returned.
  if (!report.Ok()) return report.Errors.front();
  return std::nullopt;
}

}  // namespace rsbn
