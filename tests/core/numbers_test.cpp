#include "core/numbers.h"

#include "core/diagnostic.h"

#include "support/support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

TEST(StrToInt, AcceptsWholeNumbersOnly) {
  const std::pair<const char*, int> good[] = {{"0", 0},
                                              {"12", 12},
                                              {"-5", -5},
                                              {"+7", 7},
                                              {"007", 7},
                                              {"2147483647", 2147483647},
                                              {"-2147483648", -2147483647 - 1}};
  for (auto [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
  const std::pair<const char*, const char*> bad[] = {
      {"", "'' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"1.5", "'1.5' is not a valid integer value"},
      {" 1", "' 1' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"99999999999999999999", "'99999999999999999999' is not a valid integer value"},
      {"\x01\xC0", "'\\x01А' is not a valid integer value"},
  };
  for (auto [text, message] : bad)
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>([&] { StrToInt(text); }, message)) << text;
}

TEST(StrToFloat, AcceptsDecimalNumbersRoundedToTheNearestFloat) {
  const std::pair<const char*, float> good[] = {
      {"45.50", 45.5f}, {"30.25", 30.25f},
      {"0", 0},         {"-1.5", -1.5f},
      {"5.", 5},        {".5", 0.5f},
      {"1e2", 100},     {"45.12", 45.12f},
      {"1e-60", 0},     {"0.000000000000000000000000000000000000000000000000001", 0}};
  for (auto [text, value] : good) EXPECT_EQ(StrToFloat(text), value) << text;
  EXPECT_EQ(StrToFloat("45,5", ','), 45.5f);
  for (const char* text : {"", ".", "1.2.3", "1e", "abc", "nan", "inf", "1e60", "45,5", "1 "})
    EXPECT_TRUE(test::ThrowsWithMessage<ParseError>(
        [&] { StrToFloat(text); },
        "'" + std::string(text) + "' is not a valid floating point value"))
        << text;
}

}  // namespace
}  // namespace rsbn
