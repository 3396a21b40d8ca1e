/*
 * Reads and writes RSBN.db. Each line holds a channel, latitude degrees and minutes, and longitude
 * degrees and minutes, each field ending in one blank, followed by the name in code page 1251.
 * ReadRsbnDb decodes the bytes with MakeTextFile and passes each line to ParseRsbnDbLine.
 * EncodeRsbnDb goes the other way for RSBN beacons north and east, counting each beacon it leaves
 * out. WriteRsbnDb writes those bytes atomically and turns the counts into warnings.
 */
#include "core/libraries/rsbndb.h"

#include "core/cp1251.h"
#include "core/files.h"
#include "core/geo.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/textfile.h"

#include <cmath>
#include <cstdio>

namespace rsbn {

bool ParseRsbnDbLine(std::string_view line, Beacon& beacon) {
  constexpr std::size_t kShortLine = 10;
  // Lines of 10 bytes or fewer return false and are skipped silently rather than counted as bad.
  if (line.size() <= kShortLine) return false;
  std::string_view fields[5];
  for (auto& field : fields) {
    // Exactly one blank ends each field, so two blanks in a row produce an empty field.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
      throw ParseError(Translate(
          "core", "fewer than five fields before the name (each field ends with one blank)"));
    field = line.substr(0, blank);
    line.remove_prefix(blank + 1);
  }
  const std::int32_t channel = StrToInt(fields[0]);
  GeoPos pos;
  pos.Lat.Deg = StrToInt(fields[1]);
  pos.Lat.Min = ParseDecimalFloat(fields[2]);
  pos.Lon.Deg = StrToInt(fields[3]);
  pos.Lon.Min = ParseDecimalFloat(fields[4]);
  if (const std::string fault = PositionFault(pos); !fault.empty())
    throw ParseError(Arg(Translate("core", "impossible position: %1"), {fault}));
  Beacon b;
  // Everything after the fifth blank, blanks included, is the name.
  b.Name = Cp1251ToUtf8(line);
  b.Kind = BeaconKind::Rsbn;
  b.Channel = channel;
  b.Position = LatLonDeg{CoordDegrees(pos.Lat), CoordDegrees(pos.Lon)};
  // The caller's beacon is assigned only on success, so it stays unchanged when the line is
  // skipped or throws.
  beacon = std::move(b);
  return true;
}

LibraryRead ReadRsbnDb(const LibraryInput& input) {
  LibraryRead read;
  BadLines bad(input.DisplayName);
  const TextFile text = MakeTextFile(std::string(input.Bytes));
  ForEachTextLine(text.Data, [&](std::string_view line, int lineNumber) {
    try {
      Beacon b;
      if (!ParseRsbnDbLine(line, b)) return;
      b.Source = input.SourceName;
      read.Beacons.push_back(std::move(b));
    } catch (const ParseError& e) {
      bad.Add(lineNumber, e.what());
    }
  });
  bad.Finish(read);
  return read;
}

namespace {

// Whole degrees and minutes with two decimals, "55 45.50", from hundredths of a minute.
void AppendDegreesMinutes(std::string& line, std::int64_t hundredths) {
  char text[48];
  // 334550 hundredths give 334550 / 6000 = 55 degrees; the remainder 4550 splits into 45 minutes
  // and 50 hundredths, printing "55 45.50". The callers pass only non-negative values.
  std::snprintf(text, sizeof text, "%lld %02lld.%02lld", static_cast<long long>(hundredths / 6000),
                static_cast<long long>(hundredths % 6000 / 100),
                static_cast<long long>(hundredths % 100));
  line += text;
}

}  // namespace

RsbnDbText EncodeRsbnDb(std::span<const Beacon> beacons) {
  RsbnDbText out;
  for (const Beacon& b : beacons) {
    if (b.Kind != BeaconKind::Rsbn) {
      ++out.OtherKinds;
      continue;
    }
    // Hundredths of a minute, the finest step the files hold.
    const auto hundredths = [](double degrees) { return std::llround(degrees * 6000); };
    // The negated comparisons also count a NaN latitude or longitude as outside, since every
    // comparison with NaN is false.
    if (!b.Position || !(b.Position->Lat >= 0 && b.Position->Lat <= 90) ||
        !(b.Position->Lon >= 0 && b.Position->Lon <= 180)) {
      ++out.OutsideHemispheres;
      continue;
    }
    const std::string name = Utf8ToCp1251(b.Name);
    // A name holding any of these three bytes is left out and counted in BadNames; CR or LF inside
    // it would split the written line.
    if (name.find_first_of(std::string_view("\n\r\x1A", 3)) != std::string::npos) {
      ++out.BadNames;
      continue;
    }
    std::string line = std::to_string(b.Channel) + ' ';
    AppendDegreesMinutes(line, hundredths(b.Position->Lat));
    line += ' ';
    AppendDegreesMinutes(line, hundredths(b.Position->Lon));
    line += ' ';
    line += name;
    line += "\r\n";
    out.Bytes += line;
  }
  return out;
}

FileReport WriteRsbnDb(const std::filesystem::path& file, std::span<const Beacon> beacons) {
  const RsbnDbText text = EncodeRsbnDb(beacons);
  FileReport report = WriteFileAtomically(file, text.Bytes);
  // When the write fails, only the failure is reported and the left-out counts are dropped.
  if (!report.Ok()) return report;
  const std::string name = DisplayPath(file);
  if (text.OtherKinds != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 beacons left out: RSBN.db holds RSBN beacons only"),
             {std::to_string(text.OtherKinds)})});
  if (text.OutsideHemispheres != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 beacons left out: RSBN.db holds positions north and east only"),
             {std::to_string(text.OutsideHemispheres)})});
  if (text.BadNames != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 beacons left out: their names hold a line break"),
             {std::to_string(text.BadNames)})});
  return report;
}

}  // namespace rsbn
