#pragma once
// The clock: universal and local time with milliseconds, seconds since 1970, a tick count.
// Everything of the system reads time here, never from the C library, so that tests can fix
// the time and the local time zone (the settable clock). All functions are thread-safe.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/core/types.h"

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      // 1 to 12
  WORD wDayOfWeek = 0;  // 0 is Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// Now, in universal and in local time.
void GetSystemTime(SYSTEMTIME* utc);
void GetLocalTime(SYSTEMTIME* local);
// Milliseconds since the clock was first used (at start-up), wrapping at 2^32 (about 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();

namespace platform {

// Now: milliseconds and seconds since 1970-01-01 00:00 UTC.
std::int64_t CurrentTimeMilliseconds();
std::int64_t CurrentTime();

// Breaks seconds since 1970 down into local or universal calendar time (the C library's
// localtime and gmtime, with tm_year counted from 1900); false when it cannot be represented.
bool LocalTimeOf(std::int64_t seconds, std::tm* out);
bool UtcTimeOf(std::int64_t seconds, std::tm* out);
// The reverse (mktime and timegm): fields out of their ranges carry over (month 13 is January
// of the next year). tm_isdst is taken as "find out" for local time.
std::int64_t SecondsFromLocal(const std::tm& local);
std::int64_t SecondsFromUtc(const std::tm& utc);

// strftime under the C conventions, whatever the process locale. An empty format, or a
// result longer than 4096 bytes, gives "".
std::string FormatTime(const char* format, const std::tm& when);

// A SYSTEMTIME of the calendar time and milliseconds given.
SYSTEMTIME SystemTimeOf(const std::tm& when, int milliseconds);
// Hours, minutes, seconds and milliseconds of t as milliseconds since midnight.
int MillisecondsOfDay(const SYSTEMTIME& t);

// For tests. A fixed clock stands still until it is advanced or reset; a fixed zone has no
// summer time. ResetClock returns to the system's clock and time zone.
void SetFixedClock(std::int64_t utcMilliseconds);
void AdvanceClock(std::int64_t milliseconds);  // also moves the tick count
void SetFixedTimeZone(int minutesEastOfUtc);
void SetTickCount(DWORD value);  // the tick count runs on from value
// The tick count stands still until the clock is advanced, so timers fire only when a test says
// (a loaded machine cannot slip a tick in between); ResetClock lets it run again.
void FreezeTickCount();
void ResetClock();

}  // namespace platform
