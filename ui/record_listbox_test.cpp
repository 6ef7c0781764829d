// Record list boxes over real record-table files: paging and its limits, the scroll bar, keys
// and their notifications, captured keys, the type-ahead timer, and sizing to rows.
#include "ui/record_listbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/private_messages.h"
#include "messages/test_log.h"
#include "platform/mfc/mdi_frame_wnd.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/temporary_folder.h"
#include "platform/win/control_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "storage/test_record_tables.h"
#include "ui/dialog_test_support.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

namespace {

// Rows 12 dialog units high, so every row is the list's client height at attach time.
const char* const kList =
    "dialog\t930\t0\t0\t220\t200\tWS_POPUP|WS_CAPTION\tRecords\n"
    "control\tListBox\t10109\t5\t5\t150\t12\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOINTEGRALHEIGHT\n"
    "control\tScrollBar\t10252\t160\t5\t10\t100\tWS_VISIBLE|SBS_VERT\n"
    "control\tListBox\t20\t5\t120\t150\t10\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOINTEGRALHEIGHT\n"
    "control\tListBox\t21\t5\t140\t150\t0\tWS_VISIBLE|LBS_OWNERDRAWFIXED|LBS_NOINTEGRALHEIGHT\n";

// A list that records its type-ahead keys through the base's helper.
class TypingListbox : public FRecordListbox {
 public:
  TypingListbox() : FRecordListbox(10252) {}
  void TypeAhead(UINT key) override { AppendTypeAhead(static_cast<char>(key)); }
};

class RecordPaging : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    ASSERT_TRUE(dialog_.CreateIndirect(&dialog_.dialogTemplate));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // The table of n records written to a file and read back, the list attached with 10 rows.
  void Open(LONG n) {
    table_ = std::make_unique<TestTable>(kFixes, folder_.Path());
    ASSERT_TRUE(table_->CreateFilled(n));
    table_->ClearBlocks();
    ASSERT_TRUE(table_->LoadFromFile());
    ASSERT_TRUE(list_.Attach(10109, &dialog_, table_.get()));
    const int frame = list_.GetPlacement().bottom - list_.GetPlacement().top - list_.GetRowHeight();
    ASSERT_EQ(list_.SizeToRows(FRect(0, 0, 300, 10 * list_.GetRowHeight() + frame)), 10);
    list_.GoToFirst();
  }
  // The WM_COMMAND notifications posted to the dialog so far, taken from the queue.
  std::vector<WORD> Notifications() {
    std::vector<WORD> codes;
    MSG msg;
    while (::PeekMessage(&msg, dialog_.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(msg.wParam) == 10109) codes.push_back(HIWORD(msg.wParam));
    return codes;
  }
  LONG TopData() { return static_cast<LONG>(list_.GetItemDataAt(0)); }

  StartedApplication started_;
  FrameStandIn frame_;
  platform::testing::TemporaryFolder folder_;
  HookDialog dialog_{kList};
  std::unique_ptr<TestTable> table_;
  TypingListbox list_;
};

TEST_F(RecordPaging, PagesStayWithinTheFirstAndLastFullPage) {
  Open(100);
  EXPECT_EQ(list_.GetFirst(), 1);
  EXPECT_EQ(list_.GetLastTop(), 91);
  EXPECT_EQ(list_.GetCount(), 10);
  EXPECT_EQ(TopData(), 1);
  struct Case {
    LONG from;
    void (FRecordListbox::*step)();
    LONG to;
  };
  for (const Case& c : {Case{3, &FRecordListbox::PageUp, 1}, Case{50, &FRecordListbox::PageUp, 41},
                        Case{50, &FRecordListbox::PageDown, 59}, Case{88, &FRecordListbox::PageDown, 91},
                        Case{1, &FRecordListbox::LineUp, 1}, Case{91, &FRecordListbox::LineDown, 91}}) {
    list_.GoTo(c.from);
    (list_.*c.step)();
    EXPECT_EQ(list_.GetTopRecord(), c.to) << "from " << c.from;
    EXPECT_EQ(TopData(), c.to);
  }
  list_.GoTo(-5);
  EXPECT_EQ(list_.GetTopRecord(), 1);
  list_.GoTo(1000);
  EXPECT_EQ(list_.GetTopRecord(), 91);
  EXPECT_EQ(static_cast<LONG>(list_.GetItemDataAt(9)), 100);
  // The scroll bar stands for the whole table.
  HWND bar = ::GetDlgItem(dialog_.m_hWnd, 10252);
  EXPECT_TRUE(::IsWindowEnabled(bar));
  EXPECT_EQ(::GetScrollPos(bar, SB_CTL), 90);
  int low = -1;
  int high = -1;
  ::GetScrollRange(bar, SB_CTL, &low, &high);
  EXPECT_EQ(high, 90);
}

TEST_F(RecordPaging, ATableSmallerThanAPageNeverScrolls) {
  Open(5);
  EXPECT_EQ(list_.GetScrollLimit(), 0);
  EXPECT_EQ(list_.GetLastTop(), 1);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog_.m_hWnd, 10252)));
  list_.PageDown();
  EXPECT_EQ(list_.GetTopRecord(), 1);
  EXPECT_EQ(list_.GetCount(), 5);
}

