// The select-items and pick-item dialogs on their own templates, run modally under a main
// window and driven by the harness: button states, the ids given back, sizing to the list.
#include "ui/selection_dialogs.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "graphics/application.h"
#include "platform/testing/main_window_stand_in.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/pointer.h"
#include "ui/string_ids.h"
#include "ui/ui_test_support.h"

using platform::testing::WhenNextDialogStarts;

namespace {

// Gives each test four items, ids 11 to 14 in rows 0 to 3, and a selection holding all of them. A
// test queues a handler with WhenNextDialogStarts and then runs the dialog; the handler works on
// the live window, and the results are checked once the modal call has returned.
class SelectionDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    // The ids differ from the row numbers, so a dialog that gave back rows instead of ids would
    // fail.
    for (LONG id : {11, 12, 13, 14}) items_.AddItem(id, CString("style ") + CString(std::to_string(id).c_str()), FALSE);
    all_ = FDWORDList::FromItems(items_);
  }
  static FItemList ManyItems(int count) {
    FItemList items;
    for (int k = 1; k <= count; ++k) items.AddItem(k, "entry", FALSE);
    return items;
  }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // Sends the dialog the command a clicked button would send, without going through the mouse; a
  // disabled button's command would be sent too, so tests check the enabled state separately.
  static void Press(HWND dialog, int id) {
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  }
  // A click at x on a row of the dialog's list.
  static void ClickRow(HWND dialog, int listId, int row, int x) {
    HWND list = GetDlgItem(dialog, listId);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    // The vertical middle of the row, in the list's own client coordinates, as mouse messages
    // carry them.
    const LPARAM at = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>((r.top + r.bottom) / 2));
    SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessage(list, WM_LBUTTONUP, 0, at);
  }
  // Finds the C++ object attached to the list's window; null when the dialog has not attached a
  // check list to it, which callers have to test.
  static FCheckListbox* CheckList(HWND dialog) {
    return dynamic_cast<FCheckListbox*>(CWnd::FromHandlePermanent(GetDlgItem(dialog, FSelectItemsDialog::kList)));
  }
  static std::vector<DWORD> Values(const FDWORDList& list) {
    std::vector<DWORD> values;
    for (int k = 0; k < list.GetCount(); ++k) values.push_back(list.GetValueAt(k));
    return values;
  }
  static RECT ItemRect(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // Two points, so both corners of the rectangle are turned from screen into dialog coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static int ClientHeight(HWND dialog) {
    RECT r;
    GetClientRect(dialog, &r);
    return r.bottom;
  }

  // Members are constructed in this order and destroyed in reverse, so the application object
  // exists before the main window and outlives it.
  FApplication app_;
  platform::testing::MainWindowStandIn main_;
  FItemList items_;
  FDWORDList all_;
};

}  // namespace

// Starts with each row checked, clears them through the button and cancels. Covers both ends of
// the button rule and shows that Cancel gives an empty list rather than what was offered.
TEST_F(SelectionDialogs, AllSelectedThenClear) {
  FSelectItemsDialog dialog(items_, &all_, 0);
  WhenNextDialogStarts([&](HWND d) {
    FCheckListbox* list = CheckList(d);
    EXPECT_NE(list, nullptr);
    // EXPECT_NE does not stop the handler, and the ASSERT forms cannot be used in a function that
    // returns a value, so a null list leaves here.
    if (!list) return IDCANCEL;
    EXPECT_EQ(Values(list->GetCheckedIds()), (std::vector<DWORD>{11, 12, 13, 14}));
    EXPECT_FALSE(Enabled(d, FSelectItemsDialog::kAll));
    EXPECT_TRUE(Enabled(d, FSelectItemsDialog::kClear));
    EXPECT_TRUE(Enabled(d, IDOK)) << "the selection offered can be taken as it is";
    Press(d, FSelectItemsDialog::kClear);
    EXPECT_TRUE(list->GetCheckedIds().IsEmpty());
    EXPECT_FALSE(Enabled(d, FSelectItemsDialog::kClear));
    EXPECT_TRUE(Enabled(d, FSelectItemsDialog::kAll));
    EXPECT_TRUE(Enabled(d, IDOK));
    return IDCANCEL;
  });
  const FDWORDList cancelled = dialog.GetSelection();
  EXPECT_TRUE(cancelled.IsEmpty());  // not the initial selection
  EXPECT_EQ(cancelled.GetNullValue(), 0x80000000u);
}

