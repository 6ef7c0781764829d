// The date and time pickers on a real dialog: formats, round trips, a cleared check box, a date
// the control refuses, the time of day shown as stored in any time zone; and a rendering of
// both pickers beside a check list.
#include "ui/date_picker.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "foundation/date.h"
#include "foundation/dword_list.h"
#include "foundation/item_list.h"
#include "foundation/time_of_day.h"
#include "graphics/application.h"
#include "platform/mfc/dialog.h"
#include "platform/testing/dialog_recorder.h"
#include "platform/testing/window_snapshot.h"
#include "platform/win/date_time_picker.h"
#include "ui/check_list_box.h"
#include "ui/ui_test_support.h"

namespace {

// Tab-separated template. Items 20 to 22 are pickers, and 21 and 22 have DTS_SHOWNONE, the style
// whose check box lets a picker hold no value, so a test that clears a picker has to use one of
// these two. Item 10 becomes the check list.
const char* const kPickerDialog =
    "dialog\t906\t0\t0\t230\t110\tWS_POPUP|WS_VISIBLE\n"
    "control\tSysDateTimePick32\t20\t5\t5\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP\n"
    "control\tSysDateTimePick32\t21\t5\t25\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|DTS_SHOWNONE\n"
    "control\tSysDateTimePick32\t22\t5\t45\t100\t14\tWS_CHILD|WS_VISIBLE|WS_TABSTOP|DTS_SHOWNONE\n"
    "control\tListBox\t10\t115\t5\t105\t60\tWS_CHILD|WS_VISIBLE|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|"
    "LBS_NOTIFY|LBS_NOINTEGRALHEIGHT\n";

class Pickers : public ::testing::Test {
 protected:
  void SetUp() override {
    AnswerErrorBoxes();
    template_ = platform::testing::TemplateFromText(kPickerDialog);
    ASSERT_TRUE(dialog_.CreateIndirect(&template_));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    platform::ResetClock();
  }
  // Takes the base class so that either picker can be passed; GetTime here is the control's own
  // reading, before any conversion to FDate or FTime.
  static std::string Shown(const CDateTimeCtrl& picker, const char* format) {
    SYSTEMTIME t;
    if (picker.GetTime(&t) != static_cast<DWORD>(GDT_VALID)) return "<none>";
    return platform::FormatPickerTime(format, t);
  }

  // Declared before the dialog, so it is built first and destroyed last; ReportLogic needs an
  // application to report through.
  FApplication app_;
  platform::DialogTemplate template_;
  CDialog dialog_;
};

}  // namespace

TEST_F(Pickers, DateRoundTripAndTheUndefinedDate) {
  FDatePicker picker;
  const FDate date = FDate::FromNumbers(5, 3, 2024);
  ASSERT_EQ(picker.SubclassItem(20, &dialog_, &date), 1);
  EXPECT_EQ(Shown(picker, "' 'ddd' 'd' 'MMM' 'yyy"), " Tue 5 Mar 2024");
  EXPECT_TRUE(picker.GetDate().Equals(date));

  const FDate undefined;
  EXPECT_EQ(picker.SetDate(&undefined), 0);
  EXPECT_EQ(picker.SetDate(&undefined), 0);  // reported once
  EXPECT_EQ(ShownBoxTexts(), (std::vector<std::string>{"E0501  Logic error detected at: 'DatePkr:SetDat:E001'"}));
  EXPECT_TRUE(picker.GetDate().Equals(date));  // the old value stays

  // The template has no item 99, so attaching fails before a format or a date is set.
  FDatePicker missing;
  EXPECT_EQ(missing.SubclassItem(99, &dialog_, &date), 0);
}

TEST_F(Pickers, ClearedCheckBoxGivesTheUndefinedValues) {
  FDatePicker date;
  FTimePicker time;
  const FDate day = FDate::FromNumbers(1, 6, 2020);
  const FTime noon = FTime::FromSeconds(12 * 3600);
  ASSERT_EQ(date.SubclassItem(21, &dialog_, &day), 1);
  ASSERT_EQ(time.SubclassItem(22, &dialog_, &noon), 1);
  EXPECT_TRUE(date.GetDate().IsDefined());
  EXPECT_EQ(time.GetTime().GetSeconds(), 12 * 3600);
  // FDatePicker declares no SetTime of its own, so this reaches the control directly and clears
  // the check box.
  date.SetTime(nullptr);
  // FTimePicker's SetTime hides the control's, so the base class is named here to clear the box
  // and not to store an undefined FTime.
  time.CDateTimeCtrl::SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  EXPECT_FALSE(date.GetDate().IsDefined());
  EXPECT_EQ(time.GetTime().GetSeconds(), kTimeUndefinedSeconds);
  EXPECT_FALSE(time.GetTime().IsDefined());
}

