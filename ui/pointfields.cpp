/*
 * Describes each editable point field in one table: its name, how its value is stored into a
 * RoutePoint, its table column, its translatable label and, for the coordinates only, a fault
 * check. `PointFields` returns the table in order, and `ReadField` turns a widget's contents into
 * the FieldValue the store functions take.
 */
#include "ui/pointfields.h"

#include "core/editfields.h"
#include "ui/widgets.h"

namespace rsbn {
namespace {

using Value = const FieldValue&;

// One function is made per name array, copied with CopyName into that array.
template <char (RoutePoint::*Name)[kNameFieldSize]>
void StoreName(RoutePoint& p, Value v) {
  CopyName(p.*Name, v.Text);
}

// Parses the field's text into degrees and minutes and writes both members.
template <DegreesMinutes (*Read)(std::string_view), std::int32_t RoutePoint::*Deg,
          float RoutePoint::*Min>
void StoreCoord(RoutePoint& p, Value v) {
  const DegreesMinutes coord = Read(v.Text);
  p.*Deg = coord.Deg;
  p.*Min = coord.Min;
}

// A hemisphere takes the list's item, not text.
template <std::int32_t RoutePoint::*Hemi>
void StoreHemi(RoutePoint& p, Value v) {
  p.*Hemi = v.Item;
}

// Each text is parsed by its field's reader.
void StoreFrequency(RoutePoint& p, Value v) { p.Frequency = ReadFrequencyField(v.Text); }
void StoreMagVar(RoutePoint& p, Value v) { p.MagVar = ReadMagVarField(v.Text); }
void StoreChannel(RoutePoint& p, Value v) { p.Channel = ReadChannelField(v.Text); }

using R = RoutePoint;

// The position in this table is the field number: the point editor pairs `PointFields()[i]` with
// its `i`th widget. Each position column is shared by four entries: two coordinates and two
// hemispheres.
constexpr PointField kFields[] = {
    {"WayName", StoreName<&R::WayName>, kColWayName, QT_TRANSLATE_NOOP("PointFields", "Имя ППМ")},
    {"Frenq", StoreFrequency, kColFrequency, QT_TRANSLATE_NOOP("PointFields", "Частота")},
    {"WayLat", StoreCoord<ReadLatitudeField, &R::WayLatDeg, &R::WayLatMin>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта ППМ"), LatitudeFieldFault},
    {"WayLatC", StoreHemi<&R::WayLatHemi>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты ППМ")},
    {"WayLon", StoreCoord<ReadLongitudeField, &R::WayLonDeg, &R::WayLonMin>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота ППМ"), LongitudeFieldFault},
    {"WayLonC", StoreHemi<&R::WayLonHemi>, kColWayPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы ППМ")},
    {"WayMag", StoreMagVar, kColMagVar, QT_TRANSLATE_NOOP("PointFields", "Склонение")},
    {"RSBNName", StoreName<&R::RSBNName>, kColRSBNName,
     QT_TRANSLATE_NOOP("PointFields", "РСБН ID")},
    {"Chanal", StoreChannel, kColChannel, QT_TRANSLATE_NOOP("PointFields", "Канал")},
    {"RSBNLat", StoreCoord<ReadLatitudeField, &R::RSBNLatDeg, &R::RSBNLatMin>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Широта маяка"), LatitudeFieldFault},
    {"RSBNLatC", StoreHemi<&R::RSBNLatHemi>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие широты маяка")},
    {"RSBNLon", StoreCoord<ReadLongitudeField, &R::RSBNLonDeg, &R::RSBNLonMin>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Долгота маяка"), LongitudeFieldFault},
    {"RSBNLonC", StoreHemi<&R::RSBNLonHemi>, kColRSBNPosition,
     QT_TRANSLATE_NOOP("PointFields", "Полушарие долготы маяка")},
};
}  // namespace

std::span<const PointField> PointFields() { return kFields; }

// A hemisphere list gives an item with empty text. A line edit's text is converted with ToCp1251.
// Any other widget gives an empty value.
FieldValue ReadField(const QWidget& widget) {
  if (const auto* list = qobject_cast<const HemiBox*>(&widget)) return {{}, list->Flag()};
  // A masked field is read as shown: its text() drops the zeros.
  if (const auto* masked = qobject_cast<const MaskEdit*>(&widget)) return {masked->ValueBytes()};
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return {ToCp1251(edit->text())};
  return {};
}

}  // namespace rsbn
