// The route and the beacons as the planner knows them: positions in signed decimal degrees
// (north and east positive), names in UTF-8 of any length, heights in metres. No file
// format lives here: the codecs (route files, plans, beacon libraries) translate between
// their files and these types.
#pragma once

#include "core/boxed.h"
#include "core/geo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// What a beacon is, and so what its set measures: RSBN gives azimuth and range; VOR a
// radial; VOR-DME, VORTAC and TACAN a radial and a range; DME a range; NDB a bearing to
// the station; NDB-DME a bearing and a range.
enum class BeaconKind : std::uint8_t { Rsbn, Vor, VorDme, Vortac, Tacan, Dme, Ndb, NdbDme };
inline constexpr int kBeaconKindCount = 8;

// "RSBN", "VOR", "VOR-DME", "VORTAC", "TACAN", "DME", "NDB", "NDB-DME".
std::string_view BeaconKindName(BeaconKind kind);
// The kind of one of those names (letter case ignored); nothing for any other text.
std::optional<BeaconKind> BeaconKindFromName(std::string_view name);

// Whether the kind's set measures the distance to the station (RSBN and every kind with a
// DME part).
bool KindGivesRange(BeaconKind kind);
// Whether the kind's set gives a direction from or to the station (all but DME).
bool KindGivesBearing(BeaconKind kind);
// Whether the kind works on a frequency in kHz (NDB, NDB-DME) rather than MHz.
bool KindTunedInKhz(BeaconKind kind);

// A radio beacon: as a library lists it, or as a route point keeps it.
struct Beacon {
  std::string Name;   // UTF-8
  std::string Ident;  // the station's identifier ("MNS"); empty when unknown
  BeaconKind Kind = BeaconKind::Rsbn;
  std::int32_t Channel = 0;  // RSBN channel, or TACAN/DME channel number; 0: none
  char ChannelBand = 0;      // TACAN/DME channel band 'X' or 'Y'; 0: none (RSBN)
  // MHz for the VHF and UHF kinds, kHz for NDB and NDB-DME (KindTunedInKhz).
  std::optional<double> Frequency;
  // Always set for a library beacon; a beacon typed by hand may have none yet, and then
  // nothing is measured from it.
  std::optional<LatLonDeg> Position;
  std::optional<double> ElevationM;         // of the site above sea level, metres
  std::optional<double> RatedRangeKm;       // as its library rates it
  std::optional<double> StationVariationDeg;  // the station's own, east positive
  std::string Source;  // the library it came from (its file name); empty: typed or from a route

  bool operator==(const Beacon&) const = default;
};

// One waypoint of a route: its own inputs, and the beacon it is measured from.
struct Waypoint {
  std::string Name;                   // UTF-8
  std::optional<LatLonDeg> Position;  // none until one is given
  std::optional<double> AltitudeM;    // planned, above sea level, metres; none: the cruise altitude
  // AltitudeM is above the ground, as a simulator's mission may give it, not above sea level;
  // what is computed from it takes it as above sea level and says so.
  bool AltitudeAboveGround = false;
  double Frequency = 0;               // the point's own radio frequency as entered, MHz; 0: none
  // Magnetic variation as the navigator enters it, degrees: added to the true track to give
  // the magnetic course, so minus the declination (west positive; about -12 at Moscow).
  double MagVarDeg = 0;
  Boxed<rsbn::Beacon> AssignedBeacon;  // none: nothing is measured at this point
  // The record a route file held for this point, byte for byte, so that a point saved back
  // unchanged is written as it was read (bytes of no meaning here included); empty for a
  // point from anywhere else.
  std::string FileRecord;

  bool operator==(const Waypoint&) const = default;
};

// What a route says of itself, besides its points.
struct RouteData {
  std::string Name;
  std::string Departure;    // the airfield of departure, as its plan names it
  std::string Destination;  // the airfield of destination
  std::optional<double> CruiseAltitudeM;  // for points without an altitude of their own

  bool operator==(const RouteData&) const = default;
};

struct Route {
  std::vector<Waypoint> Points;
  RouteData Data;

  bool operator==(const Route&) const = default;
};

}  // namespace rsbn
