#include "geo/pixel_grid.h"

#include <gtest/gtest.h>

#include "geo/grid_test_shapes.h"

namespace {

TEST(PixelGridPoint, SnapsToTheNearestMultipleWithTiesUpwards) {
  struct Case {
    FGridPoint point;
    double step;
    double x, y;
  };
  for (const Case& c : {Case{FGridPoint(5, -5), 2, 6, -4}, Case{FGridPoint(5, -5), -2, 6, -4},
                        Case{FGridPoint(12.4, 7.6), 0, 12.4, 7.6}, Case{FGridPoint(101, 149), 50, 100, 150}}) {
    const FPixelGridPoint snapped(c.point, c.step);
    ExpectPoint(snapped, c.x, c.y);
  }
  const FPixelGridPoint named(FGridPoint(1, 1, 7, "pt"), 2);
  EXPECT_EQ(named.GetId(), 0);
  EXPECT_TRUE(named.GetName().IsEmpty());
  // The undefined marker is no coordinate to snap.
  EXPECT_TRUE(FPixelGridPoint(FGridPoint(), 2).IsUndefined());
}

TEST(PixelGridRect, SpansAnEvenNumberOfPixels) {
  const FPixelGridRect rect(FGridPoint(5, -5), SIZE{101, 50}, 2);
  ExpectPoint(rect.GetFirst(), 6, -4);
  EXPECT_EQ(rect.Width(), 204);
  EXPECT_EQ(rect.Height(), 100);
  // An odd negative count moves away from zero too, past the 32-bit range without wrapping.
  const FPixelGridRect back(FGridPoint(0, 0), SIZE{-3, -2147483647}, 1);
  EXPECT_EQ(back.Width(), -4);
  EXPECT_EQ(back.Height(), -2147483648.0);
}

}  // namespace
