/*
 * Drives the list box from outside, mostly by window messages, and checks its answers, the
 * notifications it sends and the rows it has its parent draw. The fixture's parent window is the
 * second witness: it records WM_COMMAND and, once given a handler, answers WM_MEASUREITEM,
 * WM_DRAWITEM or WM_GETFONT itself. A test runs as one sequence, so an expectation rests on the
 * rows, selection, caret and top index that the steps before it left behind; a step put in between
 * can change the later numbers.
 */
#include "platform/win/list_box_control.h"

#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_scroll_bars.h"

namespace {

using platform::testing::RecordingWindow;

// GoogleTest builds a new fixture for every TEST_F, so no test sees the windows or recorded
// messages of another.
class ListBoxes : public ::testing::Test {
 protected:
  // The list is a visible child with control id 100, 120 pixels wide. The height decides how many
  // rows fit, so the tests that scroll pass their own.
  HWND Make(DWORD style, int height = 100) {
    return CreateWindowEx(0, WC_LISTBOX, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 120, height, parent.hwnd(),
                          reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  // Goes through LB_ADDSTRING, so with LBS_SORT the rows end up in sorted order and not in the
  // order given here.
  static void Add(HWND list, std::initializer_list<const char*> texts) {
    for (const char* t : texts) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  // Answers "<err>" for a refused index, which keeps a missing row apart from an empty one.
  // LB_GETTEXT is not told the buffer's size, so test texts must stay below 64 characters.
  static std::string TextOf(HWND list, int index) {
    char buffer[64] = "";
    LRESULT n = SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return n == LB_ERR ? "<err>" : buffer;
  }
  // The notification codes from the high word of wParam, in the order sent since the parent was
  // last cleared. The cast to short keeps the sign, so 0xFFFE would come out as -2. The sender is
  // not kept: with two lists the codes of both run together.
  std::vector<int> Codes() {
    std::vector<int> out;
    for (const auto& m : parent.Messages(WM_COMMAND, WM_COMMAND)) out.push_back(static_cast<short>(HIWORD(m.wParam)));
    return out;
  }
  // A press and release at x 5, where 0x0001 is the left button's own bit and keys adds 0x0004 for
  // Shift or 0x0008 for Control. The release leaves out the button's bit, as it is up by then.
  // Passing WM_LBUTTONDBLCLK as down makes the press a double click.
  static void ClickAt(HWND list, int y, WPARAM keys = 0, UINT down = WM_LBUTTONDOWN) {
    SendMessage(list, down, 0x0001 | keys, MAKELONG(5, y));
    SendMessage(list, WM_LBUTTONUP, keys, MAKELONG(5, y));
  }
  RecordingWindow parent;
};

// LBS_NOTIFY is set although no notification is expected: only so does the empty record at the end
// prove that changes by code are silent.
TEST_F(ListBoxes, StringsDataAndSelectionBySendMessage) {
  HWND list = Make(LBS_SORT | LBS_NOTIFY);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);  // empty: -1
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 0, 0), LB_ERR);
  // Sorting without regard to case gives Alpha, charlie, delta.
  Add(list, {"delta", "Alpha", "charlie"});
  // Index 1 puts bravo between Alpha and charlie, so charlie is now row 2 and delta row 3.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("bravo")), 1);  // never sorted
  // With four rows, 9 lies past the end; the insertion is refused and not moved to the end.
  EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(TextOf(list, 0), "Alpha");
  EXPECT_EQ(TextOf(list, 1), "bravo");
  EXPECT_EQ(TextOf(list, 3), "delta");
  EXPECT_EQ(TextOf(list, 4), "<err>");
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 7);

