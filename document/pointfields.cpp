#include "document/pointfields.h"

#include "core/editfields.h"

#include <QtGlobal>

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
    {StoreName<&R::WayName>, kColWayName, QT_TRANSLATE_NOOP("PointFields", "Имя ППМ")},
    {StoreFrequency, kColFrequency, QT_TRANSLATE_NOOP("PointFields", "Частота")},
    {StoreCoord<ReadLatitudeField, &R::WayLatDeg, &R::WayLatMin>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта ППМ"), LatitudeFieldFault},
    {StoreHemi<&R::WayLatHemi>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты ППМ")},
    {StoreCoord<ReadLongitudeField, &R::WayLonDeg, &R::WayLonMin>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота ППМ"), LongitudeFieldFault},
    {StoreHemi<&R::WayLonHemi>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы ППМ")},
    {StoreMagVar, kColMagVar, QT_TRANSLATE_NOOP("PointFields", "Склонение")},
    {StoreName<&R::RSBNName>, kColRSBNName, QT_TRANSLATE_NOOP("PointFields", "РСБН ID")},
    {StoreChannel, kColChannel, QT_TRANSLATE_NOOP("PointFields", "Канал")},
    {StoreCoord<ReadLatitudeField, &R::RSBNLatDeg, &R::RSBNLatMin>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта маяка"), LatitudeFieldFault},
    {StoreHemi<&R::RSBNLatHemi>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты маяка")},
    {StoreCoord<ReadLongitudeField, &R::RSBNLonDeg, &R::RSBNLonMin>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота маяка"), LongitudeFieldFault},
    {StoreHemi<&R::RSBNLonHemi>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы маяка")},
};
static_assert(std::size(kFields) == kPointFieldCount);

}  // namespace

std::span<const PointField> PointFields() { return kFields; }

}  // namespace rsbn
