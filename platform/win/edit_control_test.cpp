/*
 * Drives Edit controls through window messages and checks the text, selection, notifications,
 * beeps and drawn pixels that result. The fixture holds a recording parent window and the edits
 * are made as its children, so the WM_COMMAND notifications they send land in the parent's record,
 * from which Codes reads them in order. That record keeps growing, so a test clears it just before
 * a step whose notifications it compares as a whole. Offsets and lengths are counted in UTF-8
 * bytes.
 */
#include "platform/win/edit_control.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/testing/beep_record.h"
#include "platform/testing/recording_window.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/pointer.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

using platform::testing::RecordingWindow;

class Edits : public ::testing::Test {
 protected:
  // A child window's id travels in the menu argument and comes back as the low word of
  // WM_COMMAND's wParam. Tests that make several edits give them different ids.
  HWND Make(DWORD style, const char* text = "", int id = 100) {
    return CreateWindowEx(0, WC_EDIT, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 120, 20, parent.hwnd(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
  // The notification code is the high word of wParam. Codes of all children end up in one list,
  // without the id that tells them apart.
  std::vector<int> Codes() {
    std::vector<int> out;
    for (const auto& m : parent.Messages(WM_COMMAND, WM_COMMAND)) out.push_back(HIWORD(m.wParam));
    return out;
  }
  // The buffer has room for 255 bytes and the terminator; a longer text would come back cut.
  static std::string Text(HWND edit) {
    char buffer[256];
    GetWindowText(edit, buffer, sizeof buffer);
    return buffer;
  }
  // Sends one WM_CHAR for each byte, so a character beyond ASCII arrives as several messages. The
  // cast keeps a byte such as 0xC3 from being sign-extended to a huge wParam where char is signed.
  static void Type(HWND edit, const char* text) {
    for (const char* c = text; *c; ++c) SendMessage(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
  }
  // Both ends start at 99, beyond the texts used here, so an edit that wrote nothing fails the
  // comparison instead of passing as 0, 0.
  static std::pair<int, int> Selection(HWND edit) {
    DWORD start = 99;
    DWORD end = 99;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
  RecordingWindow parent;
};

TEST_F(Edits, ChangesAreNotifiedForTypingAndForTextSetByCode) {
  HWND edit = Make(ES_AUTOHSCROLL, "start");
  EXPECT_EQ(Text(edit), "start");
  EXPECT_TRUE(Codes().empty());  // the creation text says nothing

  SetWindowText(edit, "by code");
  EXPECT_EQ(Codes(), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(GetWindowTextLength(edit), 7);
  // Text set by code is notified in a single-line edit but does not count as a modification;
  // typing below does.
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));

  parent.Clear();
  // Selects everything, so 'a' replaces "by code" and 'b' is added after it. Each character brings
  // its own pair of notifications.
  SendMessage(edit, EM_SETSEL, 0, -1);
  Type(edit, "ab");
  EXPECT_EQ(Text(edit), "ab");
  EXPECT_EQ(Codes(), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  EXPECT_TRUE(SendMessage(edit, EM_GETMODIFY, 0, 0));

  // A multi-line edit stays silent for text set by code, as Windows' does.
  HWND multi = Make(ES_MULTILINE, "", 101);
  parent.Clear();
  SetWindowText(multi, "one\ntwo");
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(SendMessage(multi, EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(multi, EM_LINEINDEX, 1, 0), 4);
  // EM_LINELENGTH takes an offset, not a line number: byte 5 is the 'w' of "two", whose line is 3
  // bytes long.
  EXPECT_EQ(SendMessage(multi, EM_LINELENGTH, 5, 0), 3);
  EXPECT_EQ(SendMessage(multi, EM_LINEFROMCHAR, 5, 0), 1);
}

TEST_F(Edits, SelectionsCountBytesAndFollowTheWindowsRules) {
  HWND edit = Make(0, "a\xC3\xA9z");  // 'e' with acute is two bytes (text is UTF-8)
  struct Case {
    int start, end;
    std::pair<int, int> selection;
  };
  // The cases run in order on one edit, and the deselecting case relies on the caret that the case
  // before it left at 1. The bytes are 'a' at 0, the accented letter at 1 and 2, and 'z' at 3, so
  // offset 2 moves on to 3, and 7 and 99 are cut to the length, 4.
  const Case cases[] = {{0, -1, {0, 4}},  {1, 3, {1, 3}},
                        {3, 1, {1, 3}},   // the caret at 1
                        {-1, 0, {1, 1}},  // deselects, the caret stays
                        {2, 2, {3, 3}},   // inside a character: after it
                        {7, 99, {4, 4}}};
  for (const Case& c : cases) {
    SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
    EXPECT_EQ(Selection(edit), c.selection) << c.start << "," << c.end;
  }
  // Without pointers the range comes back in the result, the start in the low word and the end in
  // the high word.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(4, 4));

  SendMessage(edit, EM_SETSEL, 1, 3);
  // Replaces the two-byte letter by three bytes, which leaves the caret at 1 + 3 = 4.
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("bcd"));
  EXPECT_EQ(Text(edit), "abcdz");
  EXPECT_EQ(Selection(edit), std::make_pair(4, 4));
  EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0));  // a replacement by code
  // One-step undo: undoing again redoes.
  SendMessage(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), "a\xC3\xA9z");
  SendMessage(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(edit), "abcdz");
}

TEST_F(Edits, StylesFilterWhatIsTyped) {
  // The beep count further down covers everything since this reset, so beeps from earlier tests
  // must not be in it.
  platform::testing::ResetBeepRecord();
  HWND upper = Make(ES_UPPERCASE, "", 1);
  Type(upper, "ab1\xC3\xA9");  // a character beyond ASCII comes as its bytes
  EXPECT_EQ(Text(upper), "AB1\xC3\x89");

  HWND number = Make(ES_NUMBER, "", 2);
  // The last two bytes are one character, a superscript two. It is no ASCII digit, and its refusal
  // counts as one beep, not two.
  Type(number, "1a2\xC2\xB2");
  EXPECT_EQ(Text(number), "12");

  HWND readOnly = Make(ES_READONLY, "fixed", 3);
  Type(readOnly, "x");
  // The read-only edit refuses both the letter and this backspace, yet the total below leaves room
  // for just one beep from the two.
  SendMessage(readOnly, WM_CHAR, 0x08, 0);
  EXPECT_EQ(Text(readOnly), "fixed");
  SendMessage(readOnly, EM_SETREADONLY, FALSE, 0);
  EXPECT_FALSE(GetWindowLong(readOnly, GWL_STYLE) & ES_READONLY);
  SendMessage(readOnly, EM_SETSEL, 5, 5);
  Type(readOnly, "!");
  EXPECT_EQ(Text(readOnly), "fixed!");
  EXPECT_EQ(platform::testing::RecordedBeeps().size(), 3u);  // two refused in the number, one read-only

  HWND limited = Make(0, "", 4);
  SendMessage(limited, EM_LIMITTEXT, 4, 0);
  parent.Clear();
  Type(limited, "abc");
  Type(limited, "\xC3\xA9");  // two bytes where one is left: refused whole
  EXPECT_EQ(Text(limited), "abc");
  EXPECT_EQ(Codes().back(), EN_MAXTEXT);
  // The refused character used up nothing, so one byte is still free: 'd' takes it and 'e' is
  // turned away.
  Type(limited, "de");
  EXPECT_EQ(Text(limited), "abcd");
  EXPECT_EQ(SendMessage(limited, EM_GETLIMITTEXT, 0, 0), 4);
}

TEST_F(Edits, EditingKeysAndTheClipboard) {
  HWND edit = Make(0, "hello");
  // From the end, backspace takes the 'o'; Home and Delete then take the 'h', which leaves "ell".
  SendMessage(edit, EM_SETSEL, 5, 5);
  SendMessage(edit, WM_CHAR, 0x08, 0);  // backspace
  SendMessage(edit, WM_KEYDOWN, VK_HOME, 0);
  SendMessage(edit, WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(Text(edit), "ell");
  SendMessage(edit, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(Selection(edit), std::make_pair(3, 3));

  SendMessage(edit, EM_SETSEL, 0, 2);
  SendMessage(edit, WM_COPY, 0, 0);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "el");
  SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(Text(edit), "l");
  SendMessage(edit, EM_SETSEL, 1, 1);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(edit), "lel");
  SendMessage(edit, WM_CHAR, 0x1A, 0);  // Ctrl+Z undoes the paste
  EXPECT_EQ(Text(edit), "l");
}

TEST_F(Edits, FocusNotificationsAndDialogCodes) {
  HWND edit = Make(0);
  HWND multi = Make(ES_MULTILINE, "", 101);
  HWND wantsReturn = Make(ES_MULTILINE | ES_WANTRETURN, "", 102);
  SetFocus(edit);
  SetFocus(multi);
  auto commands = parent.Messages(WM_COMMAND, WM_COMMAND);
  // Asserted rather than expected, because the lines below index the three entries.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].wParam, MAKELONG(100, EN_SETFOCUS));
  EXPECT_EQ(commands[1].wParam, MAKELONG(100, EN_KILLFOCUS));
  EXPECT_EQ(commands[2].wParam, MAKELONG(101, EN_SETFOCUS));

  // WM_GETDLGCODE carries the key being asked about in lParam. DLGC_WANTALLKEYS for Enter keeps a
  // dialog from using that key for its default button, so just the edit with ES_WANTRETURN may
  // answer with it.
  MSG enter{};
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), base);
  EXPECT_EQ(SendMessage(multi, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), base);
  EXPECT_EQ(SendMessage(wantsReturn, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
  SendMessage(wantsReturn, WM_CHAR, 'a', 0);
  // Enter arrives as a carriage return but is stored as a single '\n'.
  SendMessage(wantsReturn, WM_CHAR, 0x0D, 0);
  SendMessage(wantsReturn, WM_CHAR, 'b', 0);
  EXPECT_EQ(Text(wantsReturn), "a\nb");
}

}  // namespace

namespace {

// Columns of the edit holding dark (text) pixels: the leftmost and the rightmost.
std::pair<int, int> InkColumns(HWND edit) {
  QImage image = platform::WidgetOf(edit)->grab().toImage();
  // The bounds start crossed over, so an edit without dark pixels gives a first column greater
  // than the last, which the test's first check catches.
  int first = image.width();
  int last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST_F(Edits, AMultiLineEditOfOneLineShowsItsTextAlignedAsItsStyleSays) {
  HWND left = Make(ES_MULTILINE, "42");
  HWND right = Make(ES_MULTILINE | ES_RIGHT, "42", 101);
  MoveWindow(left, 0, 0, 120, 16, TRUE);
  MoveWindow(right, 0, 20, 120, 16, TRUE);
  const auto [leftFirst, leftLast] = InkColumns(left);
  const auto [rightFirst, rightLast] = InkColumns(right);
  EXPECT_GE(leftLast, leftFirst);  // the line shows within a font's height
  EXPECT_LT(leftFirst, 6);
  // The ink must end beyond column 112 and, by the next check, start in the right half, so text
  // that merely spans the edit does not pass.
  EXPECT_GT(rightLast, 120 - 8);
  EXPECT_GT(rightFirst, 60);
}

}  // namespace
