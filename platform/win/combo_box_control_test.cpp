/*
 * Drives the ComboBox class purely by messages and checks three things: the values it returns, the
 * text it shows, and the CBN_ codes its parent gets. The tests make their combos as children of
 * one RecordingWindow, and Codes() reads the notifications back from that window's record. The
 * record grows until parent.Clear() is called, so a test that checks a second round of codes
 * clears it first. Changes made by the program and moves made by the user are kept apart
 * throughout, because only the latter are expected to notify.
 */
#include "platform/win/combo_box_control.h"

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/testing/recording_window.h"
#include "platform/testing/render_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_queue.h"
#include "platform/win/owner_draw.h"
#include "platform/win/virtual_keys.h"

namespace {

using platform::testing::RecordingWindow;

class ComboBoxes : public ::testing::Test {
 protected:
  // The id 100 travels in the menu argument, as for any child window, and Codes() filters on it. A
  // combo made with another id would seem to send nothing.
  HWND Make(DWORD style) {
    return CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 120, 100,
                          parent.hwnd(), reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  static void Add(HWND combo, std::initializer_list<const char*> texts) {
    for (const char* t : texts) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  }
  // The buffer holds 63 characters and the NUL, so longer texts would come back cut.
  static std::string Text(HWND hwnd) {
    char buffer[64];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  // WM_COMMAND carries the control id in the low word and the code in the high word. The cast to
  // short keeps the sign, so a negative code such as CBN_ERRSPACE would compare equal to its
  // constant.
  std::vector<int> Codes() {
    std::vector<int> out;
    for (const auto& m : parent.Messages(WM_COMMAND, WM_COMMAND)) {
      if (LOWORD(m.wParam) == 100) out.push_back(static_cast<short>(HIWORD(m.wParam)));
    }
    return out;
  }
  RecordingWindow parent;
};

TEST_F(ComboBoxes, DropDownListsShowTheSelectedRowAsTheirText) {
  // With CBS_SORT the rows end up as Height 0, Vario 1, Wind 2, whatever the order of adding. The
  // indexes below count on that.
  HWND combo = Make(CBS_DROPDOWNLIST | CBS_SORT);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  Add(combo, {"Wind", "Height", "Vario"});
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Text(combo), "");  // nothing selected
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(Text(combo), "Wind");
  // A start of -1 searches from the first row. CB_FINDSTRING takes a prefix in either case, so
  // "va" finds Vario at 1, while the exact search needs the whole text.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("va")), 1);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("va")), CB_ERR);
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("HE")), 0);
  EXPECT_EQ(Text(combo), "Height");
  // Index -1 clears the selection, and CB_ERR is the normal answer to that, not a failure.
  EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
  EXPECT_EQ(Text(combo), "");
  char buffer[16];
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 5);
  EXPECT_STREQ(buffer, "Vario");
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)), CB_ERR);
  // The value needs more than 32 bits, so item data kept in an int would come back changed.
  const LPARAM pointer = static_cast<LPARAM>(0x7766554433LL);
  SendMessage(combo, CB_SETITEMDATA, 1, pointer);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), pointer);
  // There is no edit to limit or select in.
  EXPECT_EQ(SendMessage(combo, CB_LIMITTEXT, 5, 0), CB_ERR);
  // The range 0 to 0xFFFF means the whole text, the end being -1 as a short.
  EXPECT_EQ(SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(0, 0xFFFF)), CB_ERR);
  EXPECT_TRUE(Codes().empty());  // nothing done by code is told

  // The user's moves are.
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  // The selection was cleared above, so the four Down keys go to rows 0, 1, 2 and then nowhere.
  // Only the first three notify.
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);  // already the last
  // The typed letter jumps from Wind to Height, which makes the fourth and last CBN_SELCHANGE.
  SendMessage(combo, WM_CHAR, 'h', 0);
  EXPECT_EQ(Text(combo), "Height");
  EXPECT_EQ(Codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboBoxes, TheDroppedListTellsItsCloseAndTheChoice) {
  HWND combo = Make(CBS_DROPDOWNLIST);
  Add(combo, {"one", "two", "three"});
  ShowWindow(parent.hwnd(), SW_SHOW);
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  // Two Down keys from no selection reach row 1. Moving in the dropped list sends no code of its
  // own; the one CBN_SELCHANGE comes after the list has closed.
  SendMessage(combo, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));

  // Escape takes the choice back.
  parent.Clear();
  SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
  // This moves from row 1 to row 2, so the check for 1 after Escape shows that the old row was
  // restored.
  SendMessage(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  platform::testing::ProcessPendingMessages();
}

