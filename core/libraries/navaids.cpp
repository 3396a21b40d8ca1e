/*
 * Reads OurAirports navaids.csv. The first line is matched against kColumnNames to record where
 * each wanted column stands. Every later non-blank line is split as CSV, and ParseRow turns the
 * located cells into a Beacon. A header that lacks a required column is an error, after which no
 * row is read. A row that throws ParseError is a bad line collected by BadLines while the rest
 * load. Columns the header does not name read as empty cells.
 */
#include "core/libraries/navaids.h"

#include "core/text.h"

#include <array>

namespace rsbn {
namespace {

// The enumerators index both kColumnNames and Columns::At, so their order must match the names in
// the array.
enum Column { kIdent, kName, kType, kFrequency, kLat, kLon, kElevation, kChannel, kSlaved, kPower };
constexpr std::array<std::string_view, 10> kColumnNames = {
    "ident",         "name",         "type",        "frequency_khz",        "latitude_deg",
    "longitude_deg", "elevation_ft", "dme_channel", "slaved_variation_deg", "power"};

// Where each column stands in a row; -1 for a column the header lacks.
struct Columns {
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
  // Every entry is set to -1 before matching; the zeroed initial value would otherwise claim
  // column 0 for every name.
  columns.At.fill(-1);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t c = 0; c < kColumnNames.size(); ++c)
      if (Trim(names[i]) == kColumnNames[c] && columns.At[c] < 0) {
        columns.At[c] = static_cast<int>(i);
        // Needed is one past the rightmost column found: if that column is at index 8, each row
        // must have at least 9 fields.
        columns.Needed = std::max(columns.Needed, static_cast<int>(i) + 1);
      }
  // Only these five columns are required; name, elevation, channel, slaved variation and power may
  // be missing and then read as empty.
  return columns.At[kIdent] >= 0 && columns.At[kType] >= 0 && columns.At[kFrequency] >= 0 &&
         columns.At[kLat] >= 0 && columns.At[kLon] >= 0;
}

std::string_view Cell(const std::vector<std::string>& fields, const Columns& columns, Column c) {
  // A column the header lacks gives an empty view, so the parsers see it the same as an empty
  // cell.
  return columns.At[c] < 0 ? std::string_view() : std::string_view(fields[columns.At[c]]);
}

// A number where -1 stands for unknown.
std::optional<double> KnownNumber(std::string_view field) {
  const std::optional<double> value = OptionalNumber(field);
  // Only exactly -1 is the unknown marker; other negative values such as an elevation of -5 ft are
  // kept.
  if (value && *value == -1) return std::nullopt;
  return value;
}

std::optional<double> RangeOfPower(std::string_view power, BeaconKind kind,
                                   const RatedRanges& ranges) {
  // The power class picks the NDB ranges for kinds tuned in kHz and the VOR ranges for all others.
  const bool ndb = KindTunedInKhz(kind);
  power = Trim(power);
  // The match is exact after trimming: "LOW" gives a range, "low" or an empty cell gives none.
  if (power == "HIGH") return ndb ? ranges.NdbHighKm : ranges.VorHighKm;
  if (power == "MEDIUM") return ndb ? ranges.NdbMediumKm : ranges.VorMediumKm;
  if (power == "LOW") return ndb ? ranges.NdbLowKm : ranges.VorLowKm;
  return std::nullopt;
}

Beacon ParseRow(const std::vector<std::string>& fields, const Columns& columns,
                const RatedRanges& ranges) {
  // Because Needed lies beyond every found column, Cell can never index past the end of a row that
  // passes this check.
  if (static_cast<int>(fields.size()) < columns.Needed)
    throw ParseError(Arg(Translate("core", "%1 fields where the header names %2"),
                         {std::to_string(fields.size()), std::to_string(columns.Needed)}));
  Beacon b;
  const std::string_view type = Trim(Cell(fields, columns, kType));
  const std::optional<BeaconKind> kind = BeaconKindFromName(type);
  // A type naming the RSBN kind is refused just like an unknown type.
  if (!kind || *kind == BeaconKind::Rsbn)
    throw ParseError(Arg(Translate("core", "unknown beacon kind %1"), {QuoteText(type)}));
  b.Kind = *kind;
  b.Name = TextField(Cell(fields, columns, kName));
  b.Ident = TextField(Trim(Cell(fields, columns, kIdent)));
  if (const std::optional<double> khz = KnownNumber(Cell(fields, columns, kFrequency)))
    b.Frequency = KindTunedInKhz(b.Kind) ? *khz : *khz / 1000;
  b.Position = CheckedPosition(NumberField(Cell(fields, columns, kLat)),
                               NumberField(Cell(fields, columns, kLon)));
  if (const std::optional<double> feet = KnownNumber(Cell(fields, columns, kElevation)))
    b.ElevationM = FeetToMetres(*feet);
  // An empty channel leaves the beacon's channel untouched, but a non-empty one that
  // ParseTacanChannel rejects makes the row bad.
  if (const std::string_view channel = Trim(Cell(fields, columns, kChannel)); !channel.empty()) {
    const auto parsed = ParseTacanChannel(channel);
    if (!parsed)
      throw ParseError(Arg(Translate("core", "%1 is not a TACAN channel"), {QuoteText(channel)}));
    b.Channel = parsed->first;
    b.ChannelBand = parsed->second;
  }
  // This cell uses OptionalNumber directly, so here -1 is kept as a value, unlike frequency and
  // elevation.
  b.StationVariationDeg = OptionalNumber(Cell(fields, columns, kSlaved));
  b.RatedRangeKm = RangeOfPower(Cell(fields, columns, kPower), b.Kind, ranges);
  return b;
}

}  // namespace

bool IsNavaidsHeader(std::string_view firstLine) {
  Columns columns;
  return FindColumns(firstLine, columns);
}

LibraryRead ReadNavaids(const LibraryInput& input, const RatedRanges& ranges) {
  LibraryRead read;
  BadLines bad(input.DisplayName);
  Columns columns;
  std::vector<std::string> fields;
  ForEachLine(WithoutBom(input.Bytes), [&](std::string_view line, int lineNumber) {
    if (lineNumber == 1) {
      if (!FindColumns(line, columns))
        read.Report.Errors.push_back(
            {input.DisplayName, 1,
             Translate("core", "the header does not name the columns of navaids.csv")});
      return;
    }
    // A failed header leaves an error in the report, so Ok() is false and every row is skipped.
    // Blank lines are passed over without counting as bad.
    if (!read.Report.Ok() || Trim(line).empty()) return;
    try {
      SplitCsvLine(line, fields);
      Beacon b = ParseRow(fields, columns, ranges);
      b.Source = input.SourceName;
      read.Beacons.push_back(std::move(b));
    } catch (const ParseError& e) {
      bad.Add(lineNumber, e.what());
    }
  });
  bad.Finish(read);
  return read;
}

}  // namespace rsbn
