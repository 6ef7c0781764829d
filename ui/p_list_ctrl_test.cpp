// The owner-drawn list control in a real dialog: rows holding objects, the selection walks and
// deletion, cell rectangles, and the rows it draws (colours, text cells, graphic cells drawn by
// the row's object, the focus) and the faults it reports.
#include "ui/p_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/integer_list.h"
#include "foundation/object.h"
#include "foundation/pointer_list.h"
#include "foundation/string_map.h"
#include "graphics/rect_drawing.h"
#include "graphics/application.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "ui/ui_test_support.h"

namespace {

// List 20 is the one under test. List 21 is owner-drawn as well but in LVS_LIST style, which
// DrawItem refuses, and button 1 is there to take the focus away from the list.
const char* const kOwnerDrawnListTemplate =
    "dialog\t905\t0\t0\t300\t150\tWS_POPUP|WS_VISIBLE\n"
    "font\t9\tArial\n"
    "control\tButton\t1\t5\t130\t40\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\n"
    "control\tSysListView32\t20\t5\t5\t280\t120\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|LVS_REPORT|LVS_OWNERDRAWFIXED\n"
    "control\tSysListView32\t21\t5\t5\t100\t50\tWS_CHILD|LVS_LIST|LVS_OWNERDRAWFIXED\n";

const RECT kPlacedByDialog{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate};
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A flight that paints its graphic cell green, red when highlighted, and remembers the call.
class Flight : public FObject {
 public:
  // The parameters hide the members of the same names, hence this->. The colour depends on the
  // highlight, so a snapshot shows which state was asked for, and the copied cell allows its edges
  // to be compared.
  void DrawColoured(CDC* dc, const RECT& cell, const CString& text, int highlighted) override {
    PaintRect(FRect(cell), dc, highlighted ? RGB(255, 0, 0) : RGB(0, 160, 0));
    this->cell = cell;
    this->text = text;
    this->highlighted = highlighted;
    ++count;
  }
  RECT cell{};
  CString text;
  int highlighted = -1;
  int count = 0;
};

// Records the messages the walks send and the rows drawn, in one sequence.
class RecordingList : public PListCtrl {
 public:
  // Logs first and passes on after, so a line stands before whatever the message sets off. For the
  // two list messages wParam is the row, for WM_SETREDRAW it is 1 or 0.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETREDRAW) log.push_back("redraw " + std::to_string(wParam));
    if (message == LVM_SETITEMSTATE) log.push_back("state " + std::to_string(wParam));
    if (message == LVM_DELETEITEM) log.push_back("delete " + std::to_string(wParam));
    return PListCtrl::WindowProc(message, wParam, lParam);
  }
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    if (item) log.push_back("draw " + std::to_string(item->itemID));
    PListCtrl::DrawItem(item);
  }
  int ImageCount() const { return images_.GetImageCount(); }
  std::vector<std::string> log;
};

class PListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kOwnerDrawnListTemplate);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    // Has to come before DestroyWindow, which takes the child windows with it: the list object
    // would otherwise still be attached to a dying window.
    list_.UnsubclassWindow();
    if (dialog_.m_hWnd) dialog_.DestroyWindow();
  }
  // Rows "0".."n-1" in column Name, with the flights as data.
  void Fill(const char* definitions, int rows) {
    ASSERT_EQ(list_.SubclassItemWithColumns(20, &dialog_, FDefinitionList::FDefinitionListFromText(definitions, 1),
                                            kPlacedByDialog),
              1);
    // Sized before the rows are added: they keep the address of their flight, and a later resize
    // could move the flights.
    flights_.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
      FStringMap values;
      values.Store("Name", ("Flight " + std::to_string(i)).c_str());
      values.Store("Trace", "trace");
      ASSERT_EQ(list_.AddRow(i, values, &flights_[static_cast<std::size_t>(i)]), i);
    }
  }
  int RowAt(int y) const {
    for (int i = 0; i < list_.GetItemCount(); ++i) {
      FRect r = list_.GetItemRect(i);
      if (y >= r.top && y < r.bottom) return i;
    }
    return -1;
  }

  // Declared first, so it is built before the dialog and the list and destroyed after them.
  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
  RecordingList list_;
  std::vector<Flight> flights_;
};

