// The program's main frame, started in-process as main starts it: what it makes when it is
// created, where it opens, the auxiliary windows it opens and closes, its commands, its colours
// and the window it brings forward when a menu closes.
#include "app/skorvelan_main.h"

#include <filesystem>
#include <string>
#include <vector>

#include "airspace_ui/transit_view.h"
#include "app/skorvelan_doc.h"
#include "app/startup_test_support.h"
#include "app/string_ids.h"
#include "flight/flight.h"
#include "flight/flight_list.h"
#include "foundation/profile_map.h"
#include "foundation/string_option.h"
#include "import_ui/flight_recorder_view.h"
#include "messages/private_messages.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/view.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/volkslogger_simulator.h"
#include "platform/win/application_state.h"
#include "platform/win/focus.h"
#include "platform/win/mdi_client.h"
#include "platform/win/menu.h"
#include "platform/win/message_box.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "shell/docking_frame.h"
#include "shell/status_bar.h"
#include "shell/tool_manager.h"
#include "ui/window_helpers.h"

using platform::testing::ProcessPendingMessages;
using platform::testing::ShownMessageBoxes;
using startup_test::StartUp;

namespace {

// A window that counts the WM_CHILDACTIVATE it is sent.
class Activated : public CWnd {
 public:
  // Without a parent, as the tests here use it, the window is a popup of its own; with one it is a
  // child window.
  explicit Activated(HWND parent = nullptr) {
    CreateEx(0, nullptr, "dialog", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr);
  }
  // The window goes here, while OnWndMsg of this class still answers its last messages.
  ~Activated() override { DestroyWindow(); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // Counted, then passed on, so the window otherwise behaves as a plain CWnd.
    if (message == WM_CHILDACTIVATE) ++activations;
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
  int activations = 0;
};

// Runs the program with its own main frame instead of the RecordingMain that StartUp makes by
// default, so the commands open real windows. A test calls Open first, since frame_ is null until
// then.
class ProductFrame : public StartUp {
 protected:
  // The profile has to be written before Start, because the program is started on it. Message
  // boxes shown during the start are forgotten at the end, so a test counts only those it causes
  // itself.
  void Open(const std::string& profile = std::string()) {
    WriteProfile(profile);
    ASSERT_TRUE(Start(true));
    frame_ = dynamic_cast<FSkorvelanMain*>(app_->m_pMainWnd);
    ASSERT_NE(frame_, nullptr);
    platform::testing::ForgetShownMessageBoxes();
  }
  // Sent, not posted, with a high word of 0 as from a menu: the command has run when this returns.
  // What it only posts still needs ProcessPendingMessages.
  void Command(UINT id) { frame_->SendMessage(WM_COMMAND, id, 0); }
  FSkorvelanDoc* Document() const { return GetSkorvelanDoc(); }
  // Whether the menu item is enabled after its popup's update ran.
  bool Enabled(UINT id) const {
    // Looks through the top-level popups for the first that holds the command; GetMenuState gives
    // -1 for one that does not. The update runs before the state is read, since the grey flag is
    // as old as the last update. A command found nowhere fails the test and counts as disabled.
    HMENU menu = ::GetMenu(frame_->m_hWnd);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      HMENU popup = ::GetSubMenu(menu, i);
      if (!popup || ::GetMenuState(popup, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
      frame_->UpdateMenuPopup(popup);
      return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) == 0;
    }
    ADD_FAILURE() << "no item " << id;
    return false;
  }
  // The default "missing" tells a key that is not stored from one stored with an empty value.
  CString Setting(const char* key) const { return FStringOption("SETTINGS", key, "missing").GetValue(); }

