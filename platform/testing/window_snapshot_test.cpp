// Reading a window's backing image: what client DCs drew, without a paint being made first.
#include "platform/testing/window_snapshot.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/win/painting.h"

namespace {

TEST(WindowSnapshot, TheBackingImageIsReadAsDrawnWithoutPainting) {
  platform::testing::RecordingWindow window(nullptr, 0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  window.Clear();
  HDC dc = GetDC(window.hwnd());
  RECT area{10, 10, 30, 20};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &area, red);
  DeleteObject(red);
  ReleaseDC(window.hwnd(), dc);
  InvalidateRect(window.hwnd(), nullptr, TRUE);

  const platform::testing::WindowSnapshot shown = platform::testing::SnapshotBackingImage(window.hwnd());
  ASSERT_GT(shown.width, 30);
  EXPECT_EQ(shown.At(15, 15), RGB(255, 0, 0));
  EXPECT_TRUE(window.Numbers(WM_PAINT, WM_PAINT).empty()) << "read as it stands, the update region waiting";
  EXPECT_EQ(platform::testing::SnapshotBackingImage(nullptr).width, 0);
}

}  // namespace
