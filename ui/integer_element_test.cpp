/*
 * Drives an integer element and a character element as a user would, through keys, focus moves and
 * direct text changes, inside a compound field in a dialog. The fields are built before their
 * host, whose callback attaches them to the dialog; Run then executes the checks while the windows
 * exist. Results are read from the element's text and value, its selection, and a beep count that
 * adds up within a test, so later counts include the beeps of earlier steps.
 */
#include "ui/integer_element.h"

#include <gtest/gtest.h>

#include "foundation/decimal.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "ui/character_element.h"
#include "ui/compound_test_support.h"
#include "ui/ui_test_support.h"

namespace {

// Button 30 is the window the compound field takes over and edit 40 serves the stand-alone
// element. Buttons 1 and 2 give the focus somewhere to go; 2 is IDCANCEL.
const char* const kElementTemplate =
    "dialog\t911\t0\t0\t240\t80\tWS_POPUP|WS_CAPTION\tElements\n"
    "control\tButton\t30\t10\t10\t161\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tA\n"
    "control\tEdit\t40\t10\t30\t60\t12\tWS_VISIBLE|WS_TABSTOP\t\n"
    "control\tButton\t1\t10\t50\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n"
    "control\tButton\t2\t70\t50\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tCancel\n";

class ElementField : public CCompoundWnd {
 public:
  ElementField(int flags, int maximum, int minimum, const char* picture = "00")
      : number(flags, maximum, minimum), letter("NS", kElementUpperCase | kElementReportsChange) {
    picture_ = picture;
  }
  // Runs from the host's callback, since the elements need a parent window that the constructor
  // doesn't have yet. The limits are read before Create and set again after it, so the
  // constructor's range is in force whatever Create does with the picture.
  void Build(CWnd* dialog) {
    SubclassItem(30, dialog);
    const int maximum = number.GetMaximum();
    const int minimum = number.GetMinimum();
    number.Create(101, picture_, this);
    number.SetRange(maximum, minimum);
    letter.Create(102, "N", this);
    CentreElements();
  }
  CIntegerElement number;
  CCharacterElement letter;
  CString picture_;
};

using IntegerElement = CompoundFieldTest;

// Both ends come back through the pointers, because the message's packed return value has only 16
// bits for each.
std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

TEST_F(IntegerElement, RangeHoldsWhileTypingAndOnLeaving) {
  ElementField field(0, 31, 1);
  FieldHost host(kElementTemplate, [&](FieldHost& dialog) { field.Build(&dialog); });
  host.Run([&](HWND dialog) {
    const HWND number = field.number.m_hWnd;
    SetFocus(number);
    // 45 is over the maximum of 31, so the text becomes 31 with one beep. It is left selected from
    // 0 to 2, so the next digit typed would replace it.
    TypeInto(number, "45");
    EXPECT_EQ(field.number.GetText().str(), "31");
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(Selection(number), std::make_pair(DWORD{0}, DWORD{2}));
    // Left empty or at 0 it takes the minimum, with a beep.
    for (const char* text : {"", "0"}) {
      SetFocus(number);
      field.number.SetWindowText(text);
      PressKey(number, VK_END);
      SetFocus(GetDlgItem(dialog, 1));
      EXPECT_EQ(field.number.GetText().str(), "1") << text;
    }
    // One beep from typing 45 and one for each of the two corrections on leaving.
    EXPECT_EQ(Beeps(), 3u);
    // A click on Cancel (no key since the last character) skips the checks; after a key it runs them.
    SetFocus(number);
    TypeInto(number, "0");
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(field.number.GetText().str(), "0");
    SetFocus(number);
    PressKey(number, VK_END);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(field.number.GetText().str(), "1");
  });
}

TEST_F(IntegerElement, MinusAndDigitsByTheMinimum) {
  ElementField plain(0, 0, 0);
  ElementField negative(0, 99, -99);
  FieldHost host(kElementTemplate, [&](FieldHost& dialog) { plain.Build(&dialog); });
  host.Run([&](HWND dialog) {
    const HWND number = plain.number.m_hWnd;
    SetFocus(number);
    plain.number.SetNull();
    SetFocus(GetDlgItem(dialog, 1));
    EXPECT_EQ(plain.number.GetText().str(), "0");  // no range: empty shows 0
    SetFocus(number);
    TypeInto(number, "7-x");
    EXPECT_EQ(plain.number.GetText().str(), "7");
    // The minus and the x each beep. As the count is exactly 2, filling the empty field with 0
    // made no sound.
    EXPECT_EQ(Beeps(), 2u);
  });
  FieldHost second(kElementTemplate, [&](FieldHost& dialog) { negative.Build(&dialog); });
  second.Run([&](HWND) {
    const HWND number = negative.number.m_hWnd;
    SetFocus(number);
    TypeInto(number, "5");
    TypeInto(number, "-4", false);  // a minus starts a new number
    EXPECT_EQ(negative.number.GetText().str(), "-4");
    // With the caret at 0 a typed 3 would give 3-4, which is no number.
    SendMessage(number, EM_SETSEL, 0, 0);
    TypeInto(number, "3", false);  // before the minus: undone
    EXPECT_EQ(negative.number.GetText().str(), "-4");
  });
}

TEST_F(IntegerElement, PictureFormatAndStandAloneDecimal) {
  ElementField field(kElementPictureFormat, 12, 1);
  CIntegerElement alone(kElementStandAlone, 0, 0);
  FieldHost host(kElementTemplate, [&](FieldHost& dialog) {
    field.Build(&dialog);
    EXPECT_EQ(alone.SubclassItemWithDecimal(40, &dialog, new FDecimal(2.5, 0, CString(), CString())), 1);
  });
  host.Run([&](HWND dialog) {
    // The 2.5 is shown without decimals, its half rounded up.
    EXPECT_EQ(alone.GetText().str(), "3");
    SetFocus(field.number.m_hWnd);
    TypeInto(field.number.m_hWnd, "5");
    SetFocus(GetDlgItem(dialog, 1));
    // The one digit is padded to the two places of the picture 00 once the focus has left.
    EXPECT_EQ(field.number.GetText().str(), "05");
  });
}

TEST_F(IntegerElement, ValueSaturatesAtTheEndsOfInt) {
  ElementField field(0, 0, 0);
  FieldHost host(kElementTemplate, [&](FieldHost& dialog) { field.Build(&dialog); });
  host.Run([&](HWND) {
    field.number.SetWindowText("99999999999");
    EXPECT_EQ(field.number.GetValue(), 2147483647);
    field.number.SetWindowText("-99999999999");
    // Written as a subtraction because 2147483648 doesn't fit an int, so its negation wouldn't be
    // an int constant.
    EXPECT_EQ(field.number.GetValue(), -2147483647 - 1);
  });
}

TEST_F(IntegerElement, CharacterElementCyclesAndRefusesBackspace) {
  ElementField field(0, 0, 0);
  FieldHost host(kElementTemplate, [&](FieldHost& dialog) { field.Build(&dialog); });
  host.Run([&](HWND) {
    const HWND letter = field.letter.m_hWnd;
    field.letter.FormatText("N");
    SetFocus(letter);
    // The choices are N and S. Down goes from N to S and then wraps to N; Up from N wraps
    // backwards to S.
    PressKey(letter, VK_DOWN);
    EXPECT_EQ(field.letter.GetText().str(), "S");
    PressKey(letter, VK_DOWN);
    EXPECT_EQ(field.letter.GetText().str(), "N");
    PressKey(letter, VK_UP);
    EXPECT_EQ(field.letter.GetText().str(), "S");
    field.letter.FormatText("N");
    // The beeps so far are noted, so that the refused backspace can be seen to add exactly one and
    // the accepted letter none.
    const size_t before = Beeps();
    TypeInto(letter, "\b", false);
    EXPECT_EQ(field.letter.GetText().str(), "N");
    EXPECT_EQ(Beeps(), before + 1);
    // The small s is accepted because the element turns it into a capital before it is shown.
    TypeInto(letter, "s");
    EXPECT_EQ(field.letter.GetText().str(), "S");
    EXPECT_EQ(Beeps(), before + 1);
  });
}

}  // namespace
