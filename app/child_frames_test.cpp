// The child frames inside the real main frame: docking frames along the MDI client's edges,
// the map filling what they leave, and the barograph and panel top children. The geometry
// harness sizes the MDI client, places frames and sets the display resolution they read.
#include <cstdlib>
#include <string>
#include <vector>

#include "app/skorvelan_main.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "messages/private_messages.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/mdi_client.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "replay/barograph_frame.h"
#include "replay/panel_frame.h"
#include "shell/docking_frame.h"
#include "shell/frame_messages.h"
#include "shell/map_wnd.h"
#include "ui/window_helpers.h"

using platform::testing::RecordingWindow;
using startup_test::StartUp;

namespace {

// Drives the docking frames, the map and the two top children with real window messages and
// compares their rectangles in MDI client coordinates. Open() comes first in each test: it starts
// the program, finds the main frame, the MDI client and the map, and makes the client 1000 by 600,
// which the expected rectangles build on. A frame that docks announces it by message, the frames
// in its way shrink or minimise, and the map refits to the area left. Tests check the resulting
// rectangles or listen to the messages with a RecordingWindow placed as a child of the main frame
// or the map.
constexpr int kTransits = 6;
constexpr int kBriefing = 5;
constexpr int kBrowser = 7;

class ChildFrames : public StartUp {
 protected:
  void Open(const std::string& profile = std::string()) {
    // Written before Start(), so that the program finds the stored frame settings when it starts.
    WriteProfile(profile);
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    client_ = frame_->m_hWndMDIClient;
    // Walks the client's children from the top of the z-order down. A handle with no permanent
    // window object gives null, which the cast passes on as null, so the walk simply goes on to
    // the next child.
    for (HWND c = ::GetWindow(client_, GW_CHILD); c && !map_; c = ::GetWindow(c, GW_HWNDNEXT)) {
      map_ = dynamic_cast<CMapWnd*>(CWnd::FromHandlePermanent(c));
    }
    ASSERT_NE(map_, nullptr);
    SetClientSize(1000, 600);
  }
  // The main frame grows or shrinks until its MDI client has the size.
  void SetClientSize(LONG width, LONG height) {
    RECT area{};
    // The bars settle with the new width: go again until the client has the size.
    for (int i = 0; i < 3; ++i) {
      RECT window{};
      ::GetWindowRect(frame_->m_hWnd, &window);
      ::GetClientRect(client_, &area);
      // The window changes by the difference between the wanted and the present client size. With
      // a client 980 wide and 1000 wanted, the window grows by 20.
      frame_->MoveWindow(window.left, window.top, window.right - window.left + width - area.right,
                         window.bottom - window.top + height - area.bottom, TRUE);
      // Lays out the bars and the MDI client for the new window size, so that the next round
      // measures the settled client.
      frame_->RecalcLayout();
    }
    ::GetClientRect(client_, &area);
    ASSERT_EQ(area.right, width);
    ASSERT_EQ(area.bottom, height);
  }
  FRect Client() const { return GetClientRectOrUndefined(client_); }
  // Relative to the MDI client's corner, so that a frame's rectangle compares directly with
  // Client(), which runs from (0,0) to (1000,600) after Open().
  FRect At(const CWnd* frame) const { return GetWindowRectRelativeTo(frame->m_hWnd, client_); }
  void Place(CWnd* frame, const FRect& rect) const { MoveWindowToRect(frame->m_hWnd, rect, TRUE); }
  // Null when no frame of the kind exists, or when it is not a docking frame. Tests also use the
  // null to show that a frame has closed.
  FDockingFrame* Docking(int kind) const { return dynamic_cast<FDockingFrame*>(frame_->FindFrameOfKind(kind)); }
  // Borders of a frame: window size less client size.
  static FPoint Borders(const CWnd* frame) {
    RECT window{};
    RECT client{};
    ::GetWindowRect(frame->m_hWnd, &window);
    ::GetClientRect(frame->m_hWnd, &client);
    // A client rectangle starts at 0, so its right and bottom are its width and height. The result
    // holds both side borders in x, and the caption with the top and bottom borders in y.
    return FPoint(window.right - window.left - client.right, window.bottom - window.top - client.bottom);
  }
  void OpenTopChild(UINT command) const { frame_->SendMessage(WM_COMMAND, command, 0); }
  HWND TopOfClient() const { return ::GetWindow(client_, GW_CHILD); }

