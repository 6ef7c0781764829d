/*
 * Checks that a clip box holds the box and region kind GDI itself gives for a memory context, and
 * stays undefined with kind 0 without a context.
 */
#include "graphics/clip_box.h"

#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"

TEST(ClipBox, TakesTheBoxOnlyForARegionKind) {
  const FClipBox none(nullptr);
  EXPECT_EQ(none.kind, 0);
  EXPECT_EQ(none, FRect());
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  const FClipBox box(&dc);
  RECT expected{};
  EXPECT_EQ(box.kind, GetClipBox(dc, &expected));
  EXPECT_GE(box.kind, 1);
  EXPECT_EQ(box.left, expected.left);
  EXPECT_EQ(box.top, expected.top);
  EXPECT_EQ(box.right, expected.right);
  EXPECT_EQ(box.bottom, expected.bottom);
}
