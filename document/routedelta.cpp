/*
 * Builds and merges the point runs that undo steps replay. Difference trims the points that two
 * routes share at both ends, and Combined joins two one-for-one runs into a single run covering
 * both.
 */
#include "document/routedelta.h"

#include <algorithm>

namespace rsbn {

RouteDelta Difference(const Route& before, const Route& after) {
  const auto& b = before.Points;
  const auto& a = after.Points;
  std::size_t head = 0;
  while (head < b.size() && head < a.size() && b[head] == a[head]) ++head;
  std::size_t tail = 0;
  // The tail is bounded by the sizes left after the head, so no point is counted twice. Before A A
  // and after A give head 1 and tail 0, so Before is A and After is empty.
  while (tail < b.size() - head && tail < a.size() - head &&
         b[b.size() - 1 - tail] == a[a.size() - 1 - tail])
    ++tail;
  RouteDelta delta;
  delta.First = static_cast<int>(head);
  delta.Before.assign(b.begin() + static_cast<std::ptrdiff_t>(head),
                      b.end() - static_cast<std::ptrdiff_t>(tail));
  delta.After.assign(a.begin() + static_cast<std::ptrdiff_t>(head),
                     a.end() - static_cast<std::ptrdiff_t>(tail));
  // Route data is stored only when it differs, which is what Empty tests through DataBefore.
  if (!(before.Data == after.Data)) {
    delta.DataBefore = before.Data;
    delta.DataAfter = after.Data;
  }
  return delta;
}

RouteDelta Combined(const RouteDelta& earlier, const RouteDelta& later, const Route& now) {
  const auto within = [](const RouteDelta& run, int j) {
    return j >= run.First && j < run.First + static_cast<int>(run.After.size());
  };
  const auto at = [](const RouteDelta& run, int j) {
    return static_cast<std::size_t>(j - run.First);
  };
  // The merged range spans both runs' After extents, in positions of the route now.
  const int first = std::min(earlier.First, later.First);
  const int last = std::max(earlier.First + static_cast<int>(earlier.After.size()),
                            later.First + static_cast<int>(later.After.size()));
  RouteDelta merged;
  for (int j = first; j < last; ++j) {
    // Between the two runs the route is as neither left it: as it is now.
    const Waypoint& current = now.Points[static_cast<std::size_t>(j)];
    // The earlier run saw a point first, so it gives Before; the later run's result is the last,
    // so it gives After.
    const Waypoint& before = within(earlier, j) ? earlier.Before[at(earlier, j)]
                             : within(later, j) ? later.Before[at(later, j)]
                                                : current;
    const Waypoint& after = within(later, j)     ? later.After[at(later, j)]
                            : within(earlier, j) ? earlier.After[at(earlier, j)]
                                                 : current;
    // Leading points that end as they started are skipped.
    if (merged.Before.empty() && before == after) continue;
    if (merged.Before.empty()) merged.First = j;
    merged.Before.push_back(before);
    merged.After.push_back(after);
  }
  // Trailing unchanged points are trimmed too, so typing a value and then typing the old one back
  // leaves an empty run.
  while (!merged.Before.empty() && merged.Before.back() == merged.After.back()) {
    merged.Before.pop_back();
    merged.After.pop_back();
  }
  return merged;
}

}  // namespace rsbn
