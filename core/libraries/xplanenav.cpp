/*
 * Reads X-Plane earth_nav.dat into beacons in two passes. XPlaneNavVersion checks the first two
 * lines and gives the version, which decides whether ParseRow skips two region columns.
 * ReadXPlaneNav walks the rows from the third line until a row of code 99, keeps Rows of codes 2,
 * 3, 12 and 13, and records each ParseError under its line number. Only when every row is read
 * does JoinDmes merge each DME into a VOR or NDB of its ident, so a DME may stand before or after
 * its station.
 */
#include "core/libraries/xplanenav.h"

#include "core/text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace rsbn {
namespace {

constexpr int kFirstVersion = 810, kLastVersion = 1200;
constexpr int kRegionsFrom = 1100;  // versions with the two region columns
// The comparison in JoinDmes is <=, so a DME exactly 1 km from its station still joins it.
constexpr double kSameStationKm = 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated token of `rest`, which moves past it.
std::string_view NextToken(std::string_view& rest) {
  // Leading blanks are skipped; an empty or all-blank rest gives an empty token and leaves rest
  // empty, so the calls after the last field all give empty tokens.
  std::size_t i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  std::size_t end = i;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view token = rest.substr(i, end - i);
  // Only the token is removed, not the blank after it; the next call skips that blank.
  rest.remove_prefix(end);
  return token;
}

// Whether `name` ends in the word `suffix` (letter case ignored); if so, the word is cut off,
// unless nothing would be left of the name.
bool CutSuffix(std::string& name, std::string_view suffix) {
  // The name's letters are upper-cased before comparing, so `suffix` must be given in capitals.
  if (name.size() < suffix.size()) return false;
  const std::size_t at = name.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(name[at + i])) != suffix[i]) return false;
  // The suffix must be a whole word: "XVOR" does not end in the word "VOR".
  if (at > 0 && !IsBlank(name[at - 1])) return false;
  // A name that is only the kind ("VOR") still counts as ending in it but keeps its text, so no
  // beacon is left nameless.
  if (at == 0) return true;
  // "SEATTLE VORTAC": at = 8; the resize leaves "SEATTLE " and the loop drops the blank.
  name.resize(at);
  while (!name.empty() && IsBlank(name.back())) name.pop_back();
  return true;
}

// A row as read, before the DMEs are joined to their stations.
struct Row {
  Beacon B;
  bool Dme = false;  // a row of code 12 or 13
};

// Great-circle distance on the sphere, only to tell whether two rows are one station.
double DistanceKm(LatLonDeg a, LatLonDeg b) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  const double dphi = (b.Lat - a.Lat) * kRad, dlambda = (b.Lon - a.Lon) * kRad;
  const double h =
      std::sin(dphi / 2) * std::sin(dphi / 2) + std::cos(a.Lat * kRad) * std::cos(b.Lat * kRad) *
                                                    std::sin(dlambda / 2) * std::sin(dlambda / 2);
  // Haversine form on a 6371 km sphere; the min keeps a rounding excess of h above 1 out of asin.
  return 2 * 6371.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

void SetPairedChannel(Beacon& b, double frequencyMhz) {
  // With no paired channel, the beacon's channel stays as it was.
  if (const auto channel = PairedTacanChannel(frequencyMhz)) {
    b.Channel = channel->first;
    b.ChannelBand = channel->second;
  }
}

// One row of a kept code; nothing for a row of another code. Throws ParseError for a bad row.
std::optional<Row> ParseRow(int code, std::string_view rest, int version) {
  // Rows of other codes return before any field is read, so their different layouts raise no
  // error.
  if (code != 2 && code != 3 && code != 12 && code != 13) return std::nullopt;
  std::string_view numbers[6];
  // In file order: latitude, longitude, elevation, frequency, class range, variation.
  for (std::string_view& n : numbers) n = NextToken(rest);
  const std::string_view ident = NextToken(rest);
  if (ident.empty()) throw ParseError(Translate("core", "the row ends before the ident"));
  // Only after the regions are consumed is the rest of the line the name.
  if (version >= kRegionsFrom) {
    NextToken(rest);  // terminal region: an airport, or ENRT
    NextToken(rest);  // ICAO region
  }
  Row row;
  Beacon& b = row.B;
  b.Position = CheckedPosition(NumberField(numbers[0]), NumberField(numbers[1]));
  b.ElevationM = FeetToMetres(NumberField(numbers[2]));
  const double frequency = NumberField(numbers[3]);
  if (const double range = NumberField(numbers[4]); range > 0)
    b.RatedRangeKm = NauticalMilesToKm(range);
  const double variation = NumberField(numbers[5]);
  b.Ident = TextField(ident);
  b.Name = TextField(Trim(rest));
  if (code == 2) {
    b.Kind = CutSuffix(b.Name, "NDB-DME") ? BeaconKind::NdbDme : BeaconKind::Ndb;
    // A name not ending in "NDB" is still an NDB; the cut only tidies the name.
    if (b.Kind == BeaconKind::Ndb) CutSuffix(b.Name, "NDB");
    b.Frequency = frequency;  // kHz
  } else if (code == 3) {
    // Tried in this order, left to right, and only the first ending that matches is cut; "SEATTLE
    // VORTAC" becomes Vortac named "SEATTLE".
    b.Kind = CutSuffix(b.Name, "VORTAC")                                    ? BeaconKind::Vortac
             : CutSuffix(b.Name, "VOR-DME") || CutSuffix(b.Name, "VOR/DME") ? BeaconKind::VorDme
                                                                            : BeaconKind::Vor;
    if (b.Kind == BeaconKind::Vor) CutSuffix(b.Name, "VOR");
    // Units of 10 kHz: 11680 gives 116.80 MHz.
    b.Frequency = frequency / 100;
    b.StationVariationDeg = variation;
  } else {
    row.Dme = true;
    // "FOO DME-ILS" fails "DME" (its last letters are "ILS"), loses "DME-ILS" and stays a DME; "X
    // TACAN DME" loses "DME", then "TACAN", and becomes a TACAN.
    if (!CutSuffix(b.Name, "DME")) CutSuffix(b.Name, "DME-ILS");
    b.Kind = CutSuffix(b.Name, "TACAN") ? BeaconKind::Tacan : BeaconKind::Dme;
    b.Frequency = frequency / 100;
  }
  // The channel is looked up from the raw field divided by 100, the MHz value of a VOR's or DME's
  // frequency.
  if (KindGivesRange(b.Kind)) SetPairedChannel(b, frequency / 100);
  return row;
}

