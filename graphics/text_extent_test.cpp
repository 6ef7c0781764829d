/*
 * Checks that a text's width is 0 without a device context or without characters, and grows with
 * its length.
 */
#include "graphics/text_extent.h"

#include <gtest/gtest.h>

#include "platform/gdi/cdc.h"

TEST(TextExtent, TextWidthInTheCurrentFont) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_EQ(StrTextWidth(nullptr, "abc"), 0);
  EXPECT_EQ(StrTextWidth(&dc, ""), 0);
  EXPECT_GT(StrTextWidth(&dc, "WWWW"), StrTextWidth(&dc, "WW"));
}