  // Item data is pointer-sized.
  const LPARAM pointer = static_cast<LPARAM>(0x123456789ABCLL);
  // The value needs more than 32 bits: a slot of int size would give back 0x56789ABC.
  EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 2, pointer), TRUE);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), pointer);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 7, 0), LB_ERR);

  // Selection by code never notifies; -1 leaves nothing selected (and answers LB_ERR).
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETSEL, 2, 0), 1);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 3, 0), 3);
  // A refused index leaves the selection alone, so row 3 is still selected afterwards.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  // Deleting above the selection moves it; deleting it clears it.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 3);
  // LB_DELETESTRING answers the number of rows left. Without Alpha, delta moves from row 3 to row
  // 2 and the selection goes with it.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 2, 0), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);

  // Finding a prefix without regard to case, going round from the item after the start.
  Add(list, {"Bravissimo"});
  // The rows are now Bravissimo, bravo, charlie. A start of -1 searches from row 0, while a start
  // of 0 looks at row 0 last and so finds bravo first.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BRAV")), 0);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("brav")), 1);
  // The exact search passes over Bravissimo, and it too ignores case.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("BRAVO")), 1);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zulu")), LB_ERR);
  // Finds by prefix like LB_FINDSTRING, and selects the row it finds.
  EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("ch")), 2);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(Codes().empty());

  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

// With rows 10 pixels high, y 15 is row 1 and y 25 is row 2. The selection goes 1, 1, 2 (double
// click), 1 (up), 0 (home), 0, 2 (typed C): five changes, and two steps that change nothing.
TEST_F(ListBoxes, ThePointerAndKeysNotifyOnlyWithLbsNotify) {
  HWND list = Make(LBS_NOTIFY);
  SendMessage(list, LB_SETITEMHEIGHT, 0, 10);
  Add(list, {"a", "b", "c"});
  ClickAt(list, 15);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  ClickAt(list, 15);  // the same row again: no change, no notification
  ClickAt(list, 25, 0, WM_LBUTTONDBLCLK);
  SendMessage(list, WM_KEYDOWN, VK_UP, 0);
  SendMessage(list, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(list, WM_KEYDOWN, VK_HOME, 0);  // already there
  SendMessage(list, WM_CHAR, 'C', 0);          // type-ahead
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  // The focus comes first, as the first click brings it. The double click tells LBN_DBLCLK before
  // the LBN_SELCHANGE of its move to row 2; the last three come from the up key, the first home
  // key and the typed letter.
  EXPECT_EQ(Codes(), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_DBLCLK, LBN_SELCHANGE, LBN_SELCHANGE,
                                       LBN_SELCHANGE, LBN_SELCHANGE}));

  HWND quiet = Make(0);
  Add(quiet, {"a", "b"});
  // Forgets the first list's notifications, so that what follows shows just the change of focus
  // between the two lists.
  parent.Clear();
  ClickAt(quiet, 2);
  SendMessage(quiet, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
  // The first list loses the focus and the second gains it. The focus is told even without
  // LBS_NOTIFY; the click on row 0 and the move to row 1 are not.
  EXPECT_EQ(Codes(), (std::vector<int>{LBN_KILLFOCUS, LBN_SETFOCUS}));
}

// Rows are 10 pixels high, so a click at y 35 means row 3.
TEST_F(ListBoxes, ExtendedSelection) {
  HWND list = Make(LBS_EXTENDEDSEL);
  SendMessage(list, LB_SETITEMHEIGHT, 0, 10);
  Add(list, {"a", "b", "c", "d", "e"});
  // LB_SETCURSEL belongs to single selection and is refused here; LB_SETSEL and LB_SELITEMRANGE
  // take its place.
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
  ClickAt(list, 15);
  ClickAt(list, 35, 0x0004);  // Shift: 1 to 3
  ClickAt(list, 45, 0x0008);  // Control: 4 as well
  ClickAt(list, 25, 0x0008);  // Control: not 2
  int selected[8];
  // The answer is the number of indexes written, in ascending order. The clicks gave 1, then 1 to
  // 3, then 1 to 4, and the last one took 2 out again.
  ASSERT_EQ(SendMessage(list, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(selected)), 3);
  EXPECT_EQ(std::vector<int>(selected, selected + 3), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 3);
  // The caret stays on the row last clicked, even though that click deselected it.
  EXPECT_EQ(SendMessage(list, LB_GETCARETINDEX, 0, 0), 2);
  // An lParam of -1 means every row.
  SendMessage(list, LB_SETSEL, FALSE, -1);
  EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);
  // Both ends belong to the range: rows 0 and 1 are selected, row 2 is not.
  SendMessage(list, LB_SELITEMRANGE, TRUE, MAKELONG(0, 1));
  EXPECT_EQ(SendMessage(list, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(list, LB_GETSEL, 2, 0), 0);
}

