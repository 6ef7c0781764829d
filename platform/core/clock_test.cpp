/*
 * Checks the settable clock and its calendar arithmetic against known instants. Tests with exact
 * expectations fix the time or the zone first; those on the running tick count allow for real time
 * passing between two readings. The clock state is shared by the process, so the fixture resets it
 * after each test.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

#include "platform/core/time_value.h"

namespace {

// 2016-05-29 13:05:07.250 UTC, a Sunday.
constexpr std::int64_t kSunday = 1464527107250;

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::ResetClock(); }
};

// Puts the day before the weekday, unlike the struct, so the expected tuples read as a date, its
// weekday and a time.
std::tuple<int, int, int, int, int, int, int, int> Fields(const SYSTEMTIME& t) {
  return {t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace

TEST_F(ClockTest, FixedClockAndZone) {
  platform::SetFixedClock(kSunday);
  platform::SetFixedTimeZone(120);
  SYSTEMTIME utc, local;
  GetSystemTime(&utc);
  GetLocalTime(&local);
  EXPECT_EQ(Fields(utc), std::make_tuple(2016, 5, 29, 0, 13, 5, 7, 250));
  EXPECT_EQ(Fields(local), std::make_tuple(2016, 5, 29, 0, 15, 5, 7, 250));
  // ((13 * 60 + 5) * 60 + 7) * 1000 + 250.
  EXPECT_EQ(platform::MillisecondsOfDay(utc), 47107250);
  EXPECT_EQ(platform::CurrentTime(), 1464527107);

  std::tm t{};
  ASSERT_TRUE(platform::LocalTimeOf(platform::CurrentTime(), &t));
  EXPECT_EQ(platform::FormatTime("%H:%M:%S %d/%m/%Y", t), "15:05:07 29/05/2016");
  EXPECT_EQ(platform::FormatTime("%Y%m%d", t), "20160529");
  EXPECT_EQ(platform::FormatTime("%Y", t), "2016");
  EXPECT_EQ(platform::FormatTime("%H:%M:%S", t), "15:05:07");
  EXPECT_EQ(platform::FormatTime("", t), "");

  // West of Greenwich the local date is still the day before.
  platform::SetFixedTimeZone(-14 * 60);
  GetLocalTime(&local);
  EXPECT_EQ(Fields(local), std::make_tuple(2016, 5, 28, 6, 23, 5, 7, 250));

  // A negative step takes the fixed clock back by 7.250 s, to the full minute.
  platform::AdvanceClock(-7250);
  GetSystemTime(&utc);
  EXPECT_EQ(Fields(utc), std::make_tuple(2016, 5, 29, 0, 13, 5, 0, 0));
}

TEST_F(ClockTest, CalendarConversionsRoundTrip) {
  // Five and a half hours west: a zone that is not a whole number of hours, so a slip in the
  // minutes would show.
  platform::SetFixedTimeZone(-330);
  // Before 1970, leap days, century years and far ahead.
  for (std::int64_t seconds : {std::int64_t{-1}, std::int64_t{-86400 * 365}, std::int64_t{951782400},
                               std::int64_t{1456704000}, std::int64_t{4107542399}, std::int64_t{253402300799}}) {
    std::tm local{}, utc{};
    ASSERT_TRUE(platform::LocalTimeOf(seconds, &local));
    ASSERT_TRUE(platform::UtcTimeOf(seconds, &utc));
    EXPECT_EQ(platform::SecondsFromLocal(local), seconds);
    EXPECT_EQ(platform::SecondsFromUtc(utc), seconds);
  }
  std::tm t{};
  platform::UtcTimeOf(-1, &t);
  EXPECT_EQ(platform::FormatTime("%Y-%m-%d %H:%M:%S %j %w", t), "1969-12-31 23:59:59 365 3");
  platform::UtcTimeOf(1456704000, &t);
  EXPECT_EQ(platform::FormatTime("%Y-%m-%d %j", t), "2016-02-29 060");

  // Fields out of range carry over, as mktime does.
  std::tm carry{};
  // Month index 12 of 2015 is January 2016, and hour 24 of its 31st day is the midnight that
  // follows.
  carry.tm_year = 115;
  carry.tm_mon = 12;
  carry.tm_mday = 31;
  carry.tm_hour = 24;
  EXPECT_EQ(platform::SecondsFromUtc(carry), 1454284800);  // 2016-02-01 00:00
}

TEST_F(ClockTest, TickCountWrapsAndFollowsAdvances) {
  // Sixteen below 2^32, so the advance of 32 carries the count over to about 16.
  platform::SetTickCount(0xFFFFFFF0u);
  DWORD before = GetTickCount();
  platform::AdvanceClock(0x20);
  DWORD after = GetTickCount();
  EXPECT_LT(after, before);                  // wrapped past 2^32
  // At least and not equal, because the count is running and real milliseconds may pass between
  // the readings.
  EXPECT_GE(DWORD(after - before), 0x20u);   // while the difference stays right
}

TEST_F(ClockTest, AFrozenTickCountMovesOnlyWithTheClock) {
  platform::FreezeTickCount();
  const ULONGLONG frozen = GetTickCount64();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(GetTickCount64(), frozen);
  platform::AdvanceClock(100);
  EXPECT_EQ(GetTickCount64(), frozen + 100);
  platform::ResetClock();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The reset drops the advance of 100, but real time went on through both sleeps, so the running
  // count is past the frozen one.
  EXPECT_GT(GetTickCount64(), frozen);
}

TEST_F(ClockTest, TimeValueUsesTheLocalZone) {
  platform::SetFixedClock(kSunday);
  platform::SetFixedTimeZone(120);
  CTime now = CTime::GetCurrentTime();
  EXPECT_EQ(now, CTime(2016, 5, 29, 15, 5, 7));
  EXPECT_EQ(now.GetTime(), 1464527107);
  // Counts Sunday as 1, while wDayOfWeek below has it as 0.
  EXPECT_EQ(now.GetDayOfWeek(), 1);
  EXPECT_EQ(now.Format("%d/%m/%Y %H:%M"), "29/05/2016 15:05");
  EXPECT_EQ(now.FormatGmt("%H:%M"), "13:05");
  SYSTEMTIME local;
  ASSERT_TRUE(now.GetAsSystemTime(local));
  // A CTime holds whole seconds, so the 250 ms of the fixed clock are gone.
  EXPECT_EQ(Fields(local), std::make_tuple(2016, 5, 29, 0, 15, 5, 7, 0));
  EXPECT_EQ(CTime(local), now);
  EXPECT_EQ(CTime(2016, 13, 1, 0, 0, 0), CTime(2017, 1, 1, 0, 0, 0));
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
  platform::SetFixedClock(0);
  platform::ResetClock();
  EXPECT_GT(platform::CurrentTime(), 1700000000);  // a real clock, well after 2023
}
