// The barograph frame in the program: its placement when it opens, keeping to the MDI client's
// edges after each layout, and its view showing the document's flight.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/startup_test_support.h"
#include "flight/flight.h"
#include "flight_ui/flight_colours.h"
#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "messages/private_messages.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"
#include "replay/barograph_frame.h"
#include "replay/barograph_window.h"
#include "shell/master_view.h"
#include "shell/master_window.h"
#include "ui/window_helpers.h"
// startup_test::ControlFilePath(): the control file start-up reads, from SKORVELAN_SOURCE_DIR "/data".
#include "tests/running_program.h"

namespace {

class BarographFrame : public startup_test::StartUp {
 protected:
  void Open(const std::string& profile = std::string()) {
    WriteProfile(profile);
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    client_ = frame_->m_hWndMDIClient;
    SetClientSize(1000, 600);
  }
  void SetClientSize(LONG width, LONG height) {
    RECT area{};
    for (int i = 0; i < 3; ++i) {
      RECT window{};
      ::GetWindowRect(frame_->m_hWnd, &window);
      ::GetClientRect(client_, &area);
      frame_->MoveWindow(window.left, window.top, window.right - window.left + width - area.right,
                         window.bottom - window.top + height - area.bottom, TRUE);
      frame_->RecalcLayout();
    }
  }
  CBgWnd* OpenBarograph() {
    frame_->SendMessage(WM_COMMAND, kCmdBarograph, 0);
    return dynamic_cast<CBgWnd*>(frame_->GetTopChild(0));
  }
  FRect Client() const { return GetClientRectOrUndefined(client_); }
  FRect At(const CWnd* frame) const { return GetWindowRectRelativeTo(frame->m_hWnd, client_); }
  // The layout's message to the MDI client's children.
  void KeepDocked(CBgWnd* frame) const { frame->SendMessage(WM_KEEP_EDGE_DISTANCE, 0, 0); }

  FSkorvelanMain* frame_ = nullptr;
  HWND client_ = nullptr;
};

TEST_F(BarographFrame, AStoredPlacementIsTakenOnlyWhenItIsLargeEnoughAndOnTheClient) {
  struct Case {
    const char* stored;
    bool taken;
  } cases[] = {
      {"[SETTINGS]\nGraph=(10,20,300,200,1)\n", true},
      {"[SETTINGS]\nGraph=(10,20,79,200,1)\n", false},  // 79 wide
      {"[SETTINGS]\nGraph=(10,20,300,39,1)\n", false},  // 39 high
  };
  for (const Case& c : cases) {
    Open(c.stored);
    CBgWnd* barograph = OpenBarograph();
    ASSERT_NE(barograph, nullptr) << c.stored;
    const FRect expected = c.taken ? FRect(10, 20, 310, 220) : FRect(0, Client().bottom - 127, Client().right, Client().bottom);
    EXPECT_EQ(At(barograph), expected) << c.stored;
    Stop();
  }
}

TEST_F(BarographFrame, AFrameOnTheBottomEdgeFollowsItAndOneFarAboveStays) {
  Open();
  CBgWnd* barograph = OpenBarograph();
  ASSERT_NE(barograph, nullptr);
  const FRect docked = At(barograph);
  ASSERT_EQ(docked.bottom, Client().bottom);
  // The client grows 20 pixels taller under a frame whose stored bottom distance is 0; the
  // main frame's layout sends the frames their message.
  SetClientSize(1000, 620);
  ASSERT_EQ(Client().bottom, 620);
  EXPECT_EQ(At(barograph).bottom, 620) << "back on the bottom edge";
  EXPECT_EQ(At(barograph).top, docked.top + 20);

  // Stored 80 from the bottom, now 100: neither is within 50 pixels, so it stays.
  SetClientSize(1000, 400);
  MoveWindowToRect(barograph->m_hWnd, FRect(0, 200, 600, 320), TRUE);
  ASSERT_EQ(barograph->GetBottomDistance(), 80);
  SetClientSize(1000, 420);
  KeepDocked(barograph);
  EXPECT_EQ(At(barograph), FRect(0, 200, 600, 320));
}

TEST_F(BarographFrame, WindowBarographShowsTheOpenFlight) {
  Open();
  FSkorvelanDoc* document = GetSkorvelanDoc();
  ASSERT_NE(document, nullptr);
  const std::filesystem::path sample = SKORVELAN_SOURCE_DIR "/data/sample_flight_lasham.igc";
  if (!std::filesystem::exists(sample)) FAIL() << "no staged sample flight";
  const std::string copy = programFolder.File("lasham.igc");
  std::filesystem::copy_file(sample, copy);
  document->RunImport(copy.c_str(), FSkorvelanDoc::kImportAdd);
  platform::testing::ProcessPendingMessages();
  CBgWnd* barograph = OpenBarograph();
  ASSERT_NE(barograph, nullptr);
  auto* view = dynamic_cast<CBgView*>(CWnd::FromHandlePermanent(::GetWindow(barograph->m_hWnd, GW_CHILD)));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->SendMessage(WM_QUERY_VIEW_ID, 0, 0), CBgView::kViewId);
  FBarographWindow* window = view->GetBarographWindow();
  ASSERT_TRUE(window->IsCreated());
  ASSERT_NE(window->GetTraces().GetFirstTrace(), nullptr);
  EXPECT_EQ(window->GetTraces().GetFirstTrace()->GetFlight(), document->GetCurrentFlight());
  EXPECT_GT(window->GetColumnCount(), 0);
  platform::testing::ProcessPendingMessages();
  platform::testing::SaveWindowPng(barograph->m_hWnd, programFolder.File("frame.png"));