TEST_F(PListCtrlTest, RowsHoldObjectsAndAreAtLeastTheImagesHigh) {
  Fill("(Name,Name,10,L),(Trace,Trace,8,C,,G)", 3);
  EXPECT_EQ(list_.ImageCount(), 2);  // bitmap 1222: two images 20 wide
  const FRect row = list_.GetItemRect(1);
  EXPECT_EQ(row.bottom - row.top, 20);
  EXPECT_TRUE(list_.GetItemRect(3).IsUndefined());
  EXPECT_EQ(list_.GetItemText(1, 0), "Flight 1");
  EXPECT_EQ(list_.GetItemData(2), reinterpret_cast<DWORD_PTR>(&flights_[2]));
  EXPECT_EQ(list_.FindItemByData(&flights_[2]), 2);
  EXPECT_EQ(list_.FindItemByData(nullptr), -1);
  Flight stranger;
  EXPECT_EQ(list_.FindItemByData(&stranger), -1);

  FStringMap values;
  // Flight 1 already sits in row 1, so the count stays 3. The stranger goes in once as row 3, its
  // second unique call is ignored, and with unique off it is added again, making 5 rows.
  list_.AddRowUnlessPresent(values, &flights_[1], TRUE);
  EXPECT_EQ(list_.GetItemCount(), 3);
  list_.AddRowUnlessPresent(values, &stranger, TRUE);
  list_.AddRowUnlessPresent(values, &stranger, TRUE);
  EXPECT_EQ(list_.GetItemCount(), 4);
  EXPECT_EQ(list_.FindItemByData(&stranger), 3);
  list_.AddRowUnlessPresent(values, &stranger, FALSE);
  EXPECT_EQ(list_.GetItemCount(), 5);
  EXPECT_EQ(list_.GetItemText(4, 0), "");  // the map has no name
}

TEST_F(PListCtrlTest, CellRectangles) {
  Fill("(Name,Name,10,L),(Trace,Trace,8,C,,G)", 2);
  const FRect name = list_.GetCellRect(1, 0);
  const FRect trace = list_.GetCellRect(1, 1);
  const FRect row = list_.GetItemRect(1);
  EXPECT_EQ(name.right, list_.GetColumnWidth(0));  // the label's right edge, not the row's
  EXPECT_EQ(trace.left, name.right);
  EXPECT_EQ(trace.right, row.right);  // the last column fills the control
  EXPECT_EQ(name.top, row.top);
  // Two columns are defined, so column 2 does not exist and the answer is the undefined rectangle.
  EXPECT_TRUE(list_.GetCellRect(1, 2).IsUndefined());
}

TEST_F(PListCtrlTest, DeletingTheSelectedRowsWalksFromTheLast) {
  Fill("(Name,Name,10,L)", 9);
  // The gaps make a wrong order of deletion visible: walking upwards, removing row 2 would leave
  // flight 6 at index 5, and the wrong row would go next.
  for (int row : {2, 5, 7}) list_.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  const FIntegerList rows = list_.GetSelectedItems();
  ASSERT_EQ(rows.GetCount(), 3);
  EXPECT_EQ(rows.GetValueAt(0), 2);
  EXPECT_EQ(rows.GetValueAt(2), 7);
  const FPointerList data = list_.GetSelectedData();
  EXPECT_FALSE(data.GetOwnsElements());
  ASSERT_EQ(data.GetCount(), 3);
  EXPECT_EQ(data.GetAtOrNull(0), &flights_[2]);
  EXPECT_EQ(data.GetAtOrNull(1), &flights_[5]);
  EXPECT_EQ(data.GetAtOrNull(2), &flights_[7]);

  // Paints still pending from filling and selecting are flushed before the log is emptied, or they
  // would count as draws of the deletion.
  platform::testing::ProcessPendingMessages();
  list_.log.clear();
  list_.DeleteSelectedItems();
  platform::testing::ProcessPendingMessages();
  // Each row is deselected just before it is deleted, from 7 down to 2, between the two redraw
  // switches.
  std::vector<std::string> expected{"redraw 0", "state 7", "delete 7", "state 5", "delete 5", "state 2", "delete 2",
                                    "redraw 1"};
  // Nine rows less three leave six, each drawn once and from the top.
  for (int row = 0; row < 6; ++row) expected.push_back("draw " + std::to_string(row));
  EXPECT_EQ(list_.log, expected);  // one redraw of the rows left, after the walk
  // Rows 2 and 5 stood above flight 6, so it moves from 6 to 4.
  EXPECT_EQ(list_.FindItemByData(&flights_[6]), 4);
  EXPECT_EQ(list_.GetSelectedData().GetCount(), 0);
}

