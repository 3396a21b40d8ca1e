/*
 * Works on route points as fixed-size file records and edits the ordered route list. Name fields
 * are cut and zero-filled by CopyName and read by NameText. Appends and inserts normalise names
 * this way, so equal names have equal bytes. SamePoint applies the same normalisation to both
 * sides before a byte comparison. Lookups and edits follow the position rule of the list.
 */
#include "core/route.h"

#include "core/text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace rsbn {

// Any change of a field's type or order breaks the one-to-one match with the file record and stops
// the build here.
static_assert(sizeof(RoutePoint) == 284, "a route point is laid out as its 284-byte file record");

void CopyName(char (&field)[kNameFieldSize], std::string_view text) {
  // find gives npos when there is no zero byte, so min cuts at 99: "ABC\0DEF" keeps "ABC", and a
  // 150-byte text keeps its first 99 bytes.
  text = text.substr(0, std::min(text.find('\0'), kMaxNameLength));
  // Zero-filling the whole field leaves no stale bytes after the name, which the byte comparison
  // in SamePoint depends on.
  std::memset(field, 0, kNameFieldSize);
  std::memcpy(field, text.data(), text.size());
}

std::string_view NameText(const char (&field)[kNameFieldSize]) {
  // Only the first 99 bytes are searched, so a field read from a file without a terminator still
  // yields at most 99 bytes.
  const void* zero = std::memchr(field, 0, kMaxNameLength);
  return {field,
          zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - field) : kMaxNameLength};
}

std::string PointPositionFault(const RoutePoint& p) {
  // The first fault of each position is enough to find it, and keeps the text short.
  auto first = [](GeoPos pos) {
    std::string fault = LatitudeFault(pos.Lat);
    return fault.empty() ? LongitudeFault(pos.Lon) : fault;
  };
  std::string fault;
  const std::string way = first(p.WayPos()), beacon = first(p.RSBNPos());
  if (way.empty() && beacon.empty()) return {};
  //: %1: what is wrong with the waypoint's position, "latitude over 90°"
  if (beacon.empty()) return Arg(Translate("core", "waypoint %1"), {way});
  //: %1: what is wrong with the beacon's position, "latitude over 90°"
  if (way.empty()) return Arg(Translate("core", "beacon %1"), {beacon});
  //: %1, %2: what is wrong with the waypoint's and the beacon's positions
  return Arg(Translate("core", "waypoint %1; beacon %2"), {way, beacon});
}

bool SamePoint(const RoutePoint& a, const RoutePoint& b) {
  // Compare the numbers as bit patterns, so NaNs from a damaged file compare equal to themselves.
  auto bits = [](const RoutePoint& p) {
    // Names are copied back through CopyName so that bytes after the terminator do not affect the
    // comparison.
    RoutePoint q = p;
    CopyName(q.WayName, NameText(p.WayName));
    CopyName(q.RSBNName, NameText(p.RSBNName));
    return q;
  };
  const RoutePoint qa = bits(a), qb = bits(b);
  return std::memcmp(&qa, &qb, sizeof(RoutePoint)) == 0;
}

std::int32_t RouteCount(const RouteList& list) {
  return static_cast<std::int32_t>(list.Points.size());
}

const RoutePoint* RouteAt(const RouteList& list, std::int32_t index) {
  if (list.Points.empty()) return nullptr;
  // An out-of-range index selects the last point instead of failing.
  if (index < 0 || index >= RouteCount(list)) return &list.Points.back();
  return &list.Points[static_cast<std::size_t>(index)];
}

RoutePoint* RouteAt(RouteList& list, std::int32_t index) {
  // Shares the position rule of the const overload, and the list it points into is the caller's
  // non-const one.
  return const_cast<RoutePoint*>(RouteAt(std::as_const(list), index));
}

namespace {

RoutePoint Normalised(const RoutePoint& values) {
  RoutePoint p = values;
  CopyName(p.WayName, NameText(values.WayName));
  CopyName(p.RSBNName, NameText(values.RSBNName));
  return p;
}

bool InRange(const RouteList& list, std::int32_t index) {
  return index >= 0 && index < RouteCount(list);
}

}  // namespace

void RouteAppend(RouteList& list, const RoutePoint& values) {
  list.Points.push_back(Normalised(values));
}

void RouteInsertAfter(RouteList& list, std::int32_t index, const RoutePoint& values) {
  // For an empty route InRange fails, so at is 0 and the point becomes the only one.
  const std::size_t at =
      InRange(list, index) ? static_cast<std::size_t>(index) + 1 : list.Points.size();
  list.Points.insert(list.Points.begin() + static_cast<std::ptrdiff_t>(at), Normalised(values));
}

void RouteDelete(RouteList& list, std::int32_t index) {
  if (InRange(list, index)) list.Points.erase(list.Points.begin() + index);
}

void RouteMoveUp(RouteList& list, std::int32_t index) {
  // Index 0 has no point above it, so it is left alone.
  if (index >= 1 && InRange(list, index))
    std::swap(list.Points[static_cast<std::size_t>(index) - 1],
              list.Points[static_cast<std::size_t>(index)]);
}

void RouteMoveDown(RouteList& list, std::int32_t index) {
  // The last index has no point below it, so index + 1 < count excludes it.
  if (index >= 0 && index + 1 < RouteCount(list))
    std::swap(list.Points[static_cast<std::size_t>(index)],
              list.Points[static_cast<std::size_t>(index) + 1]);
}

}  // namespace rsbn
