/*
 * Reads and writes beacon libraries as CSV text whose first line names the columns in any order.
 * ReadBeaconCsv matches that header with FindColumns and parses each later non-blank line into a
 * Beacon through ParseRow, gathering failed lines in BadLines rather than stopping. A header
 * without the kind, latitude and longitude columns adds an error to the report instead.
 * EncodeBeaconCsv writes kBeaconCsvHeader and then one row per beacon, with cells in the Column
 * order, skipping and counting the beacons it cannot write. WriteBeaconCsv writes that text
 * atomically and turns the counts into warnings.
 */
#include "core/libraries/beaconcsv.h"

#include "core/files.h"
#include "core/text.h"

#include <array>
#include <cmath>

namespace rsbn {
namespace {

// These are indices into Columns::At and kColumnNames, so the two lists must stay in the same
// order.
enum Column {
  kName,
  kIdent,
  kKind,
  kChannel,
  kFrequency,
  kLat,
  kLon,
  kElevation,
  kRange,
  kVariation,
  kSource
};
constexpr std::array<std::string_view, 11> kColumnNames = {
    "name",      "ident",       "kind",           "channel",   "frequency", "latitude",
    "longitude", "elevation_m", "rated_range_km", "variation", "source"};

struct Columns {
  // At[c] is the field index of column c, or -1 when the header does not name it. For a header
  // "name,kind,latitude,longitude", kKind is at 1 and Needed is 4, so a row of 3 fields is
  // rejected.
  std::array<int, kColumnNames.size()> At{};
  int Needed = 0;  // fields a row must have to reach every column found
};

bool FindColumns(std::string_view header, Columns& columns) {
  std::vector<std::string> names;
  try {
    SplitCsvLine(header, names);
  } catch (const ParseError&) {
    return false;
  }
  // The array is filled only after the split succeeds, so a header that cannot be split leaves
  // columns as they were.
  columns.At.fill(-1);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t c = 0; c < kColumnNames.size(); ++c)
      if (Trim(names[i]) == kColumnNames[c] && columns.At[c] < 0) {
        columns.At[c] = static_cast<int>(i);
        columns.Needed = std::max(columns.Needed, static_cast<int>(i) + 1);
      }
  // Only the kind and the position are required; every other column may be missing.
  return columns.At[kKind] >= 0 && columns.At[kLat] >= 0 && columns.At[kLon] >= 0;
}

std::string_view Cell(const std::vector<std::string>& fields, const Columns& columns, Column c) {
  // The index is in range only because ParseRow first checks fields.size() against Needed.
  return columns.At[c] < 0 ? std::string_view() : std::string_view(fields[columns.At[c]]);
}

// A channel number, and its band letter for TACAN and DME: "12", "78X".
void ReadChannel(std::string_view text, Beacon& b) {
  text = Trim(text);
  // An empty cell leaves Channel and ChannelBand unchanged.
  if (text.empty()) return;
  const std::string_view whole = text;
  char band = 0;
  // Clearing bit 0x20 upper-cases an ASCII letter, so "78x" and "78X" both give band 'X' and
  // channel 78, while "12" has no band.
  if (const char last = static_cast<char>(text.back() & ~0x20); last == 'X' || last == 'Y') {
    band = last;
    text.remove_suffix(1);
  }
  try {
    // Channel and band are set together, and only when the number parses.
    b.Channel = IntegerField(text);
    b.ChannelBand = band;
  } catch (const ParseError&) {
    // The message quotes the whole trimmed cell, band letter included.
    throw ParseError(Arg(Translate("core", "%1 is not a channel"), {QuoteText(whole)}));
  }
}

Beacon ParseRow(const std::vector<std::string>& fields, const Columns& columns) {
  if (static_cast<int>(fields.size()) < columns.Needed)
    throw ParseError(Arg(Translate("core", "%1 fields where the header names %2"),
                         {std::to_string(fields.size()), std::to_string(columns.Needed)}));
  Beacon b;
  const std::string_view kind = Trim(Cell(fields, columns, kKind));
  const std::optional<BeaconKind> k = BeaconKindFromName(kind);
  // The kind is checked first, so a row of unknown kind is rejected whatever its other cells hold.
  if (!k) throw ParseError(Arg(Translate("core", "unknown beacon kind %1"), {QuoteText(kind)}));
  b.Kind = *k;
  b.Name = TextField(Cell(fields, columns, kName));
  b.Ident = TextField(Cell(fields, columns, kIdent));
  ReadChannel(Cell(fields, columns, kChannel), b);
  b.Frequency = OptionalNumber(Cell(fields, columns, kFrequency));
  // Latitude and longitude are required numbers and are checked as a position; the other numeric
  // cells may be empty.
  b.Position = CheckedPosition(NumberField(Cell(fields, columns, kLat)),
                               NumberField(Cell(fields, columns, kLon)));
  b.ElevationM = OptionalNumber(Cell(fields, columns, kElevation));
  b.RatedRangeKm = OptionalNumber(Cell(fields, columns, kRange));
  b.StationVariationDeg = OptionalNumber(Cell(fields, columns, kVariation));
  b.Source = TextField(Cell(fields, columns, kSource));
  return b;
}

// A value that is not finite is no value: it is written as unknown.
std::string Number(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? ShortestNumber(*value) : std::string();
}

bool OnTheEarth(const std::optional<LatLonDeg>& p) {
  // NaN fails both comparisons, so a position that is not a number counts as off the earth.
  return p && std::fabs(p->Lat) <= 90 && std::fabs(p->Lon) <= 180;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool IsBeaconCsvHeader(std::string_view firstLine) {
  Columns columns;
  return FindColumns(firstLine, columns);
}

LibraryRead ReadBeaconCsv(const LibraryInput& input) {
  LibraryRead read;
  BadLines bad(input.DisplayName);
  Columns columns;
  std::vector<std::string> fields;
  // WithoutBom removes a leading byte-order mark, so that the first header name can match.
  ForEachLine(WithoutBom(input.Bytes), [&](std::string_view line, int lineNumber) {
    // The first line is taken as the header and never as a beacon.
    if (lineNumber == 1) {
      if (!FindColumns(line, columns))
        read.Report.Errors.push_back(
            {input.DisplayName, 1,
             Arg(Translate("core",
                           "the header does not name the columns of a beacon CSV "
                           "library: %1"),
                 {std::string(kBeaconCsvHeader)})});
      return;
    }
    // Rows are parsed only while read.Report.Ok() holds, and blank lines are skipped.
    if (!read.Report.Ok() || Trim(line).empty()) return;
    try {
      SplitCsvLine(line, fields);
      Beacon b = ParseRow(fields, columns);
      // A row with an empty source cell takes the input's SourceName.
      if (b.Source.empty()) b.Source = input.SourceName;
      read.Beacons.push_back(std::move(b));
    } catch (const ParseError& e) {
      // A bad row is recorded with its number, and reading goes on with the next line.
      bad.Add(lineNumber, e.what());
    }
  });
  bad.Finish(read);
  return read;
}

BeaconCsvText EncodeBeaconCsv(std::span<const Beacon> beacons) {
  BeaconCsvText out;
  out.Bytes.reserve(64 + beacons.size() * 80);
  out.Bytes += kBeaconCsvHeader;
  out.Bytes += '\n';
  for (const Beacon& b : beacons) {
    // A beacon with no position, or with one off the earth, is counted and not written.
    if (!OnTheEarth(b.Position)) {
      ++out.WithoutPosition;
      continue;
    }
    // A beacon whose name, ident or source holds a CR or LF is counted in BadTexts and left out.
    if (HasLineBreak(b.Name) || HasLineBreak(b.Ident) || HasLineBreak(b.Source)) {
      ++out.BadTexts;
      continue;
    }
    // Cells follow the Column order. The position is written with ShortestNumber directly because
    // OnTheEarth has shown it to be present, and optional numbers that are absent or not finite
    // become empty cells.
    const std::string cells[] = {CsvField(b.Name),
                                 CsvField(b.Ident),
                                 std::string(BeaconKindName(b.Kind)),
                                 ChannelText(b),
                                 Number(b.Frequency),
                                 ShortestNumber(b.Position->Lat),
                                 ShortestNumber(b.Position->Lon),
                                 Number(b.ElevationM),
                                 Number(b.RatedRangeKm),
                                 Number(b.StationVariationDeg),
                                 CsvField(b.Source)};
    // Commas go between the cells only, with none after the last.
    for (std::size_t i = 0; i < std::size(cells); ++i) {
      if (i != 0) out.Bytes += ',';
      out.Bytes += cells[i];
    }
    out.Bytes += '\n';
  }
  return out;
}

FileReport WriteBeaconCsv(const std::filesystem::path& file, std::span<const Beacon> beacons) {
  const BeaconCsvText text = EncodeBeaconCsv(beacons);
  FileReport report = WriteFileAtomically(file, text.Bytes);
  // If the write fails, the report is returned without the warnings about beacons left out.
  if (!report.Ok()) return report;
  const std::string name = DisplayPath(file);
  // These warnings carry 0 as their line because they concern the whole file.
  if (text.WithoutPosition != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 beacons left out: they have no position on the earth"),
             {std::to_string(text.WithoutPosition)})});
  if (text.BadTexts != 0)
    report.Warnings.push_back(
        {name, 0,
         Arg(Translate("core", "%1 beacons left out: their names hold a line break"),
             {std::to_string(text.BadTexts)})});
  return report;
}

}  // namespace rsbn
