/*
 * Runs the MDI frame, its client window and two child frames as real windows and checks what they
 * answer and send. The fixture builds the main frame, then loads and activates the children one
 * after the other, so a test begins with the second child active. Each child logs a chosen set of
 * messages in arrival order, and the tests read that log to check both what was sent and in which
 * order. Calls on the frame and messages sent to a child are both used as triggers, since the two
 * routes have to lead to the same state.
 */
#include "platform/mfc/mdi_frame_wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/mfc/win_app.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/keyboard.h"
#include "platform/win/mdi_client.h"
#include "platform/win/menu.h"
#include "platform/win/system_metrics.h"

namespace {

// One logged message. The flags stay false for messages they don't belong to, so read them
// together with the message number.
struct Seen {
  UINT message;
  WPARAM wParam;
  bool activating = false;      // WM_MDIACTIVATE: this child gains activation
  bool activeAfter = false;     // WM_CHILDACTIVATE: the child is active once the default ran
  bool leftButtonDown = false;  // WM_SIZING: the drag's button
};

// A child frame that records the messages the MDI code relies on.
class RecordingChild : public CMDIChildWnd {
 public:
  std::vector<Seen> seen;
  // Filters the log down to the wanted numbers. The result keeps arrival order and repeats; the
  // order of the wanted list has no effect, so a comparison with a fixed vector checks the
  // sequence of messages.
  std::vector<UINT> Numbers(std::initializer_list<UINT> wanted) const {
    std::vector<UINT> out;
    for (const Seen& s : seen)
      for (UINT w : wanted)
        if (s.message == w) out.push_back(s.message);
    return out;
  }

  // Logs a message before passing it to the base class, so messages sent from inside that handling
  // land later in the log. WM_CHILDACTIVATE is the exception and is logged after its default
  // handling.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    Seen s{message, wParam};
    switch (message) {
      case WM_CHILDACTIVATE:
        // The default handling is what makes the child active and sends WM_MDIACTIVATE. Running it
        // before the push puts that nested message ahead of this one in the log.
        Default();
        s.activeAfter = GetMDIFrame()->MDIGetActive() == this;
        seen.push_back(s);
        *result = 0;
        // The default has already run, so the message ends here and isn't passed to the base
        // class.
        return TRUE;
      case WM_MDIACTIVATE:
        // Both the child losing activation and the one gaining it get this message. lParam holds
        // the handle of the one gaining it, so comparing with the own handle tells the two apart.
        s.activating = reinterpret_cast<HWND>(lParam) == m_hWnd;
        break;
      case WM_SIZING:
        // A negative key state means the button is down. It has to be read while the message is
        // handled, because the button is up again once the drag is over.
        s.leftButtonDown = GetKeyState(static_cast<int>(VK_LBUTTON)) < 0;
        break;
      case WM_SYSCOMMAND:
      case WM_MOVE:
      case WM_SIZE:
      case WM_WINDOWPOSCHANGED:
        break;
      default:
        return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
    }
    seen.push_back(s);
    return CMDIChildWnd::OnWndMsg(message, wParam, lParam, result);
  }
};

class MdiFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    main_.MoveWindow(0, 0, 800, 600);
    main_.ShowWindow(SW_SHOW);
    // The order matters: the second child is activated last, and tests rely on it being the active
    // one at the start.
    for (RecordingChild* child : {&first_, &second_}) {
      ASSERT_TRUE(child->LoadFrame(257, WS_CHILD | WS_OVERLAPPEDWINDOW, &main_));
      child->ActivateFrame();
    }
  }
  void TearDown() override {
    // The application must stop pointing at the main frame before that window is destroyed.
    app_.m_pMainWnd = nullptr;
    // Children go before the frame that holds them. One test closes the first child itself, so
    // this call can meet a child whose window is already gone.
    first_.DestroyWindow();
    second_.DestroyWindow();
    main_.DestroyWindow();
    // Handles what is still queued so that it doesn't run into the next test.
    platform::testing::ProcessPendingMessages();
  }

  // In the MDI client's own coordinates, so left and top are 0.
  RECT ClientArea() const {
    RECT r;
    ::GetClientRect(main_.m_hWndMDIClient, &r);
    return r;
  }
  // The window rectangle moved from screen to parent coordinates, which makes it comparable with
  // ClientArea(). The RECT is mapped as two points, its top left and bottom right corners.
  static RECT InClient(const CWnd& w) {
    RECT r;
    w.GetWindowRect(&r);
    ::MapWindowPoints(nullptr, ::GetParent(w.m_hWnd), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
  }

  // Members are destroyed in reverse order, so the children go first, then the main frame, and the
  // application last.
  CWinApp app_{"Skorvelan"};
  CMDIFrameWnd main_;
  RecordingChild first_;
  RecordingChild second_;
};

