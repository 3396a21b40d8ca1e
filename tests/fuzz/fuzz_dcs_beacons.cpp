// The Beacons.lua reader on any text: the file is run in the sandbox under small limits and
// is either refused as a whole (one error, nothing added) or read record by record; every
// beacon it gives has a possible position, a UTF-8 name, and values in their ranges, and
// every message is readable UTF-8 that points at a line of the file.
#include "core/libraries/dcsbeacons.h"
#include "core/text.h"
#include "core/luafields.h"

#include "fuzz_util.h"

#include <cmath>
#include <cstdint>

using namespace rsbn;
using fuzz::Check;

namespace {

void CheckMessage(const Diagnostic& d, int lines) {
  const std::string text = d.Text();
  Check(d.File == "Beacons.lua", "the message names the file", text);
  Check(!d.Message.empty(), "the message says what was wrong", text);
  Check(d.Line >= 0 && d.Line <= lines, "the message points at a line of the file", text);
  Check(text.size() < 600, "the message is short", text);
  Check(IsUtf8(text), "the message is UTF-8", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Lines as Lua counts them: "\n", "\r", "\r\n" and "\n\r" each end one.
  int lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    ++lines;
    if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != text[i])
      ++i;
  }
  SandboxLimits limits;
  limits.MemoryBytes = 16 << 20;
  limits.Instructions = 1'000'000;
  limits.Seconds = 5;

  std::vector<Beacon> beacons(1);
  beacons[0].Name = "KEEP";
  const FileReport report =
      ReadDcsBeacons(text, "Beacons.lua", FindTerrain("Caucasus"), beacons, limits);
  Check(beacons[0].Name == "KEEP", "the reader appends to the list");
  if (!report.Ok()) {
    Check(report.Errors.size() == 1 && report.Warnings.empty(), "one error and nothing else",
          report.Text());
    Check(beacons.size() == 1, "a refused file adds nothing");
  }
  Check(report.Warnings.size() <= 21, "at most 20 bad records listed and one count",
        report.Text());
  for (const auto* list : {&report.Errors, &report.Warnings})
    for (const Diagnostic& d : *list) CheckMessage(d, lines);

  for (std::size_t i = 1; i < beacons.size(); ++i) {
    const Beacon& b = beacons[i];
    Check(!b.Name.empty() && IsUtf8(b.Name) && IsUtf8(b.Ident), "a beacon has a UTF-8 name",
          b.Name);
    Check(b.Kind != BeaconKind::Dme && b.Kind != BeaconKind::NdbDme, "only the kinds read");
    Check(b.Position.has_value() && std::fabs(b.Position->Lat) <= 90 &&
              std::fabs(b.Position->Lon) <= 180,
          "a beacon has a possible position");
    Check(!b.Frequency || (std::isfinite(*b.Frequency) && *b.Frequency > 0),
          "a frequency is positive");
    Check(!b.ElevationM || std::isfinite(*b.ElevationM), "an elevation is a number");
    Check(b.Channel >= 0 && b.Channel <= 999, "a channel is in range");
    Check(b.ChannelBand == 0 || ((b.ChannelBand == 'X' || b.ChannelBand == 'Y') && b.Channel > 0 &&
                                 b.Kind != BeaconKind::Rsbn),
          "a band goes with a TACAN channel");
    Check(b.Source == "Beacons.lua", "the beacon names its file");
  }
  return 0;
}
