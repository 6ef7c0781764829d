// Table dialogs from templates: list sizing and button placement, the dialog shrunk around its
// items, white lists and bars, the scroll bar beside the list, paging by the bar, Close, a
// missing bar, and rows drawn with their colours and fields.
#include "ui/table_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/entity.h"
#include "messages/test_log.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/recording_dc.h"
#include "platform/testing/message_pump.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/temporary_folder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "storage/test_record_tables.h"
#include "ui/dialog_test_support.h"
#include "ui/listbox_item.h"
#include "ui/record_listbox.h"
#include "ui/ui_test_support.h"
#include "ui/window_helpers.h"

namespace {

// Rectangles are in dialog units. The list ends at 5 + 150 = 155, so buttons starting at 200 are
// clear of it, while those at 5 and 100 lie below it and have to move. The list's height of 10 is
// only a starting value that the layout replaces.
std::string TableTemplate(bool buttonsRight, bool withBar) {
  std::string t =
      "dialog\t940\t0\t0\t260\t120\tWS_POPUP|WS_CAPTION\tFlights\n"
      "control\tButton\t351\t5\t4\t150\t12\tWS_VISIBLE|BS_GROUPBOX\t\n"
      "control\tStatic\t1110\t6\t6\t148\t8\tWS_VISIBLE\t%F,Pilot,,0,,,(S,,,:)\n"
      "control\tListBox\t10109\t5\t16\t150\t10\tWS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|LBS_NOINTEGRALHEIGHT\n";
  if (withBar) t += "control\tScrollBar\t10252\t155\t16\t10\t60\tWS_VISIBLE|SBS_VERT\n";
  t += buttonsRight ? "control\tButton\t1\t200\t16\t50\t14\tWS_VISIBLE|WS_TABSTOP\tOK\n"
                      "control\tButton\t9001\t200\t36\t50\t14\tWS_VISIBLE|WS_TABSTOP\t&Close\n"
                    : "control\tButton\t1\t5\t100\t50\t14\tWS_VISIBLE|WS_TABSTOP\tOK\n"
                      "control\tButton\t9001\t100\t100\t50\t14\tWS_VISIBLE|WS_TABSTOP\t&Close\n";
  return t;
}

class FlightsDialog : public FRecordTableDialog {
 public:
  FlightsDialog(const std::string& text, FRecordTable* table)
      : FRecordTableDialog(0, table), form(platform::testing::TemplateFromText(text.c_str())) {
    // Only the template's address is handed over, so the template is a member and lives as long as
    // the dialog that DoModal builds from it.
    InitModalIndirect(&form);
  }
  BOOL OnInitDialog() override {
    // The band holds the buttons under the list, as the browsers set it.
    buttonBandHeight_ = GetHeightBelowItemTop(kCloseButton) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
    // Set before the base call, like the band height, because the base runs Layout and Layout
    // reads both.
    rightItemId_ = kVerticalBar;
    const BOOL result = FRecordTableDialog::OnInitDialog();
    columns_.Add(new FColumnHeading(this, 351, FIntegerList::FromValues(1110), kListItem));
    if (FRecordListbox* list = GetRecordList()) list->GoToFirst();
    return result;
  }
  platform::DialogTemplate form;
};

class TableDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    ASSERT_TRUE(table_.CreateFilled(300));
    table_.ClearBlocks();
    ASSERT_TRUE(table_.LoadFromFile());
  }
  // The template's rectangle of an item, as a plain dialog lays it out.
  static FRect TemplateRect(const std::string& text, int id) {
    // Measured in a real window, because the template is in dialog units and their size in pixels
    // depends on the font.
    HookDialog plain(text.c_str());
    plain.CreateIndirect(&plain.dialogTemplate);
    const FRect r = plain.GetItemRect(id);
    plain.DestroyWindow();
    return r;
  }

  StartedApplication started_;
  FrameStandIn frame_;
  platform::testing::TemporaryFolder folder_;
  // Declared after folder_, whose path it takes, and therefore also destroyed before the folder.
  TestTable table_{kFixes, folder_.Path()};
};