TEST_F(MdiFrame, ChildrenLiveInTheClientWhichAnswersTheActiveOne) {
  ASSERT_NE(main_.m_hWndMDIClient, nullptr);
  EXPECT_TRUE(platform::IsMdiClient(main_.m_hWndMDIClient));
  EXPECT_EQ(::GetDlgCtrlID(main_.m_hWndMDIClient), static_cast<int>(AFX_IDW_PANE_FIRST));
  EXPECT_NE(::GetMenu(main_.m_hWnd), nullptr);
  for (CWnd* child : {static_cast<CWnd*>(&first_), static_cast<CWnd*>(&second_)}) {
    EXPECT_EQ(::GetParent(child->m_hWnd), main_.m_hWndMDIClient);
    // Child ids count up from 0xFF00. The test only asks for that range and for two different ids,
    // not for which child has which.
    EXPECT_GE(child->GetDlgCtrlID(), 0xFF00);
  }
  EXPECT_NE(first_.GetDlgCtrlID(), second_.GetDlgCtrlID());
  // Starts as the opposite of the expected answer, so a call that leaves it untouched fails the
  // check below.
  BOOL maximized = TRUE;
  EXPECT_EQ(main_.MDIGetActive(&maximized), &second_);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(main_.GetActiveFrame(), &second_);

  // Down to the bottom without activation: the active child stays.
  first_.MDIActivate();
  first_.SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(main_.MDIGetActive(), &first_);
  // Put on top with activation: that child becomes the active one.
  second_.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(main_.MDIGetActive(), &second_);
}

TEST_F(MdiFrame, ActivationSendsMdiActivateWithItsFlagAndChildActivateAfterTheDefault) {
  // Fixture setup has already activated both children, so their logs hold messages that would
  // spoil the counts.
  first_.seen.clear();
  second_.seen.clear();
  main_.MDIActivate(&first_);
  ASSERT_EQ(second_.Numbers({WM_MDIACTIVATE}).size(), 1u);
  for (const Seen& s : second_.seen) {
    if (s.message == WM_MDIACTIVATE) {
      EXPECT_FALSE(s.activating);
    }
  }
  // These follow the log from front to back: WM_MDIACTIVATE has to turn up while sawChildActivate
  // is still false.
  bool sawActivate = false;
  bool sawChildActivate = false;
  for (const Seen& s : first_.seen) {
    if (s.message == WM_MDIACTIVATE) {
      EXPECT_TRUE(s.activating);
      EXPECT_FALSE(sawChildActivate);  // the default handling of WM_CHILDACTIVATE sent it
      sawActivate = true;
    }
    if (s.message == WM_CHILDACTIVATE) {
      EXPECT_TRUE(s.activeAfter);
      sawChildActivate = true;
    }
  }
  EXPECT_TRUE(sawActivate && sawChildActivate);
}

