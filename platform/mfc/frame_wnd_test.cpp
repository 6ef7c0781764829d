/*
 * Checks frames with real windows and messages. The Routing fixture loads an MDI main frame and
 * registers a document template; the view, document, child frame, main frame and application each
 * note the commands they take in one shared log. A test sends WM_COMMAND or queues a key, pumps
 * the messages and compares the log with the expected order, clearing it between steps. The
 * FrameworkClasses tests need no fixture and cover class registration, a missing main window and
 * the screen's size.
 */
#include "platform/mfc/frame_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/exceptions.h"
#include "platform/mfc/user_exception.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/message_pump.h"
#include "platform/win/keyboard.h"
#include "platform/win/mdi_client.h"
#include "platform/win/menu.h"
#include "platform/win/painting.h"
#include "platform/win/pointer.h"
#include "platform/win/system_metrics.h"

namespace {

// One log for all levels, so the order of entries shows the order in which different objects
// acted. It outlives the fixtures, which is why SetUp clears it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Command ids: 1001 is taken by every level, 1002 from the document on, ... 1005 by the
// application alone.
constexpr UINT kFirstLevelCommand = 1001;

// Defines AddLevel, which takes the ids 1001 to 1001 + level: level 1 takes 1001 and 1002, level 4
// takes 1001 to 1005. Lower levels thus leave one more id to each step up the route. The lambda
// copies id, since the loop variable changes and is gone when a command arrives.
#define ROUTING_TABLE(level, name)                                                                        \
  void AddLevel() {                                                                                      \
    for (UINT id = kFirstLevelCommand; id <= kFirstLevelCommand + (level); ++id)                          \
      OnCommandId(id, [id] { Log().push_back(std::string(name) + " " + std::to_string(id)); });           \
  }

class RoutedDoc : public CDocument {
  DECLARE_DYNCREATE(RoutedDoc)
 public:
  ROUTING_TABLE(1, "document")
  RoutedDoc() {
    AddLevel();
    OnCommandId(32834, [] { Log().push_back("replay"); });  // a command with no update handler
    OnCommandId(32835, [] { Log().push_back("pause"); });
    // Sets state, check mark and text together, so the menu test can see each of them arrive. The
    // handler reads pauseEnabled whenever it runs, so a test can change the flag between two
    // updates.
    OnUpdateCommandUI(32835, [this](CCmdUI* ui) {
      ui->Enable(pauseEnabled);
      ui->SetCheck(1);
      ui->SetText("Con&tinue\tCtrl+S");
    });
  }
  BOOL pauseEnabled = TRUE;
};
IMPLEMENT_DYNCREATE(RoutedDoc)

class RoutedView : public CView {
  DECLARE_DYNCREATE(RoutedView)
 public:
  ROUTING_TABLE(0, "view")
  RoutedView() { AddLevel(); }
  BOOL PreTranslateMessage(MSG* msg) override {
    // Noted before the base class acts, so the entry comes ahead of whatever command the key turns
    // into.
    if (msg->message == WM_KEYDOWN) Log().push_back("pre view");
    return CView::PreTranslateMessage(msg);
  }
};
IMPLEMENT_DYNCREATE(RoutedView)

class RoutedChild : public CMDIChildWnd {
  DECLARE_DYNCREATE(RoutedChild)
 public:
  ROUTING_TABLE(2, "child")
  RoutedChild() { AddLevel(); }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) Log().push_back("pre child");
    return CMDIChildWnd::PreTranslateMessage(msg);
  }
};
IMPLEMENT_DYNCREATE(RoutedChild)

class RoutedMain : public CMDIFrameWnd {
 public:
  ROUTING_TABLE(3, "main")
  RoutedMain() {
    AddLevel();
    OnCommandId(ID_HELP, [] { Log().push_back("main help"); });
  }
  // By Windows convention 1 stands for an accelerator and 0 for a menu item.
  std::vector<WORD> sources;  // HIWORD of each WM_COMMAND
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Recorded before routing, so commands that are disabled or that no handler takes are counted
    // too.
    sources.push_back(HIWORD(wParam));
    return CMDIFrameWnd::OnCommand(wParam, lParam);
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) Log().push_back("pre main");
    return CMDIFrameWnd::PreTranslateMessage(msg);
  }
};

