/*
 * Switches the active flag and checks which windows hear of it, how often and in what form.
 */
#include "platform/win/application_state.h"

#include <gtest/gtest.h>

#include "platform/testing/recording_window.h"

namespace {

using platform::testing::RecordingWindow;

TEST(ApplicationState, TestsSetItAndTopLevelWindowsAreToldOfEachChange) {
  EXPECT_TRUE(platform::IsApplicationActive());  // as the harness leaves it
  RecordingWindow first;
  RecordingWindow second(nullptr, 0, WS_POPUP);
  RecordingWindow child(first.hwnd(), 1, WS_CHILD);
  auto told = [](const RecordingWindow& w) {
    std::vector<WPARAM> out;
    for (const auto& m : w.Messages(WM_ACTIVATEAPP, WM_ACTIVATEAPP)) {
      // The message must be sent, not posted, so it is recorded before SetApplicationActive
      // returns.
      EXPECT_FALSE(m.posted);
      EXPECT_EQ(m.lParam, 0);
      out.push_back(m.wParam);
    }
    return out;
  };
  platform::SetApplicationActive(false);
  EXPECT_FALSE(platform::IsApplicationActive());
  platform::SetApplicationActive(false);  // no change, nothing told
  // Also puts back the state that the first check of this test expects.
  platform::SetApplicationActive(true);
  EXPECT_TRUE(platform::IsApplicationActive());
  // Three calls, two changes: the repeated false adds no entry.
  EXPECT_EQ(told(first), (std::vector<WPARAM>{FALSE, TRUE}));
  EXPECT_EQ(told(second), (std::vector<WPARAM>{FALSE, TRUE}));
  EXPECT_TRUE(told(child).empty());
}

}  // namespace