// Each command carries extra low bits. 0xF032 masks to 0xF030 (maximise), 0xF12F to 0xF120
// (restore) and 0xF021 to 0xF020 (minimise).
TEST_F(MdiFrame, SystemCommandsAreComparedAfterMasking) {
  struct Case {
    WPARAM command;
    bool maximised;
    bool minimised;
  };
  // The low four bits carry the way the command was given; only the masked value counts.
  const Case cases[] = {{0xF032, true, false}, {0xF12F, false, false}, {0xF021, false, true}, {0xF120, false, false}};
  // The cases build on each other: each restore undoes the state that the case before it left
  // behind.
  for (const Case& c : cases) {
    first_.SendMessage(WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(first_.IsZoomed() != FALSE, c.maximised) << std::hex << c.command;
    EXPECT_EQ(first_.IsIconic() != FALSE, c.minimised) << std::hex << c.command;
  }
  // The commands above may have changed the activation, so the walk to the next window starts from
  // a known child.
  main_.MDIActivate(&first_);
  first_.SendMessage(WM_SYSCOMMAND, 0xF043, 0);  // next window
  EXPECT_EQ(main_.MDIGetActive(), &second_);
  // With two children, next and previous both lead to the other one. This command goes to the
  // second child and so is absent from the first child's log.
  second_.SendMessage(WM_SYSCOMMAND, 0xF051, 0);  // previous window
  EXPECT_EQ(main_.MDIGetActive(), &first_);
  std::vector<WPARAM> masked;
  for (const Seen& s : first_.seen)
    if (s.message == WM_SYSCOMMAND) masked.push_back(s.wParam & 0xFFF0);
  // Four commands from the table and the one for the next window, in the order sent.
  EXPECT_EQ(masked, (std::vector<WPARAM>{0xF030, 0xF120, 0xF020, 0xF120, 0xF040}));
  // Close destroys the child; the other one becomes active.
  first_.SendMessage(WM_SYSCOMMAND, 0xF060, 0);
  EXPECT_FALSE(::IsWindow(first_.m_hWnd));
  EXPECT_EQ(main_.MDIGetActive(), &second_);
}

TEST_F(MdiFrame, MaximisedChildFillsTheClientAndAMinimisedOneStaysInside) {
  first_.MDIMaximize();
  BOOL maximized = FALSE;
  EXPECT_EQ(main_.MDIGetActive(&maximized), &first_);
  EXPECT_TRUE(maximized);
  RECT client;
  // The client area is compared, not the window rectangle, because a maximised child's borders lie
  // outside the MDI client. Both rectangles are turned into screen coordinates first.
  first_.GetClientRect(&client);
  first_.ClientToScreen(&client);
  RECT area = ClientArea();
  ::MapWindowPoints(main_.m_hWndMDIClient, nullptr, reinterpret_cast<LPPOINT>(&area), 2);
  EXPECT_EQ(std::memcmp(&client, &area, sizeof client), 0);

  // Activating another child hands the maximised state over, as Windows does.
  second_.MDIActivate();
  EXPECT_TRUE(second_.IsZoomed());
  EXPECT_FALSE(first_.IsZoomed());
  // Leaves neither child maximised before the minimising checks.
  second_.MDIRestore();

  // One child is minimised by a direct call and the other by the system command; both must end up
  // placed inside the client.
  first_.ShowWindow(SW_MINIMIZE);
  second_.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  const RECT inside = ClientArea();
  for (CWnd* child : {static_cast<CWnd*>(&first_), static_cast<CWnd*>(&second_)}) {
    RECT r = InClient(*child);
    EXPECT_TRUE(child->IsIconic());
    EXPECT_GE(r.left, inside.left);
    EXPECT_GE(r.top, inside.top);
    EXPECT_LE(r.right, inside.right);
    EXPECT_LE(r.bottom, inside.bottom);
  }
  EXPECT_NE(InClient(first_).left, InClient(second_).left);  // side by side, not on top of each other
  first_.ShowWindow(SW_RESTORE);
  EXPECT_FALSE(first_.IsIconic());
}

TEST_F(MdiFrame, UserDragGivesSizingWithTheButtonDownThenThePositionMessages) {
  first_.seen.clear();
  // The rectangle before the drag. Pulling the left edge 40 pixels to the right changes both
  // origin and width, which is why WM_SIZE and WM_MOVE are both expected.
  RECT r = InClient(first_);
  platform::DragWindowEdge(first_.m_hWnd, WMSZ_LEFT, RECT{r.left + 40, r.top, r.right, r.bottom});
  EXPECT_EQ(first_.Numbers({WM_SIZING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_SIZING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
  // The flag is only set for WM_SIZING, so this also shows that WM_SIZING was the very first
  // message logged.
  EXPECT_TRUE(first_.seen.front().leftButtonDown);
  // The drag has let go of the button again.
  EXPECT_GE(GetKeyState(static_cast<int>(VK_LBUTTON)), 0);
  EXPECT_EQ(InClient(first_).left, r.left + 40);
  // Code that moves a child gives no WM_SIZING.
  first_.seen.clear();
  first_.MoveWindow(0, 0, 300, 200);
  EXPECT_TRUE(first_.Numbers({WM_SIZING}).empty());
}

TEST_F(MdiFrame, RendersAMaximisedAndANormalChild) {
  first_.SetWindowText("Map");
  second_.SetWindowText("Barograph");
  // The first child is maximised and active. The second is then sized and raised with
  // SWP_NOACTIVATE, so it lies on top without becoming active.
  first_.MDIMaximize();
  second_.MoveWindow(40, 40, 300, 200);
  second_.SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Lets the pending paint messages run before the window's image is taken.
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(main_.MDIGetActive(), &first_);
  // The PNG only has to be written; the pixel checks below read the separate snapshot.
  EXPECT_TRUE(platform::testing::SaveWindowPng(main_.m_hWnd, ::testing::TempDir() + "mdi_frame.png"));
  platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(main_.m_hWnd);
  ASSERT_GT(shot.width, 0);
  // The normal child's caption shows inactive (it lies over the maximised, active one).
  RECT caption = InClient(second_);
  // A point inside the caption strip, 60 pixels from the window's left edge and 10 below its top.
  POINT p{caption.left + 60, caption.top + 10};
  ::MapWindowPoints(main_.m_hWndMDIClient, main_.m_hWnd, &p, 1);
  p.y += GetSystemMetrics(SM_CYMENU);  // the image holds the menu bar above the client area
  EXPECT_EQ(shot.At(p.x, p.y), GetSysColor(COLOR_INACTIVECAPTION));
  // The menu bar shows every top-level menu of resource 257, the frame's menu.
  EXPECT_NE(shot.At(5, GetSystemMetrics(SM_CYMENU) / 2), GetSysColor(COLOR_WINDOW));
}

}  // namespace
