/*
 * Tests the edit-field helpers. They read the field texts into degrees and minutes, frequency,
 * variation and channel; name what is impossible in a position field; and decide the channel text
 * and whether a variation fits its field.
 */
#include "core/editfields.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rsbn {
namespace {

TEST(EditFields, ReadTheValuesOfTheFieldTexts) {
  struct DegMinCase {
    const char* text;
    bool longitude;
    int deg;
    float min;
  };
  // The readers do no range check: '55 75.00' reads as 55° 75'. Impossible values are named by the
  // separate fault functions.
  const DegMinCase positions[] = {
      {"50 00.00", false, 50, 0},       {"55 75.00", false, 55, 75},
      {"55 45.50", false, 55, 45.5f},   {"037 37.20", true, 37, 37.2f},
      {"120 15.75", true, 120, 15.75f}, {"000 00.00", true, 0, 0},
  };
  for (const auto& c : positions) {
    const DegreesMinutes v = c.longitude ? ReadLongitudeField(c.text) : ReadLatitudeField(c.text);
    EXPECT_EQ(v.Deg, c.deg) << c.text;
    EXPECT_EQ(v.Min, c.min) << c.text;
  }
  const std::pair<const char*, float> frequencies[] = {
      {"0000.00", 0}, {"0118.00", 118}, {"0000.01", 0.01f}};
  for (auto [text, value] : frequencies) EXPECT_EQ(ReadFrequencyField(text), value) << text;
  const std::pair<const char*, float> variations[] = {
      {"- 05.5", -5.5f}, {"+ 10.0", 10}, {"+ 00.0", 0}, {"7 05.5", 5.5f}, {"  05.5", 5.5f}};
  for (auto [text, value] : variations) EXPECT_EQ(ReadMagVarField(text), value) << text;
  EXPECT_EQ(ReadChannelField("07"), 7);
  EXPECT_EQ(ReadChannelField("00"), 0);
}

// A field that holds no possible position gives the text the field shows, and the point
// keeps its value.
TEST(EditFields, NameWhatIsImpossibleInAPositionField) {
  // The limits are inclusive: 90 00.00 and 180 00.00 pass, but one hundredth more fails. Minutes
  // must stay under 60, and an empty string means no fault.
  const struct {
    const char* Text;
    bool Longitude;
    const char* Fault;
  } cases[] = {
      {"55 45.50", false, ""},
      {"90 00.00", false, ""},
      {"90 00.01", false, "latitude over 90°"},
      {"95 00.00", false, "latitude over 90°"},
      {"55 60.00", false, "latitude minutes of 60 or more"},
      {"55 99.99", false, "latitude minutes of 60 or more"},
      {"180 00.00", true, ""},
      {"180 00.01", true, "longitude over 180°"},
      {"999 00.00", true, "longitude over 180°"},
      {"037 60.00", true, "longitude minutes of 60 or more"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Longitude ? LongitudeFieldFault(c.Text) : LatitudeFieldFault(c.Text), c.Fault)
        << c.Text;
}

TEST(EditFields, ChannelTextIsTwoDigits) {
  EXPECT_EQ(ChannelFieldText(5), "05");
  EXPECT_EQ(ChannelFieldText(0), "00");
  EXPECT_EQ(ChannelFieldText(42), "42");
  // Only the last two digits are kept: 123 gives '23'.
  EXPECT_EQ(ChannelFieldText(123), "23");
}

// A variation of 100 or more used to be cut into a wrong number by the two-digit field.
TEST(EditFields, VariationFieldHoldsUnder100AfterRounding) {
  // After rounding to one decimal, the value's size must stay below 100. So 99.94 rounds to 99.9
  // and holds, while 99.96 rounds to 100.0 and does not. NaN and infinity never hold.
  const struct {
    float Value;
    bool Holds;
  } cases[] = {
      {0, true},        {-12.3f, true}, {99.9f, true},    {-99.94f, true},        {99.96f, false},
      {-99.96f, false}, {100, false},   {-150.5f, false}, {std::nanf(""), false}, {INFINITY, false},
  };
  for (const auto& c : cases) EXPECT_EQ(MagVarFieldHolds(c.Value), c.Holds) << c.Value;
}

}  // namespace
}  // namespace rsbn