TEST_F(ListBoxes, RowsHeightsAndScrolling) {
  HWND list = Make(0, 35);
  SendMessage(list, LB_SETITEMHEIGHT, 0, 10);
  // The largest height accepted is 255. The refusal leaves the 10 set before, as LB_GETITEMHEIGHT
  // shows further down.
  EXPECT_EQ(SendMessage(list, LB_SETITEMHEIGHT, 0, 256), LB_ERR);
  for (int i = 0; i < 10; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("row"));
  EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 10);
  // The page is worked out from the real client area, because the list may not keep the 35 pixels
  // it was asked for.
  RECT client;
  GetClientRect(list, &client);
  int rows = (client.bottom - client.top) / 10;

  SendMessage(list, LB_SETTOPINDEX, 4, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 4);
  RECT r;
  // Rectangles count from the top row: row 5 with row 4 on top begins at (5 - 4) * 10 = 10. A row
  // scrolled off above still has one, at a negative top: (2 - 4) * 10 = -20.
  SendMessage(list, LB_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, 20);
  SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.top, -20);
  // y 12 is the second row shown, 4 + 12 / 10 = 5. The high word 0 says that the point lies inside
  // the client area.
  EXPECT_EQ(SendMessage(list, LB_ITEMFROMPOINT, 0, MAKELONG(3, 12)), MAKELONG(5, 0));
  // No further than a full last page.
  SendMessage(list, LB_SETTOPINDEX, 9, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 10 - rows);
  // Index 10 is one past the last row and refused, whereas 9 was valid and only held back to the
  // last full page.
  EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 10, 0), LB_ERR);
  // The caret scrolls into view.
  SendMessage(list, LB_SETCARETINDEX, 0, FALSE);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
  SendMessage(list, LB_SETCURSEL, 6, 0);
  // The list scrolls just far enough to make row 6 the last whole row: with three rows to a page
  // the top becomes 4.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 7 - rows);
}

