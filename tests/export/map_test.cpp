// The map renderer and its files, and the map command of the command-line program.
#include "export/map.h"
#include "core/beacons.h"
#include "core/cp1251.h"
#include "core/files.h"
#include "core/mapscene.h"
#include "core/outlines.h"
#include "core/formats/rpl.h"

#include "support/cli_run.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>


namespace rsbn {
namespace {

struct Sample {
  rsbn::Route Route;
  BeaconList Library;
  Sample() {
    EXPECT_TRUE(LoadRpl(Route, RSBN_EXAMPLES "/moscow-yaroslavl.rpl").Report.Ok());
    EXPECT_TRUE(LoadBeaconFile(Library, RSBN_EXAMPLES "/RSBN.db").Ok());
  }
};

const Outlines& Tiny() {
  static const Outlines outlines = [] {
    Outlines o;
    EXPECT_TRUE(LoadOutlines(test::TestData("map/tiny-topology.json"), o).Ok());
    return o;
  }();
  return outlines;
}

// KASHN (point 4) selected: its beacon line runs to Tver.
MapScene SampleScene(const Sample& s) { return BuildMapScene(s.Route, s.Library, 4, 300); }

MapView SampleView(const MapScene& scene, int width = 800, int height = 500) {
  const std::vector<LatLonDeg> positions = scene.RoutePositions();
  return FitView(positions, width, height, 40, 50, MapView{});
}

QRgb PixelAt(const QImage& image, const MapView& view, LatLonDeg pos) {
  const ScreenXY s = MapProjection(view).ToScreen(pos);
  return image.pixel(static_cast<int>(std::lround(s.X)), static_cast<int>(std::lround(s.Y)));
}

TEST(MapFile, PngShowsTheRouteAtItsSize) {
  const Sample s;
  const MapScene scene = SampleScene(s);
  const MapView view = SampleView(scene);
  std::string bytes;
  ASSERT_EQ(RenderMapFile(MapFileFormat::Png, scene, nullptr, view, bytes), std::nullopt);
  const QImage image = QImage::fromData(QByteArray(bytes.data(), qsizetype(bytes.size())), "PNG");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(800, 500));
  // The selected waypoint is a yellow dot; another waypoint is white in a red ring.
  EXPECT_EQ(PixelAt(image, view, scene.Waypoint(4)->Pos), QRgb{0xff000000 | MapColours::Selected});
  EXPECT_EQ(PixelAt(image, view, scene.Waypoint(2)->Pos), qRgb(0xff, 0xff, 0xff));
  // The middle of a leg is drawn in the legs' red.
  const MapLeg& leg = scene.Legs[2];
  const QColor middle(PixelAt(image, view, leg.Path[leg.Path.size() / 2]));
  EXPECT_GT(middle.red(), 150);
  EXPECT_LT(middle.green(), 120);
}

TEST(MapFile, SvgAndPdfKeepTheNamesAsText) {
  const Sample s;
  const MapScene scene = SampleScene(s);
  const MapView view = SampleView(scene, 640, 400);
  std::string svg;
  ASSERT_EQ(RenderMapFile(MapFileFormat::Svg, scene, &Tiny(), view, svg), std::nullopt);
  EXPECT_NE(svg.find("width=\"640"), std::string::npos);
  for (const char* text : {"UUWW", "KASHN", "UUDL", "Кубинка (23)", "Тверь Мигалово (27)", " км"})
    EXPECT_NE(svg.find(text), std::string::npos) << text;

  std::string pdf;
  ASSERT_EQ(RenderMapFile(MapFileFormat::Pdf, scene, &Tiny(), view, pdf), std::nullopt);
  ASSERT_TRUE(pdf.starts_with("%PDF-"));
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  test::TempDir dir;
  test::WriteFile(dir / "map.pdf", pdf);
  const std::string command =
      "pdftotext '" + (dir / "map.pdf").string() + "' '" + (dir / "map.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string text = test::ReadFile(dir / "map.txt");
  for (const char* name : {"UUWW", "KASHN", "Кубинка (23)"})
    EXPECT_NE(text.find(name), std::string::npos) << name << " in " << text;
}

TEST(MapFile, SaveIsAtomicAndNamesTheFile) {
  const Sample s;
  const MapScene scene = SampleScene(s);
  const MapView view = SampleView(scene, 300, 200);
  test::TempDir dir;
  ASSERT_EQ(SaveMapFile(dir / "map.PNG", scene, nullptr, view), std::nullopt);
  EXPECT_EQ(QImage(QString::fromStdString((dir / "map.PNG").string())).size(), QSize(300, 200));

  test::WriteFile(dir / "map.txt", "old");
  std::optional<Diagnostic> error = SaveMapFile(dir / "map.txt", scene, nullptr, view);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message, "cannot save: a map file is .png, .svg or .pdf");
  EXPECT_EQ(test::ReadFile(dir / "map.txt"), "old");

  error = SaveMapFile(dir / "none" / "map.svg", scene, nullptr, view);
  ASSERT_TRUE(error);
  EXPECT_NE(error->Text().find("map.svg"), std::string::npos) << error->Text();
  EXPECT_EQ(test::FolderEntries(dir.path()), (std::vector<std::string>{"map.PNG", "map.txt"}));
}

TEST(MapDraw, DrawsOnlyTheOutlinesOnTheMap) {
  const MapScene empty;
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  const auto draw = [&](const MapView& view) {
    QPainter painter(&image);
    return DrawMap(painter, empty, &Tiny(), view);
  };
  // Over the fixture's two squares: their ring and coast (7 + 7) and the border (2).
  EXPECT_EQ(draw({{40.5, 12}, 1, 400, 300}).OutlinePoints, 16u);
  // Over the island on the 180th meridian, seen from the other side of it.
  EXPECT_EQ(draw({{-9.5, -179.8}, 0.5, 400, 300}).OutlinePoints, 5u + 2u + 3u);
  // Far from both: nothing.
  EXPECT_EQ(draw({{-40, 100}, 1, 400, 300}).OutlinePoints, 0u);
}

const Outlines& Shipped() {
  static const Outlines outlines = [] {
    Outlines o;
    const std::optional<std::filesystem::path> file = FindOutlineFile();
    EXPECT_TRUE(file && LoadOutlines(*file, o).Ok());
    return o;
  }();
  return outlines;
}

// Land and sea where they are, at the middle of a map centred on each place, from a
// continent's scale to a region's. Pins the fill that drew the Andes as sea and the
// Pacific as land (rings holding the far side of the earth projected inside out, and all
// rings filled together by the even-odd rule).
TEST(MapDraw, LandAndSeaWhereTheyAre) {
  const struct {
    const char* Name;
    LatLonDeg Pos;
    bool Land;
  } places[] = {
      {"Santiago de Chile", {-33.45, -70.66}, true},
      {"La Paz", {-16.50, -68.15}, true},
      {"Moscow", {55.75, 37.62}, true},
      {"Cape Town", {-33.93, 18.46}, true},
      {"Sydney (Parramatta)", {-33.81, 150.98}, true},
      {"the middle of the Pacific", {10, -150}, false},
      {"the middle of the Atlantic", {30, -40}, false},
      {"the middle of the Black Sea", {43.3, 34}, false},
      // Across the 180th meridian, round the south pole, and in a hole (the Caspian Sea).
      {"Vanua Levu, Fiji", {-16.6, 179.2}, true},
      {"Chukotka", {66, -174}, true},
      {"the Bering Sea", {58, -178}, false},
      {"Antarctica at the pole", {-89.9, 0}, true},
      {"the Caspian Sea", {42, 50.5}, false},
  };
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  for (const auto& place : places) {
    for (double kmPerPixel : {8.0, 1.0, 0.1}) {
      SCOPED_TRACE(std::string(place.Name) + " at " + std::to_string(kmPerPixel) + " km/px");
      const MapView view{place.Pos, kmPerPixel, 400, 300};
      {
        QPainter painter(&image);
        DrawMap(painter, MapScene{}, &Shipped(), view);
      }
      EXPECT_EQ(QColor(PixelAt(image, view, place.Pos)).name().toStdString(),
                QColor(QRgb{place.Land ? MapColours::Land : MapColours::Sea}).name().toStdString());
    }
  }
}

// A line over the far side of the earth breaks off there: a leg from the map's east edge
// round to the antipode of its middle, whose points there the plane puts far out on
// either side, once drew a straight line through the middle of the map.
TEST(MapDraw, LinesBreakOffOnTheFarSide) {
  MapScene scene;
  MapLeg leg{1, GreatCirclePoints({0, 12}, {0, -172}, 20), {}};
  for (const LatLonDeg& p : leg.Path) leg.Bounds.Extend(p);
  scene.Legs.push_back(std::move(leg));
  const MapView view{{0, 0}, 8, 400, 300};
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    DrawMap(painter, scene, nullptr, view);
  }
  EXPECT_EQ(QColor(image.pixel(100, 150)).name().toStdString(),
            QColor(QRgb{MapColours::Sea}).name().toStdString());
  // The leg itself, east of 12 E, is drawn.
  const QColor leg12(PixelAt(image, view, {0, 12.5}));
  EXPECT_GT(leg12.red(), 150);
  EXPECT_LT(leg12.green(), 120);
}

