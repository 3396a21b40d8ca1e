/*
 * Checks the route list helpers on routes built from named points: reading a point by position,
 * inserting, deleting and moving points, and cutting names to 99 bytes. Out-of-range positions are
 * expected to pick the last point when reading or inserting, and to do nothing when deleting or
 * moving. Each structural case starts from a fresh A, B, C route, so no case sees another's
 * changes.
 */
#include "core/route.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rsbn {
namespace {

// Sets only the name, range and reserved bits, so the move test can check that these fields travel
// with the point.
RoutePoint Named(const std::string& name, float range = 0, std::uint32_t reserved = 0) {
  RoutePoint p;
  CopyName(p.WayName, name);
  p.Range = range;
  p.Reserved = reserved;
  return p;
}

RouteList Route(const std::vector<std::string>& names) {
  RouteList list;
  for (const auto& n : names) RouteAppend(list, Named(n));
  return list;
}

// Reads names through RouteAt rather than the Points array, so each index from 0 to count minus
// one also exercises that lookup.
std::vector<std::string> Names(const RouteList& list) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < RouteCount(list); ++i)
    names.emplace_back(NameText(RouteAt(list, i)->WayName));
  return names;
}

using Names_ = std::vector<std::string>;

TEST(RouteList, PositionsOutOfRangeSelectTheLastPoint) {
  RouteList list = Route({"A", "B", "C"});
  // Index 3 (the count), 7 and -1 all resolve to the third point; only 0 to 2 map to themselves.
  for (std::int32_t index : {3, 7, -1}) EXPECT_EQ(RouteAt(list, index), &list.Points[2]) << index;
  for (std::int32_t index : {0, 1, 2}) EXPECT_EQ(RouteAt(list, index), &list.Points[index]);
  EXPECT_EQ(RouteAt(RouteList{}, 0), nullptr) << "an empty route has no point";
}

TEST(RouteList, StructuralOperations) {
  struct Case {
    const char* what;
    void (*op)(RouteList&);
    Names_ expected;
  };
  // Each case names the call, runs it on A, B, C and gives the expected order. Moving point 2 up
  // swaps it with point 1, while moves off either end and deletes at -1 or at the count leave the
  // route as it was.
  const Case cases[] = {
      {"insert after 0",
       [](RouteList& l) { RouteInsertAfter(l, 0, Named("N")); },
       {"A", "N", "B", "C"}},
      {"insert after 2",
       [](RouteList& l) { RouteInsertAfter(l, 2, Named("N")); },
       {"A", "B", "C", "N"}},
      {"insert after 3",
       [](RouteList& l) { RouteInsertAfter(l, 3, Named("N")); },
       {"A", "B", "C", "N"}},
      {"insert after -1",
       [](RouteList& l) { RouteInsertAfter(l, -1, Named("N")); },
       {"A", "B", "C", "N"}},
      {"delete 0", [](RouteList& l) { RouteDelete(l, 0); }, {"B", "C"}},
      {"delete last", [](RouteList& l) { RouteDelete(l, 2); }, {"A", "B"}},
      {"delete count", [](RouteList& l) { RouteDelete(l, 3); }, {"A", "B", "C"}},
      {"delete -1", [](RouteList& l) { RouteDelete(l, -1); }, {"A", "B", "C"}},
      {"up 0", [](RouteList& l) { RouteMoveUp(l, 0); }, {"A", "B", "C"}},
      {"up 2", [](RouteList& l) { RouteMoveUp(l, 2); }, {"A", "C", "B"}},
      {"up 3", [](RouteList& l) { RouteMoveUp(l, 3); }, {"A", "B", "C"}},
      {"down 0", [](RouteList& l) { RouteMoveDown(l, 0); }, {"B", "A", "C"}},
      {"down last", [](RouteList& l) { RouteMoveDown(l, 2); }, {"A", "B", "C"}},
      {"down -1", [](RouteList& l) { RouteMoveDown(l, -1); }, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    RouteList list = Route({"A", "B", "C"});
    c.op(list);
    EXPECT_EQ(Names(list), c.expected) << c.what;
  }
}

TEST(RouteList, EdgesOfTheEmptyAndOnePointRoutes) {
  RouteList empty;
  // Position 5 on an empty route still inserts, giving a one-point route.
  RouteInsertAfter(empty, 5, Named("only"));
  EXPECT_EQ(Names(empty), Names_{"only"});

  RouteList one = Route({"A"});
  RouteDelete(one, 0);
  EXPECT_EQ(RouteCount(one), 0);
  // Moves and deletes on the now empty route must be harmless, and the route must stay usable for
  // a later append.
  RouteMoveDown(one, 0);
  RouteMoveUp(one, 0);
  RouteDelete(one, 0);
  EXPECT_EQ(RouteCount(one), 0);
  RouteAppend(one, Named("B"));
  EXPECT_EQ(Names(one), Names_{"B"});
}

TEST(RouteList, MovesCarryEveryFieldReservedAndComputedValuesIncluded) {
  RouteList list;
  RouteAppend(list, Named("A", 1.5f, 11));
  RouteAppend(list, Named("B", 2.5f, 22));
  RouteAppend(list, Named("C", 3.5f, 33));
  // A by-value copy, so each point's fields from before the moves can be compared with those after
  // them.
  const RouteList before = list;
  RouteMoveUp(list, 2);
  EXPECT_EQ(RouteCount(list), 3);
  EXPECT_TRUE(SamePoint(list.Points[1], before.Points[2]));
  EXPECT_TRUE(SamePoint(list.Points[2], before.Points[1]));
  // Moving point 1 down undoes the earlier move up, so every point is back in place with all its
  // fields.
  RouteMoveDown(list, 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SamePoint(list.Points[i], before.Points[i]));
}

TEST(RouteList, NamesAreCutTo99Bytes) {
  const std::string longName(150, 'x');
  RouteList list;
  RoutePoint p;
  // A point built by hand may fill the whole field; the list cuts it all the same.
  std::fill(std::begin(p.WayName), std::end(p.WayName), 'y');
  RouteAppend(list, p);
  EXPECT_EQ(NameText(list.Points[0].WayName), std::string(99, 'y'));
  // A 150-byte string keeps its first 99 bytes, for the waypoint name and the beacon name alike.
  CopyName(list.Points[0].WayName, longName);
  CopyName(list.Points[0].RSBNName, longName);
  EXPECT_EQ(NameText(list.Points[0].WayName), longName.substr(0, 99));
  EXPECT_EQ(NameText(list.Points[0].RSBNName), longName.substr(0, 99));
}

}  // namespace
}  // namespace rsbn
