#include "ui/pointfields.h"

#include "core/editfields.h"
#include "ui/widgets.h"

namespace rsbn {
namespace {

using Value = const FieldValue&;

template <char (RoutePoint::*Name)[kNameFieldSize]>
void StoreName(RoutePoint& p, Value v) {
  CopyName(p.*Name, v.Text);
}

template <DegreesMinutes (*Read)(std::string_view), std::int32_t RoutePoint::*Deg,
          float RoutePoint::*Min>
void StoreCoord(RoutePoint& p, Value v) {
  const DegreesMinutes coord = Read(v.Text);
  p.*Deg = coord.Deg;
  p.*Min = coord.Min;
}

template <std::int32_t RoutePoint::*Hemi>
void StoreHemi(RoutePoint& p, Value v) {
  p.*Hemi = v.Item;
}

void StoreFrequency(RoutePoint& p, Value v) { p.Frequency = ReadFrequencyField(v.Text); }
void StoreMagVar(RoutePoint& p, Value v) { p.MagVar = ReadMagVarField(v.Text); }
void StoreChannel(RoutePoint& p, Value v) { p.Channel = ReadChannelField(v.Text); }

using R = RoutePoint;

constexpr PointField kFields[] = {
    {"WayName", StoreName<&R::WayName>, kColWayName},
    {"Frenq", StoreFrequency, kColFrequency},
    {"WayLat", StoreCoord<ReadLatitudeField, &R::WayLatDeg, &R::WayLatMin>, kColWayPosition},
    {"WayLatC", StoreHemi<&R::WayLatHemi>, kColWayPosition},
    {"WayLon", StoreCoord<ReadLongitudeField, &R::WayLonDeg, &R::WayLonMin>, kColWayPosition},
    {"WayLonC", StoreHemi<&R::WayLonHemi>, kColWayPosition},
    {"WayMag", StoreMagVar, kColMagVar},
    {"RSBNName", StoreName<&R::RSBNName>, kColRSBNName},
    {"Chanal", StoreChannel, kColChannel},
    {"RSBNLat", StoreCoord<ReadLatitudeField, &R::RSBNLatDeg, &R::RSBNLatMin>, kColRSBNPosition},
    {"RSBNLatC", StoreHemi<&R::RSBNLatHemi>, kColRSBNPosition},
    {"RSBNLon", StoreCoord<ReadLongitudeField, &R::RSBNLonDeg, &R::RSBNLonMin>, kColRSBNPosition},
    {"RSBNLonC", StoreHemi<&R::RSBNLonHemi>, kColRSBNPosition},
};

}  // namespace

std::span<const PointField> PointFields() { return kFields; }

FieldValue ReadField(const QWidget& widget) {
  if (const auto* list = qobject_cast<const HemiBox*>(&widget)) return {{}, list->Flag()};
  // A masked field is read as shown: its text() drops the zeros.
  if (const auto* masked = qobject_cast<const MaskEdit*>(&widget)) return {masked->ValueBytes()};
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return {ToCp1251(edit->text())};
  return {};
}

}  // namespace rsbn