  // Filled by Open() and null before it. The fixture does not delete what these point to.
  FSkorvelanMain* frame_ = nullptr;
  HWND client_ = nullptr;
  CMapWnd* map_ = nullptr;
};

}  // namespace

TEST_F(ChildFrames, SettingsDockTheFrameOnTheirNormalisedEdgeAtTheWantedSizePlusItsBorders) {
  Open();
  auto* bare = new FDockingFrame;
  // The frame object goes with its window, so there is no delete in this test and the pointer must
  // not be used after DestroyWindow().
  bare->m_bAutoDelete = TRUE;
  ASSERT_TRUE(bare->LoadFrame(0, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, frame_));
  EXPECT_EQ(bare->SendMessage(WM_QUERY_FRAME_KIND), 0) << "no settings yet";
  EXPECT_EQ(frame_->GetAuxiliaryFrames()->GetCount(), 0);
  // A null settings pointer leaves the frame without a kind, as the next check shows.
  bare->SendMessage(WM_SET_FRAME_SETTINGS, 0, 0);  // ignored
  EXPECT_EQ(bare->SendMessage(WM_QUERY_FRAME_KIND), 0);

  const FRect c = Client();
  const FPoint nc = Borders(bare);
  FFrameSettings left(kBrowser, 1229, 1, 180, 50);
  bare->SendMessage(WM_SET_FRAME_SETTINGS, 0, reinterpret_cast<LPARAM>(&left));
  EXPECT_EQ(bare->SendMessage(WM_QUERY_FRAME_KIND), kBrowser);
  EXPECT_EQ(frame_->GetAuxiliaryFrames()->GetCount(), 1);
  // Docked left, the frame takes the wanted width of 180 plus its borders and the client's full
  // height. The wanted height of 50 plays no part.
  EXPECT_EQ(At(bare), FRect(c.left, c.top, c.left + 180 + nc.x, c.bottom));
  EXPECT_TRUE(bare->IsDocked());
  EXPECT_EQ(bare->GetAlignment().GetMode(), 11);

  struct Case {
    LONG side;
    FRect dock;
    int mode;
  };
  // Sides 0 and 8 both mean the bottom, and 1, 2 and 4 together end at the top, so the top wins
  // over left and right. Docks at the top and bottom use the wanted height of 90 and the client's
  // full width; the right dock uses the width of 180 and the full height.
  const Case cases[] = {
      {0, FRect(c.left, c.bottom - 90 - nc.y, c.right, c.bottom), 13},
      {8, FRect(c.left, c.bottom - 90 - nc.y, c.right, c.bottom), 13},
      {2, FRect(c.left, c.top, c.right, c.top + 90 + nc.y), 7},
      {4, FRect(c.right - 180 - nc.x, c.top, c.right, c.bottom), 14},
      {1 | 4 | 2, FRect(c.left, c.top, c.right, c.top + 90 + nc.y), 7},
  };
  for (const Case& k : cases) {
    FFrameSettings settings(kBrowser, 0, k.side, 180, 90);
    bare->SendMessage(WM_SET_FRAME_SETTINGS, 0, reinterpret_cast<LPARAM>(&settings));
    EXPECT_EQ(bare->GetDockRect(), k.dock) << k.side;
    EXPECT_EQ(At(bare), k.dock) << k.side;
    EXPECT_EQ(bare->GetAlignment().GetMode(), k.mode) << k.side;
  }
  // Moved off its edge it is free; minimised it is not docked either.
  Place(bare, FRect(100, 100, 400, 300));
  EXPECT_FALSE(bare->IsDocked());
  EXPECT_EQ(bare->GetAlignment().GetMode(), 0);
  bare->DestroyWindow();
}

