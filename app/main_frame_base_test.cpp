// The main frame's nested progress display, its relay of update hints, the ready state, the
// layout notices and the command routing it adds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/document_test_support.h"
#include "app/skorvelan_doc.h"
#include "foundation/dword_list.h"
#include "foundation/test_block_files.h"
#include "messages/private_messages.h"
#include "messages/test_log.h"
#include "platform/mfc/string_ids.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/recording_window.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/status_bar.h"

namespace {

using platform::testing::MdiChildStandIn;
using platform::testing::RecordingWindow;

// What the status bar is told, in order: "begin caption steps", "step n", "set n", "reset".
class RecordingStatusBar : public FStatusBar {
 public:
  // The bar is a real child window of the frame, so it has to be created before the frame can use
  // it.
  explicit RecordingStatusBar(CWnd* parent) {
    CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent->m_hWnd, nullptr);
  }
  ~RecordingStatusBar() override { DestroyWindow(); }
  // Begin and reset are noted without calling the base class, so the underlying bar never opens a
  // display; steps and sets are noted and then passed on.
  void BeginProgress(UINT caption, LPARAM steps) override { told.push_back("begin " + N(caption) + " " + N(steps)); }
  void ResetProgress() override { told.push_back("reset"); }
  void AdvanceProgress(UINT message, LPARAM value) override {
    if (message == WM_PROGRESS_STEP) told.push_back("step " + N(value));
    if (message == WM_PROGRESS_SET) told.push_back("set " + N(value));
    FStatusBar::AdvanceProgress(message, value);
  }
  // Notes every id it is asked about but accepts 9210 alone, so a test can tell a command that was
  // offered and refused from one that was never offered.
  BOOL OnCmdMsg(UINT id, int, void*, AFX_CMDHANDLERINFO*) override {
    asked.push_back(id);
    return id == 9210;
  }
  static std::string N(long long value) { return std::to_string(value); }
  std::vector<std::string> told;
  std::vector<UINT> asked;
};

