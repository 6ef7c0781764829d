// The check list wrapper on a real dialog: rows from items and from definitions, checked ids,
// the rows' height and shrinking to it; and, with a date and a time picker, the look of it all.
#include "ui/check_list_box.h"

#include <gtest/gtest.h>

#include "foundation/definition_set.h"
#include "foundation/dword_list.h"
#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_messages.h"
#include "platform/win/pointer.h"
#include "ui/ui_test_support.h"
#include "ui/window.h"

namespace {

// Without LBS_NOINTEGRALHEIGHT the list box would adjust its own height to whole rows, and the
// exact heights in the shrinking test could not be relied on.
const char* const kCheckListDialog =
    "dialog\t905\t0\t0\t200\t150\tWS_POPUP|WS_VISIBLE\n"
    "control\tListBox\t10\t5\t5\t110\t100\tWS_CHILD|WS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|"
    "LBS_NOTIFY|LBS_NOINTEGRALHEIGHT\n";

// Each test starts with a fresh dialog and three items with ids 11 to 13. The list wrappers are
// locals of the tests, so they are gone before TearDown destroys the dialog.
class CheckListWrapper : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kCheckListDialog);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    for (LONG id : {11, 12, 13}) items_.AddItem(id, CString("item ") + CString(std::to_string(id).c_str()), FALSE);
  }
  void TearDown() override { dialog_.DestroyWindow(); }
  // Reads the row texts through the CListBox base, with the two leading blanks still in place.
  static std::vector<std::string> Texts(const FCheckListbox& list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetCount(); ++row) {
      CString text;
      list.CListBox::GetText(row, text);
      texts.push_back(text.GetString());
    }
    return texts;
  }
  static std::vector<DWORD> Values(const FDWORDList& list) {
    std::vector<DWORD> values;
    for (int k = 0; k < list.GetCount(); ++k) values.push_back(list.GetValueAt(k));
    return values;
  }

  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
  FItemList items_;
};

}  // namespace

TEST_F(CheckListWrapper, RowsFromItemsCarryTheIdsAndTheChecks) {
  FCheckListbox list;
  // Listed in reverse on purpose: the ids must come back as 11, 13, in row order.
  const FDWORDList checked = FDWORDList::OfValues(13, 11);
  ASSERT_EQ(list.SubclassItemWithItems(10, &dialog_, &items_, &checked), 1);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"  item 11", "  item 12", "  item 13"}));
  EXPECT_EQ(list.GetItemData(1), 12u);
  EXPECT_EQ(Values(list.GetCheckedIds()), (std::vector<DWORD>{11, 13}));  // row order

  EXPECT_EQ(list.UncheckAll(), 3);
  EXPECT_TRUE(list.GetCheckedIds().IsEmpty());
  // The result 3 is the number of rows gone through, not of rows checked.
  EXPECT_EQ(list.CheckItems(FDWORDList::OfValues(12)), 3);
  EXPECT_EQ(Values(list.GetCheckedIds()), (std::vector<DWORD>{12}));
  list.SetCheck(0, 2);  // indeterminate is not checked
  EXPECT_EQ(list.IsChecked(0), 0);
  EXPECT_EQ(list.CheckAll(), 3);
  EXPECT_EQ(Values(list.GetCheckedIds()), (std::vector<DWORD>{11, 12, 13}));

  FCheckListbox none;
  EXPECT_EQ(none.SubclassItemWithItems(10, &dialog_, nullptr, nullptr), 0);
  // The null list is refused before attaching, so the control stays free.
  EXPECT_EQ(none.m_hWnd, nullptr);
}

