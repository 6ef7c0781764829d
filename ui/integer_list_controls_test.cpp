/*
 * Checks that a message reaches the controls named in an id list, once each and with its
 * parameters unchanged, using recording windows as the dialog and its children.
 */
#include "ui/integer_list_controls.h"

#include <gtest/gtest.h>

#include "foundation/integer_list.h"
#include "foundation/test_lists.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "platform/win/window_messages.h"

using foundation_testing::IntegerList;

TEST(IntegerListControls, SendsToTheControlsItNames) {
  platform::testing::RecordingWindow dialog;
  platform::testing::RecordingWindow first(dialog.hwnd(), 101, WS_CHILD);
  platform::testing::RecordingWindow second(dialog.hwnd(), 102, WS_CHILD);
  first.Clear();
  second.Clear();
  // No child has the id 555; it stands between the two real ones to show that the loop goes on
  // after a miss.
  SendToEachControl(IntegerList({102, 555, 101}), CWnd::FromHandle(dialog.hwnd()), WM_APP, 3, 4);
  for (auto* control : {&first, &second}) {
    const auto seen = control->Messages(WM_APP, WM_APP);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wParam, 3u);
    EXPECT_EQ(seen[0].lParam, 4);
  }
  SendToEachControl(IntegerList({101}), nullptr, WM_APP, 0, 0);
}
