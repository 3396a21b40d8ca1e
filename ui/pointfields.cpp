#include "ui/pointfields.h"

#include "core/editfields.h"
#include "ui/widgets.h"

namespace rsbn {
namespace {

using Value = const FieldValue&;

constexpr PointField kFields[] = {
    {"WayName", [](RoutePoint& p, Value v) { CopyName(p.WayName, v.Text); }, kColWayName},
    {"Frenq", [](RoutePoint& p, Value v) { p.Frequency = ReadFrequencyField(v.Text); },
     kColFrequency},
    {"WayLat",
     [](RoutePoint& p, Value v) {
       const DegreesMinutes lat = ReadLatitudeField(v.Text);
       p.WayLatDeg = lat.Deg;
       p.WayLatMin = lat.Min;
     },
     kColWayPosition},
    {"WayLatC", [](RoutePoint& p, Value v) { p.WayLatHemi = v.Item; }, kColWayPosition},
    {"WayLon",
     [](RoutePoint& p, Value v) {
       const DegreesMinutes lon = ReadLongitudeField(v.Text);
       p.WayLonDeg = lon.Deg;
       p.WayLonMin = lon.Min;
     },
     kColWayPosition},
    {"WayLonC", [](RoutePoint& p, Value v) { p.WayLonHemi = v.Item; }, kColWayPosition},
    {"WayMag", [](RoutePoint& p, Value v) { p.MagVar = ReadMagVarField(v.Text); }, kColMagVar},
    {"RSBNName", [](RoutePoint& p, Value v) { CopyName(p.RSBNName, v.Text); }, kColRSBNName},
    {"Chanal", [](RoutePoint& p, Value v) { p.Channel = ReadChannelField(v.Text); }, kColChannel},
    {"RSBNLat",
     [](RoutePoint& p, Value v) {
       const DegreesMinutes lat = ReadLatitudeField(v.Text);
       p.RSBNLatDeg = lat.Deg;
       p.RSBNLatMin = lat.Min;
     },
     kColRSBNPosition},
    {"RSBNLatC", [](RoutePoint& p, Value v) { p.RSBNLatHemi = v.Item; }, kColRSBNPosition},
    {"RSBNLon",
     [](RoutePoint& p, Value v) {
       const DegreesMinutes lon = ReadLongitudeField(v.Text);
       p.RSBNLonDeg = lon.Deg;
       p.RSBNLonMin = lon.Min;
     },
     kColRSBNPosition},
    {"RSBNLonC", [](RoutePoint& p, Value v) { p.RSBNLonHemi = v.Item; }, kColRSBNPosition},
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
