#include <gtest/gtest.h>

#include "foundation/string_list.h"
#include "graphics/string_list_measure.h"
#include "platform/gdi/cdc.h"
#include "platform/win/painting.h"

namespace {

// An information DC of the display with a 10-point Arial selected.
class MeasuringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    dc.Attach(::GetDC(nullptr));
    old = dc.SelectObject(&font);
    list.Append("i");
    list.Append("WWW");
    list.Append("iii");
    list.Append("MMM");
  }
  void TearDown() override {
    dc.SelectObject(old);
    ::ReleaseDC(nullptr, dc.Detach());
  }

  CFont font;
  CDC dc;
  CFont* old = nullptr;
  FStringList list;
};

}  // namespace

TEST_F(MeasuringTest, WidestEntryAndLineHeights) {
  const SIZE wide = dc.GetTextExtent("WWW");
  const SIZE measured = GetWidestLineExtent(list, &dc);
  EXPECT_EQ(measured.cx, wide.cx);
  EXPECT_EQ(measured.cy, wide.cy);
  EXPECT_EQ(GetWidestLineExtent(FStringList(), &dc).cx, 0);
  EXPECT_EQ(GetWidestLineExtent(list, nullptr).cx, 0);

  const SIZE size = GetLinesSize(list, &dc, 0, 2);
  EXPECT_EQ(size.cx, wide.cx);
  EXPECT_EQ(size.cy, 4 * (wide.cy + 2) - 2);

  // Extra spacing widens the measure and is given back afterwards.
  EXPECT_GT(GetLinesSize(list, &dc, 4, 0).cx, wide.cx);
  EXPECT_EQ(dc.GetTextCharacterExtra(), 0);
}

TEST_F(MeasuringTest, FontsOnTheMainWindowsDC) {
  const SIZE pixels = GetLinesFontSizeOf(list, &font, 0, 0);
  EXPECT_EQ(pixels.cx, dc.GetTextExtent("WWW").cx);
  EXPECT_GT(pixels.cy, 0);
  const SIZE metric = GetLinesFontSize(list, &font, 0, 0, 1);
  EXPECT_LT(metric.cy, 0);  // MM_LOMETRIC: y grows upwards
  EXPECT_GT(metric.cx, pixels.cx);  // tenths of a millimetre are smaller than pixels at 96 DPI
  EXPECT_EQ(GetLinesFontSizeOf(list, nullptr, 0, 0).cx, 0);
  EXPECT_EQ(GetWidestLineExtentIn(list, nullptr).cx, 0);
}
