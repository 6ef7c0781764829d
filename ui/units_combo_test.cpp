/*
 * Fills a drop-down list from a list of two units, reads the entries back by index, and then
 * checks the refusal without a combo box.
 */
#include "ui/units_combo.h"

#include <gtest/gtest.h>

#include "foundation/units_definitions.h"
#include "platform/mfc/wnd.h"
#include "platform/testing/recording_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/window.h"

TEST(UnitsCombo, AListFillsAComboBoxWithTheNamesOfItsUnitsInOrder) {
  platform::testing::RecordingWindow parent;
  // There is no CBS_SORT in the style: a sorting box would order the names itself, and the index
  // checks below couldn't show the list's order.
  HWND combo = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 120, 100,
                              parent.hwnd(), reinterpret_cast<HMENU>(100), nullptr, nullptr);
  ASSERT_NE(combo, nullptr);
  const FUnitsList height("Height,(feet,ft,3.2808),(metres,m,1.0)");
  EXPECT_TRUE(FillUnitsComboBox(height, CWnd::FromHandle(combo)));
  // The count is asserted first because the texts at indices 0 and 1 can only be read when both
  // entries exist.
  ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
  char text[32] = {};
  SendMessage(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "feet");
  SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "metres");
  EXPECT_FALSE(FillUnitsComboBox(height, nullptr));
  DestroyWindow(combo);
}