// Sets up a started application whose main window is the frame, and a document with one view.
// There is no active child at first, so the frame is not ready until a test calls MakeReady.
class MainFrameRelay : public ::testing::Test {
 protected:
  MainFrameRelay() {
    platform::testing::ResetModalScript();
    frame.CreateEx(0, nullptr, "Skorvelan", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    started.app.m_pMainWnd = &frame;
    // An MFC document deletes itself when its last view goes; this one is a member of the fixture
    // and must not.
    document.m_bAutoDelete = FALSE;
    document.AddView(&view);
  }
  ~MainFrameRelay() override {
    document.RemoveView(&view);
    // The application lets go of the frame before its window is destroyed, so it is not left
    // pointing at a dead main window.
    started.app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
  }
  // Main window, active child, current document.
  void MakeReady() {
    child.SetDocument(&document);
    frame.active = &child;
  }
  // Declared first and so destroyed last: the application outlives the frame, the document and the
  // windows that use it.
  StartedApplication started;
  DocumentFrame frame;
  FSkorvelanDoc document;
  DocumentHintView view;
  MdiChildStandIn child;
};

TEST_F(MainFrameRelay, OnlyTheOutermostProgressIsShownAndItsEndRestoresTheIdleState) {
  auto* bar = new RecordingStatusBar(&frame);
  frame.SetStatusBar(bar);
  // An unmatched end must neither reach the bar nor take the wait count below zero.
  frame.SendMessage(WM_PROGRESS_END, 0, 0);  // an end without a begin
  EXPECT_TRUE(bar->told.empty());
  EXPECT_EQ(started.app.GetWaitCursorCount(), 0);

  frame.SendMessage(WM_PROGRESS_BEGIN, 265, 10);
  // The second begin nests inside the first: the bar hears nothing of it, and the wait count stays
  // at 1 rather than rising to 2.
  frame.SendMessage(WM_PROGRESS_BEGIN, 269, 50);
  EXPECT_EQ(started.app.GetWaitCursorCount(), 1);
  for (int i = 0; i < 3; ++i) frame.SendMessage(WM_PROGRESS_STEP, 0, 1);
  frame.SendMessage(WM_PROGRESS_SET, 0, 40);
  frame.SendMessage(WM_PROGRESS_END, 0, 0);
  // The inner display has ended, so these go to the outer one. Steps of 0 and -3 are both expected
  // at the bar as a step of 1.
  frame.SendMessage(WM_PROGRESS_STEP, 0, 0);
  frame.SendMessage(WM_PROGRESS_STEP, 0, -3);
  frame.SendMessage(WM_PROGRESS_SET, 0, 7);
  EXPECT_EQ(started.app.GetWaitCursorCount(), 1);
  // Puts another text in place, so that the idle prompt checked below must come from the last end.
  frame.SendMessage(WM_SETMESSAGESTRING, 265, 0);
  frame.SendMessage(WM_PROGRESS_END, 0, 0);
  // The inner begin, its three steps, its set to 40 and its end are all absent; the single reset
  // belongs to the outer end.
  EXPECT_EQ(bar->told, (std::vector<std::string>{"begin 265 10", "step 1", "step 1", "set 7", "reset"}));
  EXPECT_EQ(frame.GetMessageText(), "For Help, press F1");
  EXPECT_EQ(started.app.GetWaitCursorCount(), 0);
  EXPECT_TRUE(frame.GetProgressStack().IsEmpty());

  // With the stack empty, steps still reach the bar, which has no display open.
  frame.SendMessage(WM_PROGRESS_STEP, 0, 2);
  EXPECT_EQ(bar->told.back(), "step 2");
}

// The wait count goes from 0 to 1 and back although there is no bar to show anything.
TEST_F(MainFrameRelay, ProgressWithoutAStatusBarStillKeepsTheWaitState) {
  frame.SendMessage(WM_PROGRESS_BEGIN, 265, 10);
  frame.SendMessage(WM_PROGRESS_STEP, 0, 1);
  EXPECT_EQ(started.app.GetWaitCursorCount(), 1);
  frame.SendMessage(WM_PROGRESS_END, 0, 0);
  EXPECT_EQ(started.app.GetWaitCursorCount(), 0);
}

TEST_F(MainFrameRelay, APromptIsPostedAndZeroShowsTheIdlePrompt) {
  frame.SetStatusPrompt(kIdsIdleMessage);
  EXPECT_EQ(frame.GetMessageText(), "") << "posted, not sent";
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(frame.GetMessageText(), "For Help, press F1");
  // With id 0 the text comes from lParam. It replaces the idle prompt, so the next check can tell
  // whether SetStatusPrompt(0) brought it back, this time without any pumping of messages.
  frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("busy"));
  frame.SetStatusPrompt(0);
  EXPECT_EQ(frame.GetMessageText(), "For Help, press F1");
}

// A tool bar noting the hints posted to it in the shared order.
class HintBar : public CWnd {
 public:
  // Keeps a reference to the caller's list, which must therefore outlive the bar's message
  // handling.
  HintBar(CWnd* frame, std::vector<HWND>& order) : order_(order) {
    CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 100, 20, frame->m_hWnd, nullptr);
  }
  ~HintBar() override { DestroyWindow(); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message == WM_POST_UPDATE_HINT) order_.push_back(m_hWnd);
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  std::vector<HWND>& order_;
};

