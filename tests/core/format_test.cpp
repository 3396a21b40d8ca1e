/*
 * Checks the text forms of numbers, positions, channels and names against exact literal strings,
 * so each expected value fixes the layout down to the character. FormatByPattern is driven by
 * patterns in which '0' always writes a digit and '#' writes one only when it carries something.
 * The tests cover rounding, padding, the regional separator and words for non-finite values. The
 * fixed-width field forms and the display forms are built on the same rules and are checked the
 * same way.
 */
#include "core/format.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rsbn {
namespace {

// One table row: the pattern, the value, and the exact string FormatByPattern must return.
struct PatternCase {
  const char* pattern;
  double value;
  const char* expected;
};

TEST(FormatByPattern, RoundsPadsAndTrims) {
  // Traced from the rows: "#000.0#" with 5 pads to three integer digits, forces one decimal and
  // drops the optional second, giving "005.0". An all-'#' pattern writes nothing for 0, and also
  // for -0.04, because that rounds to zero at one decimal and the minus goes with it. Values wider
  // than the pattern, such as 1234.5 or 1e20, keep every integer digit.
  const PatternCase cases[] = {
      {"#000.0#", 5, "005.0"},
      {"#000.0#", 123.456f, "123.46"},
      {"#000.0#", 1234.5, "1234.5"},
      {"#000.0#", 0, "000.0"},
      {"##.#", 0, ""},
      {"##.#", 0.5, ".5"},
      {"##.#", -5.25, "-5.3"},
      {"##.#", -0.04f, ""},
      {"####.##", 45.678f, "45.68"},
      {"####.##", 100, "100"},
      {"####.##", 0.125, ".13"},
      {"####.##", 0, ""},
      {"#####.##", 12345.6f, "12345.6"},
      {" 00.0", -5.3f, "- 05.3"},
      {" 00.00", 7.125, " 07.13"},
      {"0000.00", 123.45f, "0123.45"},
      {"##.#", 0.05f, ".1"},
      {"##.#", 5.25, "5.3"},
      {"####.##", 99999.999, "100000"},
      {"##.#", 1e20, "100000000000000000000"},
      {"####.##", 1e-30, ""},
      {"00.00", 59.999f, "60.00"},
  };
  // Streaming the pattern and value names the failing row, since the loop itself gives no row
  // number.
  for (const auto& c : cases)
    EXPECT_EQ(FormatByPattern(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
}

// The separator is written only when a fractional digit follows it, so 100 under "####.##" has
// none at all.
TEST(FormatByPattern, WritesTheRegionalSeparatorOnlyBeforeADigit) {
  EXPECT_EQ(FormatByPattern("#000.0#", 118.0, ','), "118,0");
  EXPECT_EQ(FormatByPattern("####.##", 100, ','), "100");
  EXPECT_EQ(FormatByPattern("00.00", 45.5, ','), "45,50");
}

// The literal blank in " 00.0" is still written with the sign, so minus infinity reads "- INF".
TEST(FormatByPattern, NonFiniteValuesAreVisibleWords) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatByPattern("####.##", std::nan("")), "NAN");
  EXPECT_EQ(FormatByPattern("####.##", inf), "INF");
  EXPECT_EQ(FormatByPattern(" 00.0", -inf), "- INF");
}

// Each actual string is computed while the array is built and compared in the loop below. The rows
// show that a negative frequency comes out as zero. A magnitude variation that rounds to zero gets
// "+" even when the input is negative, as -0.08 does.
TEST(FixedWidthForms, MatchTheFieldLayouts) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  const Case cases[] = {
      {FormatFrequency(123.45f), "0123.45"},
      {FormatFrequency(0.01f), "0000.01"},
      {FormatFrequency(0.005f), "0000.00"},
      {FormatFrequency(0), "0000.00"},
      {FormatFrequency(-7), "0000.00"},
      {FormatFrequency(9999.99f), "9999.99"},
      {FormatFrequency(0.009f), "0000.00"},  // the float nearest 0.009 lies below it
      {FormatLatitude(55, 45.5f), "55 45.50"},
      {FormatLatitude(5, 3.25f), "05 03.25"},
      {FormatLatitude(55, 7.125f), "55 07.13"},
      {FormatLatitude(55, 59.999f), "55 60.00"},
      {FormatLongitude(37, 37.2f), "037 37.20"},
      {FormatLongitude(5, 0.5f), "005 00.50"},
      {FormatLongitude(120, 15.75f), "120 15.75"},
      {FormatMagVar(5.3f), "+ 05.3"},
      {FormatMagVar(-5.3f), "- 05.3"},
      {FormatMagVar(12.25f), "+ 12.3"},
      {FormatMagVar(0.05f), "+ 00.0"},
      {FormatMagVar(-0.08f), "+ 00.0"},
      {FormatMagVar(0), "+ 00.0"},
      {FormatMagVar(0.09f), "+ 00.1"},
      {FormatMagVar(-0.09f), "- 00.1"},
      // Values that do not fit keep every digit rather than losing one to the fixed ".".
      {FormatFrequency(12345.6f), "12345.60"},
      {FormatLongitude(1000, 1), "1000 01.00"},
      {FormatFrequency(std::nanf("")), "NAN"},
      {FormatMagVar(std::nanf("")), "NAN"},
      {FormatLatitude(55, std::numeric_limits<float>::infinity()), "55 INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The same position and separator produce ',' only through FormatLatLon. FormatFrequency has no
// separator argument at all.
TEST(FixedWidthForms, IgnoreTheRegionalSeparator) {
  // The fixed forms take no separator at all; the display forms do.
  EXPECT_EQ(FormatFrequency(123.45f), "0123.45");
  EXPECT_EQ(FormatLatLon(PosDegrees({{0, 55, 45.5f}, {0, 37, 37.2f}}), ','),
            "С55 45,50 / В037 37,20");
}

// Worked from the third row: 120.2625 degrees leaves 0.2625 × 60 = 15.75 minutes, written as "120
// 15.75" with the east letter.
TEST(DisplayForms, PositionsChannelsAndNames) {
  EXPECT_EQ(FormatLatLon(PosDegrees({{0, 55, 45.5f}, {0, 37, 37.2f}})), "С55 45.50 / В037 37.20");
  EXPECT_EQ(FormatLatLon(PosDegrees({{1, 5, 3.25f}, {1, 5, 0.5f}})), "Ю05 03.25 / З005 00.50");
  EXPECT_EQ(FormatLatLon({0, 120.2625}), "С00 00.00 / В120 15.75");
  EXPECT_EQ(FormatLatLon({-0.0, -0.0}), "С00 00.00 / В000 00.00") << "no south or west of zero";
  EXPECT_EQ(FormatLatLon({-(5 + 59.999 / 60), 0}), "Ю05 60.00 / В000 00.00")
      << "minutes are never carried into the degrees";

  // Channel 0 gives an empty string. Other channels are padded to at least two digits.
  EXPECT_EQ(FormatChannel(0), "");
  EXPECT_EQ(FormatChannel(7), "07");
  EXPECT_EQ(FormatChannel(12), "12");
  EXPECT_EQ(FormatChannel(123), "123");

  // Method 0 keeps count characters, and method 1 keeps count words, each with its trailing blank.
  // A count of zero or less keeps the whole name.
  struct NameCase {
    const char* name;
    int method, count;
    const char* expected;
  };
  const NameCase names[] = {
      {"ALFA BRAVO 2", 0, 4, "ALFA"},
      {"ALFA BRAVO 2", 0, 12, "ALFA BRAVO 2"},
      {"ALFA BRAVO 2", 0, 20, "ALFA BRAVO 2"},
      {"ALFA BRAVO 2", 1, 1, "ALFA "},
      {"ALFA BRAVO 2", 1, 2, "ALFA BRAVO "},
      {"ALFA BRAVO 2", 1, 3, "ALFA BRAVO 2"},
      {"ALFA BRAVO 2", 0, 0, "ALFA BRAVO 2"},
      {"ALFA BRAVO 2", 1, -1, "ALFA BRAVO 2"},
      {"", 0, 3, ""},
      {"Внуково-2", 0, 4, "Внук"},  // characters, not bytes
  };
  for (const auto& n : names)
    EXPECT_EQ(ShortenRSBNName(n.name, n.method, n.count), n.expected) << n.name;
}

}  // namespace
}  // namespace rsbn
