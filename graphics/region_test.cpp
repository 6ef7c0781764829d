/*
 * Checks regions through their bounding boxes, their type and single points. Window origins other
 * than zero show which constructors convert to device units, and an application that records
 * message boxes shows that the polygon cases raise no error.
 */
#include "graphics/region.h"

#include <gtest/gtest.h>

#include "graphics/polygon.h"
#include "graphics/test_application.h"
#include "platform/gdi/cdc.h"
#include "platform/testing/modal_script.h"

namespace {

RECT Box(const FRegion& region) {
  RECT box{};
  region.GetRgnBox(&box);
  return box;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Region, TheEmptyRegionHasAHandleAndNoArea) {
  const FRegion empty;
  EXPECT_TRUE(empty.HasRegion());
  RECT box{};
  EXPECT_EQ(empty.GetRgnBox(&box), NULLREGION);
}

TEST(Region, RectanglesAndCirclesNeedADCAndTurnIntoDeviceUnits) {
  EXPECT_FALSE(FRegion(FRect(0, 0, 10, 10), nullptr).HasRegion());
  EXPECT_FALSE(FRegion(FCircle(FRect(0, 0, 10, 10)), nullptr).HasRegion());
  CRecordingDC dc(32, 32);
  dc.SetWindowOrg(5, 5);
  const FRegion rect(FRect(5, 5, 15, 25), &dc);
  // The window origin (5, 5) maps to device (0, 0), so the corner (15, 25) becomes (10, 20).
  EXPECT_TRUE(Same(Box(rect), RECT{0, 0, 10, 20}));
  const FRegion circle(FCircle(FRect(5, 5, 25, 25)), &dc);
  EXPECT_TRUE(circle.PtInRegion(10, 10));
  EXPECT_FALSE(circle.PtInRegion(1, 1));  // outside the ellipse, inside its box
}

TEST(Region, ListsCombineInOrder) {
  CRecordingDC dc(32, 32);
  FRegionList none;
  const FRegion fromNone(none, RGN_OR);
  EXPECT_TRUE(fromNone.HasRegion());
  RECT box{};
  EXPECT_EQ(fromNone.GetRgnBox(&box), NULLREGION);

  FRegionList regions;
  regions.AddRegion(new FRegion(FRect(0, 0, 10, 10), &dc));
  regions.AddRegion(new FRegion(FRect(5, 5, 20, 20), &dc));
  const FRegion both(regions, RGN_OR);
  EXPECT_TRUE(Same(Box(both), RECT{0, 0, 20, 20}));
  EXPECT_TRUE(both.PtInRegion(2, 2));
  EXPECT_TRUE(both.PtInRegion(18, 18));
  // The point lies in the common bounding box but in neither rectangle, so the union is not just
  // its box.
  EXPECT_FALSE(both.PtInRegion(18, 2));
  // The empty start makes AND empty whatever follows.
  const FRegion common(regions, RGN_AND);
  EXPECT_EQ(common.GetRgnBox(&box), NULLREGION);
  regions.AddRegion(nullptr);
  const FRegion withNull(regions, RGN_OR);
  // Or-ing with an empty source adds nothing, so the box stays the same.
  EXPECT_TRUE(Same(Box(withNull), RECT{0, 0, 20, 20}));

  int seen = 0;
  FRegionCursor cursor(&regions);
  while (cursor.Next()) seen += cursor.GetCurrentRegion() ? 1 : 0;
  // The list has three entries; the cursor passes the null one too, but it is not counted.
  EXPECT_EQ(seen, 2);

  const FRegion copy(&both);
  EXPECT_TRUE(copy.EqualRgn(&both));
  const FRegion copyOfNone(static_cast<const FRegion*>(nullptr));
  EXPECT_EQ(copyOfNone.GetRgnBox(&box), NULLREGION);
}

TEST(Region, PolygonsTakeTheirPointsAsTheyAre) {
  messages_testing::LoggedApplication logged;
  FPolygon one(1);
  EXPECT_FALSE(FRegion(one).HasRegion());
  // A single point is turned away before GDI is asked, so no message appears.
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());

  FPolygon triangle(3);
  triangle.SetPoint(0, FPoint(10, 0));
  triangle.SetPoint(1, FPoint(20, 20));
  triangle.SetPoint(2, FPoint(0, 20));
  const FRegion region(triangle);
  EXPECT_TRUE(region.PtInRegion(10, 15));
  EXPECT_FALSE(region.PtInRegion(2, 2));

  CRecordingDC dc(32, 32);
  dc.SetWindowOrg(10, 0);
  const FRegion moved(static_cast<const FPolyline&>(triangle), &dc);
  // The logical point (10, 15) has moved to (0, 15). At row 3 the moved triangle is only about 3
  // pixels wide around x = 0, whereas unconverted it would still contain (10, 3).
  EXPECT_TRUE(moved.PtInRegion(0, 15));
  EXPECT_FALSE(moved.PtInRegion(10, 3));
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}

}  // namespace