// The dialogs are expected in the order of their registration. All receivers write their handle
// into one list, so the order among different kinds of window can be checked.
TEST_F(MainFrameRelay, HintsGoToTheDialogsInOrderThenThePreferredChildThenTheToolBar) {
  std::vector<HWND> order;
  RecordingWindow first, second, preferred;
  for (RecordingWindow* w : {&first, &second, &preferred}) {
    w->SetHandler([&order](HWND hwnd, UINT message, WPARAM, LPARAM) -> LRESULT {
      if (message == WM_POST_UPDATE_HINT) order.push_back(hwnd);
      return 0;
    });
  }
  frame.RegisterWindow(CWnd::FromHandle(first.hwnd()));
  frame.RegisterWindow(CWnd::FromHandle(second.hwnd()));
  // The preferred child is set and read back by message here, which checks that the frame answers
  // both.
  frame.SendMessage(WM_SET_PREFERRED_CHILD, reinterpret_cast<WPARAM>(CWnd::FromHandle(preferred.hwnd())), 0);
  EXPECT_EQ(reinterpret_cast<CWnd*>(frame.SendMessage(WM_GET_PREFERRED_CHILD)), CWnd::FromHandle(preferred.hwnd()));
  auto* toolBar = new HintBar(&frame, order);
  frame.SetToolBar(toolBar);

  // No object lives at this address; the test merely compares the value with the lParam that
  // arrives.
  CObject* object = reinterpret_cast<CObject*>(0x1234);
  frame.BroadcastHint(28, object);
  EXPECT_TRUE(order.empty()) << "posted";
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(order, (std::vector<HWND>{first.hwnd(), second.hwnd(), preferred.hwnd(), toolBar->m_hWnd}));
  EXPECT_EQ(first.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).at(0).lParam, 0x1234);
  EXPECT_EQ(first.Messages(WM_POST_UPDATE_HINT, WM_POST_UPDATE_HINT).at(0).wParam, 28u);

  // The flight document relays every hint but 0 and 41, after its views.
  order.clear();
  // All three hints reach the view, but just 15 is relayed: one hint to four receivers gives 4
  // entries, where relaying all three would give 12.
  document.UpdateAllViews(nullptr, 41, nullptr);
  document.UpdateAllViews(nullptr, 0, nullptr);
  document.UpdateAllViews(nullptr, 15, nullptr);
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{41, 0, 15}));
  EXPECT_EQ(order.size(), 4u);
  // The frame outlives this test's local windows and list, so the tool bar and the preferred child
  // are taken from it before they go.
  frame.SetToolBar(nullptr);
  frame.SetPreferredChild(nullptr);
}

TEST_F(MainFrameRelay, TheFrameHandsHintsToTheDocumentOnlyWhenReady) {
  RecordingWindow dialog;
  // Answers 7 to a query whose wParam is 0 and gives 0 to any other, so the dialog is found as
  // kind 7 if the frame sends the query in that form.
  dialog.SetHandler([](HWND, UINT message, WPARAM kind, LPARAM) -> LRESULT {
    return message == WM_QUERY_WINDOW_KIND ? static_cast<LRESULT>(kind == 0 ? 7 : 0) : 0;
  });
  frame.RegisterWindow(CWnd::FromHandle(dialog.hwnd()));

  frame.SendMessage(WM_POST_UPDATE_HINT, 6, 0);
  EXPECT_TRUE(view.hints.empty()) << "no active child";
  // The dialog is already registered, yet the search by message finds nothing until the frame is
  // ready.
  EXPECT_EQ(frame.SendMessage(WM_GET_DIALOG_OF_KIND, 7), 0);
  // An active child is not enough: without a document the hint is still dropped and IsReady stays
  // false.
  child.SetDocument(nullptr);
  frame.active = &child;
  frame.SendMessage(WM_POST_UPDATE_HINT, 6, 0);
  EXPECT_TRUE(view.hints.empty()) << "no current document";
  EXPECT_FALSE(FMainFrame::IsReady());

  MakeReady();
  EXPECT_TRUE(FMainFrame::IsReady());
  frame.SendMessage(WM_POST_UPDATE_HINT, 6, 0);
  EXPECT_EQ(view.hints, (std::vector<LPARAM>{6}));
  EXPECT_EQ(reinterpret_cast<CWnd*>(frame.SendMessage(WM_GET_DIALOG_OF_KIND, 7)), CWnd::FromHandle(dialog.hwnd()));
  // Being ready does not make up a match: no registered window is of kind 3.
  EXPECT_EQ(frame.SendMessage(WM_GET_DIALOG_OF_KIND, 3), 0);
}