TEST_F(TableDialogs, ButtonsUnderTheListFollowItsBottomAndTheDialogShrinksAroundItsItems) {
  const std::string text = TableTemplate(false, true);
  FlightsDialog dialog(text, &table_);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.form));
  const FRect list = dialog.GetItemRect(10109);
  const FRect close = dialog.GetItemRect(9001);
  EXPECT_GT(list.bottom - list.top, 300);  // the list takes the height the frame grants
  const FRect closeTemplate = TemplateRect(text, 9001);
  // A button is saved relative to the client bottom and placed again relative to list.bottom +
  // buttonBandHeight_. That height is the distance from Close's top to the client bottom plus four
  // frame widths, so the distance cancels out. With 30 below the top and a frame of 3, the offset
  // is 30 + 12 - 30 = 12.
  EXPECT_EQ(close.top, list.bottom + 4 * ::GetSystemMetrics(SM_CXDLGFRAME));
  EXPECT_EQ(close.left, closeTemplate.left);
  EXPECT_EQ(close.right - close.left, closeTemplate.right - closeTemplate.left);
  // No margins set: the dialog frame's margin beyond the rightmost and lowest items.
  const FRect client = dialog.GetClientRect();
  const int margin = 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  // A margin of zero would let the two checks below pass even if no margin were added.
  ASSERT_GT(margin, 0);
  EXPECT_EQ(client.right, dialog.GetItemRect(10252).right + margin);
  // bottomItemId_ is still 1, the OK button; it has the same top and height as Close, so Close's
  // bottom serves as well.
  EXPECT_EQ(client.bottom, close.bottom + margin);
  // The bar runs down the list's right edge, keeping its width.
  const FRect bar = dialog.GetItemRect(10252);
  EXPECT_EQ(bar.left, list.right);
  EXPECT_EQ(bar.top, list.top);
  EXPECT_EQ(bar.bottom, list.bottom);
  EXPECT_EQ(bar.right - bar.left, TemplateRect(text, 10252).right - TemplateRect(text, 10252).left);
  EXPECT_EQ(dialog.GetItemText(1110), "Pilot");
  // Gives the windows a chance to paint before a picture is taken.
  platform::testing::ProcessPendingMessages();
  if (const char* folder = std::getenv("SKORVELAN_SAVE_PNG"))
    platform::testing::SaveWindowPng(dialog.m_hWnd, std::string(folder) + "/table_dialog.png");
  dialog.DestroyWindow();
}

TEST_F(TableDialogs, ButtonsRightOfTheListKeepTheirPlaces) {
  const std::string text = TableTemplate(true, true);
  FlightsDialog dialog(text, &table_);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.form));
  // The buttons' joint rectangle starts right of the list, so Layout skips PlaceButtons although
  // the list has grown.
  EXPECT_EQ(dialog.GetItemRect(9001).top, TemplateRect(text, 9001).top);
  EXPECT_EQ(dialog.GetItemRect(1).left, TemplateRect(text, 1).left);
  dialog.DestroyWindow();
}

TEST_F(TableDialogs, ListsAndBarsAreWhiteAndTheBarPagesTheList) {
  FlightsDialog dialog(TableTemplate(false, true), &table_);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.form));
  CRecordingDC dc(10, 10);
  for (UINT message : {WM_CTLCOLORLISTBOX, WM_CTLCOLORSCROLLBAR}) {
    // Reset for each message, so that the white left by the list box pass cannot satisfy the
    // scroll bar pass.
    dc.SetBkColor(RGB(1, 2, 3));
    const int id = message == WM_CTLCOLORLISTBOX ? 10109 : 10252;
    EXPECT_NE(dialog.SendMessage(message, reinterpret_cast<WPARAM>(dc.m_hDC),
                                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id))),
              0);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
  }
  FRecordListbox* list = dialog.GetRecordList();
  ASSERT_NE(list, nullptr);
  const int rows = list->GetVisibleRows();
  ASSERT_GT(rows, 2);
  HWND bar = ::GetDlgItem(dialog.m_hWnd, 10252);
  dialog.SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar));
  // A page keeps one row of overlap: from record 1 with 20 rows visible, the new top is record 20,
  // formerly the last row shown.
  EXPECT_EQ(list->GetTopRecord(), rows);
  // Both codes end in the default case of OnVScroll, so dragging the thumb moves nothing until its
  // final position arrives.
  dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 50), reinterpret_cast<LPARAM>(bar));
  dialog.SendMessage(WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(list->GetTopRecord(), rows);
  dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 50), reinterpret_cast<LPARAM>(bar));
  // Thumb positions count from 0, records from 1.
  EXPECT_EQ(list->GetTopRecord(), 51);
  dialog.SendMessage(WM_VSCROLL, SB_BOTTOM, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(list->GetTopRecord(), list->GetLastTop());
  dialog.DestroyWindow();
}

