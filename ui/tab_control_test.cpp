// The tab wrapper in a real dialog: tabs made from items, and the question of the tabs' owner
// passed up to the control's parent.
#include "ui/tab_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/item_list.h"
#include "messages/private_messages.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/recording_window.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kTabTemplate =
    "dialog\t906\t0\t0\t200\t120\tWS_POPUP|WS_VISIBLE\n"
    "control\tSysTabControl32\t1299\t10\t10\t50\t20\tWS_VISIBLE|WS_TABSTOP\n";

// A dialog that answers the owner question with a mark of its own.
class OwningDialog : public CDialog {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GET_TAB_OWNER) return static_cast<LRESULT>(wParam + lParam + 1000);
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class TabDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kTabTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }

  platform::DialogTemplate template_;
  OwningDialog dialog_;
};

TEST_F(TabDialog, ThreePageItemsGiveThreeTabsFillingTheDialog) {
  FItemList pages;
  pages.AddItem(2001, "Fixes", FALSE);
  pages.AddItem(2002, "Heights", FALSE);
  pages.AddItem(2003, "Engine", FALSE);
  FTabControl tabs;
  // A leftover tab goes first.
  ASSERT_NE(::GetDlgItem(dialog_.m_hWnd, 1299), nullptr);
  TCITEM leftover;
  leftover.mask = TCIF_TEXT;
  leftover.pszText = const_cast<char*>("Old");
  ::SendMessage(::GetDlgItem(dialog_.m_hWnd, 1299), TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&leftover));
  ASSERT_EQ(tabs.SubclassItemWithPages(1299, &dialog_, pages), 1);
  EXPECT_EQ(TabTexts(tabs.m_hWnd), (std::vector<std::string>{"Fixes=2001", "Heights=2002", "Engine=2003"}));
  EXPECT_EQ(tabs.GetCurSel(), 0);
  RECT client;
  dialog_.GetClientRect(&client);
  EXPECT_EQ(Ltrb(RectInParent(tabs.m_hWnd)), Ltrb(client));
  // Without the control, or with no tabs to select, it fails.
  FTabControl missing;
  EXPECT_EQ(missing.SubclassItemWithPages(1300, &dialog_, pages), 0);
  tabs.UnsubclassWindow();
  FTabControl empty;
  EXPECT_EQ(empty.SubclassItemWithPages(1299, &dialog_, FItemList()), 0);
  empty.UnsubclassWindow();
}

TEST_F(TabDialog, TheOwnerQuestionGoesToTheParent) {
  FTabControl tabs;
  ASSERT_TRUE(tabs.SubclassDlgItem(1299, &dialog_));
  EXPECT_EQ(tabs.SendMessage(WM_GET_TAB_OWNER, 3, 4), 1007);
  tabs.UnsubclassWindow();
  FTabControl alone;
  ASSERT_TRUE(alone.Create(WS_POPUP, RECT{0, 0, 100, 50}, nullptr, 1));
  EXPECT_EQ(alone.SendMessage(WM_GET_TAB_OWNER, 3, 4), 0);
  alone.DestroyWindow();
}

}  // namespace
