// The instrument panel frame in the program: where it opens, the size totals it stores with its
// placement, and its view stacking the instruments.
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_main.h"
#include "app/startup_test_support.h"
#include "foundation/string_option.h"
#include "platform/mfc/view.h"
#include "replay/auxiliary_map_window.h"
#include "replay/instrument_clam_window.h"
#include "replay/panel_clock_window.h"
#include "replay/panel_frame.h"
#include "replay/panel_settings.h"
#include "ui/window_helpers.h"
// startup_test::ControlFilePath(): the control file start-up reads, from SKORVELAN_SOURCE_DIR "/data".
#include "tests/running_program.h"

namespace {

// Starts the program on a written profile, opens the instrument panel by its menu command and
// compares window rectangles in the coordinates of the MDI client area. Open must come before the
// other helpers, since it fills the frame and client handles they use. Stop ends each run, so one
// test can start the program again with another profile.
class PanelFrame : public startup_test::StartUp {
 protected:
  void Open(const std::string& profile) {
    WriteProfile(profile);
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    client_ = frame_->m_hWndMDIClient;
  }
  // SendMessage returns only when the command has been handled, so the new panel can be asked for
  // at once. The cast gives null if the top child is some other window.
  CCPWnd* OpenPanel() {
    frame_->SendMessage(WM_COMMAND, kCmdPanel, 0);
    return dynamic_cast<CCPWnd*>(frame_->GetTopChild(1));
  }
  FRect Client() const { return GetClientRectOrUndefined(client_); }
  FRect At(const CWnd* frame) const { return GetWindowRectRelativeTo(frame->m_hWnd, client_); }

  FSkorvelanMain* frame_ = nullptr;
  HWND client_ = nullptr;
};

// The stored numbers begin with left, top, width and height: (10,20,30,30) gives the rectangle
// 10,20 to 40,50. One pixel less in either direction rejects the placement, and the panel then
// opens 200 wide along the right edge at the client's full height.
TEST_F(PanelFrame, AStoredPlacementIsTakenFrom30PixelsOnWithItsTotals) {
  struct Case {
    const char* stored;
    bool taken;
  } cases[] = {
      {"[SETTINGS]\nPanel=(10,20,30,30,1,70000,-3)\n", true},
      {"[SETTINGS]\nPanel=(10,20,29,200,1)\n", false},  // 29 wide
      {"[SETTINGS]\nPanel=(10,20,200,29,1)\n", false},  // 29 high
      {"", false},                                       // first start
  };
  for (const Case& c : cases) {
    Open(c.stored);
    CCPWnd* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << c.stored;
    const FRect client = Client();
    const FRect expected = c.taken ? FRect(10, 20, 40, 50) : FRect(client.right - 200, client.top, client.right, client.bottom);
    EXPECT_EQ(At(panel), expected) << c.stored;
    if (c.taken) {
      // 70000 does not fit in a SHORT and wraps to 70000 - 65536 = 4464, the figure the saved line
      // must end with below.
      EXPECT_EQ(panel->GetWidthChangeTotal(), static_cast<SHORT>(70000)) << "kept to 16 bits";
      EXPECT_EQ(panel->GetHeightChangeTotal(), -3);
      EXPECT_TRUE(FPanelSettings(panel).Save(panel->m_hWnd));
      const std::string line = FStringOption("SETTINGS", "Panel", "").GetValue().GetString();
      EXPECT_TRUE(line.ends_with(",4464,-3)")) << line;
    }
    // The next case writes a new profile and starts the program again, so this run has to end
    // first.
    Stop();
  }
}

TEST_F(PanelFrame, ThePanelsViewStacksTheMapTheClockAndTheInstrumentsAcrossItsWidth) {
  Open("");
  CCPWnd* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  auto* view = dynamic_cast<CCPView*>(panel->GetActiveView());
  ASSERT_NE(view, nullptr);
  // All three rectangles are taken relative to the view, so one window's bottom can be compared
  // directly with the next one's top.
  const FRect map = GetWindowRectRelativeTo(view->GetAuxiliaryMap()->m_hWnd, view->m_hWnd);
  const FRect clock = GetWindowRectRelativeTo(view->GetClock()->m_hWnd, view->m_hWnd);
  const FRect clam = GetWindowRectRelativeTo(view->GetClam()->m_hWnd, view->m_hWnd);
  EXPECT_EQ(map.top, 0);
  EXPECT_EQ(clock.top, map.bottom);
  EXPECT_EQ(clam.top, clock.bottom);
  RECT client;
  view->GetClientRect(&client);
  // A client rectangle starts at 0, so its right edge is also the view's width.
  EXPECT_EQ(clam.right - clam.left, client.right);
  EXPECT_GT(clam.Size().y, 4 * 20);  // four instruments of at least one reading each
  Stop();
}

}  // namespace