TEST_F(Pickers, TimeRoundTripKeepsTheSeconds) {
  FTimePicker picker;
  const FTime start = FTime::FromSeconds(0);
  ASSERT_EQ(picker.SubclassItem(20, &dialog_, &start), 1);
  // From the first to the last second of a day, then past it: 45296 is 12:34:56, and 86400 + 3661
  // is 01:01:01 on the second day. The undefined value is stored and read back like the others.
  for (LONG seconds : {0, 1, 45296, 86399, 86400 + 3661, 30 * 86400 + 5, kTimeUndefinedSeconds}) {
    const FTime time = FTime::FromSeconds(seconds);
    ASSERT_EQ(picker.SetTime(&time), 1) << seconds;
    EXPECT_EQ(picker.GetTime().GetSeconds(), seconds);
  }
  EXPECT_TRUE(ShownBoxTexts().empty());
}

TEST_F(Pickers, ClockShowsTheStoredTimeInAnyTimeZone) {
  // Minutes east of UTC: +10:00, -9:30 and +12:45 beside UTC itself, so a shift by whole hours or
  // by part of an hour would show.
  for (int minutesEast : {0, 600, -570, 765}) {
    SCOPED_TRACE(minutesEast);
    platform::SetFixedTimeZone(minutesEast);
    FTimePicker picker;
    const FTime time = FTime::FromSeconds(12 * 3600 + 34 * 60 + 56);
    ASSERT_EQ(picker.SubclassItem(20, &dialog_, &time), 1);
    EXPECT_EQ(Shown(picker, "'  'HH' : 'mm' : 'ss"), "  12 : 34 : 56");
    EXPECT_EQ(picker.GetTime().GetSeconds(), time.GetSeconds());
    // Each pass attaches a new picker to item 20, so this one lets go of the window before the
    // next takes it.
    picker.UnsubclassWindow();
  }
}

TEST_F(Pickers, RenderedWithACheckList) {
  FDatePicker date;
  FTimePicker time;
  FTimePicker none;
  const FDate day = FDate::FromNumbers(29, 2, 2024);
  const FTime clock = FTime::FromSeconds(7 * 3600 + 8 * 60 + 9);
  ASSERT_EQ(date.SubclassItem(20, &dialog_, &day), 1);
  ASSERT_EQ(time.SubclassItem(21, &dialog_, &clock), 1);
  ASSERT_EQ(none.SubclassItem(22, &dialog_, &clock), 1);
  none.CDateTimeCtrl::SetTime(static_cast<const SYSTEMTIME*>(nullptr));
  FCheckListbox list;
  FItemList items;
  items.AddItem(1, "aerodromes", FALSE);
  items.AddItem(2, "airspace", FALSE);
  items.AddItem(3, "obstacles", FALSE);
  const FDWORDList checked = FDWORDList::OfValues(2);
  ASSERT_EQ(list.SubclassItemWithItems(10, &dialog_, &items, &checked), 1);
  list.DisableItem(2);

  // The picture is written when the variable names a folder; the checks below run either way.
  if (const char* folder = std::getenv("SKORVELAN_RENDER_FOLDER"))
    platform::testing::SaveWindowPng(dialog_.m_hWnd, std::string(folder) + "/pickers_and_check_list.png");

  // Interior points: the checked box has its mark, the others none; the picker with its box
  // cleared shows its text grey, the other black.
  const auto shot = platform::testing::SnapshotWindow(list.m_hWnd);
  auto darkInBox = [&](int row) {
    RECT r;
    list.GetItemRect(row, &r);
    // The 13-pixel box is centred in the row: a row 20 pixels high starting at 0 gives top 3, and
    // the region from 5 to 14 lies inside the frame.
    const int top = r.top + (r.bottom - r.top - 13) / 2;
    return CountDark(Region(shot, 4, top + 2, 13, top + 11));
  };
  EXPECT_EQ(darkInBox(0), 0);
  EXPECT_GT(darkInBox(1), 8);
  EXPECT_EQ(darkInBox(2), 0);
  EXPECT_GT(CountDark(Region(platform::testing::SnapshotWindow(time.m_hWnd), 20, 2, 140, 18)), 20);
  // This picker was given the same clock value as the other before being cleared, and the same
  // region is read, so the missing black comes from the cleared box alone.
  EXPECT_EQ(CountDark(Region(platform::testing::SnapshotWindow(none.m_hWnd), 20, 2, 140, 18)), 0);
}
