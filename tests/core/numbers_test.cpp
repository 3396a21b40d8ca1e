/*
 * Tests the number readers. StrToInt and StrToFloat accept only a whole, exact numeric text and
 * otherwise throw ParseError with a message quoting the input. TryParseDecimal reports failure by
 * its return value, and ParseDecimal is its throwing form; both take '.' or ',' as the separator.
 * The cases cover range limits, underflow to zero against overflow, stray spaces, and texts such
 * as nan, inf and hexadecimal.
 */
#include "core/numbers.h"

#include "core/diagnostic.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>

namespace rsbn {
namespace {

TEST(StrToInt, AcceptsWholeNumbersOnly) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit in int.
  const std::pair<const char*, int> good[] = {{"0", 0},
                                              {"12", 12},
                                              {"-5", -5},
                                              {"+7", 7},
                                              {"007", 7},
                                              {"2147483647", 2147483647},
                                              {"-2147483648", -2147483647 - 1}};
  for (auto [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
  // One past the largest int and a number far beyond 64 bits are rejected as invalid, not clamped.
  const std::pair<const char*, const char*> bad[] = {
      {"", "'' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"1.5", "'1.5' is not a valid integer value"},
      {" 1", "' 1' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"99999999999999999999", "'99999999999999999999' is not a valid integer value"},
      {"\x01\xC0", "'\\x01?' is not a valid integer value"},
  };
  for (auto [text, message] : bad)
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>([&] { StrToInt(text); }, message)) << text;
}

TEST(StrToFloat, AcceptsDecimalNumbersRoundedToTheNearestFloat) {
  // Values too small for a float, such as 1e-60 or a long run of zeros, round to 0; only too large
  // ones such as 1e60 are refused.
  const std::pair<const char*, float> good[] = {
      {"45.50", 45.5f}, {"30.25", 30.25f},
      {"0", 0},         {"-1.5", -1.5f},
      {"5.", 5},        {".5", 0.5f},
      {"1e2", 100},     {"45.12", 45.12f},
      {"1e-60", 0},     {"0.000000000000000000000000000000000000000000000000001", 0}};
  for (auto [text, value] : good) EXPECT_EQ(StrToFloat(text), value) << text;
  // The second argument names the separator; with the default one, '45,5' is refused below.
  EXPECT_EQ(StrToFloat("45,5", ','), 45.5f);
  for (const char* text : {"", ".", "1.2.3", "1e", "abc", "nan", "inf", "1e60", "45,5", "1 "})
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>(
        [&] { StrToFloat(text); },
        "'" + std::string(text) + "' is not a valid floating point value"))
        << text;
}

// Decimal numbers were read in four places, and the window and the command line disagreed
// on a library written with ",": every reader now takes either separator.
TEST(ParseDecimal, TakesEitherSeparatorWhateverTheLocale) {
  // A 1 after 400 zeros underflows a double to 0 and is accepted, while 400 nines overflow and are
  // refused.
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"1", 1},       {"+1.5", 1.5},  {"-0.25", -0.25}, {".5", 0.5},
      {"5.", 5},      {"35,50", 35.5}, {"1e5", 1e5},    {"-2.5E-1", -0.25},
      {"", {}},       {"-", {}},      {"1.2.3", {}},   {"1,2.3", {}},
      {" 1", {}},     {"1 ", {}},     {"nan", {}},     {"inf", {}},
      {tiny, 0},      {std::string(400, '9'), {}},     {"0x10", {}},
  };
  for (const auto& c : cases) {
    // Preset so the failure cases can show that v is left unchanged.
    double v = -7;
    EXPECT_EQ(TryParseDecimal(c.text, v), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_EQ(v, *c.value) << c.text;
      EXPECT_EQ(ParseDecimal(c.text), *c.value) << c.text;
    } else {
      EXPECT_EQ(v, -7) << "unchanged";
      EXPECT_TRUE(test::ThrowsWithMessage<ParseError>(
          [&] { ParseDecimal(c.text); }, QuoteInput(c.text) + " is not a valid floating point value"))
          << c.text;
    }
  }
  // The float variant also takes ',' as the separator.
  EXPECT_EQ(ParseDecimalFloat("37,2"), 37.2f);
}

}  // namespace
}  // namespace rsbn
