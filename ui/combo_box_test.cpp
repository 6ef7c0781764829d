// Combo box wrappers in a real dialog: selection by text in the three styles, item data as wide
// as a pointer, the disabled box, the cache that answers once the window has gone, and the
// reports of a control that cannot take an entry.
#include "ui/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/item_list.h"
#include "foundation/string_list.h"
#include "graphics/application.h"
#include "graphics/test_application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/win/control_messages.h"
#include "ui/ui_test_support.h"

namespace {

constexpr UINT kList = 10;    // drop-down list
constexpr UINT kDropDown = 11;
constexpr UINT kSimple = 12;

const char* const kTemplate =
    "dialog\t904\t0\t0\t240\t150\tWS_POPUP|WS_VISIBLE\n"
    "control\tComboBox\t10\t5\t5\t70\t80\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST\n"
    "control\tComboBox\t11\t80\t5\t70\t80\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWN\n"
    "control\tComboBox\t12\t160\t5\t70\t80\tWS_CHILD|WS_VISIBLE|CBS_SIMPLE\n";

class ComboDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    template_ = platform::testing::TemplateFromText(kTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
    for (const char* name : {"Lasham", "Booker", "Bicester", "Dunstable"}) names_.Add(name, FALSE, TRUE);
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }

  platform::DialogTemplate template_;
  CDialog dialog_;
  FStringList names_;
};

// A control that has run out of room, as Windows answers when memory is short.
class FullCombo : public FComboBox {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CB_ADDSTRING && refuseAdd) return CB_ERRSPACE;
    if (message == CB_SETITEMDATA && refuseData) return CB_ERR;
    return FComboBox::WindowProc(message, wParam, lParam);
  }
  bool refuseAdd = false;
  bool refuseData = false;
};

}  // namespace

TEST_F(ComboDialog, SelectionTextInEachStyle) {
  struct Case {
    UINT id;
    const char* text;
    BOOL result;
    int selected;
    const char* shown;  // GetText afterwards
  };
  const Case cases[] = {
      {kList, "B", TRUE, 1, "Booker"},           // begins two entries: the first
      {kList, "bices", TRUE, 2, "Bicester"},     // case ignored
      {kList, "Camphill", FALSE, 0, "Lasham"},   // begins none: entry 0
      {kList, "", FALSE, 0, "Lasham"},           // empty: entry 0
      {kDropDown, "dun", TRUE, 3, "Dunstable"},  // found in the list
      {kDropDown, "Camphill", TRUE, -1, ""},     // typed text, but no selection: ""
      {kDropDown, "", FALSE, 0, "Lasham"},
      {kSimple, "Camphill", TRUE, -1, "Camphill"},  // a simple box shows what was typed
  };
  for (const Case& c : cases) {
    FComboBox combo;
    ASSERT_TRUE(combo.SubclassItem(c.id, &dialog_, 0));
    ASSERT_TRUE(combo.LoadStringList(names_, CString()));
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.SetSelectionText(c.text), c.result) << c.id << " " << c.text;
    EXPECT_EQ(combo.GetCurSel(), c.selected) << c.id << " " << c.text;
    EXPECT_EQ(combo.GetText().str(), c.shown) << c.id << " " << c.text;
    combo.UnsubclassWindow();
  }
  // A drop-down list shows the entry chosen while it was open once it has closed.
  FComboBox list;
  ASSERT_TRUE(list.SubclassAndLoad(kList, &dialog_, names_, "Lasham"));
  list.ShowDropDown(TRUE);
  ASSERT_TRUE(list.GetDroppedState());
  list.SetCurSel(3);
  list.ShowDropDown(FALSE);
  EXPECT_FALSE(list.GetDroppedState());
  EXPECT_EQ(list.GetText().str(), "Dunstable");
  list.UnsubclassWindow();

  // Selecting by text is for drop-down lists only.
  FComboBox combo;
  ASSERT_TRUE(combo.SubclassAndLoad(kDropDown, &dialog_, names_, "Booker", 12));
  EXPECT_FALSE(combo.SelectByText("Dunstable"));
  EXPECT_EQ(combo.GetCurSel(), 1);
}