  // Not owned: the same window as app_->m_pMainWnd, which Stop destroys.
  FSkorvelanMain* frame_ = nullptr;
};

}  // namespace

TEST_F(ProductFrame, CreationRegistersFiveClassesMakesBothBarsAndTakesTheCheckCommandsOutOfTheChartMenu) {
  Open();
  // LoggedInOrder compares whole lines and lets others stand between, so this fixes the order of
  // the pairs (map, barograph, panel, recorder, airspace) and that the loading is logged after all
  // the registrations.
  EXPECT_TRUE(LoggedInOrder({
      "I0001  Window 'Skorvelan' class registered as '" + frame_->GetPairClass(FSkorvelanMain::kMapPair).str() + "'",
      "I0001  Window 'Barograph' class registered as '" + frame_->GetPairClass(FSkorvelanMain::kBarographPair).str() + "'",
      "I0001  Window 'Panel' class registered as '" + frame_->GetPairClass(FSkorvelanMain::kPanelPair).str() + "'",
      "I0001  Window 'Flight Recorder' class registered as '" + frame_->GetPairClass(FSkorvelanMain::kRecorderPair).str() + "'",
      "I0001  Window 'Airspace' class registered as '" + frame_->GetPairClass(FSkorvelanMain::kAirspacePair).str() + "'",
      "I0010  Mainframe Loaded"}));
  char className[128] = {};
  ::GetClassName(frame_->m_hWnd, className, sizeof className);
  // The main window itself carries the class of the map pair.
  EXPECT_EQ(frame_->GetPairClass(FSkorvelanMain::kMapPair).str(), className);
  for (int a = 0; a < FSkorvelanMain::kPairCount; ++a)
    for (int b = a + 1; b < FSkorvelanMain::kPairCount; ++b)
      EXPECT_NE(frame_->GetPairClass(a), frame_->GetPairClass(b)) << "each with its own icon";

  EXPECT_NE(::GetDlgItem(frame_->m_hWnd, AFX_IDW_TOOLBAR), nullptr);
  EXPECT_NE(::GetDlgItem(frame_->m_hWnd, AFX_IDW_STATUS_BAR), nullptr);
  HMENU menu = ::GetMenu(frame_->m_hWnd);
  // An empty text stands for an item the menu does not hold; kCmdCheckX and kCmdCheckY have to be
  // gone from every popup.
  EXPECT_TRUE(platform::MenuItemText(menu, kCmdCheckX).empty());
  EXPECT_TRUE(platform::MenuItemText(menu, kCmdCheckY).empty());
  EXPECT_EQ(platform::MenuItemText(menu, 40059), "&Browse...\tCtrl+A") << "the rest of the Chart menu stays";
}

TEST_F(ProductFrame, OpensAtTheStoredPlacementWithinItsLimits) {
  Open();
  struct Case {
    const char* stored;  // null: none
    int x, y, cx, cy;
  };
  // Each value is limited by itself. In the second case -5 becomes 0 and the width 99, below 100,
  // becomes 480, while 7 and 300 stay. In the third the width 100 just passes and the height 99
  // becomes 320.
  const Case cases[] = {
      {nullptr, 0, 0, 480, 320},
      {"(-5,7,99,300,1)", 0, 7, 480, 300},
      {"(20,0,100,99,3)", 20, 0, 100, 320},
  };
  for (const Case& c : cases) {
    // A stored value stays for the rounds after it, so the case without one has to come first.
    if (c.stored) app_->GetProfile()->WriteString("SETTINGS", "Mainframe", c.stored);
    // A second frame that never gets a window: only its PreCreateWindow is asked. It is made after
    // the setting is written, so it sees this round's value.
    FSkorvelanMain probe;
    CREATESTRUCT cs;
    ASSERT_TRUE(probe.PreCreateWindow(cs));
    EXPECT_EQ(std::vector<int>({cs.x, cs.y, cs.cx, cs.cy}), std::vector<int>({c.x, c.y, c.cx, c.cy}))
        << (c.stored ? c.stored : "none");
    EXPECT_EQ(probe.GetPairClass(FSkorvelanMain::kMapPair).str(), cs.lpszClass);
  }
}

TEST_F(ProductFrame, ClosingClosesThePanelThenTheBriefingThenTheDocumentsContents) {
  Open();
  Command(kCmdPanel);
  frame_->OpenNotamBriefing();
  CWnd* panel = frame_->FindFrameOfKind(3);
  CWnd* briefing = frame_->FindFrameOfKind(5);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(briefing, nullptr);
  // The panel frame has registered itself with the main frame by the time the command returns.
  EXPECT_EQ(frame_->GetTopChild(FSkorvelanMain::kPanelChild), panel);

  // Declared before the windows and the view that write into it, so it outlives them.
  std::vector<std::string> order;
  // A child window is destroyed along with its frame, so its WM_DESTROY shows when that frame
  // closes.
  platform::testing::RecordingWindow inPanel(panel->m_hWnd, 1, WS_CHILD), inBriefing(briefing->m_hWnd, 1, WS_CHILD);
  for (auto [window, name] : {std::pair{&inPanel, "panel"}, std::pair{&inBriefing, "briefing"}}) {
    // The name is copied into the handler, which is called long after the loop's round has ended.
    window->SetHandler([&order, name = std::string(name)](HWND hwnd, UINT message, WPARAM w, LPARAM l) {
      if (message == WM_DESTROY) order.push_back(name);
      return DefWindowProc(hwnd, message, w, l);
    });
  }
  struct ContentsView : CView {
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override {
      // Hint 32 is what the views receive when the document's contents are closed; other hints are
      // passed over.
      if (hint == 32) order->push_back("contents");
    }
    std::vector<std::string>* order = nullptr;
  } view;
  // Set before the view joins the document, since an update with hint 32 writes through this
  // pointer.
  view.order = &order;
  Document()->AddView(&view);

  // Not ready (no main window known to the application): ignored.
  app_->m_pMainWnd = nullptr;
  // The close must change nothing at all: no frame goes, the contents stay and the main window
  // survives.
  frame_->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(order.empty());
  ASSERT_TRUE(::IsWindow(frame_->m_hWnd));
  // Put back so that the second close finds the frame ready.
  app_->m_pMainWnd = frame_;

  frame_->SendMessage(WM_CLOSE, 0, 0);
  // From here on only app_ is looked at, because the frame's window is gone.
  EXPECT_EQ(order, (std::vector<std::string>{"panel", "briefing", "contents"}));
  EXPECT_EQ(app_->m_pMainWnd, nullptr) << "the frame closed after them";
}

TEST_F(ProductFrame, BarographIsDisabledWhileItsFrameIsOpenAndATemplateWithoutFrameReportsE0200) {
  Open();
  EXPECT_TRUE(Enabled(kCmdBarograph));
  // While the frame is open its own command is disabled, but the one for the panel is not. Closing
  // the frame has to undo both the disabling and its registration as a top child.
  Command(kCmdBarograph);
  CWnd* barograph = frame_->FindFrameOfKind(2);
  ASSERT_NE(barograph, nullptr);
  EXPECT_EQ(frame_->GetTopChild(FSkorvelanMain::kBarographChild), barograph);
  EXPECT_FALSE(Enabled(kCmdBarograph));
  EXPECT_TRUE(Enabled(kCmdPanel));
  // Closes the frame the way its system menu does.
  barograph->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(frame_->FindFrameOfKind(2), nullptr);
  EXPECT_EQ(frame_->GetTopChild(FSkorvelanMain::kBarographChild), nullptr);
  EXPECT_TRUE(Enabled(kCmdBarograph));

  // A template that cannot make its frame.
  frame_->GetTemplate(FSkorvelanMain::kRecorderTemplate)->m_pFrameClass = nullptr;
  Command(kCmdVolkslogger);
  const std::string e0200 =
      "E0200  Windows resource error - there are insufficient Windows resources to execute the command that you have "
      "requested";
  // Exactly one box: the failure is shown once, and the same text is in the last line of the log.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, e0200);
  EXPECT_NE(LogLines().back().find(e0200), std::string::npos);
}

// File > Device > Volkslogger opens a new recorder window each time, connected through the
// recorder library beside the program to a simulated recorder.
TEST_F(ProductFrame, VolksloggerOpensARecorderWindowEachTime) {
  platform::testing::VolksloggerSimulator recorder;
  platform::testing::VolksloggerSimulator::Flight flight;
  // The serial number appears in base 36: 1295 is 35 * 36 + 35, and the digit 35 is Z, hence the
  // ZZ in the caption below.
  flight.serial = 1295;
  flight.start = "07/09/17 10:00:00";
  flight.end = "07/09/17 11:00:00";
  recorder.AddFlight(flight);
  // Copied before the command runs, as the recorder library is looked for in the program folder.
  std::filesystem::copy_file(std::string(SKORVELAN_RECORDER_LIBRARY_FOLDER) + "/libvldown.so",
                             programFolder.File("libvldown.so"));
  // COM2 leads to the simulator. COM1 and COM3 to COM12 lead to a path that nothing here creates,
  // so the search for a recorder cannot reach a real port of the machine.
  std::string ports = "[SERIAL PORTS]\r\nCOM2 = " + recorder.DevicePath() + "\r\n";
  for (int port : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
    ports += "COM" + std::to_string(port) + " = " + programFolder.File("none") + "\r\n";
  Open(ports);
  Command(kCmdVolkslogger);
  Command(kCmdVolkslogger);
  std::vector<FFlightRecorderView*> views;
  // Walks the MDI client's children from the top. A view sits in its frame under
  // AFX_IDW_PANE_FIRST, and the cast gives null for frames with another view, such as the map,
  // which are passed over.
  for (HWND child = ::GetTopWindow(frame_->m_hWndMDIClient); child; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
    if (auto* view = dynamic_cast<FFlightRecorderView*>(CWnd::FromHandlePermanent(::GetDlgItem(child, AFX_IDW_PANE_FIRST))))
      views.push_back(view);
  }
  ASSERT_EQ(views.size(), 2u);
  for (FFlightRecorderView* view : views) {
    const std::string caption = GetWindowTextOrEmpty(view->GetParentFrame()->m_hWnd).str();
    // The last 23 characters are compared, the length of the expected ending with its leading
    // space; what stands before it is left open.
    EXPECT_EQ(caption.substr(caption.size() - 23), " Volkslogger Serial: ZZ") << caption;
    // The recorder frames answer 0, unlike the kinds 2, 3, 5 and 6 by which the tests find the
    // single auxiliary frames.
    EXPECT_EQ(view->GetParentFrame()->SendMessage(WM_QUERY_FRAME_KIND), 0);
    char windowClass[128] = {};
    ::GetClassName(view->GetParentFrame()->m_hWnd, windowClass, sizeof windowClass);
    EXPECT_EQ(windowClass, frame_->GetPairClass(FSkorvelanMain::kRecorderPair).str());
  }
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // Both frames are closed and the messages left over are handled while the simulator still lives;
  // only then is its last call certain to be the closing one.
  for (FFlightRecorderView* view : views) view->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  ProcessPendingMessages();
  EXPECT_EQ(recorder.Calls().back(), "Close");
}

TEST_F(ProductFrame, HelpFromTheKeyIsSwallowedAndTheActivitysPromptComesBackAfterEveryCommand) {
  Open();
  // A high word of 1 marks a command that comes from an accelerator key. OnCommand is called
  // directly because its result, TRUE for handled, is what counts.
  EXPECT_TRUE(frame_->OnCommand(MAKEWPARAM(57670, 1), 0));
  // Starts the replay, whose prompt reaches the status bar only through the pending messages.
  Document()->GetProcessManager()->StartProcess(3);
  ProcessPendingMessages();
  EXPECT_EQ(frame_->GetMessageText().str(), "Use Pause to suspend - Toggle Replay to quit");
  // Puts another text over the prompt first; otherwise the check after the command would pass even
  // if nothing restored it.
  frame_->SendMessage(WM_SETMESSAGESTRING, kCmdSaveSettings, 0);
  Command(kCmdSaveSettings);
  ProcessPendingMessages();
  EXPECT_EQ(frame_->GetMessageText().str(), "Use Pause to suspend - Toggle Replay to quit");
  // The replay runs: the flight position tool is not offered.
  EXPECT_FALSE(Enabled(kCmdFlightPositionTool));
}

TEST_F(ProductFrame, AClosedMenuBringsForwardTheWindowOfTheCurrentActivity) {
  Open();
  CMDIChildWnd* map = frame_->MDIGetActive();
  ASSERT_NE(map, nullptr);
  // Two popups that count their activations, one for the list of registered windows and one for
  // the preferred child.
  Activated dialog, preferred;
  frame_->RegisterWindow(&dialog);

  // Nothing open: the last registered dialog, never the map.
  frame_->SendMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  EXPECT_EQ(dialog.activations, 1);
  EXPECT_EQ(frame_->MDIGetActive(), map);

  // While a menu is open nothing happens; its closing posts the message.
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(40015, 0), 0);
  EXPECT_TRUE(frame_->IsMenuOpen());
  frame_->SendMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  // Still 1: the message sent while the menu was open was dropped, not kept for later.
  EXPECT_EQ(dialog.activations, 1);
  // Flags of 0xFFFF with no menu handle are how Windows reports that the menu has closed.
  frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_FALSE(frame_->IsMenuOpen());
  // The closing only posts the request, so the second activation comes when the queue is emptied.
  ProcessPendingMessages();
  EXPECT_EQ(dialog.activations, 2);

  // The briefing docking at the bottom minimises the transits frame: past it, the briefing;
  // shown again, the transits.
  frame_->OpenTransits(0, 0);
  frame_->OpenNotamBriefing();
  CWnd* transits = frame_->FindFrameOfKind(6);
  CWnd* briefing = frame_->FindFrameOfKind(5);
  ASSERT_NE(transits, nullptr);
  ASSERT_NE(briefing, nullptr);
  EXPECT_TRUE(transits->IsIconic());
  // The map is made active before each request, so that the active child afterwards is the one the
  // request chose.
  frame_->MDIActivate(map);
  frame_->SendMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  // The registered dialog is still there, but an open auxiliary frame goes ahead of it. Among
  // these frames the transits precede the briefing, unless they are minimised.
  EXPECT_EQ(frame_->MDIGetActive(), briefing);
  transits->ShowWindow(SW_SHOWNORMAL);
  frame_->MDIActivate(map);
  frame_->SendMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  EXPECT_EQ(frame_->MDIGetActive(), transits);

  // The preferred child comes first.
  frame_->SetPreferredChild(&preferred);
  frame_->SendMessage(WM_ACTIVATE_PREFERRED_CHILD, 0, 0);
  EXPECT_EQ(preferred.activations, 1);
  EXPECT_EQ(::GetFocus(), preferred.m_hWnd);
  // Both windows are locals of this test, so the frame is made to forget them before they go.
  frame_->SetPreferredChild(nullptr);
  frame_->UnregisterWindow(&dialog);
}

TEST_F(ProductFrame, SaveSettingsStoresThePlacementsAndTheBarsAndClearingForgetsThem) {
  // The barograph is never opened here, so its stored rectangle has to survive the saving. The
  // silenced prompt serves to show below that clearing the settings leaves other sections alone.
  Open("[SETTINGS]\nGraph=(10,20,300,100,0)\n[NO PROMPTS]\nEWSave=1\n");
  Command(kCmdPanel);
  Command(ID_VIEW_STATUS_BAR);  // hidden
  Command(kCmdSaveSettings);
  EXPECT_EQ(Setting("Graph").str(), "(10,20,300,100,0)") << "closed: state 0, rectangle kept";
  EXPECT_NE(Setting("Panel").str(), "missing");
  // (left, top, width, height, state, and the panel's two size-change totals): shown, state 1.
  const std::string panel = Setting("Panel").str();
  // Moves to the fourth comma, behind which the state stands. In "(10,20,300,100,1,0,0)" the
  // commas are at 3, 6, 10 and 14, so the comparison starts at 15. With fewer commas the search
  // ends at npos, npos + 1 is 0, and the comparison with the opening bracket fails the test.
  std::size_t at = 0;
  for (int comma = 0; comma < 4 && at != std::string::npos; ++comma) at = panel.find(',', at + 1);
  EXPECT_EQ(panel.compare(at + 1, 2, "1,"), 0) << panel;
  EXPECT_NE(Setting("Mainframe").str(), "missing");
  EXPECT_EQ(Setting("ToolBar").str(), "1");
  EXPECT_EQ(Setting("StatusBar").str(), "0");

  Command(kCmdClearSettings);
  for (const char* key : {"Graph", "Panel", "Mainframe", "ToolBar", "StatusBar"}) EXPECT_EQ(Setting(key).str(), "missing");
  // One option object serves both checks, since GetValue reads the profile anew each time.
  // Clearing the settings keeps the prompt silenced; only restoring the prompts removes the entry.
  const FStringOption silenced("NO PROMPTS", "EWSave", "missing");
  EXPECT_EQ(silenced.GetValue().str(), "1");
  Command(kCmdRestorePrompts);
  EXPECT_EQ(silenced.GetValue().str(), "missing");
}

TEST_F(ProductFrame, TheProgramsColoursHoldWhileItIsActive) {
  Open();
  // Taken before the activation below, as the value that has to come back when the program stops
  // being active.
  const DWORD desktop = GetSysColor(COLOR_HIGHLIGHT);
  // Switched off first, so that switching it on is a change whatever the state was before.
  platform::SetApplicationActive(false);
  platform::SetApplicationActive(true);
  EXPECT_TRUE(frame_->IsApplicationActive());
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0x02606030u);
  platform::SetApplicationActive(false);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), desktop);
  // The active state belongs to the whole process and is put back for the next test. Stopping
  // first keeps that change from reaching this frame; the Stop in TearDown then finds no
  // application and returns.
  Stop();
  platform::SetApplicationActive(true);
}