TEST_F(RecordPaging, KeysMoveSelectAndNotify) {
  Open(100);
  Notifications();
  list_.SendMessage(WM_KEYDOWN, VK_END);
  EXPECT_EQ(list_.GetTopRecord(), 91);
  EXPECT_EQ(list_.GetCurSel(), 9);
  list_.SendMessage(WM_KEYDOWN, VK_DOWN);  // last row of the last page: nothing selected
  EXPECT_EQ(list_.GetCurSel(), LB_ERR);
  list_.SendMessage(WM_KEYDOWN, VK_HOME);
  EXPECT_EQ(list_.GetTopRecord(), 1);
  EXPECT_EQ(list_.GetCurSel(), 0);
  list_.SendMessage(WM_KEYDOWN, VK_NEXT);
  EXPECT_EQ(list_.GetTopRecord(), 10);
  EXPECT_EQ(list_.GetCurSel(), 9);
  list_.SendMessage(WM_KEYDOWN, VK_DOWN);  // moves the page by a line
  EXPECT_EQ(list_.GetTopRecord(), 11);
  EXPECT_EQ(list_.GetCurSel(), 9);
  list_.SendMessage(WM_KEYDOWN, VK_PRIOR);
  EXPECT_EQ(list_.GetTopRecord(), 2);
  EXPECT_EQ(list_.GetCurSel(), 0);
  list_.SendMessage(WM_KEYDOWN, VK_UP);
  EXPECT_EQ(list_.GetTopRecord(), 1);
  list_.SendMessage(WM_KEYDOWN, VK_UP);  // row 0 of the first page: nothing selected
  EXPECT_EQ(list_.GetCurSel(), LB_ERR);
  EXPECT_EQ(Notifications(), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCANCEL, LBN_SELCHANGE, LBN_SELCHANGE,
                                                LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCANCEL}));
  // Captured keys arrive as their own message.
  list_.SendMessage(WM_CAPTURED_KEY, VK_END);
  EXPECT_EQ(list_.GetTopRecord(), 91);
}

TEST_F(RecordPaging, TheTypeAheadTimerEndsASearchThatStopsGrowing) {
  Open(20);
  list_.SendMessage(WM_KEYDOWN, 'L');
  list_.SendMessage(WM_KEYDOWN, 'A');
  EXPECT_EQ(list_.GetTypeAheadText(), "LA");
  list_.SendMessage(WM_TIMER, FRecordListbox::kTypeAheadTimer);  // it grew since the last tick
  EXPECT_EQ(list_.GetTypeAheadText(), "LA");
  list_.SendMessage(WM_TIMER, FRecordListbox::kTypeAheadTimer);
  EXPECT_EQ(list_.GetTypeAheadText(), "");
  list_.SendMessage(WM_KEYDOWN, 'S');  // a new search starts the timer again
  EXPECT_EQ(list_.GetTypeAheadText(), "S");
}

