// List box wrappers in a real dialog: loading, selecting, the cache that outlives the window,
// measuring and growing to the rows.
#include "ui/list_box.h"

#include <gtest/gtest.h>

#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/gdi/gdi.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "ui/ui_test_support.h"

namespace {

// Box 10 takes a single selection; box 11 has LBS_EXTENDEDSEL, the style that SetCurSel refuses.
const char* const kTemplate =
    "dialog\t903\t0\t0\t200\t150\tWS_POPUP|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t5\t90\t40\tWS_CHILD|WS_VISIBLE|LBS_NOTIFY\n"
    "control\tListBox\t11\t100\t5\t90\t40\tWS_CHILD|WS_VISIBLE|LBS_EXTENDEDSEL\n";

// Gives the tests a real dialog with two list boxes, three names and two items with the ids 7 and
// 9. The lists are filled after the dialog is created and loaded by the tests themselves.
class ListDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    for (const char* name : {"Alpha", "Bravo", "Charlie"}) names_.Add(name, FALSE, TRUE);
    items_.AddItem(7, "seven", FALSE);
    items_.AddItem(9, "nine", FALSE);
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }

  platform::DialogTemplate template_;
  CDialog dialog_;
  FStringList names_;
  FItemList items_;
};

// Counts the LB_SETCURSEL messages that reach the window, so a test can tell a selection that was
// left alone from one that was set again to the same row.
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
  ASSERT_TRUE(list.SubclassWithItems(10, &dialog_, items_, static_cast<COLORREF>(-1), "0000"));
  EXPECT_GT(list.GetContentWidth(), 0);
  EXPECT_EQ(list.GetItemDataAt(1), 9u);
  // There are two items, so index 2 is just past the end: the data reads as 0 and the text as
  // empty.
  EXPECT_EQ(list.GetItemDataAt(2), 0u);
  EXPECT_EQ(list.GetText(2), "");
  EXPECT_FALSE(list.HasSelection());

  EXPECT_TRUE(list.SelectByData(9));
  EXPECT_EQ(list.GetSelectedText(), "nine");
  const int sent = list.setCurSel;
  EXPECT_TRUE(list.SelectByData(9));  // already selected: nothing sent
  EXPECT_EQ(list.setCurSel, sent);
  EXPECT_FALSE(list.SelectByData(42));
  // The failed search for 42 has left the earlier selection standing.
  EXPECT_EQ(list.GetSelectedValue(), 9u);

  EXPECT_TRUE(list.SetCurSel(-1));
  EXPECT_FALSE(list.HasSelection());
  EXPECT_EQ(list.GetSelectedValue(), 0u);
  // Five is out of range, which has to fail although clearing with -1 succeeds on the same system
  // answer.
  EXPECT_FALSE(list.SetCurSel(5));

  EXPECT_TRUE(list.LoadStrings(names_));
  // Loading replaces the two items, so the last index is 2 and not 4.
  EXPECT_EQ(list.GetLastIndex(), 2);
  EXPECT_EQ(list.GetItemDataAt(0), 0u);
  EXPECT_FALSE(FListBox().SubclassWithItemsIfAny(10, &dialog_, nullptr, 0, ""));
}

TEST_F(ListDialog, SeveralSelectionBoxesRefuseSetCurSel) {
  // The refusal is reported through the application object, so one has to exist for the box to
  // appear.
  FApplication app;
  AnswerErrorBoxes();
  FListBox list;
  ASSERT_TRUE(list.SubclassWithStrings(11, &dialog_, names_, static_cast<COLORREF>(-1), 0));
  list.SetSel(1, TRUE);
  EXPECT_FALSE(list.SetCurSel(0));
  // Row 1 is still selected and row 0 is not, so the refused call didn't touch the selection.
  EXPECT_EQ(list.GetSel(1), 1);
  EXPECT_EQ(list.GetSel(0), 0);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'LstBox:Sel1:E001'"}));
}

TEST_F(ListDialog, TheCacheAnswersAfterTheWindowHasGone) {
  FListBox cached, uncached;
  ASSERT_TRUE(cached.SubclassWithItems(10, &dialog_, items_, RGB(200, 200, 200), ""));
  ASSERT_TRUE(uncached.SubclassWithStrings(11, &dialog_, names_, static_cast<COLORREF>(-1), 0));
  cached.SetCurSel(0);
  EXPECT_EQ(cached.UpdateCache(), 7u);
  // Nine is selected when the window goes, but the cache still holds seven: a selection change
  // alone doesn't refresh it.
  cached.SetCurSel(1);  // after the update: not in the cache
  dialog_.DestroyWindow();
  EXPECT_EQ(cached.GetSelectedText(), "seven");
  EXPECT_EQ(cached.GetSelectedValue(), 7u);
  // UpdateCache was never called on this box, so the cache has its initial empty text and 0.
  EXPECT_EQ(uncached.GetSelectedText(), "");
  EXPECT_EQ(uncached.GetSelectedValue(), 0u);
}