class RoutedApp : public CWinApp {
 public:
  ROUTING_TABLE(4, "application")
  RoutedApp() : CWinApp("Skorvelan") {
    AddLevel();
    OnCommandId(ID_HELP, [] { Log().push_back("application help"); });
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    // The base call comes first here, unlike in the windows' overrides. It passes the key through
    // the window chain and the accelerator, so "pre application" ends up last in the log.
    BOOL taken = CWinApp::PreTranslateMessage(msg);
    if (msg->message == WM_KEYDOWN) Log().push_back("pre application");
    return taken;
  }
  std::vector<std::string> exceptions;
  LRESULT ProcessWndProcException(CException* e, const MSG* msg) override {
    // The kinds in the order the system's application tests them.
    const char* kind = "null";
    // The first match names the kind, so a class derived from another one in this chain would have
    // to be tested ahead of its base.
    if (dynamic_cast<CInvalidArgException*>(e))
      kind = "invalid argument";
    else if (dynamic_cast<CMemoryException*>(e))
      kind = "memory";
    else if (dynamic_cast<CNotSupportedException*>(e))
      kind = "not supported";
    else if (dynamic_cast<CArchiveException*>(e))
      kind = "archive";
    else if (dynamic_cast<CFileException*>(e))
      kind = "file";
    else if (dynamic_cast<CResourceException*>(e))
      kind = "resource";
    else if (dynamic_cast<CUserException*>(e))
      kind = "user";
    else if (dynamic_cast<CInternetException*>(e))
      kind = "internet";
    char text[256] = {};
    // Exceptions without a message leave the text empty, and their entry ends at the colon, as in
    // "memory:".
    if (auto* m = dynamic_cast<CExceptionWithMessage*>(e)) m->GetErrorMessage(text, sizeof text);
    exceptions.push_back(std::string(kind) + ":" + text);
    return CWinApp::ProcessWndProcException(e, msg);
  }
};

// A tool-bar stand-in: at idle it runs the update handler of one button through its frame.
class IdleBar : public CWnd {
 public:
  BOOL enabled = FALSE;
  int updates = 0;
  bool quitAtIdle = false;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_IDLEUPDATECMDUI) {
      CCmdUI ui;
      ui.m_nID = 32835;
      // The bar has no handlers of its own: the update is routed from its parent frame, and
      // reaches the document through the active child. wParam says whether a button without a
      // handler is disabled.
      ui.DoUpdate(GetParentFrameOf(this), static_cast<BOOL>(wParam));
      enabled = ui.m_bEnabled;
      ++updates;
      // Ends Run from inside the idle update, so a test of the loop stops after one idle pass.
      if (quitAtIdle) PostQuitMessage(0);
      *result = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
};

class Routing : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    app_.m_pMainWnd = &main_;
    ASSERT_TRUE(main_.LoadFrame(257));
    main_.MoveWindow(0, 0, 800, 600);
    main_.ShowWindow(SW_SHOW);
    // One template ties the three routed classes to resource id 257, from which the main frame was
    // loaded as well.
    app_.AddDocTemplate(
        new CMultiDocTemplate(257, RUNTIME_CLASS(RoutedDoc), RUNTIME_CLASS(RoutedChild), RUNTIME_CLASS(RoutedView)));
  }
  void TearDown() override {
    // Cleared first, so the application no longer points to the main frame while its window goes.
    app_.m_pMainWnd = nullptr;
    // The test of the exit command has already destroyed the window by now.
    if (main_.m_hWnd) main_.DestroyWindow();
    // Delivers what is still queued, so that no message reaches the next test.
    platform::testing::ProcessPendingMessages();
  }
  // Goes through the File New command as a user would. It returns the first document of the first
  // template, which is the new one as long as a test opens just one.
  RoutedDoc* OpenDocument() {
    main_.SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    return dynamic_cast<RoutedDoc*>(app_.DocTemplates().front()->Documents().front());
  }
  CView* ActiveView() { return main_.MDIGetActive()->GetActiveView(); }

  // Declared before main_, so the frame is destroyed first, while the application still exists.
  RoutedApp app_;
  RoutedMain main_;
};

