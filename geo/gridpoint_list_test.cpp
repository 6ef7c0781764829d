/*
 * Checks the list's ordered inserts, removals, moves and measurements. The order tests put their
 * points on the x axis, so the list's order can be read off as the plain numbers that Xs collects.
 * Expected values are small integers, which allows exact comparison.
 */
#include "geo/gridpoint_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Xs(const FGridpointList& list) {
  std::vector<double> xs;
  for (int i = 0; i < list.GetPointCount(); ++i) xs.push_back(list.GetAt(i).GetX());
  return xs;
}

TEST(GridpointListOrder, InsertsByDistanceFromTheHead) {
  FGridpointList list;
  list.AddPoint(FGridPoint(0, 0));
  // 5 is appended; 1 goes before it (25 > 1); 3 passes 1 and also stops at 5 (25 > 9).
  for (double x : {5, 1, 3}) list.InsertByDistance(FGridPoint(x, 0), TRUE);
  EXPECT_EQ(Xs(list), (std::vector<double>{0, 1, 3, 5}));
  list.InsertByDistance(FGridPoint(3, 0), TRUE);
  EXPECT_EQ(list.GetPointCount(), 4);
  list.InsertByDistance(FGridPoint(3, 0, 7, "second"), FALSE);
  EXPECT_EQ(Xs(list), (std::vector<double>{0, 1, 3, 3, 5}));
  EXPECT_EQ(list.GetAt(3).GetName(), "second");  // after the point at the same distance
  list.InsertByDistance(FGridPoint(), FALSE);
  EXPECT_EQ(list.GetPointCount(), 5);

  FGridpointList ends;
  // The list is empty, so the line's start becomes the head although its x is the larger.
  ends.InsertLineEnds(FGridLine(FGridPoint(4, 0), FGridPoint(-1, 0)), TRUE);
  EXPECT_EQ(Xs(ends), (std::vector<double>{4, -1}));
  FGridpointList all;
  all.AddPoint(FGridPoint(2, 0));
  // Squared distances from the head 2 are 4 for 0, 1 for 1 and 3, and 9 for 5, so 0 ends up behind
  // both 1 and 3.
  all.InsertAll(list, TRUE);
  EXPECT_EQ(Xs(all), (std::vector<double>{2, 1, 3, 0, 5}));  // the second 3 meets its equal first
}

TEST(GridpointListOrder, InsertsAlongALine) {
  FGridpointList list(FGridLine(FGridPoint(0, 0), FGridPoint(4, 0)), 1, 2);
  EXPECT_EQ(list.GetHead().GetId(), 1);
  EXPECT_EQ(list.GetTail().GetId(), 2);
  // Farther from the tail than the head is (36 against 16), so it becomes the new head.
  list.InsertAlongLine(FGridPoint(-2, 0), 9);
  EXPECT_EQ(Xs(list), (std::vector<double>{-2, 0, 4}));
  EXPECT_EQ(list.GetHead().GetId(), 9);
  // Measured from the new head -2: 0 is at 4, the point at 9 and the tail at 36.
  list.InsertAlongLine(FGridPoint(1, 0), 5);
  EXPECT_EQ(Xs(list), (std::vector<double>{-2, 0, 1, 4}));
  EXPECT_EQ(list.GetAt(2).GetId(), 5);
  // Given in reverse: 3 goes before 4, then 2 before 3, each placed by its own distance.
  list.InsertLineEndsAlongLine(FGridLine(FGridPoint(3, 0), FGridPoint(2, 0)));
  EXPECT_EQ(Xs(list), (std::vector<double>{-2, 0, 1, 2, 3, 4}));
  list.InsertAlongLine(FGridPoint(), 1);
  EXPECT_EQ(list.GetPointCount(), 6);
  FGridpointList one;
  one.InsertAlongLine(FGridPoint(7, 7), 3);
  EXPECT_EQ(one.GetTail().GetId(), 3);
}

TEST(GridpointListOrder, RemovesAndMoves) {
  FGridpointList list;
  list.AddPoint(FGridPoint(1, 1, 10, "a"));
  list.AddPointUnlessRepeat(FGridPoint(2, 2), 20);
  // Differs in name and identifier but not in position, so it counts as a repeat.
  list.AddPointUnlessRepeat(FGridPoint(2, 2, 0, "again"), 21);
  list.AddPointUnlessRepeat(FGridPoint(3, 3), 30);
  EXPECT_EQ(list.GetPointCount(), 3);

  EXPECT_TRUE(list.RemoveById(99).IsUndefined());
  EXPECT_EQ(list.GetPointCount(), 3);
  const FGridPoint removed = list.RemoveById(20);
  EXPECT_EQ(removed.GetX(), 2);
  EXPECT_EQ(Xs(list), (std::vector<double>{1, 3}));

  FGridpointList target;
  target.AddPoint(FGridPoint(1, 1));
  // The first moved point equals the target's tail and is dropped, yet it still leaves the source
  // list.
  target.MoveAllFrom(list, TRUE);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(Xs(target), (std::vector<double>{1, 3}));
  // The identifier given when the point was added survives the move.
  EXPECT_EQ(target.GetTail().GetId(), 30);
  EXPECT_EQ(target.RemoveHead().GetX(), 1);
  EXPECT_EQ(target.RemoveTail().GetX(), 3);
  EXPECT_TRUE(target.RemoveTail().IsUndefined());
  EXPECT_TRUE(target.RemoveHead().IsUndefined());
}

TEST(GridpointListOrder, CentroidBoundsAndDistances) {
  FGridpointList list;
  EXPECT_TRUE(list.GetCentroid().IsUndefined());
  EXPECT_TRUE(list.GetBounds().IsUndefined());
  EXPECT_EQ(list.GetMinDistanceSquared(FGridPoint(1, 1)), 0);
  EXPECT_FALSE(list.GetFirstSegment().HasBothEnds());
  list.AddPoint(FGridPoint(0, 0));
  list.AddPoint(FGridPoint(4, 2));
  list.AddPoint(FGridPoint(2, -2));
  // The sums are 6 and 0 over three points.
  const FGridPoint centre = list.GetCentroid();
  EXPECT_EQ(centre.GetX(), 2);
  EXPECT_EQ(centre.GetY(), 0);
  const FGridRect bounds = list.GetBounds();
  EXPECT_EQ(bounds.Left(), 0);
  // Top is the larger y, as the grid's y grows upwards.
  EXPECT_EQ(bounds.Top(), 2);
  EXPECT_EQ(bounds.Right(), 4);
  EXPECT_EQ(bounds.Bottom(), -2);
  EXPECT_EQ(list.GetFirstSegment().GetEnd().GetX(), 4);
  // The squared distances are 16, 4 and 8.
  EXPECT_EQ(list.GetMinDistanceSquared(FGridPoint(4, 0)), 4);
  EXPECT_TRUE(list.HasPointNear(FGridPoint(4, 2), 0));
  // The limit is inclusive: a point exactly 1 away counts, while a negative distance matches
  // nothing, not even an equal point.
  EXPECT_TRUE(list.HasPointNear(FGridPoint(4, 3), 1));
  EXPECT_FALSE(list.HasPointNear(FGridPoint(4, 3), 0.9));
  EXPECT_FALSE(list.HasPointNear(FGridPoint(4, 2), -1));
  EXPECT_FALSE(list.HasPointNear(FGridPoint(), 1e9));
}

}  // namespace