// A window below the frame answering WM_QUERY_FRAME_KIND, counting layout notices.
class Docked : public CWnd {
 public:
  // The rectangle is in the parent's client coordinates; width and height are derived from its
  // edges.
  Docked(HWND parent, LRESULT kind, const RECT& rect) : kind_(kind) {
    CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
             rect.bottom - rect.top, parent, nullptr);
  }
  ~Docked() override { DestroyWindow(); }
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    // The kind query is answered here and goes no further; the two notices are counted and then
    // passed on to the base class.
    if (message == WM_QUERY_FRAME_KIND) {
      *result = kind_;
      return TRUE;
    }
    if (message == WM_REALIGN) ++realigned;
    if (message == WM_FRAME_LAYOUT_CHANGED) ++layoutChanged;
    return CWnd::OnWndMsg(message, wParam, lParam, result);
  }
  int realigned = 0;
  int layoutChanged = 0;

 private:
  LRESULT kind_;
};

TEST_F(MainFrameRelay, LayoutTellsTheDockingFramesAndEveryWindowBelow) {
  Docked map(frame.m_hWndMDIClient, 0, RECT{0, 0, 50, 50});
  // A child of map rather than of the MDI client, so the layout notice has to go down more than
  // one level to reach it.
  Docked master(map.m_hWnd, 1, RECT{0, 0, 50, 50});
  Docked baro(frame.m_hWndMDIClient, 2, RECT{0, 100, 50, 150});
  Docked odd(frame.m_hWndMDIClient, -1, RECT{0, 0, 5, 5});  // unsigned: above 1
  const auto frames = frame.GetAuxiliaryFrames();
  // Kinds 0 and 1 are left out, which leaves baro with 2 and odd, whose -1 counts as a large
  // unsigned number.
  EXPECT_EQ(frames->GetCount(), 2);
  EXPECT_TRUE(frames->Find(&baro));
  EXPECT_TRUE(frames->Find(&odd));
  frame.RecalcLayout();
  // The realign notice goes to the auxiliary frames alone, while all four windows get the layout
  // notice once.
  EXPECT_EQ(map.realigned + master.realigned, 0);
  EXPECT_EQ(baro.realigned, 1);
  EXPECT_EQ(odd.realigned, 1);
  for (const Docked* w : {&map, &master, &baro, &odd}) EXPECT_EQ(w->layoutChanged, 1);
}

