/*
 * Maps each BeaconKind to its name through a table indexed by the enum's value, reads a name back
 * without regard to letter case, and tells what each kind's set measures and in which unit it is
 * tuned.
 */
#include "core/model.h"

#include <array>
#include <cctype>

namespace rsbn {
namespace {

// The order must follow BeaconKind's enumerators, since both functions below turn a kind into a
// table index and back.
constexpr std::array<std::string_view, kBeaconKindCount> kKindNames = {
    "RSBN", "VOR", "VOR-DME", "VORTAC", "TACAN", "DME", "NDB", "NDB-DME"};

}  // namespace

std::string_view BeaconKindName(BeaconKind kind) {
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<BeaconKind> BeaconKindFromName(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    const std::string_view k = kKindNames[i];
    if (k.size() != name.size()) continue;
    bool same = true;
    // Only the input is upper-cased, so the table's names must stay in capitals; "vor-dme" then
    // matches VOR-DME.
    for (std::size_t j = 0; j < k.size() && same; ++j)
      same = std::toupper(static_cast<unsigned char>(name[j])) == k[j];
    if (same) return static_cast<BeaconKind>(i);
  }
  return std::nullopt;
}

bool KindGivesRange(BeaconKind kind) {
  return kind != BeaconKind::Vor && kind != BeaconKind::Ndb;
}

bool KindGivesBearing(BeaconKind kind) { return kind != BeaconKind::Dme; }

bool KindTunedInKhz(BeaconKind kind) {
  return kind == BeaconKind::Ndb || kind == BeaconKind::NdbDme;
}

}  // namespace rsbn