TEST_F(ChildFrames, TheFrameDockedLastKeepsTheEdgeAndFramesBesideItGiveWay) {
  Open();
  frame_->OpenNotamBriefing();
  FDockingFrame* briefing = Docking(kBriefing);
  ASSERT_NE(briefing, nullptr);
  EXPECT_TRUE(briefing->IsDocked());
  frame_->OpenTransits(0, 0);
  FDockingFrame* transits = Docking(kTransits);
  ASSERT_NE(transits, nullptr);
  EXPECT_TRUE(briefing->IsIconic()) << "both at the bottom (13): the one docked last stays";
  EXPECT_TRUE(transits->IsDocked());
  EXPECT_EQ(transits->GetAlignment().GetMode(), 13);
  EXPECT_EQ(TopOfClient(), briefing->m_hWnd) << "the minimised frame is raised";

  // A left dock meets the bottom frame only at a corner, so the bottom frame is not minimised. It
  // gives up its left part and still counts as docked.
  frame_->OpenAirspaceBrowser();
  FDockingFrame* browser = Docking(kBrowser);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->GetAlignment().GetMode(), 11);
  EXPECT_EQ(At(transits).left, At(browser).right) << "the bottom frame's left edge moves to the browser's right";
  EXPECT_EQ(At(transits).bottom, Client().bottom);
  EXPECT_TRUE(transits->IsDocked());
}

TEST_F(ChildFrames, ARestoredBriefingMinimisesTheFreeFramesAndCutsTheDockedOnesBackAlongTheBottom) {
  Open();
  frame_->OpenNotamBriefing();
  frame_->OpenTransits(0, 0);
  FDockingFrame* briefing = Docking(kBriefing);
  FDockingFrame* transits = Docking(kTransits);
  ASSERT_TRUE(briefing && transits);
  ASSERT_TRUE(briefing->IsIconic());
  // Moving it away from the bottom edge matters here: a free frame is minimised when the briefing
  // returns, while a docked one is only cut back.
  Place(transits, FRect(300, 100, 600, 300));  // free now
  frame_->OpenAirspaceBrowser();
  FDockingFrame* browser = Docking(kBrowser);
  ASSERT_NE(browser, nullptr);
  ASSERT_FALSE(transits->IsIconic()) << "a free frame beside a left dock stays";
  // The briefing frame still exists, minimised, so this second call restores that same frame
  // instead of making another.
  frame_->OpenNotamBriefing();
  EXPECT_FALSE(briefing->IsIconic());
  EXPECT_TRUE(transits->IsIconic());
  EXPECT_FALSE(browser->IsIconic());
  EXPECT_EQ(At(browser).bottom, At(briefing).top);
}