TEST_F(Routing, CommandGoesViewDocumentChildMainApplicationAndTheFirstHandlerTakesIt) {
  OpenDocument();
  // Five ids, each known to one level fewer than the one before: the view takes 1001 although all
  // five levels handle it, and 1005 travels the whole route to the application.
  for (UINT id = kFirstLevelCommand; id <= kFirstLevelCommand + 4; ++id) main_.SendMessage(WM_COMMAND, id, 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"view 1001", "document 1002", "child 1003", "main 1004",
                                             "application 1005"}));
  Log().clear();
  main_.SendMessage(WM_COMMAND, ID_HELP, 0);  // handled by the main frame and the application
  EXPECT_EQ(Log(), std::vector<std::string>{"main help"});
  // Without an active child the main frame is first.
  main_.MDIGetActive()->DestroyWindow();
  // Cleared only after the child is gone, so nothing logged during its destruction counts.
  Log().clear();
  main_.SendMessage(WM_COMMAND, kFirstLevelCommand, 0);
  EXPECT_EQ(Log(), std::vector<std::string>{"main 1001"});
}

TEST_F(Routing, AcceleratorGivesHiwordOneInTheFrameAndMenuZeroButNotInAnOwnedDialog) {
  OpenDocument();
  main_.sources.clear();
  MSG key;
  key.hwnd = ActiveView()->m_hWnd;
  key.message = WM_KEYDOWN;
  key.wParam = 'S';
  // The Ctrl state travels in the message itself, so the test does not depend on a real keyboard.
  key.inputState = platform::kInputStateValid | MK_CONTROL;
  ASSERT_TRUE(platform::PostQueuedMessage(key));
  platform::testing::ProcessPendingMessages();
  // The view, child and main frame each see the key before the main frame's accelerator turns it
  // into command 32835. The document's "pause" therefore stands between them and the application's
  // late entry.
  EXPECT_EQ(Log(), (std::vector<std::string>{"pre view", "pre child", "pre main", "pause", "pre application"}));
  EXPECT_EQ(main_.sources, std::vector<WORD>{1});

  main_.sources.clear();
  // The same kind of command chosen from the menu has to arrive with 0 in the high word.
  ASSERT_TRUE(platform::ChooseMenuItem(main_.m_hWnd, 32834));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(main_.sources, std::vector<WORD>{0});

  // A top-level modeless dialog owned by the frame keeps Ctrl+S to itself.
  main_.sources.clear();
  HWND dialog = CreateWindowEx(0, "Static", "dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 80,
                               main_.m_hWnd, nullptr, nullptr, nullptr);
  // The same Ctrl+S, now for a window that is owned by the frame and not its child. IsChild is
  // false for it, so PreTranslateMessage leaves the key alone and no WM_COMMAND is recorded.
  key.hwnd = dialog;
  ASSERT_TRUE(platform::PostQueuedMessage(key));
  platform::testing::ProcessPendingMessages();
  EXPECT_TRUE(main_.sources.empty());
  DestroyWindow(dialog);
}