TEST_F(PListCtrlTest, RowsAreDrawnInTheirOwnColours) {
  // No value is ever stored for Note, so no text covers that cell and its pixels show the row's
  // background.
  Fill("(Name,Name,10,L),(Trace,Trace,8,C,,G),(Note,Note,6,R)", 3);
  FStringMap values;
  values.Store("Name", "Loose");
  values.Store("Trace", "trace");
  list_.AddRow(3, values, nullptr);  // no object: the graphic cell stays empty
  // With the list in focus, the selection decides the row's colours and LVIS_FOCUSED adds the
  // focus rectangle.
  list_.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetFocus(list_.m_hWnd);
  platform::testing::ProcessPendingMessages();
  // Taken after the pump, once the pending paints have run; the same holds for each later
  // snapshot.
  platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(list_.m_hWnd);
  const FRect selected = list_.GetItemRect(1);
  const FRect plain = list_.GetItemRect(0);
  const FRect trace = list_.GetCellRect(1, 1);
  const FRect note = list_.GetCellRect(1, 2);
  const int middle = (selected.top + selected.bottom) / 2;
  // The whole row in teal, past the label into the sub-items.
  EXPECT_EQ(shot.At(note.left + 2, selected.top + 3), kTeal);
  EXPECT_EQ(shot.At(plain.right - 3, plain.top + 3), kWhite);
  // Text begins 4 pixels into the cell, so the region starts there and stays 2 off the top and
  // bottom edges. Counting dark pixels avoids depending on exact glyph shapes.
  EXPECT_GT(CountDark(Region(shot, 4, plain.top + 2, 60, plain.bottom - 2)), 10);  // black text
  EXPECT_GT(Count(Region(shot, 4, selected.top + 2, 60, selected.bottom - 2), kWhite), 10);  // white text
  // Graphic cells: the object draws in the cell shrunk by 2, told the text and the highlight.
  EXPECT_EQ(flights_[1].highlighted, 1);
  EXPECT_EQ(flights_[0].highlighted, 0);
  EXPECT_EQ(flights_[1].text, "trace");
  EXPECT_EQ(Ltrb(flights_[1].cell), (std::vector<int>{trace.left + 2, trace.top + 2, trace.right - 2, trace.bottom - 2}));
  // Five pixels in lies within the shrunk cell and is the red of a highlighted flight; one pixel
  // in lies in the 2 pixel margin, where the row's teal must remain.
  EXPECT_EQ(shot.At(trace.left + 5, middle), RGB(255, 0, 0));
  EXPECT_EQ(shot.At(trace.left + 1, middle), kTeal);
  const FRect loose = list_.GetCellRect(3, 1);
  EXPECT_EQ(shot.At(loose.left + 5, (loose.top + loose.bottom) / 2), kWhite);

  // Unfocused, without LVS_SHOWSELALWAYS: the selected row is drawn plain and without a focus.
  ::SetFocus(dialog_.GetDlgItem(1)->m_hWnd);
  platform::testing::ProcessPendingMessages();
  shot = platform::testing::SnapshotWindow(list_.m_hWnd);
  // The row is still selected, but the button has the focus, so highlighted becomes 0 for
  // background, text and graphic cell alike.
  EXPECT_EQ(shot.At(note.left + 2, selected.top + 3), kWhite);
  EXPECT_EQ(shot.At(selected.left, middle), kWhite);  // no focus rectangle on the edge
  EXPECT_EQ(flights_[1].highlighted, 0);
  EXPECT_GT(CountDark(Region(shot, 4, selected.top + 2, 60, selected.bottom - 2)), 10);

  // With it, the selection shows while the focus is elsewhere.
  list_.ModifyStyle(0, LVS_SHOWSELALWAYS);
  ::InvalidateRect(list_.m_hWnd, nullptr, TRUE);
  platform::testing::ProcessPendingMessages();
  shot = platform::testing::SnapshotWindow(list_.m_hWnd);
  EXPECT_EQ(shot.At(note.left + 2, selected.top + 3), kTeal);
}