TEST_F(TableDialogs, CloseEndsWithOk) {
  FlightsDialog dialog(TableTemplate(false, true), &table_);
  platform::testing::WhenNextDialogStarts([](HWND d) {
    ::SendMessage(d, WM_COMMAND, 9001, reinterpret_cast<LPARAM>(::GetDlgItem(d, 9001)));
    // IDCANCEL differs from the expected IDOK, so the result has to come from OnClose, which runs
    // while SendMessage is still waiting.
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(TableDialogs, AMissingBarIsReportedAndVerticalScrollingIgnored) {
  FlightsDialog dialog(TableTemplate(false, false), &table_);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.form));
  const auto shown = ShownBoxTexts();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "E0508  Definition error detected at: 'Dlg:Ctrl:E001'"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "E0508  Definition error detected at: 'Dlg:Bar:E001'"), shown.end());
  // A zero handle gives OnVScroll a null bar, on which it returns at once, so the top stays at
  // record 1.
  dialog.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(dialog.GetRecordList()->GetTopRecord(), 1);
  dialog.DestroyWindow();
}

// A row whose name field holds a text.
class NamedRow : public FEntity {
 public:
  CString GetString(int) const override { return "Lasham"; }
};

TEST_F(TableDialogs, RowsShowTheirColourAndOpaqueFields) {
  FlightsDialog dialog(TableTemplate(false, true), &table_);
  ASSERT_TRUE(dialog.CreateIndirect(&dialog.form));
  NamedRow row;
  CRecordingDC dc(400, 40);
  ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  const RECT rowRect{0, 0, 400, tm.tmHeight + 8};
  FListboxItem item(rowRect, &row, &dialog.GetColumnHeadings());
  item.Draw(&dc, TRUE, FALSE, FALSE);
  // The samples lie just outside and just inside the column's right edge, the second at half the
  // row's height: a line of 16 gives a row of 24 and y = 12.
  const FRect column = dialog.GetColumnHeadings().GetHeading(0)->GetColumnRect();
  EXPECT_EQ(dc.GetPixel(column.right + 5, 2), ::GetSysColor(COLOR_BTNFACE));  // the row colour
  EXPECT_EQ(dc.GetPixel(column.right - 3, tm.tmHeight / 2 + 4), RGB(255, 255, 255));  // the field
  CRecordingDC selected(400, 40);
  FListboxItem(rowRect, &row, &dialog.GetColumnHeadings()).Draw(&selected, FALSE, TRUE, FALSE);
  EXPECT_EQ(selected.GetPixel(column.right + 5, 2), RGB(0, 128, 128));

  // The gap between lines, and a row too low for its line.
  struct Case {
    int height;
    int gap;
  };
  // The height to spare over one line is 5, 4 and 0; the gaps are 2, 1 and 1, so a gap of 1 is
  // reported even when nothing is spare.
  for (const Case& c : {Case{tm.tmHeight + 5, 2}, Case{tm.tmHeight + 4, 1}, Case{tm.tmHeight, 1}}) {
    EXPECT_EQ(FListboxItem(RECT{0, 0, 10, c.height}, nullptr, nullptr).CheckRowMargin(1, tm.tmHeight), c.gap)
        << c.height;
  }
  // Nothing has been reported so far, so the single text expected below must come from the row
  // that is one pixel too low.
  EXPECT_TRUE(ShownBoxTexts().empty());
  EXPECT_EQ(FListboxItem(RECT{0, 0, 10, tm.tmHeight - 1}, nullptr, nullptr).CheckRowMargin(1, tm.tmHeight), 0);
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0508  Definition error detected at: 'LboxItm:RowMgn:E001'"}));
  dialog.DestroyWindow();
}

}  // namespace
