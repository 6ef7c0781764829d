// Choosing the entity of a list that serves a map scale.
#include "geo/grid_entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(GridListTextScale, TheSmallestScaleWithinAnEighthAboveServes) {
  std::vector<std::unique_ptr<FGridEntity>> owned;
  FGridList list;
  for (DWORD scale : {64u, 8u, 16u, 16u, 32u}) {
    owned.push_back(std::make_unique<FGridEntity>("", FScale(scale, 1)));
    list.Add(owned.back().get());
  }
  struct Case {
    DWORD dividend;
    DWORD divisor;
    int expected;  // index into owned, -1 none
  };
  for (const Case& c : std::vector<Case>{{1, 1, 1},     // far below: the smallest
                                         {9, 1, 1},     // 8 × 1.125 reaches 9
                                         {91, 10, 2},   // 9.1: 16, the first of equals
                                         {18, 1, 2},
                                         {72, 1, 0},    // the largest, at its limit
                                         {721, 10, -1}}) {
    const FGridEntity* expected = c.expected < 0 ? nullptr : owned[c.expected].get();
    EXPECT_EQ(list.FindForTextScale(FScale(c.dividend, c.divisor)), expected) << c.dividend << "/" << c.divisor;
  }
  EXPECT_EQ(FGridList().FindForTextScale(FScale(8, 1)), nullptr);
}

}  // namespace