TEST_F(ProductFrame, TransitsTakeOnlyAFlightTheDocumentStillHolds) {
  Open();
  auto* flight = new CFlight("");
  Document()->GetFlightList()->AddFlight(flight);
  // The flight and the transit travel in a posted message, so the view has them only after the
  // queue is emptied.
  frame_->OpenTransits(flight, 7);
  ProcessPendingMessages();
  auto* view = dynamic_cast<FTransitView*>(frame_->FindViewWithId(FTransitView::kViewId));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetFlight(), flight);
  EXPECT_EQ(view->GetCurrent(), nullptr) << "a flight without an analysis has no transit to show";
  auto* frame = dynamic_cast<FDockingFrame*>(frame_->FindFrameOfKind(6));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetSettings().GetHelpId(), 1185);
  EXPECT_EQ(frame->GetSettings().GetSide(), 8);

  // A flight removed before the posted message arrives is never read.
  CFlight* gone = new CFlight("");
  Document()->GetFlightList()->AddFlight(gone);
  frame_->OpenTransits(gone, 9);
  // Removed between the posting and the arrival: the pointer in the message is now stale, and the
  // view has to look for it in the document's list before using it. It keeps the flight it had.
  Document()->GetFlightList()->DeleteElement(gone);
  ProcessPendingMessages();
  EXPECT_EQ(view->GetFlight(), flight);
  EXPECT_EQ(frame_->FindFrameOfKind(6), frame) << "the open frame is shown again, not a second one";

  // Closed while the view is open, the flight is let go.
  Document()->GetFlightList()->DeleteElement(flight);
  EXPECT_EQ(view->GetFlight(), nullptr);
}

