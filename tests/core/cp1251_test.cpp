/*
 * Checks the conversion between the 1251 code page and UTF-8. Every nonzero byte must survive a
 * round trip. Each character the code page lacks becomes one '?', and so does each byte of
 * malformed UTF-8, an encoded surrogate included.
 */
#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

TEST(Cp1251, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, KnownTextsAndReplacements) {
  EXPECT_EQ(Cp1251ToUtf8("\xD0\xF1\xF7\xE5\xF2 \xA8\xB8 \xB9"), "Рсчет Ёё №");
  EXPECT_EQ(Utf8ToCp1251("Внуково-2"), "\xC2\xED\xF3\xEA\xEE\xE2\xEE-2");
  EXPECT_EQ(Utf8ToCp1251("Zürich 東"), "Z?rich ?") << "characters the code page lacks";
  EXPECT_EQ(Utf8ToCp1251("a\xFF"
                         "b\xC3"),
            "a?b?")
      << "malformed UTF-8";
  EXPECT_EQ(Utf8ToCp1251("\xED\xA0\x80"), "???") << "an encoded surrogate is malformed";
}

}  // namespace
}  // namespace rsbn
