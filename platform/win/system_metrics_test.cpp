/*
 * Pins the fixed metrics and classic colours by comparing tables of index and expected value with
 * the functions' answers. The expectations hold only while no display resolution is overridden and
 * these system colours are unchanged, since both are state shared by the whole process.
 */
#include "platform/win/system_metrics.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"

namespace {

// The values layouts are measured in: a classic desktop at 96 DPI on the test screen.
TEST(SystemMetrics, FixedSizesAndTheTestScreen) {
  // The last pair checks that an unknown index answers 0.
  const std::vector<std::pair<int, int>> cases = {
      {SM_CXSCREEN, 1280}, {SM_CYSCREEN, 1024}, {SM_CXBORDER, 1},   {SM_CYBORDER, 1},    {SM_CXVSCROLL, 17},
      {SM_CYHSCROLL, 17},  {SM_CXHTHUMB, 17},   {SM_CYVTHUMB, 17},  {SM_CXDLGFRAME, 3},  {SM_CYDLGFRAME, 3},
      {SM_CXFRAME, 4},     {SM_CYCAPTION, 19},  {SM_CXEDGE, 2},     {SM_CXDOUBLECLK, 4}, {-1, 0},
  };
  for (auto [index, value] : cases) EXPECT_EQ(GetSystemMetrics(index), value) << "index " << index;
}

TEST(SystemMetrics, ClassicColoursAndTheirStockBrushes) {
  const std::vector<std::pair<int, COLORREF>> cases = {
      {COLOR_BTNFACE, RGB(212, 208, 200)},      {COLOR_HIGHLIGHT, RGB(10, 36, 106)},
      {COLOR_INACTIVECAPTION, RGB(128, 128, 128)}, {COLOR_SCROLLBAR, RGB(212, 208, 200)},
      {COLOR_BTNSHADOW, RGB(128, 128, 128)},    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
      {COLOR_3DDKSHADOW, RGB(64, 64, 64)},      {COLOR_3DLIGHT, RGB(212, 208, 200)},
      {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
  };
  for (auto [index, colour] : cases) {
    EXPECT_EQ(GetSysColor(index), colour) << "index " << index;
    HBRUSH brush = GetSysColorBrush(index);
    LOGBRUSH logBrush{};
    // GetObject returns the number of bytes it wrote; the test stops here if the structure was not
    // filled.
    ASSERT_EQ(GetObject(brush, sizeof logBrush, &logBrush), static_cast<int>(sizeof logBrush));
    EXPECT_EQ(logBrush.lbColor, colour);
    // DeleteObject may report success for a stock object, so this fails only if the handle is also
    // gone afterwards.
    EXPECT_FALSE(DeleteObject(brush) && GetObjectType(brush) == 0);  // a stock object stays
  }
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
}

}  // namespace
