#include "document/pointfields.h"

#include "core/editfields.h"
#include "core/editing.h"

#include <QtGlobal>

#include <cmath>

namespace rsbn {

GeoCoord FieldCoord(double degrees) {
  GeoCoord c = CoordFromDegrees(std::fabs(degrees));
  c.Hemi = std::signbit(degrees) ? 1 : 0;
  return c;
}

namespace {

using Value = const FieldValue&;
using Library = const BeaconList&;

// Signed degrees of a coordinate; south or west at 0 degrees is -0, so that the hemisphere
// is kept until the digits come.
double SignedDegrees(GeoCoord c) {
  const double magnitude = CoordDegrees(GeoCoord{0, c.Deg, c.Min});
  return c.Hemi != 0 ? -magnitude : magnitude;
}

// The position to store a coordinate into: the point's, or a new one at 0° N 0° E.
LatLonDeg& PositionOf(std::optional<LatLonDeg>& position) {
  if (!position) position.emplace();
  return *position;
}

LatLonDeg& WaypointPosition(Waypoint& p) { return PositionOf(p.Position); }
LatLonDeg& BeaconPosition(Waypoint& p) {
  if (!p.AssignedBeacon) p.AssignedBeacon.emplace();
  return PositionOf(p.AssignedBeacon->Position);
}

template <LatLonDeg& (*Place)(Waypoint&), double LatLonDeg::*Axis,
          DegreesMinutes (*Read)(std::string_view)>
void StoreCoord(Waypoint& p, Value v, Library) {
  double& axis = Place(p).*Axis;
  const DegreesMinutes read = Read(v.Text);
  axis = SignedDegrees(GeoCoord{std::signbit(axis) ? 1 : 0, read.Deg, read.Min});
}

template <LatLonDeg& (*Place)(Waypoint&), double LatLonDeg::*Axis>
void StoreHemi(Waypoint& p, Value v, Library) {
  double& axis = Place(p).*Axis;
  GeoCoord c = FieldCoord(axis);
  c.Hemi = v.Item;
  axis = SignedDegrees(c);
}

void StoreName(Waypoint& p, Value v, Library) { p.Name = v.Text; }
void StoreFrequency(Waypoint& p, Value v, Library) { p.Frequency = ReadFrequencyField(v.Text); }
void StoreMagVar(Waypoint& p, Value v, Library) { p.MagVarDeg = ReadMagVarField(v.Text); }

void StoreChannel(Waypoint& p, Value v, Library) {
  if (!p.AssignedBeacon) p.AssignedBeacon.emplace();
  p.AssignedBeacon->Channel = ReadChannelField(v.Text);
}

// A library beacon's name brings that beacon (of several, the nearest to the point); any
// other name is a name alone. An empty name leaves the point without a beacon.
void StoreBeaconName(Waypoint& p, Value v, Library library) {
  if (v.Text.find_first_not_of(' ') == std::string::npos) {
    p.AssignedBeacon.reset();
    return;
  }
  if (const auto found = BeaconForName(library, v.Text, p.Position)) {
    p.AssignedBeacon = library.Beacons[*found];
    // The name as typed, so that the field keeps what the navigator sees in it.
    p.AssignedBeacon->Name = v.Text;
    return;
  }
  p.AssignedBeacon = Beacon{};
  p.AssignedBeacon->Name = v.Text;
}

constexpr double LatLonDeg::*kLat = &LatLonDeg::Lat;
constexpr double LatLonDeg::*kLon = &LatLonDeg::Lon;

constexpr PointField kFields[] = {
    {StoreName, kColWayName, QT_TRANSLATE_NOOP("PointFields", "Имя ППМ")},
    {StoreFrequency, kColFrequency, QT_TRANSLATE_NOOP("PointFields", "Частота")},
    {StoreCoord<WaypointPosition, kLat, ReadLatitudeField>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта ППМ"), LatitudeFieldFault},
    {StoreHemi<WaypointPosition, kLat>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты ППМ")},
    {StoreCoord<WaypointPosition, kLon, ReadLongitudeField>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота ППМ"), LongitudeFieldFault},
    {StoreHemi<WaypointPosition, kLon>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы ППМ")},
    {StoreMagVar, kColMagVar, QT_TRANSLATE_NOOP("PointFields", "Склонение")},
    {StoreBeaconName, kColRSBNName, QT_TRANSLATE_NOOP("PointFields", "РСБН ID")},
    {StoreChannel, kColChannel, QT_TRANSLATE_NOOP("PointFields", "Канал")},
    {StoreCoord<BeaconPosition, kLat, ReadLatitudeField>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта маяка"), LatitudeFieldFault},
    {StoreHemi<BeaconPosition, kLat>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты маяка")},
    {StoreCoord<BeaconPosition, kLon, ReadLongitudeField>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота маяка"), LongitudeFieldFault},
    {StoreHemi<BeaconPosition, kLon>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы маяка")},
};
static_assert(std::size(kFields) == kPointFieldCount);

}  // namespace

std::span<const PointField> PointFields() { return kFields; }

}  // namespace rsbn