TEST_F(PListCtrlTest, TextCellsAreIndentedSingleLinesWithPathEllipsis) {
  // Both columns are defined with R, yet the text is expected at the left edge plus 4: the
  // alignment part has no influence on the drawing.
  Fill("(Name,Name,10,R),(Note,Note,6,R)", 2);
  // DrawItem is called directly on a recording DC, where the calls and their arguments can be read
  // back; a snapshot would show just the pixels.
  CRecordingDC dc(1000, 200);
  const FRect row = list_.GetItemRect(0);
  DRAWITEMSTRUCT item = DrawRecord(dc, ODT_LISTVIEW, 0, ODA_DRAWENTIRE, 0, row, list_.GetItemData(0));
  list_.DrawItem(&item);
  const FRect name = list_.GetCellRect(0, 0);
  // Keeps the test from passing when the loop meets no matching call at all.
  bool found = false;
  for (const auto& call : platform::gdi::RecordedCalls(dc.GetSafeHdc())) {
    if (call.name != "DrawText" || call.text.find("Flight 0") == std::string::npos) continue;
    found = true;
    ASSERT_GE(call.args.size(), 5u);
    EXPECT_EQ(call.args[0], name.left + 4);
    EXPECT_EQ(call.args[4], static_cast<long long>(DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS));  // left-aligned
  }
  EXPECT_TRUE(found) << ::testing::PrintToString(platform::gdi::RecordedLines(dc.GetSafeHdc()));
  EXPECT_EQ(dc.GetPixel(row.right - 2, row.top + 2), kWhite);
}

TEST_F(PListCtrlTest, DrawingFaultsAreReportedOnceAndDrawNothing) {
  Fill("(Name,Name,10,L)", 1);
  CRecordingDC dc(200, 50);
  // The -1 ends up in the unsigned itemID, and DrawItem turns it back by its cast to int.
  DRAWITEMSTRUCT negative = DrawRecord(dc, ODT_LISTVIEW, -1, ODA_DRAWENTIRE, 0, RECT{0, 0, 200, 20});
  DRAWITEMSTRUCT noDc = DrawRecord(dc, ODT_LISTVIEW, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 200, 20});
  noDc.hDC = nullptr;
  PListCtrl notReport;
  ASSERT_TRUE(notReport.SubclassDlgItem(21, &dialog_));
  DRAWITEMSTRUCT listStyle = DrawRecord(dc, ODT_LISTVIEW, 0, ODA_DRAWENTIRE, 0, RECT{0, 0, 200, 20});
  // The second round repeats the four faults and must add no box. This counts on no earlier code
  // in the same run having hit one of them, because the record of reported sites is static.
  for (int round = 0; round < 2; ++round) {
    list_.DrawItem(nullptr);
    list_.DrawItem(&negative);
    notReport.DrawItem(&listStyle);
    list_.DrawItem(&noDc);
  }
  notReport.UnsubclassWindow();
  // Index 5 passes all four checks, yet the control holds one row; DrawItem stops at the undefined
  // row rectangle.
  DRAWITEMSTRUCT missing = DrawRecord(dc, ODT_LISTVIEW, 5, ODA_DRAWENTIRE, 0, RECT{0, 0, 200, 20});
  list_.DrawItem(&missing);  // no such row: nothing drawn, nothing reported
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0505  System error detected at: 'ListCtrl:DrawItem:E001'",
                                                       "E0505  System error detected at: 'ListCtrl:DrawItem:E002'",
                                                       "E0508  Definition error detected at: 'ListCtrl:DrawItem:E003'",
                                                       "E0505  System error detected at: 'ListCtrl:DrawItem:E004'"}));
  for (const auto& call : platform::gdi::RecordedCalls(dc.GetSafeHdc())) {
    EXPECT_TRUE(call.name != "FillRect" && call.name != "DrawText" && call.name != "ExtTextOut") << call.ToString();
  }
}

}  // namespace
