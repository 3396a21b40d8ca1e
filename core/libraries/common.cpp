/*
 * Shared helpers for the library readers and writers. BadLines keeps the first bad lines of a file
 * and counts the rest. Text helpers strip a byte order mark, trim blanks and make bytes into UTF-8
 * for names and messages. Number and position parsers throw ParseError, so a reader can skip just
 * that line. A CSV splitter and a field quoter handle one line at a time, and small conversions
 * map VHF frequencies to TACAN channels and feet or nautical miles to metric units. Only BadLines
 * keeps state: its list and count stay in it until Finish moves them into a LibraryRead.
 */
#include "core/libraries/common.h"

#include "core/cp1251.h"
#include "core/numbers.h"
#include "core/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rsbn {

void BadLines::Add(int line, std::string message) {
  // count_ grows on every call, but the post-increment compares the count from before this line,
  // so only calls 0 to 19 store a message; memory stays at kListed Diagnostics however many lines
  // fail.
  if (count_++ < kListed) listed_.push_back({file_, line, std::move(message)});
}

void BadLines::Finish(LibraryRead& read) {
  // Clearing after the move keeps moved-from Diagnostics out of a second Finish.
  for (Diagnostic& d : listed_) read.Report.Warnings.push_back(std::move(d));
  listed_.clear();
  if (count_ > kListed)
    read.Report.Warnings.push_back(
        {file_, 0,
         Arg(Translate("core", "%1 more bad lines skipped (the first %2 are listed)"),
             {std::to_string(count_ - kListed), std::to_string(kListed)})});
  // The full count, listed or not.
  read.SkippedLines = count_;
}

std::string_view WithoutBom(std::string_view data) {
  // Only the three-byte UTF-8 mark is removed, and only once; data shorter than three bytes
  // compares unequal and is returned as it is.
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  return data;
}

// Only blanks and tabs are cut; a carriage return or other white space stays in the field.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}


std::string TextField(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

std::string QuoteText(std::string_view text) {
  const std::string utf8 = TextField(text);
  // Width counts what the message shows, not bytes: a control byte takes four ("\x1F") and a
  // multi-byte character one. Example: 58 letters then a tab give 58 + 4 = 62 > 60, so the tab is
  // left out and the quote ends "...'".
  constexpr std::size_t kMaxShown = 60;
  std::string shown;
  std::size_t width = 0;
  bool cut = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const bool control = c < 0x20 || c == 0x7F;
    const std::size_t w = control ? 4 : 1;  // what the reader sees
    if (width + w > kMaxShown) {
      cut = true;
      break;
    }
    width += w;
    if (control) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      shown += buf;
      ++i;
    } else {
      // Taking at least one byte keeps the loop moving even when Utf8CharLength reports no length.
      const std::size_t len = std::max<std::size_t>(Utf8CharLength(utf8, i), 1);
      shown.append(utf8, i, len);
      i += len;
    }
  }
  return "'" + shown + (cut ? "...'" : "'");
}

double NumberField(std::string_view field) {
  double value = 0;
  // The field is trimmed before parsing, so " 12.5 " reads; the message quotes it untrimmed.
  if (!TryParseDecimal(Trim(field), value))
    throw ParseError(
        Arg(Translate("core", "%1 is not a valid floating point value"), {QuoteText(field)}));
  return value;
}

std::optional<double> OptionalNumber(std::string_view field) {
  // Only a blank field is unknown; any other text must parse, so "abc" throws rather than giving
  // nothing.
  if (Trim(field).empty()) return std::nullopt;
  return NumberField(field);
}

std::int32_t IntegerField(std::string_view field) {
  const std::string_view digits = Trim(field);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars takes no "+"; a library may write one.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    // Example "+42": from_chars stops at '+', digits[1] is '4', so the call repeats on "42" and
    // returns 42. "++4" and "+-4" are refused, so a single leading plus is the only one taken.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-' && digits[1] != '+')
      return IntegerField(digits.substr(1));
    throw ParseError(Arg(Translate("core", "%1 is not a valid integer value"), {QuoteText(field)}));
  }
  return value;
}

LatLonDeg CheckedPosition(double latDeg, double lonDeg) {
  std::string fault;
  // The negated comparisons also catch NaN, since NaN <= 90 is false.
  if (!(std::fabs(latDeg) <= 90))
    fault = Arg(Translate("core", "latitude %1 is beyond 90 degrees"), {ShortestNumber(latDeg)});
  else if (!(std::fabs(lonDeg) <= 180))
    fault = Arg(Translate("core", "longitude %1 is beyond 180 degrees"), {ShortestNumber(lonDeg)});
  // Latitude is checked first; when both are bad, only the latitude is named.
  if (!fault.empty()) throw ParseError(Arg(Translate("core", "impossible position: %1"), {fault}));
  return {latDeg, lonDeg};
}

void SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  // The vector is cleared, not replaced, so a caller can reuse one across lines.
  fields.clear();
  std::size_t i = 0;
  while (true) {
    // A field is added before the text is looked at, so an empty line gives one empty field and
    // "a," gives two.
    std::string& field = fields.emplace_back();
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        const std::size_t quote = line.find('"', i);
        if (quote == std::string_view::npos)
          throw ParseError(Translate("core", "a quoted field is not closed"));
        field.append(line, i, quote - i);
        i = quote + 1;
        // A doubled quote adds one quote and the scan for the closing quote goes on.
        if (i < line.size() && line[i] == '"') {
          field += '"';
          ++i;
        } else {
          break;
        }
      }
      // Only a comma or the end of the line may follow a closing quote; even a blank there throws.
      if (i < line.size() && line[i] != ',')
        throw ParseError(Translate("core", "text after the closing quote of a field"));
    } else {
      // An unquoted field runs to the next comma, or to the end when find gives npos; quotes
      // inside it are kept as they are.
      const std::size_t comma = std::min(line.find(',', i), line.size());
      field.assign(line, i, comma - i);
      i = comma;
    }
    if (i >= line.size()) return;
    ++i;  // the comma
  }
}

std::string CsvField(std::string_view text) {
  // Example: a"b holds a quote, so it is written as "a""b", with each inner quote doubled.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' ' ||
                                        text.front() == '\t' || text.back() == '\t'));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string ShortestNumber(double value) {
  // Negative zero compares equal to 0, so it is written "0" without a sign.
  if (value == 0) return "0";  // -0 too
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // A failing to_chars gives an empty string, which reads back as an unknown cell.
  return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string FixedNumber(double value, int decimals) {
  char text[64];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return {};
  std::string s(text, end);
  // A value that rounds to zero shows no sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

std::optional<std::pair<std::int32_t, char>> ParseTacanChannel(std::string_view text) {
  text = Trim(text);
  if (text.size() < 2) return std::nullopt;
  // Clearing bit 0x20 turns 'x' and 'y' into 'X' and 'Y'; any other character it changes still
  // fails the test below.
  const char band = static_cast<char>(text.back() & ~0x20);  // upper case
  if (band != 'X' && band != 'Y') return std::nullopt;
  const std::string_view digits = text.substr(0, text.size() - 1);
  std::int32_t number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // Example "078Y": band Y, digits "078" read as 78, which lies within 1 to 126. "0X" reads as 0
  // and is refused.
  if (ec != std::errc() || end != digits.data() + digits.size() || number < 1 || number > 126)
    return std::nullopt;
  return std::pair{number, band};
}

std::string ChannelText(const Beacon& beacon) {
  // A channel of 0 with a band still gives text such as "0X".
  if (beacon.Channel == 0 && beacon.ChannelBand == 0) return {};
  std::string text = std::to_string(beacon.Channel);
  if (beacon.ChannelBand != 0) text += beacon.ChannelBand;
  return text;
}

std::optional<std::pair<std::int32_t, char>> PairedTacanChannel(double frequencyMhz) {
  // Steps of 50 kHz from 108.00 MHz; a frequency off the grid pairs with nothing.
  const double steps = (frequencyMhz - 108.0) * 20;
  // Example 112.30 MHz: about 86 steps, within 1e-6 of 86, so n = 86. It is even, so band X, and n
  // >= 86 gives 70 + 0 = 70X. For 108.05, n = 1, odd, so 17 + 0 = 17Y.
  const double step = std::round(steps);
  if (!(std::fabs(steps - step) < 1e-6) || step < 0 || step > 199) return std::nullopt;
  const int n = static_cast<int>(step);
  const char band = n % 2 == 0 ? 'X' : 'Y';
  // 108.00 to 112.25 pair with channels 17 to 59, 112.30 to 117.95 with 70 to 126.
  const int channel = n < 86 ? 17 + n / 2 : 70 + (n - 86) / 2;
  return std::pair{channel, band};
}

// Whole numbers of feet or miles times a whole number stay exact, and the one division
// rounds once; a value too large for that takes the factor itself.
double FeetToMetres(double feet) {
  // Example: 70 ft gives 70 * 3048 = 213360 exactly, and the single division yields the double
  // nearest 21.336.
  const double scaled = feet * 3048;
  return std::isfinite(scaled) ? scaled / 10000 : feet * 0.3048;
}

double NauticalMilesToKm(double nm) {
  // Example: 2 nm gives 3704 exactly, then 3.704 km after one division.
  const double scaled = nm * 1852;
  return std::isfinite(scaled) ? scaled / 1000 : nm * 1.852;
}

}  // namespace rsbn