TEST_F(ChildFrames, SystemCommandsDockOrTellTheOthersAndOnlyKeyboardSizingAndActivatingRaisesAreTold) {
  Open();
  RecordingWindow heard(frame_->m_hWnd, 91, WS_CHILD);
  frame_->OpenTransits(0, 0);
  FDockingFrame* transits = Docking(kTransits);
  ASSERT_NE(transits, nullptr);
  const FRect dock = transits->GetDockRect();
  for (WPARAM command : {SC_MAXIMIZE, SC_RESTORE}) {
    // The frame is set free in each round, so that SC_RESTORE has to dock it again and does not
    // pass on the dock left by SC_MAXIMIZE.
    Place(transits, FRect(100, 100, 400, 300));
    transits->SendMessage(WM_SYSCOMMAND, command);
    EXPECT_EQ(At(transits), dock) << command;
    EXPECT_FALSE(::IsZoomed(transits->m_hWnd));
  }

  heard.Clear();
  RECT proposed = dock;
  proposed.top -= 20;
  platform::DragWindowEdge(transits->m_hWnd, WMSZ_TOP, proposed);
  EXPECT_TRUE(heard.Messages(WM_FRAME_DOCKED, WM_FRAME_DOCKED).empty()) << "a drag tells nothing from sizing";
  heard.Clear();
  // The same rectangle as in the drag, but with WM_SIZING sent on its own, as sizing from the
  // keyboard. One docked message must follow, with the kind in wParam and the alignment mode in
  // lParam (13, the bottom), and one layout message.
  transits->SendMessage(WM_SIZING, WMSZ_TOP, reinterpret_cast<LPARAM>(&proposed));
  auto docked = heard.Messages(WM_FRAME_DOCKED, WM_FRAME_DOCKED);
  ASSERT_EQ(docked.size(), 1u);
  EXPECT_EQ(docked[0].wParam, static_cast<WPARAM>(kTransits));
  EXPECT_EQ(docked[0].lParam, 13);
  EXPECT_EQ(heard.Numbers(WM_FRAME_LAYOUT_CHANGED, WM_FRAME_LAYOUT_CHANGED).size(), 1u);

  heard.Clear();
  // Raising without activating must stay silent. The SetWindowPos() call after it lacks
  // SWP_NOACTIVATE, so it activates as well as raises, and that is told once.
  RaiseWithoutActivating(transits->m_hWnd);
  EXPECT_TRUE(heard.Messages(WM_FRAME_ON_TOP, WM_FRAME_ON_TOP).empty());
  ::SetWindowPos(transits->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  auto onTop = heard.Messages(WM_FRAME_ON_TOP, WM_FRAME_ON_TOP);
  ASSERT_EQ(onTop.size(), 1u);
  EXPECT_EQ(onTop[0].wParam, static_cast<WPARAM>(kTransits));

  heard.Clear();
  transits->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_TRUE(transits->IsIconic());
  auto minimised = heard.Messages(WM_FRAME_MINIMISED, WM_FRAME_MINIMISED);
  ASSERT_EQ(minimised.size(), 1u);
  EXPECT_EQ(minimised[0].wParam, static_cast<WPARAM>(kTransits));

  heard.Clear();
  // The frame is gone after this message, so the check looks it up by kind and no longer touches
  // the old pointer.
  transits->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_EQ(Docking(kTransits), nullptr);
  EXPECT_FALSE(heard.Numbers(WM_FRAME_LAYOUT_CHANGED, WM_FRAME_LAYOUT_CHANGED).empty());
}

TEST_F(ChildFrames, DockingTellsEveryReceiverBeforeItsFirstSendReturns) {
  Open();
  RecordingWindow heard(frame_->m_hWnd, 91, WS_CHILD);
  frame_->OpenAirspaceBrowser();
  FDockingFrame* browser = Docking(kBrowser);
  ASSERT_NE(browser, nullptr);
  // Opening the browser has already docked it once. Those messages are dropped so that the first
  // number heard belongs to the send below.
  heard.Clear();
  FFrameSettings settings(kBrowser, 1229, 1, 150, 50);
  browser->SendMessage(WM_SET_FRAME_SETTINGS, 0, reinterpret_cast<LPARAM>(&settings));
  // Nothing pumped: everything arrived nested in the one send.
  const auto numbers = heard.Numbers(WM_FRAME_DOCKED, WM_FRAME_LAYOUT_CHANGED);
  // Other messages in the number range may arrive in between, so only the first and the last are
  // fixed: docking is announced first, and the layout change comes last.
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers.front(), WM_FRAME_DOCKED);
  EXPECT_EQ(numbers.back(), WM_FRAME_LAYOUT_CHANGED);
  EXPECT_EQ(At(map_).left, At(browser).right) << "the map refitted before the send returned";
}