  // The map-track strip: once the main map has drawn the track, the flight's first colour along
  // the barograph's bottom, found through the document's main map.
  FMasterView* master = nullptr;
  for (POSITION position = document->GetFirstViewPosition(); position && !master;)
    master = dynamic_cast<FMasterView*>(document->GetNextView(position));
  ASSERT_NE(master, nullptr);
  platform::testing::ServeEventsUntil([master] { return master->GetMapWindow().GetRedrawTimer() == 0; });
  ASSERT_NE(window->GetFlightLayer(), nullptr) << "the main map's flight layer";
  ::RedrawWindow(window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(AfxGetMainWnd()->m_hWnd, std::string(folder) + "/barograph_program.png");
  const auto shot = platform::testing::SnapshotWindow(window->m_hWnd);
  const COLORREF colour = RGBOfPacked(FlightColours(*document->GetCurrentFlight()).GetValueAt(0));
  const LONG row = window->GetClientRect().bottom - 3 + 1;  // the snapshot holds the border
  int shown = 0;
  for (int x = 0; x < shot.width; ++x) shown += shot.At(x, row) == colour;
  EXPECT_GT(shown, window->GetClientRect().right / 4) << "the track the map draws";
}

// The barograph and the panel open at exit reopen at the next start; once closed before an
// exit, they stay closed after the one after it.
TEST_F(BarographFrame, TheBarographAndThePanelOpenAtExitReopenAtTheNextStart) {
  Open();
  ASSERT_NE(OpenBarograph(), nullptr);
  frame_->SendMessage(WM_COMMAND, kCmdPanel, 0);
  ASSERT_NE(frame_->GetTopChild(1), nullptr);
  // Ended through the frame, as File > Exit ends it, and started again.
  const auto restart = [this] {
    frame_->SendMessage(WM_CLOSE, 0, 0);
    platform::testing::ProcessPendingMessages();
    Stop();
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    platform::testing::ProcessPendingMessages();
  };
  ASSERT_NO_FATAL_FAILURE(restart());
  CWnd* barograph = frame_->GetTopChild(0);
  ASSERT_NE(barograph, nullptr) << "the barograph reopened";
  EXPECT_TRUE(::IsWindowVisible(barograph->m_hWnd));
  ASSERT_NE(frame_->GetTopChild(1), nullptr) << "the panel reopened";
  barograph->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::testing::ProcessPendingMessages();
  ASSERT_NO_FATAL_FAILURE(restart());
  EXPECT_EQ(frame_->GetTopChild(0), nullptr) << "closed before the exit";
  EXPECT_NE(frame_->GetTopChild(1), nullptr);
}

}  // namespace
