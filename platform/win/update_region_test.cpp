// Validating a whole window empties its update region, also the part that lay in a client area
// that has shrunk since it was invalidated; otherwise that part would ask for WM_PAINT forever.
#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

TEST(UpdateRegion, WholeValidationClearsWhatLayBeyondAShrunkClientArea) {
  platform::testing::RecordingWindow top;
  platform::testing::RecordingWindow child(top.hwnd(), 5, WS_CHILD | WS_VISIBLE);
  ShowWindow(top.hwnd(), SW_SHOW);
  MoveWindow(child.hwnd(), 0, 0, 100, 200, FALSE);
  platform::testing::ProcessPendingMessages();
  const RECT low{0, 150, 100, 200};
  InvalidateRect(child.hwnd(), &low, FALSE);
  MoveWindow(child.hwnd(), 0, 0, 100, 60, FALSE);
  ValidateRect(child.hwnd(), nullptr);
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(child.hwnd(), &left, FALSE));
}