TEST_F(ComboDialog, ItemDataIsPointerWideAndTheCacheOutlivesTheWindow) {
  FComboBox combo;
  ASSERT_TRUE(combo.SubclassItem(kList, &dialog_, 0));
  int sample = 0;
  const auto pointer = reinterpret_cast<DWORD_PTR>(&sample);
  const DWORD_PTR wide = static_cast<DWORD_PTR>(0x7FEDCBA987654321ULL);
  ASSERT_TRUE(combo.AddItem("sample", pointer));
  ASSERT_TRUE(combo.AddItem("wide", wide, TRUE));
  ASSERT_TRUE(combo.AddItem("none", 0));
  EXPECT_EQ(combo.GetItemDataAt(0), pointer);
  EXPECT_EQ(combo.GetSelectedItemData(), wide);
  EXPECT_EQ(combo.GetSelectedValue(), wide);
  EXPECT_EQ(combo.GetItemDataAt(3), 0u);  // the count: past the end
  EXPECT_EQ(combo.GetItemDataAt(-1), 0u);
  ASSERT_TRUE(combo.SelectByData(pointer));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_FALSE(combo.SelectByData(pointer + 1));

  // A disabled box has no selected value.
  combo.EnableWindow(FALSE);
  EXPECT_EQ(combo.GetSelectedItemData(), 0u);
  EXPECT_EQ(combo.GetSelectedValue(), 0u);
  combo.EnableWindow(TRUE);

  // Before the cache is taken, a box without window answers "" and 0; after, what it held.
  FComboBox uncached;
  ASSERT_TRUE(uncached.SubclassAndLoad(kDropDown, &dialog_, names_, "Booker"));
  combo.SelectByData(wide);
  EXPECT_EQ(combo.UpdateCache(), wide);
  dialog_.DestroyWindow();
  EXPECT_EQ(combo.GetText().str(), "wide");
  EXPECT_EQ(combo.GetSelectedValue(), wide);
  EXPECT_EQ(combo.GetSelectedItemData(), wide);
  EXPECT_EQ(uncached.GetText().str(), "");
  EXPECT_EQ(uncached.GetSelectedValue(), 0u);
}

TEST_F(ComboDialog, EntriesTheControlCannotTakeAreSystemErrors) {
  messages_testing::LoggedApplication logged;
  AnswerErrorBoxes();
  FullCombo combo;
  ASSERT_TRUE(combo.SubclassItem(kList, &dialog_, 0));
  combo.refuseAdd = true;
  EXPECT_FALSE(combo.LoadStringList(names_, "Booker"));
  EXPECT_EQ(combo.GetCount(), 0);
  combo.refuseAdd = false;
  combo.refuseData = true;
  EXPECT_FALSE(combo.AddItem("Lasham", 7));
  EXPECT_EQ(combo.GetCount(), 1);  // the entry stays, without its data
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'CmboBox:Load2:E001'",
                                                       "E0505  System error detected at: 'CmboBox:Load2:E002'"}));
  for (const std::string& line : logged.LogLines()) EXPECT_EQ(line.find("E0502"), std::string::npos) << line;
}

namespace {

// Records the item heights it is given.
class HeightCombo : public FComboBox {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CB_SETITEMHEIGHT) heights.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
    return FComboBox::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<int, int>> heights;
};

}  // namespace

TEST_F(ComboDialog, ItemHeightsSetTheSelectionFieldFirstThenTheList) {
  HeightCombo combo;
  ASSERT_TRUE(combo.SubclassItem(kList, &dialog_));  // the other pieces' form: no alignment
  combo.SetItemHeights(21, 0);
  combo.SetItemHeights(22, 17);
  combo.SetItemHeight(19);
  EXPECT_EQ(combo.heights, (std::vector<std::pair<int, int>>{{-1, 21}, {0, 21}, {-1, 22}, {0, 17}, {-1, 19}, {0, 19}}));
  EXPECT_EQ(combo.GetSelectionHeight(), 19);
  EXPECT_EQ(combo.GetItemHeight(0), 19);
}

TEST_F(ComboDialog, AttachingWithItemsLoadsThemWithTheirIds) {
  FItemList items;
  items.AddItem(7, "Lasham", FALSE);
  items.AddItem(9, "Booker", FALSE);
  FComboBox none;
  EXPECT_FALSE(none.SubclassWithItemsIfAny(kList, &dialog_, nullptr, 0));
  EXPECT_EQ(none.m_hWnd, nullptr);
  FComboBox combo;
  ASSERT_TRUE(combo.SubclassWithItemsIfAny(kList, &dialog_, &items, 0));
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetItemDataAt(1), 9u);
  EXPECT_EQ(combo.GetCurSel(), 0);  // the empty selection text selects the first
  EXPECT_TRUE(combo.SelectString("boo"));
  EXPECT_EQ(combo.GetSelectedValue(), 9u);
  EXPECT_FALSE(combo.SelectString("Dunstable"));
}
