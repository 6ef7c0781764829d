// Drawing shown while the loop is blocked: at once, but not more often than the interval asks.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace {

using platform::testing::RecordingWindow;

TEST(ShowDrawingNow, ShowsAtOnceThenWaitsForTheInterval) {
  RecordingWindow shown(nullptr, 0, WS_POPUP | WS_VISIBLE);
  RecordingWindow hidden(nullptr, 0, WS_POPUP);
  HDC dc = GetDC(shown.hwnd());
  RECT r{0, 0, 10, 10};
  // Gives the window something to show; the checks below look only at the returned value.
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(shown.hwnd(), dc);
  EXPECT_TRUE(platform::ShowDrawingNow(shown.hwnd(), 40));
  EXPECT_FALSE(platform::ShowDrawingNow(shown.hwnd(), 40)) << "within the interval";
  // Exactly 40 is enough, because a call is refused only while the time passed is less than the
  // interval.
  platform::AdvanceClock(40);
  EXPECT_TRUE(platform::ShowDrawingNow(shown.hwnd(), 40));
  // No unsigned difference is below 0, so this interval refuses nothing.
  EXPECT_TRUE(platform::ShowDrawingNow(shown.hwnd(), 0)) << "no interval: every time";
  // Hidden and null windows are turned away before the interval is looked at.
  EXPECT_FALSE(platform::ShowDrawingNow(hidden.hwnd(), 0)) << "nothing shows of a hidden window";
  EXPECT_FALSE(platform::ShowDrawingNow(nullptr, 0));
}

}  // namespace
