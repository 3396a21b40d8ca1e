/*
 * Reads rsbn.dat. Each non-comment line is split at "|" into trimmed fields, and ParseFields
 * builds an RSBN beacon from their positions. LooksLikeRsbnDat judges the file by the separator
 * count of its first non-comment line. The reader skips that same line when it looks like a
 * header. A line that throws ParseError becomes a bad line in BadLines.
 */
#include "core/libraries/rsbndat.h"

#include "core/numbers.h"
#include "core/text.h"

#include <algorithm>

namespace rsbn {
namespace {

// kFields appears only in the error message; kNeeded is the actual minimum for both detection and
// parsing.
constexpr std::size_t kFields = 7, kNeeded = 6;  // the elevation may be left off

// Blank lines count as comments, so detection and reading skip both.
bool IsComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == '#';
}

// Each "|" ends a field: "a|b|" gives three fields, the last empty, and a line without "|" gives
// one.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  while (true) {
    const std::size_t bar = line.find('|');
    fields.push_back(Trim(line.substr(0, bar)));
    if (bar == std::string_view::npos) return;
    line.remove_prefix(bar + 1);
  }
}

bool IsNumber(std::string_view field) {
  double value = 0;
  return TryParseDecimal(field, value);
}

Beacon ParseFields(const std::vector<std::string_view>& f) {
  if (f.size() < kNeeded)
    throw ParseError(Arg(Translate("core", "%1 fields separated by | where %2 are expected"),
                         {std::to_string(f.size()), std::to_string(kFields)}));
  Beacon b;
  b.Kind = BeaconKind::Rsbn;
  if (!f[0].empty()) b.Channel = IntegerField(f[0]);
  b.Name = TextField(f[1]);
  b.Ident = TextField(f[2]);
  b.Frequency = OptionalNumber(f[3]);
  b.Position = CheckedPosition(NumberField(f[4]), NumberField(f[5]));
  if (f.size() > 6) b.ElevationM = OptionalNumber(f[6]);
  return b;
}

}  // namespace

bool LooksLikeRsbnDat(std::string_view data) {
  bool found = false, answer = false;
  ForEachLine(WithoutBom(data), [&](std::string_view line, int) {
    if (found || IsComment(line)) return;
    found = true;
    // The found flag makes only the first non-comment line decide: five bars mean six fields and
    // pass.
    answer = std::count(line.begin(), line.end(), '|') + 1 >= static_cast<long>(kNeeded);
  });
  return answer;
}

LibraryRead ReadRsbnDat(const LibraryInput& input) {
  LibraryRead read;
  BadLines bad(input.DisplayName);
  std::vector<std::string_view> fields;
  bool first = true;
  ForEachLine(WithoutBom(input.Bytes), [&](std::string_view line, int lineNumber) {
    if (IsComment(line)) return;
    SplitFields(line, fields);
    const bool header =
        first && fields.size() >= kNeeded && !IsNumber(fields[0]) && !IsNumber(fields[4]);
    first = false;
    if (header) return;
    try {
      Beacon b = ParseFields(fields);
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