TEST_F(MainFrameRelay, EachCommandReportsACorruptFileAfreshAndTheStatusBarTakesWhatIsLeft) {
  started.app.ReportCorruptDataAt("Flt:Load:E001", CString(), "/tmp/a.fli");
  EXPECT_FALSE(started.app.ReportCorruptDataAt("Flt:Load:E001", CString(), "/tmp/a.fli"));
  // The second report of the same place and file is refused; after any command, even one with no
  // handler here, it is accepted again.
  frame.SendMessage(WM_COMMAND, 40999, 0);
  EXPECT_TRUE(started.app.ReportCorruptDataAt("Flt:Load:E001", CString(), "/tmp/a.fli"));

  auto* bar = new RecordingStatusBar(&frame);
  frame.SetStatusBar(bar);
  EXPECT_TRUE(frame.OnCmdMsg(9210, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
  EXPECT_FALSE(frame.OnCmdMsg(9211, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
  // Both ids got as far as the bar, so the false answer for 9211 is the bar's own refusal.
  EXPECT_EQ(bar->asked, (std::vector<UINT>{9210, 9211}));
}

}  // namespace

namespace {

TEST_F(MainFrameRelay, TheFreeClientAreaLeavesOutFramesDockedAlongAWholeEdge) {
  ::MoveWindow(frame.m_hWndMDIClient, 0, 0, 800, 600, TRUE);
  // The client area can be smaller than the 800 x 600 window because of its edge, so the
  // rectangles below are taken from its measured size.
  RECT c;
  ::GetClientRect(frame.m_hWndMDIClient, &c);
  const FRect client(c);
  EXPECT_EQ(frame.GetFreeClientRect(), client) << "nothing docked";
  {
    Docked map(frame.m_hWndMDIClient, 0, RECT{0, 0, c.right, c.bottom});  // not a docking frame
    EXPECT_EQ(frame.GetFreeClientRect(), client);
  }
  {
    // Docked windows are destroyed at the end of their block, so each case starts with nothing
    // docked. This one spans the whole bottom edge and moves the free bottom up by its height of
    // 107.
    Docked baro(frame.m_hWndMDIClient, 2, RECT{0, c.bottom - 107, c.right, c.bottom});
    EXPECT_EQ(frame.GetFreeClientRect(), FRect(0, 0, c.right, c.bottom - 107));
    Docked panel(frame.m_hWndMDIClient, 3, RECT{c.right - 200, 0, c.right, c.bottom - 107});
    EXPECT_EQ(frame.GetFreeClientRect(), FRect(0, 0, c.right - 200, c.bottom - 107)) << "both edges";
  }
  {
    // A panel along the whole right edge, a barograph leaving room at the bottom beside it.
    Docked panel(frame.m_hWndMDIClient, 3, RECT{c.right - 200, 0, c.right, c.bottom});
    // The barograph ends at c.right - 240 and the panel starts at c.right - 200. The 40 columns
    // between them stay open at the bottom, so the free area keeps its full height and loses just
    // the panel's 200 columns.
    Docked baro(frame.m_hWndMDIClient, 2, RECT{0, c.bottom - 107, c.right - 240, c.bottom});
    EXPECT_EQ(frame.GetFreeClientRect(), FRect(0, 0, c.right - 200, c.bottom));
  }
  // Frame edges count as covered: left at 17 leaves 0..16 free (16, enough), at 16 only 0..15.
  for (const auto& [baroLeft, bottom] : {std::pair<LONG, LONG>{17, c.bottom}, {16, c.bottom - 107}}) {
    Docked baro(frame.m_hWndMDIClient, 2, RECT{baroLeft, c.bottom - 107, c.right, c.bottom});
    EXPECT_EQ(frame.GetFreeClientRect().bottom, bottom) << baroLeft;
  }
  {
    // An edge that cannot be settled gives the whole client.
    Docked all(frame.m_hWndMDIClient, 2, RECT{0, 0, c.right, c.bottom});
    EXPECT_EQ(frame.GetFreeClientRect(), client);
  }
  {
    // Along the left edge; the top never moves.
    Docked left(frame.m_hWndMDIClient, 4, RECT{0, 0, 150, c.bottom});
    // Together with left this covers the whole top edge, yet the free area still starts at 0
    // vertically; just the left edge moves, to 150.
    Docked top(frame.m_hWndMDIClient, 5, RECT{150, 0, c.right, 100});
    EXPECT_EQ(frame.GetFreeClientRect(), FRect(150, 0, c.right, c.bottom));
  }
}

TEST_F(MainFrameRelay, PointsBelowTheMiddleOfTheDialogAreaOpenAbove) {
  const FRect area = frame.GetDialogArea();
  const LONG middle = area.top + (area.bottom - area.top) / 2;
  // The answer is 2 strictly below the middle and 8 on it or above. The last case lies far to the
  // right to show that x plays no part.
  EXPECT_EQ(VerticalSideOfPoint(POINT{0, middle + 1}), 2);
  EXPECT_EQ(VerticalSideOfPoint(POINT{0, middle}), 8);
  EXPECT_EQ(VerticalSideOfPoint(POINT{5000, area.top}), 8);
}

}  // namespace