TEST_F(ListBoxes, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
  // Copies of the fields, since the DRAWITEMSTRUCT is only good while its message is being
  // handled.
  struct Drawn {
    UINT id, action, state;
    RECT rect;
    LPARAM data;
  };
  std::vector<Drawn> drawn;
  std::vector<std::pair<UINT, LPARAM>> measured;
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.emplace_back(m->itemID, static_cast<LPARAM>(m->itemData));
      // A height that depends on the row shows which itemID was asked about: 12 for row 0, 13 for
      // row 1.
      m->itemHeight = 12 + m->itemID;
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(d->CtlType, ODT_LISTBOX);
      EXPECT_TRUE(d->hDC);
      // Filling the whole rectangle with black lets the pixel checks below tell drawn rows from
      // background.
      RECT fill = d->rcItem;
      FillRect(d->hDC, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      drawn.push_back({d->itemID, d->itemAction, d->itemState & (ODS_SELECTED | ODS_FOCUS), d->rcItem,
                       static_cast<LPARAM>(d->itemData)});
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  // A child counts as visible only while its parent is, and the rows are to be drawn.
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND variable = Make(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
  Add(variable, {"one", "two"});
  // Variable rows are measured one by one as they are added. The data is 0 because the list keeps
  // the strings itself.
  EXPECT_EQ(measured, (std::vector<std::pair<UINT, LPARAM>>{{0, 0}, {1, 0}}));
  EXPECT_EQ(SendMessage(variable, LB_GETITEMHEIGHT, 1, 0), 13);
  DestroyWindow(variable);

  measured.clear();
  HWND list = Make(LBS_OWNERDRAWFIXED);  // no strings: the data is the item
  EXPECT_EQ(measured.size(), 1u);        // once, for every row
  SendMessage(list, LB_ADDSTRING, 0, 0x1111);
  SendMessage(list, LB_ADDSTRING, 0, 0x2222);
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0x2222);
  // Without strings the search compares the item data, so lParam is the value itself and not a
  // pointer to text.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x2222), 1);
  QImage shown = platform::testing::RenderWindow(list);
  ASSERT_EQ(drawn.size(), 2u);
  // What the parent drew is what the list shows, on the list's own background below the rows.
  EXPECT_EQ(shown.pixel(60, 20), qRgb(0, 0, 0));
  // Two rows of 12 pixels end at y 24, so y 20 is inside row 1 and y 30 is below the rows.
  EXPECT_EQ(shown.pixel(60, 30), qRgb(255, 255, 255));
  EXPECT_EQ(drawn[1].action, ODA_DRAWENTIRE);
  EXPECT_EQ(drawn[1].rect.top, 12);
  EXPECT_EQ(drawn[1].rect.bottom, 24);
  EXPECT_EQ(drawn[1].data, 0x2222);

  // A change of selection redraws the two rows it touches with ODA_SELECT; the focus, ODA_FOCUS.
  drawn.clear();
  SendMessage(list, LB_SETCURSEL, 0, 0);
  SendMessage(list, LB_SETCURSEL, 1, 0);
  SetFocus(list);
  // Row 0 selected, row 0 deselected, row 1 selected, then the focus on row 1. The first
  // LB_SETCURSEL draws one row only, as nothing was selected before it.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].id, 0u);
  EXPECT_EQ(drawn[0].action, ODA_SELECT);
  EXPECT_EQ(drawn[0].state, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(drawn[1].state, 0u);
  EXPECT_EQ(drawn[2].id, 1u);
  EXPECT_EQ(drawn[2].state, static_cast<UINT>(ODS_SELECTED));
  EXPECT_EQ(drawn[3].action, ODA_FOCUS);
  EXPECT_EQ(drawn[3].id, 1u);
  EXPECT_EQ(drawn[3].state, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
}

}  // namespace

namespace {

TEST_F(ListBoxes, TheVerticalBarShowsOnlyWhileRowsOverflow) {
  // LBS_NOINTEGRALHEIGHT keeps the full 60 pixels, exactly three rows of 20.
  HWND list = Make(WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 60);
  SendMessage(list, LB_SETITEMHEIGHT, 0, 20);
  RECT window;
  GetWindowRect(list, &window);
  RECT client;
  GetClientRect(list, &client);
  const LONG fullWidth = client.right;
  EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);  // no rows: no bar
  Add(list, {"a", "b", "c"});
  EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);  // three rows fit 60 pixels
  Add(list, {"d", "e"});
  // Five rows need 100 pixels. The style bit itself comes and goes with the bar, so it tells
  // whether the bar is shown.
  EXPECT_NE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);
  GetClientRect(list, &client);
  EXPECT_EQ(fullWidth - client.right, GetSystemMetrics(SM_CXHTHUMB));
  EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 17);
  SendMessage(list, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 1);
  SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
  // Five rows less a page of three.
  EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 2);  // a full last page
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL, 0);
}

}  // namespace

namespace {

// A list box made in a dialog measures its fixed rows by the dialog's font, as the parent's
// default answer to WM_MEASUREITEM does: rows measured by the default font cut a larger text.
TEST_F(ListBoxes, FixedRowsMeasuredAtCreationFollowTheParentsFont) {
  HFONT large = CreateFont(-30, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  // What the parent answers to WM_GETFONT; null until the second list is made.
  HFONT answer = nullptr;
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(answer);
    if (message == WM_MEASUREITEM) return TRUE;  // the height as the list box offers it
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  HWND plain = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  const LRESULT plainHeight = SendMessage(plain, LB_GETITEMHEIGHT, 0, 0);
  // Has to come before the second list is made, because the fixed height is measured while the
  // list is being created.
  answer = large;
  HWND dialogFont = Make(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  HDC dc = GetDC(dialogFont);
  // Measures the font in the list's own DC and puts the old one back before the DC is released.
  HGDIOBJ old = SelectObject(dc, large);
  TEXTMETRIC metrics{};
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(dialogFont, dc);
  EXPECT_GE(SendMessage(dialogFont, LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight);
  EXPECT_GT(SendMessage(dialogFont, LB_GETITEMHEIGHT, 0, 0), plainHeight);
  // The list takes over the parent's font as its own and does not only measure with it.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(dialogFont, WM_GETFONT, 0, 0)), large);
  DestroyWindow(plain);
  DestroyWindow(dialogFont);
  // Deleted last, as the second list uses the font until it is destroyed.
  DeleteObject(large);
}

}  // namespace
