// The report list control wrapper in a real dialog: columns from definitions (widths from the
// control font's average character width and heading extents, alignment, the last column
// filling the client area) and rows from string maps.
#include "ui/list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/point.h"
#include "foundation/string_map.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "ui/ui_test_support.h"

namespace {

// Arial 9 has an average character width of 7 (Arial 7: 5); the list is 200 dialog units wide.
const char* const kReportListTemplate =
    "dialog\t903\t0\t0\t300\t150\tWS_POPUP|WS_VISIBLE\n"
    "font\t9\tArial\n"
    "control\tSysListView32\t10\t5\t5\t200\t100\tWS_CHILD|WS_VISIBLE|LVS_REPORT\n";
const char* const kSmallFontListTemplate =
    "dialog\t904\t0\t0\t300\t150\tWS_POPUP|WS_VISIBLE\n"
    "font\t7\tArial\n"
    "control\tSysListView32\t10\t5\t5\t200\t100\tWS_CHILD|WS_VISIBLE|LVS_REPORT\n";

const RECT kUndefinedPlace{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};

class ListCtrlTest : public ::testing::Test {
 protected:
  void Open(const char* text) {
    template_ = platform::testing::TemplateFromText(text);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  std::vector<int> Widths(const CListCtrl& list, int count) const {
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) widths.push_back(list.GetColumnWidth(i));
    return widths;
  }
  static int Format(const CListCtrl& list, int column) {
    LVCOLUMN definition;
    definition.mask = LVCF_FMT;
    list.GetColumn(column, &definition);
    return definition.fmt;
  }

  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
};

TEST_F(ListCtrlTest, ColumnWidthsComeFromCharactersOrTheHeadingPlusOne) {
  Open(kReportListTemplate);
  FListCtrl list;
  // Headings 45 ("Take Off"), 30 ("Pilots") and 107 pixels wide in Arial 9; a width of 10
  // with a heading wider than 9 characters gets the heading's width plus one character.
  const RECT rect{5, 5, 305, 150};  // narrower than the columns: none is widened
  ASSERT_TRUE(list.SubclassItem(10, &dialog_,
                                FDefinitionList::FDefinitionListFromText(
                                    "(Take Off,Takeoff,6),(Pilots,Pilot,24,L),(Kind,Kind,3,lower),"
                                    "(Heading longer text,Long,10,R),(Id,Id,2.5),(Huge,Huge,99999999999)",
                                    1),
                                rect));
  // "Kind" is 25 wide: 25 + 7 beats 3 characters; 2.5 characters round to 3.
  // Eleven digits of characters are held at the widest column instead of overflowing.
  EXPECT_EQ(Widths(list, 6), (std::vector<int>{52, 168, 32, 114, 21, 32767}));
  EXPECT_EQ(Format(list, 0), LVCFMT_CENTER);
  EXPECT_EQ(Format(list, 1), LVCFMT_LEFT);
  EXPECT_EQ(Format(list, 2), LVCFMT_CENTER);  // a lower-case l
  EXPECT_EQ(Format(list, 3), LVCFMT_RIGHT);
  EXPECT_EQ(list.GetItemText(0, 0), "");
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 6);
  EXPECT_EQ(Ltrb(RectInParent(list.m_hWnd)), Ltrb(rect));
  list.UnsubclassWindow();
}

TEST_F(ListCtrlTest, TheLastColumnFillsTheClientArea) {
  Open(kSmallFontListTemplate);
  FListCtrl fill;
  ASSERT_TRUE(fill.SubclassItem(10, &dialog_, FDefinitionList::FDefinitionListFromText("(A,a,20),(B,b,20),(C,c,20)", 1),
                                RECT{0, 0, 400, 150}));
  EXPECT_EQ(Widths(fill, 3), (std::vector<int>{100, 100, 200}));
  fill.UnsubclassWindow();
  dialog_.DestroyWindow();

  Open(kSmallFontListTemplate);
  FListCtrl wide;
  const RECT placed = RectInParent(dialog_.GetDlgItem(10)->m_hWnd);
  ASSERT_TRUE(
      wide.SubclassItem(10, &dialog_, FDefinitionList::FDefinitionListFromText("(A,a,20),(B,b,20),(C,c,60)", 1), kUndefinedPlace));
  EXPECT_EQ(Ltrb(RectInParent(wide.m_hWnd)), Ltrb(placed));  // left where the dialog put it
  ASSERT_LT(placed.right - placed.left, 500);
  EXPECT_EQ(Widths(wide, 3), (std::vector<int>{100, 100, 300}));
  wide.UnsubclassWindow();

  FListCtrl missing;
  EXPECT_FALSE(missing.SubclassItem(99, &dialog_, FDefinitionList(), kUndefinedPlace));
}

TEST_F(ListCtrlTest, RowsComeFromStringMapsByTheColumnsKeys) {
  Open(kReportListTemplate);
  FListCtrl list;
  ASSERT_TRUE(list.SubclassItem(
      10, &dialog_, FDefinitionList::FDefinitionListFromText("(Date,Date,12),(Takeoff,Takeoff,6),(Pilot,Pilot,24,L)", 1),
      kUndefinedPlace));
  FStringMap flight;
  flight.Store("Date", "29/05/16");
  flight.Store("Takeoff", "Lasham");
  EXPECT_EQ(list.AddRow(0, flight), 0);
  flight.Store("Date", "30/05/16");
  flight.Store("Pilot", "J. Smith");
  EXPECT_EQ(list.AddRow(1, flight), 1);
  EXPECT_EQ(list.GetItemText(0, 0), "29/05/16");  // the value, not the index
  EXPECT_EQ(list.GetItemText(0, 2), "");          // no key in the map
  EXPECT_EQ(list.GetCellText(1, "Pilot"), "J. Smith");
  EXPECT_EQ(list.GetCellText(1, "pilot"), "");  // keys are case-sensitive
  EXPECT_EQ(list.GetCellText(1, "Glider"), "");

  EXPECT_EQ(list.AddEmptyRow(), 0);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "(empty)");
  EXPECT_EQ(list.GetCellText(2, "Date"), "30/05/16");

  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.Deselect(2);
  EXPECT_EQ(list.GetItemState(2, 0xFFFF), LVIS_FOCUSED);
  list.UnsubclassWindow();
}

}  // namespace