TEST_F(ProductFrame, ALayoutTellsTheClientsChildrenToKeepTheirEdgesThenToRefitTheMap) {
  Open();
  // A plain child of the MDI client, which receives whatever the layout sends to the client's
  // children.
  platform::testing::RecordingWindow child(frame_->m_hWndMDIClient, 78, WS_CHILD);
  frame_->RecalcLayout();
  // Equality with the whole list also rules out a repeated message, not just a wrong order.
  EXPECT_EQ(child.Numbers(WM_KEEP_EDGE_DISTANCE, WM_FIT_MAP_FRAME),
            (std::vector<UINT>{WM_KEEP_EDGE_DISTANCE, WM_FIT_MAP_FRAME}));
}

TEST_F(ProductFrame, AMinimisedBriefingIsShownAndTheOthersAreToldItDocked) {
  Open();
  frame_->OpenNotamBriefing();
  CWnd* briefing = frame_->FindFrameOfKind(5);
  ASSERT_NE(briefing, nullptr);
  // Made after the briefing first opened, so it has not heard of that docking and starts with an
  // empty record.
  platform::testing::RecordingWindow other(frame_->m_hWndMDIClient, 77, WS_CHILD);
  frame_->OpenNotamBriefing();
  EXPECT_TRUE(other.Messages(WM_FRAME_DOCKED, WM_FRAME_DOCKED).empty()) << "not minimised: nothing to tell";
  briefing->ShowWindow(SW_MINIMIZE);
  // The same frame is restored, no second one made, and the other children are told once, with the
  // briefing's kind 5 in wParam.
  frame_->OpenNotamBriefing();
  EXPECT_FALSE(::IsIconic(briefing->m_hWnd));
  EXPECT_EQ(frame_->FindFrameOfKind(5), briefing);
  const auto docked = other.Messages(WM_FRAME_DOCKED, WM_FRAME_DOCKED);
  ASSERT_EQ(docked.size(), 1u);
  EXPECT_EQ(docked[0].wParam, 5u);
  EXPECT_EQ(docked[0].lParam, 0);
}