// Rows 1 and 3 hold ids 12 and 14; clicking them takes their checks away, which leaves 11 and 13
// for OK to give back.
TEST_F(SelectionDialogs, OkGivesTheCheckedIdsInRowOrder) {
  FSelectItemsDialog dialog(items_, &all_, static_cast<int>(kIdsCupTurnpointStyles));
  std::string caption;
  WhenNextDialogStarts([&](HWND d) {
    char text[128] = {};
    GetWindowText(d, text, sizeof text);
    // Copied out of the handler because the window is gone by the time the caption is compared.
    caption = text;
    // A click 6 units from the left edge changes the row's check.
    ClickRow(d, FSelectItemsDialog::kList, 1, 6);
    ClickRow(d, FSelectItemsDialog::kList, 3, 6);
    // A picture of the dialog is saved just when this environment variable names a folder; the
    // checks do not depend on it.
    if (const char* folder = std::getenv("SKORVELAN_RENDER_FOLDER"))
      platform::testing::SaveWindowPng(d, std::string(folder) + "/select_items.png");
    EXPECT_TRUE(Enabled(d, IDOK));
    EXPECT_TRUE(Enabled(d, FSelectItemsDialog::kAll));
    Press(d, IDOK);
    // OK has already decided the result by now: GetSelection would give an empty list if this
    // IDCANCEL counted.
    return IDCANCEL;
  });
  // The dialog runs inside this call, so the caption can be checked only after it.
  EXPECT_EQ(Values(dialog.GetSelection()), (std::vector<DWORD>{11, 13}));
  EXPECT_EQ(caption, "Select CUP styles that are turnpoints");
}

// Compares 2 items with 40 in each dialog. Only the order of the sizes is checked, not pixel
// values, which depend on fonts and screen.
TEST_F(SelectionDialogs, SelectShrinksWithFewItemsAndPickGrowsWithMany) {
  auto measure = [&](FDialog& dialog, int listId, const FItemList& items) {
    (void)items;
    std::pair<int, int> sizes;
    WhenNextDialogStarts([&](HWND d) {
      // First the client height, then the top of OK: the window and the buttons must both follow
      // the list.
      sizes = {ClientHeight(d), ItemRect(d, IDOK).top};
      EXPECT_GT(ItemRect(d, IDOK).top, ItemRect(d, listId).bottom);
      return IDCANCEL;
    });
    dialog.DoModal();
    return sizes;
  };
  FItemList two = ManyItems(2);
  FItemList forty = ManyItems(40);
  FSelectItemsDialog fewSelect(two, nullptr, 0);
  FSelectItemsDialog manySelect(forty, nullptr, 0);
  const auto few = measure(fewSelect, FSelectItemsDialog::kList, two);
  const auto many = measure(manySelect, FSelectItemsDialog::kList, forty);
  EXPECT_LT(few.first, many.first);
  EXPECT_LT(few.second, many.second);

  FPickItemDialog fewPick(two, "waypoint");
  FPickItemDialog manyPick(forty, "waypoint");
  const auto small = measure(fewPick, FPickItemDialog::kList, two);
  const auto large = measure(manyPick, FPickItemDialog::kList, forty);
  EXPECT_LT(small.first, large.first);
  EXPECT_LT(small.second, large.second);
}

// Id 13 is the third item, so row 2 must be selected at the start; a click on row 3 then changes
// the pick to id 14.
TEST_F(SelectionDialogs, PickStartsOnTheCurrentElement) {
  items_.SelectId(13);
  FPickItemDialog dialog(items_, "style");
  WhenNextDialogStarts([&](HWND d) {
    EXPECT_EQ(SendMessage(GetDlgItem(d, FPickItemDialog::kList), LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(Enabled(d, IDOK));
    EXPECT_EQ(LOWORD(SendMessage(d, DM_GETDEFID, 0, 0)), IDOK);
    ClickRow(d, FPickItemDialog::kList, 3, 20);
    Press(d, IDOK);
    return IDCANCEL;
  });
  const FIntegerItem picked = dialog.Pick();
  EXPECT_EQ(picked.GetId(), 14);
  EXPECT_EQ(picked.GetValue(), IDOK);
  EXPECT_EQ(dialog.GetPrompt(), "style");
}

// With no current element nothing is selected, so Cancel is the default button until a row is
// clicked.
TEST_F(SelectionDialogs, PickWithoutCurrentElementWaitsForASelection) {
  FPickItemDialog dialog(items_, "style");
  WhenNextDialogStarts([&](HWND d) {
    EXPECT_EQ(SendMessage(GetDlgItem(d, FPickItemDialog::kList), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_FALSE(Enabled(d, IDOK));
    EXPECT_EQ(LOWORD(SendMessage(d, DM_GETDEFID, 0, 0)), IDCANCEL);
    ClickRow(d, FPickItemDialog::kList, 0, 20);
    EXPECT_TRUE(Enabled(d, IDOK));
    EXPECT_EQ(LOWORD(SendMessage(d, DM_GETDEFID, 0, 0)), IDOK);
    return IDCANCEL;
  });
  const FIntegerItem cancelled = dialog.Pick();
  // Row 0 was selected when the dialog was cancelled, yet the id is 0: a selection counts only
  // through OK.
  EXPECT_EQ(cancelled.GetId(), 0);
  EXPECT_EQ(cancelled.GetValue(), IDCANCEL);
}

// Runs the dialog twice with no items. Each run must come back as cancelled with id 0, while the
// error box may appear only once for both.
TEST_F(SelectionDialogs, EmptyPickListIsReportedOnceAndCancels) {
  const FItemList none;
  for (int run = 0; run < 2; ++run) {
    FPickItemDialog dialog(none, "style");
    const FIntegerItem picked = dialog.Pick();
    EXPECT_EQ(picked.GetId(), 0);
    EXPECT_EQ(picked.GetValue(), IDCANCEL);
  }
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'SelItmDlg:nIniDlg:E001'"}));
  platform::testing::ResetModalScript();
}
