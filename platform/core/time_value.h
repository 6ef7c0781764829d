#pragma once
// CTime: the framework's time value, seconds since 1970-01-01 00:00 UTC, read through the
// platform clock and its local time zone.
#include <compare>
#include <cstdint>

#include "platform/core/clock.h"
#include "platform/core/cstring.h"

class CTime {
 public:
  CTime() = default;
  CTime(std::int64_t seconds) : t_(seconds) {}
  // Local calendar time; fields out of range carry over. daylightSaving is accepted as the
  // framework's "-1: find out" and otherwise ignored.
  CTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving = -1);
  explicit CTime(const SYSTEMTIME& local, int daylightSaving = -1);

  static CTime GetCurrentTime();

  std::int64_t GetTime() const { return t_; }
  // Local calendar fields; 0 when the time cannot be broken down.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 is Sunday
  // The local calendar time (milliseconds 0); FALSE when it cannot be represented.
  BOOL GetAsSystemTime(SYSTEMTIME& local) const;
  // strftime forms, under the C conventions: local time and universal time.
  CString Format(const char* format) const;
  CString FormatGmt(const char* format) const;

  friend auto operator<=>(CTime a, CTime b) = default;

 private:
  std::tm Local() const;
  std::int64_t t_ = 0;
};
