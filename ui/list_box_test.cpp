// List box wrappers in a real dialog: loading, selecting, the cache that outlives the window,
// measuring and growing to the rows.
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "messages/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_messages.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kTemplate =
    "dialog\t903\t0\t0\t200\t150\tWS_POPUP|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t5\t90\t40\tWS_CHILD|WS_VISIBLE|LBS_NOTIFY\n"
    "control\tListBox\t11\t100\t5\t90\t40\tWS_CHILD|WS_VISIBLE|LBS_EXTENDEDSEL\n";

class ListDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Template = platform::testing::TemplateFromText(kTemplate);
    ASSERT_TRUE(Dialog.CreateIndirect(&Template));
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) Names.Add(name, FALSE, TRUE);
    Items.AddItem(7, "seven", FALSE);
    Items.AddItem(9, "nine", FALSE);
  }
  void TearDown() override {
    if (Dialog.m_hWnd) Dialog.DestroyWindow();
  }

  platform::DialogTemplate Template;
  CDialog Dialog;
  FStringList Names;
  FItemList Items;
};

class CountingList : public FListBox {
 public:
  using FListBox::FListBox;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == LB_SETCURSEL) ++setCurSel;
    return FListBox::WindowProc(message, wParam, lParam);
  }
  int setCurSel = 0;
};

}  // namespace

TEST_F(ListDialog, LoadsAndSelectsByIndexAndData) {
  CountingList list;
  ASSERT_TRUE(list.SubclassWithItems(10, &Dialog, Items, static_cast<COLORREF>(-1), "0000"));
  EXPECT_GT(list.GetContentWidth(), 0);
  EXPECT_EQ(list.GetItemDataAt(1), 9u);
  EXPECT_EQ(list.GetItemDataAt(2), 0u);
  EXPECT_EQ(list.GetText(2), "");
  EXPECT_FALSE(list.HasSelection());

  EXPECT_TRUE(list.SelectByData(9));
  EXPECT_EQ(list.GetSelectedText(), "nine");
  const int sent = list.setCurSel;
  EXPECT_TRUE(list.SelectByData(9));  // already selected: nothing sent
  EXPECT_EQ(list.setCurSel, sent);
  EXPECT_FALSE(list.SelectByData(42));
  EXPECT_EQ(list.GetSelectedValue(), 9u);

  EXPECT_TRUE(list.SetCurSel(-1));
  EXPECT_FALSE(list.HasSelection());
  EXPECT_EQ(list.GetSelectedValue(), 0u);
  EXPECT_FALSE(list.SetCurSel(5));

  EXPECT_TRUE(list.LoadStrings(Names));
  EXPECT_EQ(list.GetLastIndex(), 2);
  EXPECT_EQ(list.GetItemDataAt(0), 0u);
  EXPECT_FALSE(FListBox().SubclassWithItemsIfAny(10, &Dialog, nullptr, 0, ""));
}

TEST_F(ListDialog, SeveralSelectionBoxesRefuseSetCurSel) {
  FApplication app;
  AnswerErrorBoxes();
  FListBox list;
  ASSERT_TRUE(list.SubclassWithStrings(11, &Dialog, Names, static_cast<COLORREF>(-1), 0));
  list.SetSel(1, TRUE);
  EXPECT_FALSE(list.SetCurSel(0));
  EXPECT_EQ(list.GetSel(1), 1);
  EXPECT_EQ(list.GetSel(0), 0);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'LstBox:Sel1:E001'"}));
}

TEST_F(ListDialog, TheCacheAnswersAfterTheWindowHasGone) {
  FListBox cached, uncached;
  ASSERT_TRUE(cached.SubclassWithItems(10, &Dialog, Items, RGB(200, 200, 200), ""));
  ASSERT_TRUE(uncached.SubclassWithStrings(11, &Dialog, Names, static_cast<COLORREF>(-1), 0));
  cached.SetCurSel(0);
  EXPECT_EQ(cached.UpdateCache(), 7u);
  cached.SetCurSel(1);  // after the update: not in the cache
  Dialog.DestroyWindow();
  EXPECT_EQ(cached.GetSelectedText(), "seven");
  EXPECT_EQ(cached.GetSelectedValue(), 7u);
  EXPECT_EQ(uncached.GetSelectedText(), "");
  EXPECT_EQ(uncached.GetSelectedValue(), 0u);
}

TEST_F(ListDialog, ContentHeightAndGrowing) {
  FListBox empty(5);
  ASSERT_TRUE(empty.Attach(10, &Dialog));
  empty.SetItemHeight(0, 16);
  EXPECT_EQ(empty.GetContentHeight(), 80);

  FStringList many;
  for (int k = 0; k < 3000; ++k) many.Add("row", FALSE, TRUE);
  FListBox full;
  ASSERT_TRUE(full.SubclassWithStrings(11, &Dialog, many, static_cast<COLORREF>(-1), 0));
  full.SetItemHeight(0, 16);
  EXPECT_EQ(full.GetContentHeight(), 32767);
}

TEST_F(ListDialog, FitHeightGrowsButNeverShrinks) {
  FListBox list;
  ASSERT_TRUE(list.SubclassWithStrings(10, &Dialog, Names, static_cast<COLORREF>(-1), 4));
  const RECT before = RectInParent(list.m_hWnd);
  RECT client;
  ::GetClientRect(list.m_hWnd, &client);
  const int rows = list.GetContentHeight();
  const int grown = list.FitHeight(FALSE);
  EXPECT_EQ(grown, std::max(0, rows - static_cast<int>(client.bottom)));
  EXPECT_EQ(RectInParent(list.m_hWnd).bottom - before.bottom, grown);
  EXPECT_EQ(list.FitHeight(FALSE), 0);

  FStringList one;
  one.Add("only", FALSE, TRUE);
  list.LoadStrings(one);
  const RECT fitted = RectInParent(list.m_hWnd);
  EXPECT_EQ(list.FitHeight(FALSE), 0);
  EXPECT_EQ(Ltrb(RectInParent(list.m_hWnd)), Ltrb(fitted));
}