TEST_F(ComboBoxes, DropDownsEditTheirTextAndReportItsChanges) {
  HWND combo = Make(CBS_DROPDOWN);
  Add(combo, {"alpha", "beta"});
  HWND edit = GetDlgItem(combo, 1001);
  ASSERT_TRUE(edit);
  char name[16];
  GetClassName(edit, name, sizeof name);
  EXPECT_STREQ(name, "Edit");

  SendMessage(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(Text(combo), "beta");
  EXPECT_EQ(Text(edit), "beta");
  parent.Clear();
  // "beta" has 4 characters, so a limit of 6 lets in x and y and refuses z. The refused key sends
  // no codes, which leaves two pairs of CBN_EDITUPDATE and CBN_EDITCHANGE.
  SendMessage(combo, CB_LIMITTEXT, 6, 0);
  // Start and end are both 4, which puts the caret behind "beta" with nothing selected.
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(4, 4));
  for (char c : std::string("xyz")) SendMessage(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
  EXPECT_EQ(Text(combo), "betaxy");
  EXPECT_EQ(Codes(), (std::vector<int>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
  SendMessage(combo, CB_SETEDITSEL, 0, MAKELONG(0, 0xFFFF));
  // The start is in the low word and the end in the high word; the open end given above is
  // reported as the real length, 6.
  EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELONG(0, 6));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);  // typing keeps the list's selection

  // Only typing counts as editing: a selection or a text the program sets is no edit.
  parent.Clear();
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(edit), "alpha");
  SendMessage(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("gamma"));
  EXPECT_EQ(Text(edit), "gamma");
  EXPECT_TRUE(Codes().empty());
}

TEST_F(ComboBoxes, OwnerDrawnFieldAndRows) {
  std::vector<std::pair<int, UINT>> measured;
  std::vector<std::pair<int, UINT>> drawn;
  // The handler has to be in place before Make, because the combo asks for its measures while it
  // is being created.
  parent.SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_MEASUREITEM) {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      EXPECT_EQ(m->CtlType, ODT_COMBOBOX);
      measured.emplace_back(static_cast<int>(m->itemID), m->itemHeight);
      // Two different heights show that the field (-1) and the rows are stored apart.
      m->itemHeight = static_cast<int>(m->itemID) == -1 ? 20 : 16;
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      drawn.emplace_back(static_cast<int>(d->itemID), d->itemState & ODS_COMBOBOXEDIT);
      return TRUE;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
  });
  ShowWindow(parent.hwnd(), SW_SHOW);
  HWND combo = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  ASSERT_EQ(measured.size(), 2u);
  EXPECT_EQ(measured[0].first, -1);
  EXPECT_EQ(measured[1].first, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
  EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 16);
  RECT r;
  GetWindowRect(combo, &r);
  // The field's 20 pixels and 6 for the frame make 26; after the change to 30 the same frame gives
  // 36.
  EXPECT_EQ(r.bottom - r.top, 26);  // the field and its frame
  SendMessage(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30);
  GetWindowRect(combo, &r);
  EXPECT_EQ(r.bottom - r.top, 36);

  // The closed field is drawn with the selected index, -1 only when nothing is selected.
  platform::testing::RenderWindow(combo);
  Add(combo, {"one", "two"});
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  platform::testing::RenderWindow(combo);
  // Two renders give exactly two entries, so adding rows and selecting one send no WM_DRAWITEM by
  // themselves.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], std::make_pair(-1, static_cast<UINT>(ODS_COMBOBOXEDIT)));
  EXPECT_EQ(drawn[1], std::make_pair(1, static_cast<UINT>(ODS_COMBOBOXEDIT)));
}

}  // namespace
