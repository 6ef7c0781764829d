// The hours:minutes field from its placeholder's description: the split of a duration, the
// ranges the description gives, an hours-only field, and descriptions it refuses.
#include "logbook_ui/logbook_time_window.h"

#include <gtest/gtest.h>

#include "platform/win/focus.h"
#include "ui/compound_test_support.h"
#include "ui/ui_test_support.h"

namespace {

// The captions of controls 30 to 33 are the descriptions under test: a usual field, one with
// six-digit hours, one without minutes, and one whose kind differs from "%LT" in case alone.
const char* const kTimeTemplate =
    "dialog\t914\t0\t0\t240\t100\tWS_POPUP|WS_CAPTION\tTimes\n"
    "control\tButton\t30\t10\t10\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%LT,,90:00,99,0,59\n"
    "control\tButton\t31\t10\t25\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%LT,,999990:00,999999,0,59\n"
    "control\tButton\t32\t10\t40\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%LT,,9990,999,0\n"
    "control\tButton\t33\t10\t55\t120\t12\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\t%lt,,90:00,99,0,59\n"
    "control\tButton\t1\t150\t80\t50\t14\tWS_VISIBLE|WS_TABSTOP|BS_PUSHBUTTON\tOK\n";

class LogbookTimeWindow : public CompoundFieldTest {
 protected:
  // The fields belong to the fixture and so outlive the dialog host, which is local to the test.
  FLogbookTimeWindow entry_{8, 8};
  FLogbookTimeWindow summary_{8, 8};
  FLogbookTimeWindow hoursOnly_{8, 8};
  FLogbookTimeWindow wrong_{8, 8};
};

TEST_F(LogbookTimeWindow, TheDescriptionGivesPicturesAndRanges) {
  FieldHost host(kTimeTemplate, [&](FieldHost& dialog) {
    EXPECT_TRUE(entry_.Subclass(30, &dialog, 1500));
    // The largest duration this description allows, 59,999,999 minutes, still fits a 32-bit LONG.
    EXPECT_TRUE(summary_.Subclass(31, &dialog, 999999 * 60 + 59));
    EXPECT_TRUE(hoursOnly_.Subclass(32, &dialog, 185));
    EXPECT_FALSE(wrong_.Subclass(33, &dialog, 60));
  });
  host.Run([&](HWND) {
    EXPECT_EQ(ElementText(entry_.GetHoursElement()), "25");
    EXPECT_EQ(ElementText(entry_.GetMinutesElement()), "00");
    EXPECT_EQ(entry_.GetMinutes(), 1500);
    EXPECT_EQ(entry_.GetHoursElement().GetMaximum(), 99);
    EXPECT_EQ(entry_.GetMinutesElement().GetMaximum(), 59);
    EXPECT_EQ(summary_.GetMinutes(), 999999 * 60 + 59);
    EXPECT_EQ(ElementText(hoursOnly_.GetHoursElement()), "3");
    EXPECT_EQ(hoursOnly_.GetMinutesElement().m_hWnd, nullptr);
    // The 5 minutes left over from 185 have no element to hold them, so 3 × 60 = 180 comes back.
    EXPECT_EQ(hoursOnly_.GetMinutes(), 180);
    EXPECT_EQ(wrong_.GetHoursElement().m_hWnd, nullptr);
    // Typing past the range: the hours go back to the maximum.
    SetFocus(entry_.GetHoursElement().m_hWnd);
    TypeInto(entry_.GetHoursElement().m_hWnd, "150");
    // Leaving the hours element is what applies its range, so the focus has to move before the
    // value is read.
    SetFocus(entry_.GetMinutesElement().m_hWnd);
    // 150 has become 99 and the minutes are still 00, which makes 5940.
    EXPECT_EQ(entry_.GetMinutes(), 99 * 60);
  });
  const std::vector<std::string> boxes = ShownBoxTexts();
  // The refused description gives the one message box; putting the hours back to 99 adds none.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("TimWnd:Sub:E001"), std::string::npos) << boxes[0];
}

}  // namespace