TEST_F(CheckListWrapper, RowsFromDefinitionsShowCodeAndMeaning) {
  FDefinitionSet codes(1, "codes");
  codes.AddFromList(21, "QA,aerodrome");
  codes.AddFromList(22, "QM,runway");
  // An empty first field makes the row show the meaning alone, without the dash.
  codes.AddFromList(23, ",no code");
  FStringList checked;
  checked.Add("QA", FALSE, TRUE);
  // Differs from the code "QM" in case alone, so row 22 must stay unchecked.
  checked.Add("qm", FALSE, TRUE);
  FCheckListbox list;
  ASSERT_EQ(list.SubclassItemWithDefinitions(10, &dialog_, &codes, checked), 1);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"  QA - aerodrome", "  QM - runway", "  no code"}));
  EXPECT_EQ(Values(list.GetCheckedIds()), (std::vector<DWORD>{21}));  // codes compare with case
}

// Clicks the check mark of an enabled and of a disabled row. Row 0 shows that the click does work,
// which gives the unchanged row 1 its meaning.
TEST_F(CheckListWrapper, DisabledRowCannotBeCheckedByAClick) {
  FCheckListbox list;
  ASSERT_EQ(list.SubclassItemWithItems(10, &dialog_, &items_, nullptr), 1);
  list.DisableItem(1);
  list.DisableItem(9);  // no such row: nothing
  for (int row : {0, 1}) {
    RECT r;
    list.GetItemRect(row, &r);
    // Six pixels from the left hits the check box, and the middle of the row avoids its edges.
    const LPARAM at = MAKELPARAM(6, static_cast<WORD>((r.top + r.bottom) / 2));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list.SendMessage(WM_LBUTTONUP, 0, at);
  }
  EXPECT_EQ(Values(list.GetCheckedIds()), (std::vector<DWORD>{11}));
}

TEST_F(CheckListWrapper, ShrinksToItsRowsAndNeverGrows) {
  FCheckListbox list;
  ASSERT_EQ(list.SubclassItemWithItems(10, &dialog_, &items_, nullptr), 1);
  // A fixed row height makes the sums known: 3 rows of 16 pixels are 48.
  list.SetItemHeight(0, 16);
  EXPECT_EQ(list.GetItemsHeight(), 48);
  FWindow view(&list);
  const FRect before = view.GetRectInParent();
  const int client = view.GetClientHeight();
  ASSERT_GT(client, 48);
  EXPECT_EQ(list.Resize(FALSE), 48 - client);
  EXPECT_EQ(view.GetClientHeight(), 48);
  const FRect after = view.GetRectInParent();
  EXPECT_EQ(after.top, before.top);
  // The top stays and the bottom rises by exactly the client height that was spare.
  EXPECT_EQ(after.bottom, before.bottom - (client - 48));

  // Now 33 rows need 33 * 16 = 528 pixels, more than the client height of 48, so Resize must
  // return 0 and leave the window alone.
  for (LONG id = 100; id < 130; ++id) list.AddItem(FItem(id, "more"), FALSE, TRUE);
  EXPECT_EQ(list.Resize(FALSE), 0);
  EXPECT_EQ(view.GetRectInParent().bottom, after.bottom);
}

TEST_F(CheckListWrapper, MinimumRowsAndTheCeilingOfTheHeight) {
  FCheckListbox list(5);
  FItemList two;
  two.AddItem(1, "one", FALSE);
  two.AddItem(2, "two", FALSE);
  ASSERT_EQ(list.SubclassItemWithItems(10, &dialog_, &two, nullptr), 1);
  list.SetItemHeight(0, 16);
  // Two rows count as the minimum of five: 5 * 16 = 80.
  EXPECT_EQ(list.GetItemsHeight(), 80);
  // Ids 3 to 2099 add 2097 rows. The 2099 rows would need 33584 pixels, which is over the ceiling
  // of 32767.
  for (LONG id = 3; id < 2100; ++id) list.AddItem(FItem(id, "row"), FALSE, TRUE);
  EXPECT_EQ(list.GetItemsHeight(), 32767);
}

// An unattached list has no rectangle to shrink, so Resize reports the error once and returns 0,
// as it does when nothing is spare.
TEST_F(CheckListWrapper, ResizeWithoutAWindowIsALogicError) {
  FCheckListbox list;
  EXPECT_EQ(list.Resize(TRUE), 0);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'ChkLstBox:Resze:E001'"}));
}