TEST_F(ListDialog, ContentHeightAndGrowing) {
  // A box without entries still claims its minimum rows: 5 times 16 is 80.
  FListBox empty(5);
  ASSERT_TRUE(empty.Attach(10, &dialog_));
  empty.SetItemHeight(0, 16);
  EXPECT_EQ(empty.GetContentHeight(), 80);

  FStringList many;
  // 3000 rows of 16 would be 48000 pixels, well over the limit of 32767.
  for (int k = 0; k < 3000; ++k) many.Add("row", FALSE, TRUE);
  FListBox full;
  ASSERT_TRUE(full.SubclassWithStrings(11, &dialog_, many, static_cast<COLORREF>(-1), 0));
  full.SetItemHeight(0, 16);
  EXPECT_EQ(full.GetContentHeight(), 32767);
}

TEST_F(ListDialog, FitHeightGrowsButNeverShrinks) {
  FListBox list;
  // The extra 4 pixels a row make the content taller, which gives the box more reason to grow.
  ASSERT_TRUE(list.SubclassWithStrings(10, &dialog_, names_, static_cast<COLORREF>(-1), 4));
  const RECT before = RectInParent(list.m_hWnd);
  RECT client;
  ::GetClientRect(list.m_hWnd, &client);
  const int rows = list.GetContentHeight();
  const int grown = list.FitHeight(FALSE);
  // The client's top is 0, so its bottom is its height. Whether the box has to grow depends on the
  // font, hence the maximum with 0.
  EXPECT_EQ(grown, std::max(0, rows - static_cast<int>(client.bottom)));
  EXPECT_EQ(RectInParent(list.m_hWnd).bottom - before.bottom, grown);
  // After growing, the rows fit, so a second call finds no difference.
  EXPECT_EQ(list.FitHeight(FALSE), 0);

  FStringList one;
  one.Add("only", FALSE, TRUE);
  // One row now needs less than the height fitted to three, and the box has to keep its rectangle.
  list.LoadStrings(one);
  const RECT fitted = RectInParent(list.m_hWnd);
  EXPECT_EQ(list.FitHeight(FALSE), 0);
  EXPECT_EQ(Ltrb(RectInParent(list.m_hWnd)), Ltrb(fitted));
}

namespace {

// A row drawn onto a memory bitmap of the screen's kind.
class RowImage {
 public:
  // Fills the bitmap with a colour that the drawing code doesn't use, so a pixel that still has it
  // was never painted.
  RowImage() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give
    // one without colours.
    bitmap = CreateCompatibleBitmap(screen, 200, 20);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 200, 20};
    HBRUSH grey = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, grey);
    DeleteObject(grey);
  }
  ~RowImage() {
    // A bitmap can't be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  DRAWITEMSTRUCT Item(UINT id, UINT action, UINT state) const {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = id;
    item.itemAction = action;
    item.itemState = state;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 20};
    return item;
  }
  // Counts over the full height of 20, from left up to but not including right.
  int Count(COLORREF colour, int left, int right) const {
    int n = 0;
    for (int x = left; x < right; ++x)
      for (int y = 0; y < 20; ++y) n += GetPixel(dc, x, y) == colour;
    return n;
  }

  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

}  // namespace

TEST_F(ListDialog, ItemRowsShowNameAndNumber) {
  FItemListbox list;
  // The third row, with index 2. A list box shows its 0 as a number, where the item combo leaves
  // it out.
  items_.AddItem(0, "zero", FALSE);
  // The empty sample makes the content width 0, so the number column ends at the row's right edge.
  ASSERT_TRUE(list.SubclassWithItems(10, &dialog_, items_, static_cast<COLORREF>(-1), ""));
  RowImage selected;
  DRAWITEMSTRUCT item = selected.Item(2, ODA_DRAWENTIRE, ODS_SELECTED);
  list.DrawItem(&item);
  EXPECT_GT(selected.Count(RGB(48, 96, 96), 0, 200), 0);
  EXPECT_GT(selected.Count(RGB(255, 255, 255), 150, 200), 0);  // "0" at the right
  // No filler colour is left, so the name and number columns together cover the row without a
  // seam.
  EXPECT_EQ(selected.Count(RGB(1, 2, 3), 0, 200), 0);

  RowImage focused;
  // Only the action asks for focus and the row isn't selected, so the background is white and a
  // mark shows up against it.
  item = focused.Item(0, ODA_FOCUS, 0);
  list.DrawItem(&item);
  EXPECT_EQ(GetPixel(focused.dc, 0, 0), RGB(255, 255, 255));
  EXPECT_NE(GetPixel(focused.dc, 2, 2), RGB(255, 255, 255));  // the focus mark
}

TEST_F(ListDialog, ItemRowsOfABrushedBoxLookAlike) {
  FApplication app;
  AnswerErrorBoxes();
  FItemListbox list;
  ASSERT_TRUE(list.SubclassWithItems(10, &dialog_, items_, RGB(200, 200, 200), ""));
  RowImage row;
  // The row is selected and in focus, the two states that would change its look if the box had no
  // brush.
  DRAWITEMSTRUCT item = row.Item(0, ODA_DRAWENTIRE | ODA_FOCUS, ODS_SELECTED);
  list.DrawItem(&item);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(GetPixel(row.dc, 2, 2), face);  // no focus mark
  EXPECT_EQ(row.Count(RGB(48, 96, 96), 0, 200), 0);
  list.DrawItem(nullptr);
  // The qualified call goes past the override to the base method, so each of the two reports its
  // own place.
  list.FListBox::DrawItem(nullptr);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'ItmLstbx:DrwItm:E001'",
                                                        "E0505  System error detected at: 'Lstbx:DrwItm:E001'"}));
}
