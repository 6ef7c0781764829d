// The start can be made to fail, as on a system without the library, and the shutdowns counted.
#include <gtest/gtest.h>

#include "platform/gdiplus/gdiplus.h"

TEST(GdiplusStartup, AStartMadeToFailGivesNoTokenAndShutdownsAreCounted) {
  GdiplusStartupInput input;
  ULONG_PTR token = 0;
  platform::SetGdiplusStartupFails(true);
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), GenericError);
  EXPECT_EQ(token, 0u);
  platform::SetGdiplusStartupFails(false);
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  EXPECT_NE(token, 0u);
  const int before = platform::GdiplusShutdownCount();
  GdiplusShutdown(token);
  EXPECT_EQ(platform::GdiplusShutdownCount(), before + 1);
}