TEST(MapDraw, LabelsNeverOverlap) {
  BeaconList crowd;
  for (int i = 0; i < 50; ++i)
    crowd.Beacons.push_back(
        test::RsbnBeacon("B" + std::to_string(i), i + 1, {{0, 55, 0.01f * float(i)}, {0, 37, 0}}));
  const MapScene scene = BuildMapScene(Route{}, crowd, -1, 300);
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  const MapFrameStats stats = DrawMap(painter, scene, nullptr, {{55, 37}, 0.5, 400, 300});
  EXPECT_EQ(stats.Beacons, 50u);
  // 50 beacons within 2 pixels: a label fits to the right, left, above and below, no more.
  EXPECT_GE(stats.Labels, 2u);
  EXPECT_LE(stats.Labels, 4u);
}

// The map command, run as a program. Its cases are written as command lines; no word
// holds a blank.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(MapCommand, WritesEachFormatOrFailsWithTheReason) {
  test::TempDir dir;
  const std::string route = RSBN_EXAMPLES "/moscow-yaroslavl.rpl", db = RSBN_EXAMPLES "/RSBN.db";
  const std::string out = (dir / "out").string();
  const std::string blank = (dir / "blank.rpl").string();
  // A point without a position: the route file holds it at 0° N 0° E, never entered.
  ASSERT_TRUE(SaveRpl(test::MakeRoute({test::Point("BLANK")}), blank).Ok());
  test::WriteFile(dir / "bad.json", R"({"type":"Topology","arcs":[],"objects":{}})");

  struct Case {
    std::string Args;
    int Exit;
    const char* Written;  // the file made, or nullptr
    const char* Message;  // in what the program wrote to standard error
  };
  const Case cases[] = {
      {"map " + route + " --db " + db + " -o " + out + ".png --select 5", 0, "out.png", ""},
      {"map " + route + " -o " + out + ".svg --size 640x480 --reach 150", 0, "out.svg", ""},
      {"map " + route + " --db " + db + " -o " + out + ".pdf", 0, "out.pdf", ""},
      {"map " + route + " -o " + out + ".jpg", 2, nullptr, "-o must be a .png, .svg or .pdf file"},
      {"map " + route, 2, nullptr, "missing -o"},
      {"map " + route + " -o " + out + ".png --size 640", 2, nullptr,
       "--size must be WIDTHxHEIGHT"},
      {"map " + route + " -o " + out + ".png --size 9000x100", 2, nullptr, "from 16 to 8192"},
      {"map " + route + " -o " + out + ".png --reach -5", 2, nullptr,
       "--reach must be from 0 to 20000, not '-5'"},
      {"map " + route + " -o " + out + ".png --select 8", 2, nullptr,
       "--select: a point from 1 to 7"},
      {"map " + (dir / "missing.rpl").string() + " -o " + out + ".png", 1, nullptr, "missing.rpl"},
      {"map " + route + " --db " + (dir / "none.db").string() + " -o " + out + ".png", 1, nullptr,
       "none.db"},
      {"map " + blank + " -o " + out + ".png", 1, nullptr, "no point of the route has a position"},
      {"map " + route + " --outlines " + (dir / "bad.json").string() + " -o " + out + ".png", 1,
       nullptr, "bad.json: objects: no \"land\""},
      {"map " + route + " -o " + (dir / "no" / "out.png").string(), 1, nullptr,
       "out.png: cannot save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args);
    for (const char* name : {"out.png", "out.svg", "out.pdf"}) std::filesystem::remove(dir / name);
    const test::CliRun run = test::RunCli(dir, Words(c.Args));
    EXPECT_EQ(run.status, c.Exit) << run.err;
    if (*c.Message) {
      EXPECT_NE(run.err.find(c.Message), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.err, "");
    }
    for (const char* name : {"out.png", "out.svg", "out.pdf"})
      EXPECT_EQ(std::filesystem::exists(dir / name), c.Written && std::string(c.Written) == name)
          << name;
  }
  ASSERT_EQ(test::RunCli(dir, Words(cases[0].Args)).status, 0);
  EXPECT_EQ(QImage(QString::fromStdString(out + ".png")).size(), QSize(1280, 800));
}

// --reach 0 draws no range rings, as the manual says (it was refused as out of range).
TEST(MapCommand, ReachZeroDrawsNoRings) {
  test::TempDir dir;
  const std::string route = RSBN_EXAMPLES "/moscow-yaroslavl.rpl";
  char ring[8];
  std::snprintf(ring, sizeof ring, "#%06x", MapColours::Ring);
  for (const char* reach : {"0", "150"}) {
    SCOPED_TRACE(reach);
    const std::string out = (dir / (std::string("reach") + reach + ".svg")).string();
    const test::CliRun run = test::RunCli(dir, {"map", route, "-o", out, "--reach", reach});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string svg = test::ReadFile(out);
    EXPECT_EQ(svg.find(ring) != std::string::npos, std::string(reach) != "0");
  }
}

}  // namespace
}  // namespace rsbn
