/*
 * Turns search results into text. Each hit or reference names a beacon by library and index; At
 * looks it up, and BeaconCells (CSV) or TextCells (for people) builds its cells. The Near forms
 * then add distance and bearing, and the source follows. AppendLine joins the cells with "," or
 * two blanks and ends the line. The CSV forms start with their header constant and keep an empty
 * cell for every unknown value. The text forms have no header and drop cells that would be empty.
 */
#include "core/libraries/listing.h"

#include "core/libraries/common.h"
#include "core/text.h"

#include <cmath>

namespace rsbn {
namespace {

// A value that is not a finite number is shown as unknown.
std::string Optional(const std::optional<double>& value, int decimals) {
  // A missing value and NaN or infinity are treated alike: each gives an empty cell.
  return value && std::isfinite(*value) ? FixedNumber(*value, decimals) : std::string();
}

// The cells every form shares, up to the elevation.
std::vector<std::string> BeaconCells(const Beacon& b) {
  // Latitude and longitude come from the one optional Position, so both cells are empty together
  // and the column count stays fixed.
  return {CsvField(b.Name),
          CsvField(b.Ident),
          std::string(BeaconKindName(b.Kind)),
          ChannelText(b),
          b.Frequency && std::isfinite(*b.Frequency) ? FrequencyText(*b.Frequency) : std::string(),
          b.Position ? FixedNumber(b.Position->Lat, 6) : std::string(),
          b.Position ? FixedNumber(b.Position->Lon, 6) : std::string(),
          Optional(b.ElevationM, 1)};
}

void AppendLine(std::string& out, const std::vector<std::string>& cells, std::string_view gap) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The gap goes only between cells, so a line never starts or ends with one; an empty cell list
    // still yields a bare line feed.
    if (i != 0) out += gap;
    out += cells[i];
  }
  out += '\n';
}

const Beacon& At(std::span<const std::span<const Beacon>> libraries, std::uint32_t library,
                 std::uint32_t index) {
  // The hit's Library and Index must lie within the spans; nothing here checks them.
  return libraries[library][index];
}

// The cells of the form for people: the frequency with its unit, blanks for unknown values
// dropped.
std::vector<std::string> TextCells(const Beacon& b) {
  // An empty name becomes "-" so the first column of a text line is never blank.
  std::vector<std::string> cells = {b.Name.empty() ? "-" : b.Name};
  if (!b.Ident.empty()) cells.push_back(b.Ident);
  cells.emplace_back(BeaconKindName(b.Kind));
  if (const std::string channel = ChannelText(b); !channel.empty()) cells.push_back(channel);
  // The unit follows KindTunedInKhz: a frequency of 415.5 on a kHz kind prints "415.5 kHz", and
  // 113 on any other kind prints "113 MHz".
  if (b.Frequency && std::isfinite(*b.Frequency))
    cells.push_back(
        Arg(KindTunedInKhz(b.Kind) ? Translate("core", "%1 kHz") : Translate("core", "%1 MHz"),
            {FrequencyText(*b.Frequency)}));
  if (b.Position)
    cells.push_back(FixedNumber(b.Position->Lat, 6) + " " + FixedNumber(b.Position->Lon, 6));
  return cells;
}

// A bearing in [0, 360) with one decimal: one that rounds up to 360.0 is 0.0.
std::string BearingText(float bearingDeg) {
  std::string text = FixedNumber(bearingDeg, 1);
  // 359.96 formats as "360.0" and becomes "0.0", while 359.94 stays "359.9".
  return text == "360.0" ? "0.0" : text;
}

}  // namespace

std::string FrequencyText(double frequency) {
  std::string text = FixedNumber(frequency, 3);
  // Zeros are stripped only when a point is present, so an integer form such as "1000" keeps its
  // zeros. With three decimals, 113.000 loses its zeros and then the point, giving "113", and
  // 111.450 gives "111.45".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string NearCsv(std::span<const std::span<const Beacon>> libraries,
                    const std::vector<BeaconHit>& hits) {
  std::string out(kNearCsvHeader);
  out += '\n';
  for (const BeaconHit& h : hits) {
    const Beacon& b = At(libraries, h.Library, h.Index);
    std::vector<std::string> cells = BeaconCells(b);
    cells.push_back(FixedNumber(h.DistanceKm, 2));
    cells.push_back(BearingText(h.BearingDeg));
    cells.push_back(CsvField(b.Source));
    AppendLine(out, cells, ",");
  }
  return out;
}

std::string SearchCsv(std::span<const std::span<const Beacon>> libraries,
                      const std::vector<BeaconRef>& found) {
  std::string out(kSearchCsvHeader);
  out += '\n';
  for (const BeaconRef& r : found) {
    const Beacon& b = At(libraries, r.Library, r.Index);
    std::vector<std::string> cells = BeaconCells(b);
    cells.push_back(CsvField(b.Source));
    AppendLine(out, cells, ",");
  }
  return out;
}

std::string NearText(std::span<const std::span<const Beacon>> libraries,
                     const std::vector<BeaconHit>& hits) {
  std::string out;
  for (const BeaconHit& h : hits) {
    const Beacon& b = At(libraries, h.Library, h.Index);
    std::vector<std::string> cells = TextCells(b);
    cells.push_back(Arg(Translate("core", "%1 km"), {FixedNumber(h.DistanceKm, 2)}));
    cells.push_back(BearingText(h.BearingDeg) + "\xC2\xB0");
    // The text form leaves out an empty source, while the CSV forms always write the source cell
    // so every row matches the header.
    if (!b.Source.empty()) cells.push_back(b.Source);
    AppendLine(out, cells, "  ");
  }
  return out;
}

std::string SearchText(std::span<const std::span<const Beacon>> libraries,
                       const std::vector<BeaconRef>& found) {
  std::string out;
  for (const BeaconRef& r : found) {
    const Beacon& b = At(libraries, r.Library, r.Index);
    std::vector<std::string> cells = TextCells(b);
    if (!b.Source.empty()) cells.push_back(b.Source);
    AppendLine(out, cells, "  ");
  }
  return out;
}

}  // namespace rsbn