TEST_F(ProductFrame, WithoutEitherBarTheWindowIsNotMadeAndTheStatusBarComesOnlyAfterTheToolBar) {
  Open();
  // Takes one bar away before the window is created, which makes the creation of the bars fail at
  // that point.
  struct WithoutBar : FSkorvelanMain {
    explicit WithoutBar(bool toolBar) {
      if (toolBar) SetToolBar(nullptr);
      else SetStatusBar(nullptr);
    }
  };
  WithoutBar noToolBar(true);
  EXPECT_FALSE(noToolBar.LoadFrame(kIdsFlightDocument, WS_OVERLAPPEDWINDOW));
  // The status bar object exists, but without a window: creation stopped at the missing tool bar.
  EXPECT_EQ(noToolBar.GetStatusBar()->m_hWnd, nullptr) << "the status bar is not made after a failed tool bar";
  WithoutBar noStatusBar(false);
  EXPECT_FALSE(noStatusBar.LoadFrame(kIdsFlightDocument, WS_OVERLAPPEDWINDOW));
}

TEST_F(ProductFrame, ThePointerOverTheFrameClearsTheViewsReadOutsWhileTheProgramIsActive) {
  Open();
  // Keeps the hint of every update, so the comparisons below also notice an update too many.
  struct HintView : CView {
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;
  } view;
  Document()->AddView(&view);
  platform::SetApplicationActive(false);
  platform::SetApplicationActive(true);
  // Hint 0 reaches the views once for the movement; joining the document and the activation have
  // added none.
  frame_->SendMessage(WM_NCMOUSEMOVE, 0, 0);
  EXPECT_EQ(view.hints, std::vector<LPARAM>{0});
  platform::SetApplicationActive(false);
  frame_->SendMessage(WM_NCMOUSEMOVE, 0, 0);
  EXPECT_EQ(view.hints, std::vector<LPARAM>{0}) << "not while another program is active";
  // The view is a local of this test, so it leaves the document before Stop takes the document
  // down.
  Document()->RemoveView(&view);
  Stop();
  platform::SetApplicationActive(true);
}
