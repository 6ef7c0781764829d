// The check list box on a real dialog: states per row kept through inserts and deletes, clicks
// on the box and Space stepping the state, disabled rows refusing, and the boxes as drawn.
#include "platform/mfc/check_list_box.h"

#include <gtest/gtest.h>

#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/system_metrics.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"

namespace {

const char* const kCheckListTemplate =
    "dialog\t902\t0\t0\t160\t100\tWS_POPUP|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t5\t120\t80\tWS_CHILD|WS_VISIBLE|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOTIFY\n";

// Counts the check notifications and still passes them on to CDialog.
class CheckHost : public CDialog {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == CLBN_CHKCHANGE) ++changes;
    return CDialog::OnCommand(wParam, lParam);
  }
  int changes = 0;
};

class CheckList : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kCheckListTemplate);
    ASSERT_TRUE(host_.CreateIndirect(&template_));
    // The object is attached before the rows are added, because AddString works on its window.
    ASSERT_TRUE(list_.SubclassDlgItem(10, &host_));
    for (const char* text : {"  one", "  two", "  three"}) list_.AddString(text);
  }
  void TearDown() override { host_.DestroyWindow(); }
  // Presses and releases at the middle height of the row. The box area is 17 pixels wide, so x = 6
  // hits the box and x = 60 the text.
  void ClickRow(int index, int x) {
    RECT row;
    ASSERT_NE(list_.GetItemRect(index, &row), LB_ERR);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>((row.top + row.bottom) / 2));
    list_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list_.SendMessage(WM_LBUTTONUP, 0, at);
  }
  std::vector<int> Checks() const {
    std::vector<int> checks;
    for (int i = 0; i < list_.GetCount(); ++i) checks.push_back(list_.GetCheck(i));
    return checks;
  }

  platform::DialogTemplate template_;
  CheckHost host_;
  CCheckListBox list_;
};

}  // namespace

TEST_F(CheckList, StatesFollowTheirRows) {
  list_.SetCheck(1, 1);
  list_.SetCheck(2, 2);
  list_.Enable(2, FALSE);
  list_.InsertString(0, "  zero");
  // The states 0, 1, 2 move down one row behind the new one; deleting row 2 then removes the 1 and
  // leaves 0, 0, 2.
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 1, 2}));
  EXPECT_FALSE(list_.IsEnabled(3));
  list_.DeleteString(2);
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(list_.GetCheck(7), 0);
  EXPECT_FALSE(list_.IsEnabled(-1));
  list_.ResetContent();
  list_.AddString("  again");
  // A row added after the reset starts from the defaults instead of taking over an old state.
  EXPECT_EQ(Checks(), (std::vector<int>{0}));
  EXPECT_TRUE(list_.IsEnabled(0));
}

TEST_F(CheckList, ClickOnTheBoxOrSpaceToggles) {
  ClickRow(1, 6);
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(host_.changes, 1);
  ClickRow(1, 60);  // on the text: selects only
  EXPECT_EQ(Checks(), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(list_.GetCurSel(), 1);
  // The click on the text left row 1 current, so Space steps its check from 1 back to 0.
  list_.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0}));

  list_.SetCheckStyle(BS_AUTO3STATE);
  for (int expected : {1, 2, 0}) {
    ClickRow(0, 6);
    EXPECT_EQ(list_.GetCheck(0), expected);
  }
  list_.SetCheckStyle(BS_AUTOCHECKBOX);
  // Two-state mode never steps to 2 by itself, so the program sets it here.
  list_.SetCheck(2, 2);
  ClickRow(2, 6);  // indeterminate steps to checked
  EXPECT_EQ(list_.GetCheck(2), 1);
}

TEST_F(CheckList, DisabledRowsRefuseTheUser) {
  list_.Enable(0, FALSE);
  // Compared again after the click and Space, to show that a refused toggle does not notify the
  // parent either.
  const int before = host_.changes;
  ClickRow(0, 6);
  list_.SetCurSel(0);
  list_.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(list_.GetCheck(0), 0);
  EXPECT_EQ(host_.changes, before);
  list_.SetCheck(0, 1);  // the program still may
  EXPECT_EQ(list_.GetCheck(0), 1);
}

TEST_F(CheckList, DrawsAMarkInCheckedBoxesOnly) {
  list_.SetCheck(0, 1);
  RECT first, second;
  list_.GetItemRect(0, &first);
  list_.GetItemRect(1, &second);
  const auto shot = platform::testing::SnapshotWindow(list_.m_hWnd);
  // Counts dark pixels in the 9 by 9 inside of the box. With the row starting at x = 0 the frame
  // lies at x = 2 and 14 and at top and top + 12, so the sampled x 4 to 12 and y top + 2 to top +
  // 10 miss it.
  auto darkInBox = [&](const RECT& row) {
    int dark = 0;
    const int top = row.top + (row.bottom - row.top - 13) / 2;
    for (int y = top + 2; y < top + 11; ++y)
      for (int x = 4; x < 13; ++x) {
        const COLORREF c = shot.At(x, y);
        // The three channels add up to 0 for black and 765 for white; below 300 counts as dark.
        dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 ? 1 : 0;
      }
    return dark;
  };
  EXPECT_GT(darkInBox(first), 8);
  EXPECT_EQ(darkInBox(second), 0);
}
