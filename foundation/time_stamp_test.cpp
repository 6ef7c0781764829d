// Stamps by the settable clock.
#include "foundation/time_stamp.h"

#include <gtest/gtest.h>

#include "foundation/clock_text.h"
#include "foundation/test_clock.h"
#include "messages/test_run.h"
#include "platform/core/clock.h"

namespace {

using TimeStamp = ClockIn2016;

}  // namespace

TEST_F(TimeStamp, RecordsLocalTextAndDateAndTheClockSeconds) {
  const FTimeStamp stamp;
  EXPECT_EQ(stamp.GetText().str(), "16:03:22 29/05/2016");
  EXPECT_EQ(stamp.GetDate().GetDigits().str(), "20160529");
  // These seconds fall at 14:03:22 universal time, two hours behind the local text above, so the
  // stamp's time must not be read as its local time of day.
  EXPECT_EQ(stamp.GetTime().GetSeconds(), 1464530602);
  // The label shows the local hour and minute of the text, as the stamp read back does.
  EXPECT_EQ(stamp.GetDateTimeLabel().str(), "(2016-05-29 16-03)");
  EXPECT_EQ(FTimeStamp::FromText(stamp.GetText()).GetDateTimeLabel(), stamp.GetDateTimeLabel());
}

TEST_F(TimeStamp, ReadsBackFromItsText) {
  const FTimeStamp stamp = FTimeStamp::FromText("13:05:09 29/05/2016");
  EXPECT_EQ(stamp.GetText().str(), "13:05:09 29/05/2016");
  EXPECT_EQ(stamp.GetDate().GetDigits().str(), "20160529");
  // 13 × 3600 + 5 × 60 + 9 = 47109: a stamp read from text holds a time of day, not seconds since
  // 1970.
  EXPECT_EQ(stamp.GetTime().GetSeconds(), 47109);
  EXPECT_EQ(stamp.GetDateTimeLabel().str(), "(2016-05-29 13-05)");
  // Words are counted from the end, so the leading "audit" is passed over, and a tab parts words
  // as well as a space does.
  EXPECT_EQ(FTimeStamp::FromText("audit 23:59:59\t31/12/2015").GetTime().GetSeconds(), 86399);
}

TEST_F(TimeStamp, ElapsedSecondsOfClockStamps) {
  const FClockStamp start;
  EXPECT_EQ(start.GetText().str(), "16:03:22");
  // The clock is moved in milliseconds, while the stamps count whole seconds.
  platform::AdvanceClock(90 * 1000);
  EXPECT_EQ(FClockStamp().GetTime().SecondsAfter(start.GetTime()), 90);

  // Over the 32-bit wrap in 2038 the difference stays right.
  platform::SetFixedClock(2147483640LL * 1000);
  const FClockStamp before;
  platform::AdvanceClock(20 * 1000);
  const FClockStamp after;
  // 2147483660 no longer fits a signed 32-bit field and reads as -2147483636; the difference to
  // the earlier stamp is still 20.
  EXPECT_LT(after.GetTime().GetSeconds(), 0);
  EXPECT_EQ(after.GetTime().SecondsAfter(before.GetTime()), 20);
}

TEST_F(TimeStamp, ClockTexts) {
  EXPECT_EQ(FormatTime64(1464530602, "%Y-%m-%d %H:%M").str(), "2016-05-29 16:03");
  EXPECT_EQ(FormatTime64(1464530602, nullptr).str(), "");
  EXPECT_EQ(FormatTime64(1464530602, std::string(130, 'x').c_str()).str(), "");  // longer than the buffer
  EXPECT_EQ(FormatTimeNow("%Y").str(), "2016");
}
