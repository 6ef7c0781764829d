/*
 * Checks the test doubles for the main window: what the frame records of messages from two
 * threads, and the active child and document a test gives it. A last test checks the program
 * folder that the fixture sets up.
 */
#include "platform/testing/main_window_stand_in.h"

#include <gtest/gtest.h>

#include "platform/sys/paths.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/worker_thread.h"

namespace {

using platform::testing::RecordedMessage;

// The numbers do not rise in the order of sending (0x8045, 0x801E, 0x8046), so a list sorted by
// number would fail the comparison.
constexpr UINT kProgressBegin = 0x8045;
constexpr UINT kProgressStep = 0x801E;
constexpr UINT kProgressEnd = 0x8046;

TEST(MainWindowStandIn, RecordsSentAndPostedMessagesInOrderOfArrival) {
  CWinApp app("Skorvelan");
  platform::testing::MainWindowStandIn main;
  HWND target = platform::SafeHwnd(AfxGetMainWnd());
  ASSERT_EQ(target, main.m_hWnd);

  SendMessage(target, kProgressBegin, 9401, 3);
  SendMessage(target, kProgressStep, 0, 1);
  platform::testing::WorkerThread worker([target] { PostMessage(target, kProgressEnd, 0, 0); });
  // Joining first makes sure the post has been made before the queue is served; otherwise the last
  // message could be missed.
  worker.Join();
  platform::testing::ProcessPendingMessages();

  DWORD ui = platform::GetCurrentThreadId();
  // The fourth field is true just for the posted message. The thread is the user-interface one
  // even for the worker's post, since it is the thread that handles the message, not the one that
  // posted it.
  EXPECT_EQ(main.Messages(0x8000, 0xBFFF), (std::vector<RecordedMessage>{{kProgressBegin, 9401, 3, false, ui},
                                                                         {kProgressStep, 0, 1, false, ui},
                                                                         {kProgressEnd, 0, 0, true, ui}}));
}

TEST(MainWindowStandIn, ActiveChildAndItsDocument) {
  // With no application the frame does not take over as main window, and the child can be tested
  // by itself.
  platform::testing::MainWindowStandIn main(nullptr);
  EXPECT_EQ(main.MDIGetActive(), nullptr);
  CDocument document;
  platform::testing::MdiChildStandIn child(&document);
  main.SetActiveChild(&child);
  ASSERT_EQ(main.MDIGetActive(), &child);
  EXPECT_EQ(main.MDIGetActive()->GetActiveDocument(), &document);
}

class ProgramFolder : public platform::testing::ProgramFolderTest {};

TEST_F(ProgramFolder, IsAFreshFolderOfTheTestsOwn) {
  // The expected path ends in a slash, which GetProgramFolder includes and Path() does not.
  EXPECT_EQ(platform::GetProgramFolder(), CString(programFolder.Path().c_str()) + "/");
}

}  // namespace
