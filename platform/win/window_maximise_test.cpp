// A top-level window shown maximised covers the screen, without a window manager too, and a
// restore gives it back its rectangle.
#include <gtest/gtest.h>

#include "platform/testing/recording_window.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

TEST(WindowMaximise, ATopLevelWindowCoversTheScreenUntilRestored) {
  platform::testing::RecordingWindow frame;
  ASSERT_TRUE(MoveWindow(frame.hwnd(), 30, 40, 300, 200, TRUE));
  ShowWindow(frame.hwnd(), SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(frame.hwnd()));
  RECT rect{};
  GetWindowRect(frame.hwnd(), &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  ShowWindow(frame.hwnd(), SW_SHOWMAXIMIZED);  // again: the normal rectangle is kept
  ShowWindow(frame.hwnd(), SW_SHOWNORMAL);
  EXPECT_FALSE(IsZoomed(frame.hwnd()));
  GetWindowRect(frame.hwnd(), &rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right, 330);
  EXPECT_EQ(rect.bottom, 240);
}