TEST_F(Routing, UpdateHandlersSetMenuItemsBeforeThePopupOpens) {
  RoutedDoc* doc = OpenDocument();
  HMENU menu = ::GetMenu(main_.m_hWnd);
  // Opening the popup sends WM_INITMENUPOPUP, which runs the update handlers; the menu states
  // below are read after that.
  ASSERT_TRUE(platform::OpenMenuPopup(main_.m_hWnd, 0));
  EXPECT_EQ(platform::MenuItemText(menu, 32835), "Con&tinue\tCtrl+S");
  // Both bits are masked and only the check mark expected, so this also proves that the item is
  // not greyed.
  EXPECT_EQ(GetMenuState(menu, 32835, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED), MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, 32834, MF_BYCOMMAND) & MF_GRAYED, 0u);  // command handler only: enabled
  EXPECT_EQ(GetMenuState(menu, 32868, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);  // neither: greyed
  EXPECT_EQ(GetMenuState(menu, 57665, MF_BYCOMMAND) & MF_GRAYED, 0u);  // the application's exit

  // A command its update handler disables does not run, from a key or the menu.
  doc->pauseEnabled = FALSE;
  platform::OpenMenuPopup(main_.m_hWnd, 0);
  EXPECT_EQ(GetMenuState(menu, 32835, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // Sent in the form of an accelerator. OnCommand asks the update handler first, finds the command
  // disabled and stops, so "pause" is not logged.
  main_.SendMessage(WM_COMMAND, MAKEWPARAM(32835, 1), 0);
  EXPECT_TRUE(Log().empty());

  // With no active child the document's handlers do not run and items keep their last state.
  doc->pauseEnabled = TRUE;
  main_.MDIGetActive()->DestroyWindow();
  // Puts the item into a state that the document's handler would change, with another text and
  // greyed. If both survive the next opening, the handler did not run.
  ModifyMenu(menu, 32835, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 32835, "&Pause\tCtrl+S");
  platform::OpenMenuPopup(main_.m_hWnd, 0);
  EXPECT_EQ(platform::MenuItemText(menu, 32835), "&Pause\tCtrl+S");
  EXPECT_EQ(GetMenuState(menu, 32835, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  // With a child this item was enabled by the document's command handler. Now nothing handles it,
  // yet it is not greyed, because an MDI frame without an active child leaves such items alone.
  EXPECT_EQ(GetMenuState(menu, 32834, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(Routing, BarsUpdateAtIdleWhenTheFrameAsksAndFromTheLoop) {
  RoutedDoc* doc = OpenDocument();
  // A local, so its window is destroyed at the end of the test, before the object goes out of
  // scope.
  IdleBar bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 800, 30, main_.m_hWnd,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR))));
  doc->pauseEnabled = FALSE;
  app_.OnIdle(0);
  // The count goes up by one with each idle update: 1 from OnIdle, 2 from the frame's own call and
  // 3 from the loop.
  EXPECT_EQ(bar.updates, 1);
  EXPECT_FALSE(bar.enabled);
  doc->pauseEnabled = TRUE;
  main_.OnIdleUpdateCmdUI();
  EXPECT_TRUE(bar.enabled);
  // The loop runs the idle update once the queue has emptied.
  bar.quitAtIdle = true;
  // Gives Run a message to take, so that the queue empties and the idle update follows; without
  // the quit set above, Run would then wait on.
  main_.PostMessage(WM_NULL);
  app_.Run();
  EXPECT_EQ(bar.updates, 3);
  bar.DestroyWindow();
}

// The first layouts run before the frame is shown: its bars, hidden with it, still take their room.
TEST_F(Routing, AFrameLaidOutWhileHiddenKeepsRoomForItsBars) {
  main_.ShowWindow(SW_HIDE);
  // The bar has the visible style, but IsWindowVisible would say no because its parent is hidden.
  // A layout going by that would put the MDI client at 0 instead of 30.
  CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 30, main_.m_hWnd,
                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR)), nullptr, nullptr);
  main_.RecalcLayout();
  main_.ShowWindow(SW_SHOW);
  RECT client;
  ::GetWindowRect(main_.m_hWndMDIClient, &client);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<LPPOINT>(&client), 2);
  EXPECT_EQ(client.top, 30);
}

