// The route: an ordered list of route points, each with its waypoint, its assigned RSBN
// beacon and the five values computed for it. Points are addressed by 0-based position.
//
// Position rule of RouteAt and RouteInsertAfter: a position from 0 to count - 1 selects
// that point, any other (negative or too large) selects the last point; on an empty route
// RouteAt gives nothing. RouteDelete and the moves change nothing for a position out of
// range. Every reader and writer of a point goes through RouteAt, or the list itself.
#pragma once

#include "core/geo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rsbn {

// A name field: code page 1251 text, zero-terminated, so at most 99 bytes.
inline constexpr std::size_t kNameFieldSize = 100;
inline constexpr std::size_t kMaxNameLength = kNameFieldSize - 1;

// One route point, field for field the record of the route file.
struct RoutePoint {
  char WayName[kNameFieldSize] = {};
  float Frequency = 0;          // as typed into the frequency field
  std::int32_t WayLatHemi = 0;  // 0 north, 1 south
  std::int32_t WayLatDeg = 0;
  float WayLatMin = 0;
  std::int32_t WayLonHemi = 0;  // 0 east, 1 west
  std::int32_t WayLonDeg = 0;
  float WayLonMin = 0;
  // Magnetic variation, degrees: added to the true track to give the magnetic course, so
  // minus the declination (west positive; about -12 at Moscow, where the declination is
  // 12° east).
  float MagVar = 0;
  char RSBNName[kNameFieldSize] = {};
  std::int32_t Channel = 0;
  std::int32_t RSBNLatHemi = 0;
  std::int32_t RSBNLatDeg = 0;
  float RSBNLatMin = 0;
  std::int32_t RSBNLonHemi = 0;
  std::int32_t RSBNLonDeg = 0;
  float RSBNLonMin = 0;
  std::uint32_t Reserved = 0;  // carried through unchanged; 0 in every point made here
  float Azimuth = 0;           // bearing of the waypoint from its beacon, degrees
  float Range = 0;             // beacon to waypoint, km
  float TrackAngle = 0;        // true track of the leg into this point, degrees
  float MagCourse = 0;         // magnetic course of that leg, degrees
  float LegDistance = 0;       // length of that leg, km

  GeoPos WayPos() const {
    return {{WayLatHemi, WayLatDeg, WayLatMin}, {WayLonHemi, WayLonDeg, WayLonMin}};
  }
  GeoPos RSBNPos() const {
    return {{RSBNLatHemi, RSBNLatDeg, RSBNLatMin}, {RSBNLonHemi, RSBNLonDeg, RSBNLonMin}};
  }
  void SetWayPos(GeoPos p) {
    WayLatHemi = p.Lat.Hemi, WayLatDeg = p.Lat.Deg, WayLatMin = p.Lat.Min;
    WayLonHemi = p.Lon.Hemi, WayLonDeg = p.Lon.Deg, WayLonMin = p.Lon.Min;
  }
  void SetRSBNPos(GeoPos p) {
    RSBNLatHemi = p.Lat.Hemi, RSBNLatDeg = p.Lat.Deg, RSBNLatMin = p.Lat.Min;
    RSBNLonHemi = p.Lon.Hemi, RSBNLonDeg = p.Lon.Deg, RSBNLonMin = p.Lon.Min;
  }
};

// Copies `text` into a name field, cut to 99 bytes (and at a zero byte), zero-filled.
void CopyName(char (&field)[kNameFieldSize], std::string_view text);
// The text of a name field, up to its zero byte, at most 99 bytes.
std::string_view NameText(const char (&field)[kNameFieldSize]);

// A blank point: two empty names and every number 0. The values a point is created with:
// the 23 values of the record in their order, `Next` aside.
inline RoutePoint BlankPoint() { return RoutePoint{}; }

// The route. Points are stored contiguously, so a pass over the whole route by position
// costs time linear in its length.
struct RouteList {
  std::vector<RoutePoint> Points;
};

// Why the point's stored positions are not possible ones: the first fault of the waypoint
// and of the beacon ("waypoint latitude over 90°; beacon longitude minutes of 60 or
// more"), or an empty text. UTF-8.
std::string PointPositionFault(const RoutePoint& p);

bool SamePoint(const RoutePoint& a,
               const RoutePoint& b);  // every field bit for bit, names as texts

std::int32_t RouteCount(const RouteList& list);
// The point at `index` by the position rule, or nullptr for an empty route.
const RoutePoint* RouteAt(const RouteList& list, std::int32_t index);
RoutePoint* RouteAt(RouteList& list, std::int32_t index);

void RouteAppend(RouteList& list, const RoutePoint& values);
// The new point lands at index + 1 (after the last point for an index out of range),
// or becomes the only point of an empty route.
void RouteInsertAfter(RouteList& list, std::int32_t index, const RoutePoint& values);
void RouteDelete(RouteList& list, std::int32_t index);
void RouteMoveUp(RouteList& list, std::int32_t index);    // exchanges index - 1 and index
void RouteMoveDown(RouteList& list, std::int32_t index);  // exchanges index and index + 1

}  // namespace rsbn
