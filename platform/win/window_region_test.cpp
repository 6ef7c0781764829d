/*
 * Overlaps two sibling windows exactly and asks Qt which one lies under a point, before, during
 * and after the upper one has a region with a hole.
 */
#include "platform/win/window_region.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/win/window.h"

namespace {

using platform::testing::RecordingWindow;

TEST(WindowRegion, TheSiblingBelowShowsAndTakesThePointerOutsideTheRegion) {
  RecordingWindow parent(nullptr, 0, WS_POPUP | WS_VISIBLE);
  MoveWindow(parent.hwnd(), 0, 0, 200, 100, FALSE);
  RecordingWindow below(parent.hwnd(), 2, WS_CHILD | WS_VISIBLE);
  RecordingWindow above(parent.hwnd(), 1, WS_CHILD | WS_VISIBLE);
  MoveWindow(below.hwnd(), 10, 10, 100, 40, FALSE);
  MoveWindow(above.hwnd(), 10, 10, 100, 40, FALSE);
  // The window created first would otherwise stay on top.
  SetWindowPos(above.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  QWidget* host = platform::WidgetOf(parent.hwnd());
  ASSERT_TRUE(host);
  EXPECT_EQ(host->childAt(50, 30), platform::WidgetOf(above.hwnd()));

  // A frame: the whole window less (20, 10)-(80, 30) in its own coordinates.
  HRGN frame = CreateRectRgn(0, 0, 100, 40);
  HRGN hole = CreateRectRgn(20, 10, 80, 30);
  // Takes the hole out of frame in place; the hole's handle is then no longer needed, while frame
  // passes to the window.
  CombineRgn(frame, frame, hole, RGN_DIFF);
  DeleteObject(hole);
  EXPECT_EQ(SetWindowRgn(above.hwnd(), frame, TRUE), 1);
  // Both windows sit at (10, 10), so this is (40, 20) in their own coordinates.
  EXPECT_EQ(host->childAt(50, 30), platform::WidgetOf(below.hwnd()));  // in the hole
  // Here it is (2, 2), left of and above the hole.
  EXPECT_EQ(host->childAt(12, 12), platform::WidgetOf(above.hwnd()));  // on the frame

  EXPECT_EQ(SetWindowRgn(above.hwnd(), nullptr, TRUE), 1);  // the whole window again
  EXPECT_EQ(host->childAt(50, 30), platform::WidgetOf(above.hwnd()));
  // A handle that names no window gives 0.
  EXPECT_EQ(SetWindowRgn(reinterpret_cast<HWND>(0x7777), nullptr, TRUE), 0);
}

}  // namespace
