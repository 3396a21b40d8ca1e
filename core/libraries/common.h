// What the beacon library readers and writers share: the reader's input and result, the
// collector of bad lines, text and number helpers for fields, the CSV line splitter, and the
// TACAN/DME channel forms.
#pragma once

#include "core/text.h"

#include "core/diagnostic.h"
#include "core/model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// One library file as a reader gets it.
struct LibraryInput {
  std::string_view Bytes;           // the whole file
  std::string DisplayName;          // how messages name the file (DisplayPath)
  std::string SourceName;           // each beacon's Source: the file's name without its folder
  std::filesystem::path File = {};  // where it was read from; empty for bytes from elsewhere
};

// What a reader gives: the beacons of the good lines in file order, a warning per bad line
// (the first 20 named, the rest counted in one more warning), and how many lines it skipped
// as bad. A reader never fails on readable bytes; Report.Errors is for the file as a whole.
struct LibraryRead {
  std::vector<Beacon> Beacons;
  FileReport Report;
  std::size_t SkippedLines = 0;
};

// Power classes of a station, and the range a library rates each at when it gives the class
// but not the range.
struct RatedRanges {
  double VorHighKm = 240, VorMediumKm = 140, VorLowKm = 74;  // VOR, DME and TACAN kinds
  double NdbHighKm = 140, NdbMediumKm = 90, NdbLowKm = 46;   // NDB kinds

  bool operator==(const RatedRanges&) const = default;
};

// Collects the bad lines of one file into a report: the first kListed by line number and
// message, the rest counted (so a file that is no library at all gives a message that can be
// read, in memory that does not grow with it).
class BadLines {
 public:
  static constexpr std::size_t kListed = 20;
  explicit BadLines(std::string displayName) : file_(std::move(displayName)) {}
  void Add(int line, std::string message);
  std::size_t Count() const { return count_; }
  // Moves the warnings into `read` (with the count of the unlisted ones) and sets its count.
  void Finish(LibraryRead& read);

 private:
  std::string file_;
  std::vector<Diagnostic> listed_;
  std::size_t count_ = 0;
};

// Calls fn(line, lineNumber) for every line of `data`, numbered from 1; a line ends at a
// line feed, a carriage return before it is dropped, and a line feed at the very end starts
// no further line.
template <typename Fn>
void ForEachLine(std::string_view data, Fn&& fn) {
  int lineNumber = 0;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line, ++lineNumber);
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + 1);
  }
}

// `data` without a UTF-8 byte order mark at its start.
std::string_view WithoutBom(std::string_view data);
// Blanks and tabs cut off both ends.
std::string_view Trim(std::string_view text);
// A text field of a file in UTF-8: taken as it is when it is UTF-8, otherwise read as code
// page 1251 (the other encoding these files come in), so a name is always valid UTF-8.
std::string TextField(std::string_view bytes);
// A piece of UTF-8 input quoted for a message: at most 60 characters shown (a longer piece
// ends in "..."), control bytes shown as \xNN, anything not UTF-8 read as code page 1251.
std::string QuoteText(std::string_view text);

// Fields that hold numbers, read by ParseDecimal (either decimal separator). Each throws
// ParseError "'<text>' is not a valid floating point value" for a text that is no number.
double NumberField(std::string_view field);
// Nothing for an empty (or blank) field.
std::optional<double> OptionalNumber(std::string_view field);
// A whole number, blanks around it allowed; ParseError "'<text>' is not a valid integer value".
std::int32_t IntegerField(std::string_view field);

// A latitude and longitude in signed decimal degrees as a position; ParseError "impossible
// position: ..." when it is none on the earth (over 90 or 180 degrees, not a number).
LatLonDeg CheckedPosition(double latDeg, double lonDeg);

// Splits one CSV line (RFC 4180, without line breaks inside quotes) into `fields`: fields
// separated by commas, a field in double quotes may hold commas and doubled quotes. Throws
// ParseError for a quote left open or text after a closing quote.
void SplitCsvLine(std::string_view line, std::vector<std::string>& fields);
// A field as a CSV line holds it: quoted when it holds a comma, a quote, a line break or a
// blank at an end.
std::string CsvField(std::string_view text);

// A number in the shortest form that reads back as the same double ("113", "55.7525").
std::string ShortestNumber(double value);
// A number with `decimals` digits after the point, "." as the separator; "-0" never shown.
std::string FixedNumber(double value, int decimals);

// A TACAN/DME channel as libraries write it, "78X", "078Y", "17x": the number and the
// band; nothing when the text is no channel (number 1 to 126, band X or Y).
std::optional<std::pair<std::int32_t, char>> ParseTacanChannel(std::string_view text);
// The channel text of a beacon: "12" for RSBN, "78X" for TACAN/DME; empty when it has none.
std::string ChannelText(const Beacon& beacon);
// The TACAN/DME channel paired with a VHF navigation frequency (MHz, 108.00 to 117.95 in
// steps of 0.05): 108.00 is 17X, 108.05 17Y, ..., 112.25 59Y, 112.30 70X, ..., 117.95 126Y
// (the standard VHF/DME pairing). Nothing for any other frequency.
std::optional<std::pair<std::int32_t, char>> PairedTacanChannel(double frequencyMhz);

// Feet and nautical miles to metres and kilometres, exact to the double nearest the
// decimal result for whole values (70 ft is 21.336 m).
double FeetToMetres(double feet);
double NauticalMilesToKm(double nm);

}  // namespace rsbn
