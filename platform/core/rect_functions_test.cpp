/*
 * Checks the rectangle functions at their edges: exclusive right and bottom, inverted rectangles,
 * overlaps that only touch, and sums beyond 32 bits. Each test builds its own rectangles.
 */
#include "platform/core/rect_functions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

bool Is(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
  return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

}  // namespace

TEST(RectFunctions, EmptinessAndPointsUseExclusiveEdges) {
  const RECT box{0, 0, 10, 5};
  const RECT inverted{0, 10, 10, 0};
  EXPECT_FALSE(IsRectEmpty(&box));
  EXPECT_TRUE(IsRectEmpty(&inverted));
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_TRUE(PtInRect(&box, POINT{0, 0}));
  // Each of the next two points lies on one exclusive edge and is inside on the other axis.
  EXPECT_FALSE(PtInRect(&box, POINT{10, 4}));
  EXPECT_FALSE(PtInRect(&box, POINT{9, 5}));
  EXPECT_FALSE(PtInRect(&inverted, POINT{5, 5}));
}

TEST(RectFunctions, IntersectionWithoutOverlapIsZero) {
  RECT result{1, 2, 3, 4};
  const RECT a{0, 0, 10, 10};
  const RECT b{5, -5, 20, 5};
  EXPECT_TRUE(IntersectRect(&result, &a, &b));
  EXPECT_TRUE(Is(result, 5, 0, 10, 5));
  const RECT apart{10, 0, 20, 10};  // touching at the exclusive edge only
  EXPECT_FALSE(IntersectRect(&result, &a, &apart));
  EXPECT_TRUE(Is(result, 0, 0, 0, 0));
  const RECT inverted{0, 10, 10, 0};
  // Refilled with ones, so the zeros checked below must come from the next call.
  result = RECT{1, 1, 1, 1};
  EXPECT_FALSE(IntersectRect(&result, &a, &inverted));
  EXPECT_TRUE(Is(result, 0, 0, 0, 0));
}

TEST(RectFunctions, MovingAndGrowingWrapAtTheLimits) {
  RECT r{0, 0, 10, 10};
  OffsetRect(&r, 5, -5);
  EXPECT_TRUE(Is(r, 5, -5, 15, 5));
  InflateRect(&r, 2, -1);
  EXPECT_TRUE(Is(r, 3, -4, 17, 4));
  RECT edge{INT_MAX, 0, INT_MAX, 0};
  OffsetRect(&edge, 1, 0);
  EXPECT_EQ(edge.left, INT_MIN);
  // Both edges stand at INT_MIN here: left becomes INT_MIN minus INT_MIN, and right wraps from
  // twice INT_MIN, so both end at 0.
  InflateRect(&edge, INT_MIN, 0);
  EXPECT_EQ(edge.left, 0);
  EXPECT_TRUE(EqualRect(&r, &r));
  EXPECT_FALSE(EqualRect(&r, &edge));
}
