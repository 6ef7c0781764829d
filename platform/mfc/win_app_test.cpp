/*
 * Tests the application object through its public calls: its lifetime, wait cursors, recent files,
 * message loop, exit code and help requests. Most tests build their own CWinApp on the stack, and
 * its scope matters, since AfxGetApp gives the object only while it lives. Message boxes aren't
 * answered by hand but read back from ShownMessageBoxes. The loop tests post their messages before
 * Run, so Run works through them and returns.
 */
#include "platform/mfc/win_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <QCursor>
#include <QGuiApplication>

#include "platform/mfc/afx_message_box.h"
#include "platform/mfc/user_exception.h"
#include "platform/sys/recent_file_list.h"
#include "platform/sys/registry_store.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"

namespace {

using platform::testing::MainWindowStandIn;

TEST(WinApp, IsTheCurrentApplicationWithItsNameAndMainWindow) {
  // Holds only if no application object outlives an earlier test.
  EXPECT_EQ(AfxGetApp(), nullptr);
  {
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(app.m_pszAppName, "Skorvelan");  // the title string 57344
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    {
      MainWindowStandIn main;
      EXPECT_EQ(AfxGetMainWnd(), &main);
      EXPECT_EQ(static_cast<DWORD>(GetWindowLong(main.m_hWnd, GWL_STYLE)), WS_OVERLAPPEDWINDOW);
      AfxMessageBox("Saved.", MB_OK | MB_ICONINFORMATION);
    }
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
  // Built after the first object is gone, so it doesn't compete for the current application.
  CWinApp named("Other");
  EXPECT_STREQ(named.m_pszAppName, "Other");
  // The one box is "Saved."; its caption shows that the application's name is used as the title.
  ASSERT_EQ(platform::testing::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].caption, "Skorvelan");
}

TEST(WinApp, WaitCursorsNestAndTheLastEndBringsTheNormalCursorBack) {
  CWinApp app;
  // A plain command target, to show that its calls reach the application's count.
  CCmdTarget target;
  auto waiting = [] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
  };
  target.BeginWaitCursor();
  target.BeginWaitCursor();
  EXPECT_EQ(app.GetWaitCursorCount(), 2);
  target.EndWaitCursor();
  EXPECT_TRUE(waiting()) << "one showing still open";
  // Leaves the count at 1, so the single EndWaitCursor below is enough to reach 0.
  app.DoWaitCursor(0);
  EXPECT_TRUE(waiting());
  target.EndWaitCursor();
  EXPECT_EQ(app.GetWaitCursorCount(), 0);
  EXPECT_FALSE(waiting());
  app.DoWaitCursor(0);
  EXPECT_FALSE(waiting()) << "restoring shows nothing when none is open";
}

TEST(WinApp, RecentFileListIsKeptInTheRegistryStoreAcrossRuns) {
  const char* key = "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan\\Recent File List";
  {
    CWinApp app("Skorvelan");
    app.SetRegistryKey("Skorvelan Software");
    app.LoadStdProfileSettings(6);
    EXPECT_EQ(app.GetAppRegistryKey(), "HKEY_CURRENT_USER\\Software\\Skorvelan Software\\Skorvelan");
    // Seven paths go into six slots, each new one first: day7 ends at index 0, day2 at index 5,
    // and day1 drops out.
    for (int i = 1; i <= 7; ++i) app.AddToRecentFileList(("/flights/day" + std::to_string(i) + ".igc").c_str());
  }
  platform::RegistryStore::Value value;
  // Value names count from 1, so File1 is the list's index 0.
  ASSERT_TRUE(platform::Registry().GetValue(key, "File1", value));
  EXPECT_EQ(value.text, "/flights/day7.igc");

  // A second object with the same key and name stands for the next run and reads what the first
  // one saved.
  CWinApp next("Skorvelan");
  next.SetRegistryKey("Skorvelan Software");
  next.LoadStdProfileSettings(6);
  ASSERT_NE(next.m_pRecentFileList, nullptr);
  EXPECT_EQ(next.m_pRecentFileList->GetSize(), 6);
  EXPECT_EQ((*next.m_pRecentFileList)[0], "/flights/day7.igc");
  EXPECT_EQ((*next.m_pRecentFileList)[5], "/flights/day2.igc");
}