TEST_F(ChildFrames, TheMapIsABorderlessChildThatIgnoresSystemCommandsAndStaysAtTheBottom) {
  Open();
  const DWORD style = static_cast<DWORD>(::GetWindowLong(map_->m_hWnd, GWL_STYLE));
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0u);
  EXPECT_EQ(GetWindowTextOrEmpty(map_->m_hWnd), CString("Map"));
  EXPECT_EQ(At(map_), frame_->GetFreeClientRect());

  const FRect before = At(map_);
  for (WPARAM command : {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_MOVE, SC_SIZE}) {
    map_->SendMessage(WM_SYSCOMMAND, command);
    // Checked with ASSERT because SC_CLOSE comes first in the list: if it destroyed the map, the
    // remaining commands would have no window to go to.
    ASSERT_TRUE(::IsWindow(map_->m_hWnd)) << command;
    EXPECT_FALSE(map_->IsIconic()) << command;
    EXPECT_EQ(At(map_), before) << command;
  }
  frame_->OpenTransits(0, 0);
  CWnd* transits = frame_->FindFrameOfKind(kTransits);
  ASSERT_NE(transits, nullptr);
  // Activating an MDI child normally raises it too. The map fills the free area, so rising would
  // put it over the frames that lie on it.
  frame_->MDIActivate(map_);
  EXPECT_EQ(frame_->MDIGetActive(), map_);
  EXPECT_EQ(::GetWindow(client_, GW_CHILD), transits->m_hWnd) << "the active map stays below";
  map_->SendMessage(WM_SYSCOMMAND, SC_NEXTWINDOW);
  EXPECT_NE(frame_->MDIGetActive(), map_) << "next window passes";
}

TEST_F(ChildFrames, TheMapFollowsTheFreeAreaAndTellsItsDescendantsHowFarItsCornerMoved) {
  Open();
  RecordingWindow inside(map_->m_hWnd, 92, WS_CHILD);
  frame_->OpenAirspaceBrowser();
  FDockingFrame* browser = Docking(kBrowser);
  ASSERT_NE(browser, nullptr);
  // The browser starts at the client's left edge, so its right edge equals its width. The value is
  // kept because the browser is closed further down, when the corner has to move back by the same
  // amount.
  const LONG width = At(browser).right;
  EXPECT_EQ(At(map_), frame_->GetFreeClientRect());
  EXPECT_EQ(At(map_).left, width);
  auto moves = inside.Messages(WM_MAP_MOVE_TO_POINT, WM_MAP_MOVE_TO_POINT);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(static_cast<LONG>(moves[0].wParam), width);
  EXPECT_EQ(moves[0].lParam, 0);

  inside.Clear();
  browser->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_EQ(At(map_), Client());
  moves = inside.Messages(WM_MAP_MOVE_TO_POINT, WM_MAP_MOVE_TO_POINT);
  ASSERT_FALSE(moves.empty());
  // The move is signed but travels in an unsigned wParam, so it is cast back to LONG before
  // comparing. The corner returns from (width,0) to (0,0), which gives -width.
  EXPECT_EQ(static_cast<LONG>(moves[0].wParam), -width);
}

