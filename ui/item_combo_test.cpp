// Item and definition combo boxes: the number column at the right (none for data 0, the whole
// unsigned value otherwise), definitions in measured columns, and the row heights taken from
// the control.
#include "ui/item_combo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/definition_set.h"
#include "graphics/text_extent.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "ui/definition_column_extent.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

namespace {

// Both boxes are owner-drawn but keep their strings, so the drawing code can read an entry's text
// back from the box.
const char* const kItemTemplate =
    "dialog\t908\t0\t0\t200\t80\tWS_POPUP|WS_VISIBLE\n"
    "control\tComboBox\t31\t5\t5\t150\t60\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\n"
    "control\tComboBox\t32\t5\t25\t150\t60\tWS_CHILD|WS_VISIBLE|CBS_DROPDOWNLIST|CBS_OWNERDRAWFIXED|CBS_HASSTRINGS\n";

// One recorded text output: where the text starts, the left and right edges of its rectangle, and
// the characters.
struct Text {
  long long x;
  long long left;
  long long right;
  std::string text;
};

// Keeps just the ExtTextOut calls that have a rectangle, in drawing order. The recorded text has
// one extra character at either end, which substr cuts off.
std::vector<Text> TextsDrawn(CDC& dc) {
  std::vector<Text> texts;
  for (const auto& call : platform::gdi::RecordedCalls(dc)) {
    if (call.name == "ExtTextOut" && call.args.size() >= 7) {
      texts.push_back({call.args[0], call.args[3], call.args[5], call.text.substr(1, call.text.size() - 2)});
    }
  }
  return texts;
}

class ItemComboTest : public ::testing::Test {
 protected:
  // Error boxes are answered automatically, so an unexpected report can't hold up the run and can
  // be looked for afterwards.
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kItemTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // The row is 240 by 18, the size of the recording DCs in the first test, so its right edge is
  // the bitmap's edge.
  static DRAWITEMSTRUCT Item(CDC& dc, int index, UINT state, DWORD_PTR data) {
    return DrawRecord(dc, ODT_COMBOBOX, index, ODA_DRAWENTIRE, state, RECT{0, 0, 240, 18}, data);
  }

  // Declared before the dialog, so it is constructed first and destroyed last.
  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
};

TEST_F(ItemComboTest, TheNumberShowsAtTheRightUnlessItIsZero) {
  FItemCombo combo;
  ASSERT_TRUE(combo.SubclassItem(31, &dialog_, 0));
  ASSERT_TRUE(combo.AddItem("Lasham", 0));
  // The largest 32-bit value. Handled as a signed number it would show as -1, and its ten digits
  // just fill the value column.
  ASSERT_TRUE(combo.AddItem("Booker", 0xFFFFFFFFu));

  CRecordingDC zero(240, 18);
  DRAWITEMSTRUCT first = Item(zero, 0, 0, 0);
  combo.DrawItem(&first);
  const std::vector<Text> onlyName = TextsDrawn(zero);
  // A single output proves that the value part was skipped, not drawn as an empty text.
  ASSERT_EQ(onlyName.size(), 1u);
  EXPECT_EQ(onlyName[0].text, "Lasham");
  EXPECT_EQ(onlyName[0].left, 0);
  const LONG valueWidth = GetDCTextExtent(&zero, "9999999990").cx;
  // The name stops where the value column starts even though no number is shown, so names are cut
  // at the same place in all rows.
  EXPECT_EQ(onlyName[0].right, 240 - valueWidth);
  EXPECT_EQ(zero.GetPixel(239, 9), RGB(255, 255, 255));  // the value column stays unpainted
  EXPECT_EQ(zero.GetPixel(2, 1), RGB(255, 255, 255));

  CRecordingDC full(240, 18);
  DRAWITEMSTRUCT second = Item(full, 1, ODS_SELECTED, combo.GetItemDataAt(1));
  combo.DrawItem(&second);
  const std::vector<Text> both = TextsDrawn(full);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1].text, "4294967295");
  EXPECT_EQ(both[1].x + GetDCTextExtent(&full, "4294967295").cx, 240);  // right-aligned
  EXPECT_EQ(full.GetPixel(2, 1), RGB(0, 128, 128));
  // The selection colour reaches the last pixel column, so name and value together cover the
  // selected row.
  EXPECT_EQ(full.GetPixel(239, 1), RGB(0, 128, 128));

  // Nothing for the empty field or without a record.
  CRecordingDC none(240, 18);
  // Index -1 stands for the selection field with nothing chosen.
  DRAWITEMSTRUCT field = Item(none, -1, 0, 0);
  combo.DrawItem(&field);
  combo.DrawItem(nullptr);
  EXPECT_TRUE(platform::gdi::RecordedCalls(none).empty());
  // A missing record is passed over silently here, without an error box.
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(ItemComboTest, DefinitionsDrawTheirPartsInMeasuredColumns) {
  FDefinitionSet set(1, "airfields");
  set.AddDefinition(1, "Lasham,EGHL,Hampshire", "Lasham");
  // One part fewer than the first definition, to show what happens to a column without text.
  set.AddDefinition(2, "Booker,EGTB", "Booker");
  FItemDefinitionCombo combo;
  // The refused call leaves the control unattached, so the same combo can take it two lines later.
  EXPECT_FALSE(combo.SubclassItem(32, &dialog_, nullptr));
  // Measured before attaching, because attaching sets new item heights and they are derived from
  // this size.
  const FRect client = GetClientRectOrUndefined(::GetDlgItem(dialog_.m_hWnd, 32));
  ASSERT_TRUE(combo.SubclassItem(32, &dialog_, &set));
  EXPECT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetSelectionHeight(), client.bottom - client.top + 2);
  EXPECT_EQ(combo.GetItemHeight(0), client.bottom - client.top + 2);
  const FIntegerList& widths = combo.GetColumnWidths();
  ASSERT_EQ(widths.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(widths.GetValueAt(i), GetDefinitionColumnExtent(set, &combo, i).cx) << i;
  // Without a window there is no font to measure with, and the extent is 0.
  EXPECT_EQ(GetDefinitionColumnExtent(set, nullptr, 0).cx, 0);

  CRecordingDC dc(400, 18);
  DRAWITEMSTRUCT item = Item(dc, 1, 0, combo.GetItemDataAt(1));
  // The row starts at 10 and not at 0, so columns placed from the DC's edge instead of the row's
  // would fail.
  item.rcItem = RECT{10, 0, 400, 18};
  combo.DrawItem(&item);
  const LONG gap = GetDCTextExtent(&dc, "  ").cx;
  const std::vector<Text> texts = TextsDrawn(dc);
  ASSERT_EQ(texts.size(), 3u);
  // Repeats the layout on its own: one gap before the first column, then the column's width and
  // two gaps to reach the next.
  LONG left = 10 + gap;
  const char* const parts[] = {"Booker", "EGTB", ""};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[static_cast<std::size_t>(i)].text, parts[i]) << i;
    EXPECT_EQ(texts[static_cast<std::size_t>(i)].left, left) << i;
    EXPECT_EQ(texts[static_cast<std::size_t>(i)].right, left + widths.GetValueAt(i)) << i;
    left += widths.GetValueAt(i) + 2 * gap;
  }
  // This pixel lies in the gap before the first column, which no text rectangle covers.
  EXPECT_EQ(dc.GetPixel(12, 1), RGB(255, 255, 255));  // filled before the columns
}

}  // namespace