// A list the registry store cannot take (its folder is a file) is shown with the file and cause.
TEST(WinApp, ARecentFileListThatCannotBeSavedIsShown) {
  platform::testing::TemporaryFolder dir;
  // A plain file takes the place where the store would need a folder, so making that folder fails.
  std::ofstream(dir.File("blocker")) << "a file, not a folder";
  const CString kept = platform::Registry().GetFilePath();
  const std::string path = dir.File("blocker/registry.ini");
  platform::SetRegistryFile(path.c_str());
  {
    CWinApp app("Skorvelan");
    app.SetRegistryKey("Skorvelan Software");
    app.LoadStdProfileSettings(4);
    // Saves at once, so the failure is reported here and not at exit.
    app.AddToRecentFileList("/flights/day1.igc");
    // Put back before the assertions: a failing ASSERT leaves the test and would otherwise keep
    // the blocked path for later tests.
    platform::SetRegistryFile(kept);
  }
  ASSERT_FALSE(platform::testing::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::testing::ShownMessageBoxes()[0].text,
            "E0013  Registry error - the recent file list was not saved in '" + path + "'\nCause: 'File exists'");  // the folder's making
}

// A window that consumes key-downs of 'Q' before dispatch and throws the user exception on 0x8101.
class Picky : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    // Noted before the decision, so a consumed message is listed too.
    offered.push_back(msg->message);
    return msg->message == WM_KEYDOWN && msg->wParam == 'Q';
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The lower bound leaves out the messages of creation and destruction, which have smaller
    // numbers. Noting comes before the throw, so the throwing message is listed as well.
    if (message >= WM_KEYDOWN && message <= WM_APP + 0x200) handled.push_back(message);
    if (message == WM_APP + 0x101) AfxThrowUserException();
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> offered;
  std::vector<UINT> handled;
};

TEST(WinApp, RunOffersQueuedMessagesToTheWindowsAndEndsWithTheMainWindow) {
  CWinApp app("Skorvelan");
  MainWindowStandIn main;
  Picky child;
  // The null class name picks the framework's class, so the child is attached by its first
  // message.
  ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD, RECT{0, 0, 10, 10}, &main, 7));
  EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);

  child.PostMessage(WM_KEYDOWN, 'Q');
  child.PostMessage(WM_KEYDOWN, 'W');
  child.PostMessage(WM_APP + 0x101);  // thrown and caught: the loop goes on
  child.PostMessage(WM_APP + 0x102);
  main.PostMessage(WM_CLOSE);  // destroys the main window, which ends the loop
  EXPECT_EQ(app.Run(), 0);

  // Four messages are offered but three handled: the consumed 'Q' never reaches WindowProc, while
  // the one after the exception does.
  EXPECT_EQ(child.offered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_APP + 0x101, WM_APP + 0x102}));
  EXPECT_EQ(child.handled, (std::vector<UINT>{WM_KEYDOWN, WM_APP + 0x101, WM_APP + 0x102}));
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_FALSE(IsWindow(child.m_hWnd));  // gone with its parent
  EXPECT_EQ(child.m_hWnd, nullptr);      // and detached
}

TEST(WinApp, ExitCodeComesFromTheQuit) {
  CWinApp app("Skorvelan");
  // Posted before the loop starts; Run takes the code from it and returns it through ExitInstance.
  PostQuitMessage(4);
  EXPECT_EQ(app.Run(), 4);
}

}  // namespace

TEST(WinApp, HelpRequestsShowNoViewerAndAreKeptForTheCaller) {
  CWinApp app;
  // The command is left out, so the default HELP_CONTEXT is what must be kept.
  app.WinHelp(0x20000 + 1185);
  EXPECT_EQ(app.GetLastHelpTopic(), 0x20000u + 1185u);
  EXPECT_EQ(app.GetLastHelpCommand(), HELP_CONTEXT);
  EXPECT_TRUE(platform::testing::ShownMessageBoxes().empty());
}