TEST_F(ChildFrames, TheBarographDocksAtTheBottomByTheDisplayWidthAndThePanelAtTheRight) {
  Open();
  for (LONG display : {800L, 1280L}) {
    // Set before the barograph opens and docks, because its docked height depends on the display
    // width.
    platform::SetDisplayResolution(SIZE{display, 600});
    OpenTopChild(kCmdBarograph);
    // Top child 0 is the barograph and top child 1 the panel.
    auto* barograph = dynamic_cast<CBgWnd*>(frame_->GetTopChild(0));
    ASSERT_NE(barograph, nullptr);
    EXPECT_FALSE(barograph->IsIconic());
    barograph->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_FALSE(::IsZoomed(barograph->m_hWnd));
    // In a client 600 high the barograph runs from 493 to 600 on the 800-wide display, and from
    // 473 to 600 on the 1280-wide one.
    const LONG height = display == 800 ? 107 : 127;
    EXPECT_EQ(At(barograph), FRect(0, Client().bottom - height, Client().right, Client().bottom)) << display;
    EXPECT_TRUE(barograph->IsDocked());
    EXPECT_EQ(At(map_).bottom, At(barograph).top) << "the map refits";
    barograph->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(frame_->GetTopChild(0), nullptr) << "closing unregisters";
    EXPECT_EQ(At(map_), Client());
  }
  platform::SetDisplayResolution(SIZE{0, 0});

  OpenTopChild(kCmdPanel);
  auto* panel = dynamic_cast<CCPWnd*>(frame_->GetTopChild(1));
  ASSERT_NE(panel, nullptr);
  // Starting from the minimised state, the one SC_MAXIMIZE has to restore the panel and dock it.
  // In a client 1000 wide it then stands from 800 to 1000.
  panel->ShowWindow(SW_MINIMIZE);
  panel->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  EXPECT_FALSE(panel->IsIconic());
  EXPECT_EQ(At(panel), FRect(Client().right - 200, 0, Client().right, Client().bottom));
  EXPECT_EQ(At(map_).right, At(panel).left);

  // The barograph docking against the docked panel: the panel's bottom rises to its top.
  OpenTopChild(kCmdBarograph);
  auto* barograph = dynamic_cast<CBgWnd*>(frame_->GetTopChild(0));
  ASSERT_NE(barograph, nullptr);
  barograph->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  EXPECT_EQ(At(panel).bottom, At(barograph).top);
}

TEST_F(ChildFrames, AStoredMinimisedStateOpensATopChildMinimised) {
  // The last number of each entry is the stored state. With 6 the barograph opens minimised; with
  // 3 the panel opens neither minimised nor zoomed.
  Open("[SETTINGS]\nGraph=(10,10,300,200,6)\nPanel=(10,10,300,200,3)\n");
  OpenTopChild(kCmdBarograph);
  OpenTopChild(kCmdPanel);
  ASSERT_NE(frame_->GetTopChild(0), nullptr);
  ASSERT_NE(frame_->GetTopChild(1), nullptr);
  EXPECT_TRUE(frame_->GetTopChild(0)->IsIconic());
  EXPECT_FALSE(frame_->GetTopChild(1)->IsIconic());
  EXPECT_FALSE(::IsZoomed(frame_->GetTopChild(1)->m_hWnd));
}

TEST_F(ChildFrames, ATopChildActivatedOverASmallerOneStaysBelowItAndMinimisedOnesComeToTheTop) {
  Open();
  OpenTopChild(kCmdPanel);
  OpenTopChild(kCmdBarograph);
  CWnd* panel = frame_->GetTopChild(1);
  CWnd* barograph = frame_->GetTopChild(0);
  ASSERT_TRUE(panel && barograph);
  // The barograph is 900 by 500 and the panel 200 by 300, and they overlap. Activating the
  // barograph must leave the panel above it, or the smaller window would be partly hidden.
  Place(barograph, FRect(0, 100, 900, 600));
  Place(panel, FRect(700, 0, 900, 300));
  frame_->MDIActivate(barograph);
  EXPECT_EQ(frame_->MDIGetActive(), barograph);
  EXPECT_EQ(TopOfClient(), panel->m_hWnd) << "the smaller panel comes to the top";

  Place(panel, FRect(0, 0, 950, 650));  // now the larger
  // The panel is activated first so that activating the barograph is a real change. At 950 by 650
  // the panel is now the larger one and no longer stays above.
  frame_->MDIActivate(panel);
  frame_->MDIActivate(barograph);
  EXPECT_EQ(TopOfClient(), barograph->m_hWnd);

  panel->ShowWindow(SW_MINIMIZE);
  frame_->MDIActivate(barograph);
  EXPECT_EQ(TopOfClient(), panel->m_hWnd) << "a minimised top child always comes to the top";
}