TEST_F(RecordPaging, SizingToRows) {
  Open(3);
  // A minimum of 100 rows takes the whole height given, in whole rows.
  const int frame = list_.GetPlacement().bottom - list_.GetPlacement().top - list_.GetRowHeight();
  EXPECT_EQ(list_.SizeToRows(FRect(0, 0, 300, 25 * list_.GetRowHeight() + frame + 3)), 25);
  EXPECT_EQ(GetWindowRectOrUndefined(list_.m_hWnd).Size().y, 25 * list_.GetRowHeight() + frame);
  EXPECT_EQ(list_.SizeToRows(FRect(0, 0, 300, 500 * list_.GetRowHeight())), 100);

  // A list whose rows fit, without a minimum, loses the bar's width.
  FDataTableListbox fitting(0, 0, 0);
  ASSERT_TRUE(fitting.Attach(20, &dialog_, nullptr, FALSE));
  const FRect client = GetClientRectOrUndefined(fitting.m_hWnd);
  EXPECT_EQ(fitting.GetRowHeight(), client.bottom - client.top);
  for (int k = 0; k < 3; ++k) fitting.AddItem("row", 0);
  const int width = fitting.GetPlacement().right - fitting.GetPlacement().left;
  EXPECT_EQ(fitting.SizeToRows(FRect(0, 0, 300, 400)), 3);
  EXPECT_EQ(GetWindowRectOrUndefined(fitting.m_hWnd).Size().x, width - ::GetSystemMetrics(SM_CXHTHUMB));
  EXPECT_EQ(::GetSystemMetrics(SM_CXHTHUMB), 17);
}

// Rows "level N row K"; counts its fills.
class LevelListbox : public FDataTableListbox {
 public:
  explicit LevelListbox(int limit) : FDataTableListbox(limit, 0, 0) {}
  BOOL Fill(int level) override {
    ++fills;
    SendMessage(LB_RESETCONTENT);
    for (int k = 0; k < 20; ++k) AddItem(k < 10 ? CString("row ") + CString(std::to_string(k).c_str()) : CString("x"), 0);
    levels.push_back(level);
    return TRUE;
  }
  int fills = 0;
  std::vector<int> levels;
};

TEST_F(RecordPaging, DrillCyclesTheLevelsAndKeepsTheTopRow) {
  LevelListbox list(0);
  ASSERT_TRUE(list.Attach(20, &dialog_, nullptr, TRUE));
  list.SendMessage(LB_SETTOPINDEX, 3);
  list.Drill();
  EXPECT_EQ(list.GetLevel(), 0);
  EXPECT_EQ(list.levels, (std::vector<int>{0, 0}));
  EXPECT_EQ(list.GetText(static_cast<int>(list.SendMessage(LB_GETTOPINDEX))), "row 3");
  list.UnsubclassWindow();

  LevelListbox deeper(1);
  ASSERT_TRUE(deeper.Attach(20, &dialog_, nullptr, TRUE));
  deeper.Drill();
  deeper.Drill();
  EXPECT_EQ(deeper.levels, (std::vector<int>{0, 1, 0}));
  deeper.UnsubclassWindow();
}

TEST_F(RecordPaging, CapturedKeysReachTheListUntilItsWindowGoes) {
  Open(100);
  // The active child (it needs no window) shows a document.
  struct Child : CMDIChildWnd {
    CDocument* GetActiveDocument() override { return &document; }
    HintDocument document;
  } child;
  frame_.SetActiveChild(&child);
  MSG key{frame_.m_hWnd, WM_KEYDOWN, VK_END, 0, 0, {0, 0}};
  EXPECT_TRUE(started_.app.PreTranslateMessage(&key));
  platform::testing::ProcessPendingMessages();
  EXPECT_EQ(list_.GetTopRecord(), 91);
  list_.DestroyWindow();
  EXPECT_FALSE(started_.app.PreTranslateMessage(&key));
  frame_.SetActiveChild(nullptr);
}

}  // namespace

namespace {

TEST_F(RecordPaging, ARowHeightBelowOneCountsAsOne) {
  FDataTableListbox flat(0, 0, 0);
  ASSERT_TRUE(flat.Attach(21, &dialog_, nullptr, FALSE));
  EXPECT_EQ(flat.GetRowHeight(), 1);
  EXPECT_GT(flat.SizeToRows(FRect(0, 0, 300, 40)), 0);
  flat.UnsubclassWindow();
}

}  // namespace