TEST_F(Routing, BarsShowAndHideWithTheirCommandsAndExitClosesTheMainWindow) {
  HWND toolBar = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 30, main_.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR)), nullptr, nullptr);
  HWND statusBar = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 20, main_.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)), nullptr,
                                  nullptr);
  // The bars were made after the frame's own first layout, so the room for them has to be asked
  // for.
  main_.RecalcLayout();
  RECT client;
  ::GetWindowRect(main_.m_hWndMDIClient, &client);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<LPPOINT>(&client), 2);
  EXPECT_EQ(client.top, 30);

  HMENU menu = ::GetMenu(main_.m_hWnd);
  platform::OpenMenuPopup(main_.m_hWnd, 1);
  EXPECT_EQ(GetMenuState(menu, 59392, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // Each command flips its bar and lays the frame out again, so the MDI client's top moves from 30
  // back to 0.
  main_.SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  main_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_FALSE(::IsWindowVisible(toolBar));
  EXPECT_FALSE(::IsWindowVisible(statusBar));
  platform::OpenMenuPopup(main_.m_hWnd, 1);
  EXPECT_EQ(GetMenuState(menu, 59392, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, 59393, MF_BYCOMMAND) & MF_CHECKED, 0u);
  ::GetWindowRect(main_.m_hWndMDIClient, &client);
  ::MapWindowPoints(nullptr, main_.m_hWnd, reinterpret_cast<LPPOINT>(&client), 2);
  EXPECT_EQ(client.top, 0);

  // The idle prompt goes to the message pane.
  main_.SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  // The id is looked up in the string table; the text is kept by the frame and also written to the
  // status bar, so both are checked.
  main_.SendMessage(WM_SETMESSAGESTRING, 0xE001, 0);
  EXPECT_EQ(main_.GetMessageText(), "For Help, press F1");
  char text[64] = {};
  ::GetWindowText(statusBar, text, sizeof text);
  EXPECT_STREQ(text, "For Help, press F1");

  // Exit has to leave no window and no main window pointer behind.
  main_.SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
  EXPECT_EQ(main_.m_hWnd, nullptr);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(Routing, ExceptionsFromHandlersReachTheApplicationWithTheirKind) {
  // A plain child window that throws from its message handler, with wParam choosing the exception.
  // Other messages go to the base class, so it can be created and destroyed normally.
  struct Thrower : CWnd {
    int kind = 0;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
      if (message != WM_USER) return CWnd::OnWndMsg(message, wParam, lParam, result);
      switch (wParam) {
        case 0: throw CInvalidArgException("bad argument");
        case 1: throw CMemoryException();
        case 2: throw CNotSupportedException();
        case 3: throw CArchiveException();
        case 4: throw CFileException("no such file");
        case 5: throw CResourceException();
        case 6: AfxThrowUserException();
        default: throw CInternetException();
      }
    }
  } thrower;
  ASSERT_TRUE(thrower.CreateEx(0, nullptr, nullptr, WS_CHILD, 0, 0, 10, 10, main_.m_hWnd, nullptr));
  // Runs from 0 to 7, where 7 falls to the default case. Each send has to return normally although
  // the handler threw, or the loop would not reach the next kind.
  for (WPARAM kind = 0; kind < 8; ++kind) thrower.SendMessage(WM_USER, kind, 0);
  EXPECT_EQ(app_.exceptions,
            (std::vector<std::string>{"invalid argument:bad argument", "memory:", "not supported:", "archive:",
                                      "file:no such file", "resource:", "user:", "internet:"}));
  // The window lives on.
  EXPECT_TRUE(::IsWindow(thrower.m_hWnd));
  thrower.DestroyWindow();
}

TEST(FrameworkClasses, RegistrationGivesOneClassNamePerDescription) {
  // A made-up handle, not a loaded icon: it serves as part of the description and as a value to
  // read back.
  HICON icon = reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x77));
  LPCTSTR a = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, icon);
  LPCTSTR b = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, icon);
  // One more style bit makes another description and so another name.
  LPCTSTR c = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW, nullptr, nullptr, icon);
  EXPECT_STREQ(a, b);
  EXPECT_STRNE(a, c);
  UINT style = 0;
  HICON found = nullptr;
  // The cursor is passed as null to show that a caller may leave out what it does not need.
  ASSERT_TRUE(platform::FrameworkClassOf(c, &style, nullptr, &found));
  EXPECT_EQ(style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW));
  EXPECT_EQ(found, icon);
  // A class that did not come from AfxRegisterWndClass is not found, even though the name is a
  // usual one.
  EXPECT_FALSE(platform::FrameworkClassOf("Button", nullptr, nullptr, nullptr));

  // Reads the class name back from a live window, which shows that the registered name can be used
  // for creation and is not replaced by a default.
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(c, "Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}));
  char name[96] = {};
  ::GetClassName(frame.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, c);
}

TEST(FrameworkClasses, MissingMainWindowTakesSendsAndPostsQuietly) {
  CWinApp app("Skorvelan");
  ASSERT_EQ(AfxGetMainWnd(), nullptr);
  // SafeHwnd turns the missing main window into a null handle, and a send to that gives 0.
  EXPECT_EQ(::SendMessage(platform::SafeHwnd(AfxGetMainWnd()), 0x8035, 38, 0), 0);
  ::PostMessage(platform::SafeHwnd(AfxGetMainWnd()), 0x8035, 38, 0);
  // Pumps the queue, so that a fault in delivering the posted message would show here and not in a
  // later test.
  platform::testing::ProcessPendingMessages();
}

TEST(FrameworkClasses, DisplayResolutionIsTheTestScreensUnlessATestSetsAnother) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1280);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1024);
  ReleaseDC(nullptr, screen);
  platform::SetDisplayResolution(SIZE{800, 600});
  // Asks for a new screen context after the change, so the test does not rely on an old one
  // following it.
  screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 600);
  // The system metric has to agree with the device context, since callers may ask either for the
  // screen's width.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  ReleaseDC(nullptr, screen);
}

}  // namespace