TEST_F(ChildFrames, HelpOfAFrameAsksItsTopicUnlessMinimisedOrAskedForAnother) {
  Open();
  frame_->OpenTransits(0, 0);
  CWnd* transits = frame_->FindFrameOfKind(kTransits);
  ASSERT_NE(transits, nullptr);
  CWinApp* app = AfxGetApp();
  EXPECT_EQ(transits->SendMessage(WM_COMMANDHELP, 0, 0), 1);
  // MFC numbers the help topics of resources from 0x20000, so the frame's topic is 0x20000 + 1185
  // = 0x204A1.
  EXPECT_EQ(app->GetLastHelpTopic(), 0x20000u + 1185u);
  EXPECT_EQ(app->GetLastHelpCommand(), HELP_CONTEXT);
  // Sets the last topic back to 0, so that a 0 after the next two messages shows the frame asked
  // for nothing.
  app->WinHelp(0);
  transits->SendMessage(WM_COMMANDHELP, 0, 77);
  EXPECT_EQ(app->GetLastHelpTopic(), 0u) << "an id of its own";
  transits->ShowWindow(SW_MINIMIZE);
  transits->SendMessage(WM_COMMANDHELP, 0, 0);
  EXPECT_EQ(app->GetLastHelpTopic(), 0u) << "minimised";
}

TEST_F(ChildFrames, TheMainFrameShowsTheMapBesideADockedBrowserAboveADockedBarograph) {
  Open();
  frame_->OpenAirspaceBrowser();
  OpenTopChild(kCmdBarograph);
  CWnd* browser = frame_->FindFrameOfKind(kBrowser);
  CWnd* barograph = frame_->GetTopChild(0);
  ASSERT_TRUE(browser && barograph);
  barograph->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  EXPECT_EQ(At(map_).left, At(browser).right);
  EXPECT_EQ(At(map_).bottom, At(barograph).top);
  const auto shot = platform::testing::SnapshotWindow(frame_->m_hWnd);
  ASSERT_GT(shot.width, 0);
  // With the environment variable set, the picture is also saved to that folder for viewing. The
  // checks do not depend on it.
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(frame_->m_hWnd, std::string(folder) + "/docked_frames.png");
  // Each frame shows where it stands: the browser's and the barograph's captions differ from
  // the map's interior beside them.
  POINT mapInside{At(map_).left + 40, At(map_).top + 40};
  // Eight pixels below a frame's top edge lies within its caption. The barograph is sampled near
  // its right end, and the map 40 pixels in from its corner.
  POINT browserCaption{At(browser).left + 40, At(browser).top + 8};
  POINT barographCaption{At(barograph).right - 80, At(barograph).top + 8};
  // The points start in MDI client coordinates. They go to screen coordinates here, and the pixel
  // lookup then takes off the main window's corner, because the snapshot starts there.
  for (POINT* p : {&mapInside, &browserCaption, &barographCaption}) ::ClientToScreen(client_, p);
  RECT frameRect{};
  ::GetWindowRect(frame_->m_hWnd, &frameRect);
  const auto pixel = [&](POINT p) { return shot.At(p.x - frameRect.left, p.y - frameRect.top); };
  EXPECT_NE(pixel(mapInside), pixel(browserCaption));
  EXPECT_NE(pixel(mapInside), pixel(barographCaption));
}

TEST_F(ChildFrames, ALayoutKeepsTheDockedTopChildrenOnTheirEdges) {
  Open();
  OpenTopChild(kCmdBarograph);
  CWnd* barograph = frame_->GetTopChild(0);
  ASSERT_NE(barograph, nullptr);
  barograph->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  // Taken before the client shrinks: the barograph must move up with the bottom edge, from 600 to
  // 500, and keep its height, with the map ending at its new top.
  const LONG height = At(barograph).bottom - At(barograph).top;
  SetClientSize(900, 500);
  EXPECT_EQ(At(barograph).bottom, 500);
  EXPECT_EQ(At(barograph).bottom - At(barograph).top, height);
  EXPECT_EQ(At(map_).bottom, At(barograph).top);
}