// Joins each DME row to the VOR or NDB of its ident within 1 km (the nearest one still
// without its DME part), and gives the beacons in file order.
std::vector<Beacon> JoinDmes(std::vector<Row>& rows) {
  // Ident to the indices of its VOR and NDB rows, in file order; DME rows are never candidates.
  std::unordered_map<std::string, std::vector<std::size_t>> stations;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].Dme) stations[rows[i].B.Ident].push_back(i);
  // joined marks DME rows merged away; hasDme keeps a station from taking a second DME.
  std::vector<bool> joined(rows.size(), false), hasDme(rows.size(), false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].Dme) continue;
    const auto found = stations.find(rows[i].B.Ident);
    if (found == stations.end()) continue;
    std::optional<std::size_t> best;
    // Starting at the limit makes farther stations fail; with <=, a tie goes to the later station
    // in file order.
    double bestKm = kSameStationKm;
    for (const std::size_t s : found->second) {
      const double km = DistanceKm(*rows[s].B.Position, *rows[i].B.Position);
      if (!hasDme[s] && km <= bestKm) best = s, bestKm = km;
    }
    if (!best) continue;
    Beacon& station = rows[*best].B;
    const Beacon& dme = rows[i].B;
    // VOR-DME, VORTAC and NDB-DME stations keep their kind but still take the DME's channel below.
    if (station.Kind == BeaconKind::Vor)
      station.Kind = dme.Kind == BeaconKind::Tacan ? BeaconKind::Vortac : BeaconKind::VorDme;
    else if (station.Kind == BeaconKind::Ndb)
      station.Kind = BeaconKind::NdbDme;
    // A DME without a channel leaves the station's own paired channel in place.
    if (dme.Channel != 0) {
      station.Channel = dme.Channel;
      station.ChannelBand = dme.ChannelBand;
    }
    hasDme[*best] = true;
    joined[i] = true;
  }
  std::vector<Beacon> beacons;
  beacons.reserve(rows.size());
  // Unjoined DMEs stay as beacons of their own; stations keep their place, so the order is the
  // file's minus the joined DMEs.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!joined[i]) beacons.push_back(std::move(rows[i].B));
  return beacons;
}

}  // namespace

std::optional<int> XPlaneNavVersion(std::string_view data) {
  data = WithoutBom(data);
  std::string_view lines[2];
  // Missing lines come out empty and fail the checks below; a CR before the LF is dropped.
  for (std::string_view& line : lines) {
    const std::size_t end = data.find('\n');
    line = data.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
  }
  const std::string_view origin = Trim(lines[0]);
  if (origin != "I" && origin != "A") return std::nullopt;
  std::string_view rest = lines[1];
  const std::string_view first = NextToken(rest);
  int version = 0;
  // The whole token must be the number: "1100" passes, "1100a" or "+1100" does not.
  const auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), version);
  if (ec != std::errc() || end != first.data() + first.size() || version < kFirstVersion ||
      version > kLastVersion)
    return std::nullopt;
  return version;
}

LibraryRead ReadXPlaneNav(const LibraryInput& input) {
  LibraryRead read;
  const std::optional<int> version = XPlaneNavVersion(input.Bytes);
  if (!version) {
    read.Report.Errors.push_back(
        {input.DisplayName, 0,
         Arg(Translate("core",
                       "not an earth_nav.dat file of a version from %1 to %2 (its first "
                       "line is I or A, its second the version)"),
             {std::to_string(kFirstVersion), std::to_string(kLastVersion)})});
    return read;
  }
  BadLines bad(input.DisplayName);
  std::vector<Row> rows;
  bool ended = false;
  ForEachLine(WithoutBom(input.Bytes), [&](std::string_view line, int lineNumber) {
    if (lineNumber <= 2 || ended) return;
    std::string_view rest = line;
    const std::string_view codeText = NextToken(rest);
    // Blank lines are skipped.
    if (codeText.empty()) return;
    try {
      // A code that is no integer throws and makes the line bad.
      const std::int32_t code = IntegerField(codeText);
      if (code == 99) {
        ended = true;
        return;
      }
      if (std::optional<Row> row = ParseRow(code, rest, *version)) {
        row->B.Source = input.SourceName;
        rows.push_back(std::move(*row));
      }
    } catch (const ParseError& e) {
      bad.Add(lineNumber, e.what());
    }
  });
  // Joining waits for the last row so that a DME can find a station on either side of it.
  read.Beacons = JoinDmes(rows);
  bad.Finish(read);
  return read;
}

}  // namespace rsbn
