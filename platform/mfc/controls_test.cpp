/*
 * Checks that control objects attached to a dialog's items both drive their windows and get their
 * notifications back. The host dialog is made from a text template, the list and slider are
 * subclassed onto its items, and a button is created in code. Each helper class records what
 * reaches it, so the test can tell what a control's object took from what the dialog saw.
 */
#include "platform/mfc/controls.h"

#include <gtest/gtest.h>

#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::TemplateFromText;

const char* const kTemplate =
    "dialog\t901\t0\t0\t200\t100\tWS_POPUP|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t5\t100\t60\tWS_CHILD|WS_VISIBLE|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS\n"
    "control\tmsctls_trackbar32\t11\t110\t5\t80\t20\tWS_CHILD|WS_VISIBLE\n";

class RowList : public CListBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    // Keeps the row and the reason for the draw, so the test can tell a selection change from a
    // full repaint.
    drawn.emplace_back(item->itemID, item->itemAction);
    if (item->itemState & ODS_SELECTED) ++selected;
  }
  std::vector<std::pair<UINT, UINT>> drawn;
  int selected = 0;
};

class Slider : public CSliderCtrl {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A reflected message arrives as its own number plus WM_REFLECT_BASE. Returning TRUE marks it
    // as taken; the rest must go to the base, or the trackbar itself would stop working.
    if (message == WM_REFLECT_BASE + WM_HSCROLL) {
      codes.push_back(LOWORD(wParam));
      return TRUE;
    }
    return CSliderCtrl::WindowProc(message, wParam, lParam);
  }
  std::vector<int> codes;
};

class Host : public CDialog {
 public:
  void OnHScroll(UINT code, UINT position, CWnd* bar) override {
    ++scrolls;
    // The base call is what reflects the scroll to the slider; without it codes would stay empty.
    CDialog::OnHScroll(code, position, bar);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Only commands the base left unhandled are recorded.
    if (CDialog::OnCommand(wParam, lParam)) return TRUE;
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return FALSE;
  }
  int scrolls = 0;
  std::vector<std::pair<int, int>> commands;
};

TEST(FrameworkControls, WrappersDrawTheirRowsAndTakeTheirScrollsThroughReflection) {
  platform::DialogTemplate t = TemplateFromText(kTemplate);
  Host host;
  ASSERT_TRUE(host.CreateIndirect(&t));
  RowList list;
  Slider slider;
  ASSERT_TRUE(list.SubclassDlgItem(10, &host));
  ASSERT_TRUE(slider.SubclassDlgItem(11, &host));

  list.AddString("one");
  list.AddString("two");
  list.SetItemDataPtr(1, &list);
  EXPECT_EQ(list.GetItemDataPtr(1), &list);
  EXPECT_EQ(list.SetCurSel(1), 1);
  // Nothing was selected before, so moving to row 1 redraws that row alone, and no other row has a
  // selection to lose.
  EXPECT_EQ(list.drawn, (std::vector<std::pair<UINT, UINT>>{{1, ODA_SELECT}}));
  EXPECT_EQ(list.selected, 1);
  CString text;
  list.GetText(0, text);
  EXPECT_STREQ(text, "one");

  slider.SetRange(0, 4);
  slider.SetPos(2);
  int min = -1;
  int max = -1;
  slider.GetRange(min, max);
  EXPECT_EQ(max, 4);
  ::SendMessage(slider.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  ::SendMessage(slider.m_hWnd, WM_KEYUP, VK_RIGHT, 0);
  EXPECT_EQ(slider.GetPos(), 3);
  // The key press moves the thumb from 2 to 3 and sends TB_LINEDOWN; the release sends
  // TB_ENDTRACK.
  EXPECT_EQ(slider.codes, (std::vector<int>{TB_LINEDOWN, TB_ENDTRACK}));
  EXPECT_EQ(host.scrolls, 2);  // the dialog's handler ran, and its base let the slider take them

  // A button made in code: its clicks are the dialog's.
  CButton check;
  ASSERT_TRUE(check.Create("Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{5, 70, 80, 85}, &host, 12));
  ::SendMessage(check.m_hWnd, BM_CLICK, 0, 0);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  EXPECT_EQ(host.commands.back(), std::make_pair(12, static_cast<int>(BN_CLICKED)));

  // Detaches both objects while their windows still exist, so the destruction that follows does
  // not run through them.
  list.UnsubclassWindow();
  slider.UnsubclassWindow();
  host.DestroyWindow();
}

}  // namespace
