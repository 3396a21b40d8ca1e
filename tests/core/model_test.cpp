/*
 * Checks every beacon kind in both directions between enum value and display name, and what each
 * kind's set measures: range, bearing, and whether it is tuned in kilohertz.
 */
#include "core/model.h"

#include <gtest/gtest.h>

namespace rsbn {
namespace {

TEST(BeaconKind, NamesReadBackAndSayWhatTheSetMeasures) {
  struct Case {
    BeaconKind kind;
    const char* name;
    bool range, bearing, khz;
  };
  const Case cases[] = {
      {BeaconKind::Rsbn, "RSBN", true, true, false},     {BeaconKind::Vor, "VOR", false, true, false},
      {BeaconKind::VorDme, "VOR-DME", true, true, false}, {BeaconKind::Vortac, "VORTAC", true, true, false},
      {BeaconKind::Tacan, "TACAN", true, true, false},   {BeaconKind::Dme, "DME", true, false, false},
      {BeaconKind::Ndb, "NDB", false, true, true},       {BeaconKind::NdbDme, "NDB-DME", true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BeaconKindName(c.kind), c.name);
    EXPECT_EQ(BeaconKindFromName(c.name), c.kind);
    EXPECT_EQ(KindGivesRange(c.kind), c.range) << c.name;
    EXPECT_EQ(KindGivesBearing(c.kind), c.bearing) << c.name;
    EXPECT_EQ(KindTunedInKhz(c.kind), c.khz) << c.name;
  }
  // Names match regardless of case, as the lowercase lookup shows; an unknown or empty name gives
  // no value.
  EXPECT_EQ(BeaconKindFromName("vor-dme"), BeaconKind::VorDme);
  EXPECT_EQ(BeaconKindFromName("ILS"), std::nullopt);
  EXPECT_EQ(BeaconKindFromName(""), std::nullopt);
}

}  // namespace
}  // namespace rsbn
