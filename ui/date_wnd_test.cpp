/*
 * Runs a CDateWnd inside a dialog and checks its disabled state, its fault handling and its check
 * on leaving. Each test subclasses placeholder item 30 in the callback given to FieldHost, then
 * works on the live windows inside Run. Button 1 serves as a place for the focus outside the
 * field.
 */
#include "ui/date_wnd.h"

#include <gtest/gtest.h>

#include "platform/testing/window_snapshot.h"
#include "platform/win/focus.h"
#include "ui/compound_test_support.h"
#include "ui/ui_test_support.h"

namespace {

const char* const kDateTemplate =
    "dialog\t912\t0\t0\t240\t80\tWS_POPUP|WS_CAPTION\tDate\n"
    "control\tButton\t30\t10\t10\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t\n"
    "control\tButton\t1\t10\t50\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

using DateWnd = CompoundFieldTest;

TEST_F(DateWnd, TheZeroDateGivesADisabledFieldReadUndefinedWithoutChecks) {
  CDateWnd field;
  FDate zero;
  FieldHost host(kDateTemplate, [&](FieldHost& dialog) { EXPECT_EQ(field.SubclassItem(30, &dialog, &zero), 1); });
  host.Run([&](HWND dialog) {
    EXPECT_FALSE(field.IsWindowEnabled());
    // The separators in grey: ink, but nothing darker than the grey.
    const RECT slash = RectInParent(GetWindow(field.GetDayElement().m_hWnd, GW_HWNDNEXT));
    const platform::testing::WindowSnapshot shot = platform::testing::SnapshotWindow(dialog);
    int ink = 0;
    int darkest = 255;
    for (COLORREF c : Region(shot, slash.left, slash.top, slash.right, slash.bottom)) {
      const int grey = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
      // Below 0xC0 counts as ink, and the darkest pixel has to stay at 0x70 or more, so it must
      // lie between 112 and 191.
      ink += grey < 0xC0 ? 1 : 0;
      darkest = std::min(darkest, grey);
    }
    EXPECT_GT(ink, 3);
    EXPECT_GE(darkest, 0x70);
    EXPECT_FALSE(field.GetDayElement().IsWindowVisible());
    EXPECT_FALSE(field.GetYearElement().IsWindowVisible());
    EXPECT_FALSE(field.GetDate().IsDefined());
    EXPECT_EQ(Beeps(), 0u);
    // No date was set, so this shows that Enable brings the parts back by itself, without SetDate.
    field.Enable();
    EXPECT_TRUE(field.GetMonthElement().IsWindowVisible());
  });
}

TEST_F(DateWnd, AFaultFocusesItsPartWithABeep) {
  CDateWnd field;
  const FDate date = FDate::FromNumbers(29, 5, 2016);
  FieldHost host(kDateTemplate, [&](FieldHost& dialog) { field.SubclassItem(30, &dialog, &date); });
  host.Run([&](HWND) {
    EXPECT_EQ(field.GetDayElement().GetText().str(), "29");
    EXPECT_EQ(field.GetMonthElement().GetText().str(), "05");
    EXPECT_EQ(field.GetYearElement().GetText().str(), "2016");
    EXPECT_EQ(field.GetDate().GetDigits().str(), "20160529");
    struct Case {
      const char* day;
      const char* month;
      const char* year;
      CEditElement* focused;
    };
    // 31 June keeps within the day element's limit of 31 and fails in the date's own check. The
    // last row has two faults, of which the month's is the one acted on.
    const Case cases[] = {
        {"3x", "05", "2016", &field.GetDayElement()},     // 9958
        {"31", "06", "2016", &field.GetDayElement()},     // 9961
        {"29", "x5", "2016", &field.GetMonthElement()},   // 9959
        {"29", "13", "2016", &field.GetMonthElement()},   // 9962
        {"29", "05", "20x6", &field.GetYearElement()},    // 9960
        {"x9", "13", "2016", &field.GetMonthElement()},   // the last fault found
    };
    for (const Case& c : cases) {
      // Away from the field first: leaving an element would hold it within its range.
      SetFocus(GetDlgItem(GetParent(field.m_hWnd), 1));
      field.GetDayElement().SetWindowText(c.day);
      field.GetMonthElement().SetWindowText(c.month);
      field.GetYearElement().SetWindowText(c.year);
      // Taken after the texts are set, so the difference counts the beep of GetDate alone.
      const size_t before = Beeps();
      EXPECT_FALSE(field.GetDate().IsDefined()) << c.day << c.month << c.year;
      EXPECT_EQ(GetFocus(), c.focused->m_hWnd) << c.day << c.month << c.year;
      EXPECT_EQ(Beeps(), before + 1);
    }
  });
}

TEST_F(DateWnd, LeavingTheFieldValidatesMovesInsideDoNot) {
  CDateWnd field;
  const FDate date = FDate::FromNumbers(29, 5, 2016);
  FieldHost host(kDateTemplate, [&](FieldHost& dialog) { field.SubclassItem(30, &dialog, &date); });
  host.Run([&](HWND dialog) {
    SetFocus(field.GetMonthElement().m_hWnd);
    // Leaving the month element pads the typed 2 to 02, though the move stays inside the field.
    TypeInto(field.GetMonthElement().m_hWnd, "2");
    SetFocus(field.GetDayElement().m_hWnd);
    EXPECT_EQ(field.GetMonthElement().GetText().str(), "02");  // 29 February 2016 is good
    // 30 February stays unchecked while the focus is on an element of the field; the fault comes
    // up at the move to button 1.
    TypeInto(field.GetDayElement().m_hWnd, "30");
    SetFocus(field.GetYearElement().m_hWnd);
    EXPECT_EQ(GetFocus(), field.GetYearElement().m_hWnd);  // between its own elements: no check
    TypeInto(field.GetYearElement().m_hWnd, "17");
    const size_t before = Beeps();
    // The check runs as part of this focus change and takes the focus back from the button.
    SetFocus(GetDlgItem(dialog, 1));
    EXPECT_EQ(field.GetYearElement().GetText().str(), "2017");  // the short year completed
    EXPECT_EQ(GetFocus(), field.GetDayElement().m_hWnd);         // 30 February
    EXPECT_EQ(Beeps(), before + 1);
  });
}

}  // namespace
