// The date-and-time picker: formats, setting and reading with GDT_VALID and GDT_NONE, the check
// box of DTS_SHOWNONE, and stepping fields from the keyboard.
#include "platform/win/date_time_picker.h"

#include <gtest/gtest.h>

#include "platform/testing/window_snapshot.h"
#include "platform/win/standard_controls.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"

namespace {

// Nothing is checked here, so a test can build impossible times such as month 13. wDayOfWeek is
// not filled in, so the weekday the tests expect has to be worked out from the date.
SYSTEMTIME PickerTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

class PickerControl : public ::testing::Test {
 protected:
  // Clicks in the tests use coordinates inside this 180 by 22 client area. The window is noted in
  // made_, so a test never destroys it itself, even when an assertion leaves the test early.
  HWND Make(DWORD style) {
    platform::RegisterStandardControls();
    HWND hwnd = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_POPUP | WS_VISIBLE | style, 10, 10, 180, 22, nullptr,
                               nullptr, nullptr, nullptr);
    made_.push_back(hwnd);
    return hwnd;
  }
  void TearDown() override {
    for (HWND hwnd : made_) DestroyWindow(hwnd);
  }
  // The flag travels as wParam; with GDT_NONE the tests pass a null time, since there is no value
  // to send.
  static LRESULT Set(HWND picker, LRESULT flag, const SYSTEMTIME* t) {
    return SendMessage(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(flag), reinterpret_cast<LPARAM>(t));
  }
  static LRESULT Get(HWND picker, SYSTEMTIME* t) {
    return SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(t));
  }
  std::vector<HWND> made_;
};

}  // namespace

// A single letter gives the number unpadded and a doubled one pads it: for 7:08:09, h:m:s shows
// 7:8:9 and HH shows 07. Separators may stand bare or in quotes.
TEST(PickerFormat, FieldsAndQuotedText) {
  const SYSTEMTIME t = PickerTime(2024, 3, 5, 7, 8, 9);
  struct Case {
    const char* format;
    const char* text;
  };
  const Case cases[] = {
      {"' 'ddd' 'd' 'MMM' 'yyy", " Tue 5 Mar 2024"},
      {"'  'HH' : 'mm' : 'ss", "  07 : 08 : 09"},
      {"dddd dd MMMM yy", "Tuesday 05 March 24"},
      {"h:m:s tt 'o''clock'", "7:8:9 AM o'clock"},
      {"'it''s' d/M/yyyy", "it's 5/3/2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FormatPickerTime(c.format, t), c.text) << c.format;
  // Month 0 and day 0 name no date, and the whole text comes back empty rather than as "00".
  EXPECT_EQ(platform::FormatPickerTime("dd", PickerTime(0, 0, 0)), "");
}

TEST_F(PickerControl, SetsAndReadsOnlyRealDates) {
  HWND picker = Make(0);
  const SYSTEMTIME leap = PickerTime(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(Set(picker, GDT_VALID, &leap), TRUE);
  SYSTEMTIME back;
  EXPECT_EQ(Get(picker, &back), GDT_VALID);
  EXPECT_EQ(platform::FormatPickerTime("yyyy-MM-dd HH:mm:ss", back), "2024-02-29 23:59:58");
  // PickerTime left the weekday unset, so the control supplied it; with Sunday as 0, Thursday is
  // 4.
  EXPECT_EQ(back.wDayOfWeek, 4);  // a Thursday

  // One case for each kind of refusal: no date at all, 29 February outside a leap year, month 13,
  // and hour 24, one past the last.
  for (const SYSTEMTIME& bad : {PickerTime(0, 0, 0), PickerTime(2023, 2, 29), PickerTime(2024, 13, 1), PickerTime(2024, 1, 1, 24)}) {
    EXPECT_EQ(Set(picker, GDT_VALID, &bad), FALSE);
  }
  EXPECT_EQ(Get(picker, &back), GDT_VALID);  // the old value stays
  EXPECT_EQ(back.wDay, 29);
  EXPECT_EQ(Set(picker, GDT_NONE, nullptr), FALSE);  // no check box to clear
  EXPECT_EQ(Get(picker, nullptr), GDT_ERROR);
}

TEST_F(PickerControl, CheckBoxOfShowNoneSaysWhetherThereIsAValue) {
  HWND picker = Make(DTS_SHOWNONE);
  const SYSTEMTIME t = PickerTime(2020, 6, 1, 12);
  ASSERT_EQ(Set(picker, GDT_VALID, &t), TRUE);
  EXPECT_EQ(Set(picker, GDT_NONE, nullptr), TRUE);
  SYSTEMTIME back;
  EXPECT_EQ(Get(picker, &back), GDT_NONE);

  // A click on the box, or Space, toggles it; the value comes back.
  SendMessage(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(8, 10));
  SendMessage(picker, WM_LBUTTONUP, 0, MAKELPARAM(8, 10));
  EXPECT_EQ(Get(picker, &back), GDT_VALID);
  // Clearing the box only hid the value: the year set before GDT_NONE is still there.
  EXPECT_EQ(back.wYear, 2020);
  SendMessage(picker, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 10));  // on the text: no toggle
  EXPECT_EQ(Get(picker, &back), GDT_VALID);
  SendMessage(picker, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Get(picker, &back), GDT_NONE);
  EXPECT_EQ(Set(picker, GDT_VALID, &t), TRUE);  // setting a value checks it
  EXPECT_EQ(Get(picker, &back), GDT_VALID);
}

TEST_F(PickerControl, KeysChooseAndStepFieldsWithinTheirRanges) {
  HWND picker = Make(0);
  const char* format = "'  'HH' : 'mm' : 'ss";
  SendMessage(picker, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format));
  const SYSTEMTIME t = PickerTime(1970, 1, 1, 23, 0, 59);
  ASSERT_EQ(Set(picker, GDT_VALID, &t), TRUE);
  // No field has been chosen yet, so Up acts on the first one in the format, HH, and takes 23 to
  // 00.
  SendMessage(picker, WM_KEYDOWN, VK_UP, 0);  // hours wrap
  // Left from the first field wraps round to the last; the next Up then takes 59 to 00 and leaves
  // the minutes at 00.
  SendMessage(picker, WM_KEYDOWN, VK_LEFT, 0);  // to seconds
  SendMessage(picker, WM_KEYDOWN, VK_UP, 0);
  SYSTEMTIME back;
  ASSERT_EQ(Get(picker, &back), GDT_VALID);
  EXPECT_EQ(platform::FormatPickerTime(format, back), "  00 : 00 : 00");
  EXPECT_EQ(back.wDay, 1);  // fields never carry into the next

  HWND date = Make(0);
  SendMessage(date, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("d MMM yyy"));
  const SYSTEMTIME end = PickerTime(2024, 1, 31);
  ASSERT_EQ(Set(date, GDT_VALID, &end), TRUE);
  // Right moves from the day to the month. Up then makes January February, where day 31 does not
  // exist, so it drops to 29, the last day in leap year 2024.
  SendMessage(date, WM_KEYDOWN, VK_RIGHT, 0);
  SendMessage(date, WM_KEYDOWN, VK_UP, 0);  // February keeps a real day
  ASSERT_EQ(Get(date, &back), GDT_VALID);
  EXPECT_EQ(platform::FormatPickerTime("d MMM yyy", back), "29 Feb 2024");
}
