/*
 * Gives wall time, calendar fields and a tick count, from the system or as a test has set them.
 * One state behind a mutex holds both clocks: wall time is a fixed value or the system's plus an
 * offset, ticks are a frozen value or the steady clock's plus another offset, and AdvanceClock
 * moves the two together. Calendar fields come from the day arithmetic here; only local time
 * without a fixed zone goes to the C library.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <mutex>
#include <optional>

#include "platform/core/c_locale.h"

namespace platform {

namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<std::int64_t> fixedMs;  // a test's fixed time
  std::int64_t offsetMs = 0;            // added to the system clock when not fixed
  std::optional<int> zoneMinutes;       // a test's fixed zone, east of UTC
  // Added to the elapsed milliseconds while the tick count runs; advances change it even while the
  // count is frozen.
  std::int64_t tickOffsetMs = 0;
  std::optional<std::int64_t> frozenTickMs;  // a test's tick count, moved only by AdvanceClock
};

ClockState& State() {
  // Made on first use, so code that runs before main can already read the clock.
  static ClockState state;
  return state;
}

// Ticks count from the first use of the clock, which may come before main.
std::int64_t ElapsedMilliseconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Rounds down where C++ rounds towards zero, which keeps remainders positive before 1970: second
// -1 is day -1 with 86399 seconds, not day 0 with -1. b must not be 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March, so that the leap day comes last and needs no special case. 2016-02-29
  // becomes year 2015, day 365 of it; with era 5 and day 5843 of the era that makes 16860.
  y -= m <= 2;
  std::int64_t era = FloorDiv(y, 400);
  auto yoe = static_cast<int>(y - era * 400);
  int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  std::int64_t era = FloorDiv(z, 146097);
  auto doe = static_cast<int>(z - era * 146097);
  // Takes out the leap days before dividing, or the last days of a cycle would land in the next
  // year. Day 5843 of the era gives (5843 - 4) / 365 = 15, then day 365 of that year and so 29
  // February.
  int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = yoe + era * 400 + (m <= 2);
}

bool BreakDown(std::int64_t seconds, std::tm* out) {
  std::int64_t days = FloorDiv(seconds, 86400);
  auto inDay = static_cast<int>(seconds - days * 86400);
  std::int64_t y;
  int m, d;
  CivilFromDays(days, y, m, d);
  // Refuses a year that tm_year cannot hold, before anything is written to *out.
  if (y - 1900 < INT32_MIN || y - 1900 > INT32_MAX) return false;
  *out = std::tm{};
  out->tm_year = static_cast<int>(y - 1900);
  out->tm_mon = m - 1;
  out->tm_mday = d;
  out->tm_hour = inDay / 3600;
  out->tm_min = inDay / 60 % 60;
  out->tm_sec = inDay % 60;
  // The floor keeps the weekday within 0 to 6 before 1970 too: day -5 gives -1 + 7 = 6, a
  // Saturday.
  out->tm_wday = static_cast<int>(days + 4 - FloorDiv(days + 4, 7) * 7);  // 1970-01-01 was a Thursday
  out->tm_yday = static_cast<int>(days - DaysFromCivil(y, 1, 1));
  return true;
}

std::int64_t Compose(const std::tm& t) {
  // Only the month needs carrying by hand, as years differ in length: tm_mon -1 of 2016 becomes
  // December 2015. The other fields carry over through the plain sum below.
  std::int64_t months = static_cast<std::int64_t>(t.tm_year) * 12 + t.tm_mon;
  std::int64_t year = FloorDiv(months, 12) + 1900;
  auto month = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
  std::int64_t days = DaysFromCivil(year, month, 1) + t.tm_mday - 1;
  return days * 86400 + static_cast<std::int64_t>(t.tm_hour) * 3600 + static_cast<std::int64_t>(t.tm_min) * 60 +
         t.tm_sec;
}

std::optional<int> FixedZone() {
  // Returns a copy and lets the lock go, so the conversions run without it.
  std::lock_guard lock(State().mutex);
  return State().zoneMinutes;
}

void InitialiseSystemZone() {
  static std::once_flag once;
  // localtime_r, unlike localtime, need not read the zone setting itself, so tzset has to run
  // before the first conversion.
  std::call_once(once, [] { tzset(); });
}

}  // namespace

std::int64_t CurrentTimeMilliseconds() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixedMs) return *s.fixedMs;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + s.offsetMs;
}

std::int64_t CurrentTime() { return FloorDiv(CurrentTimeMilliseconds(), 1000); }

bool UtcTimeOf(std::int64_t seconds, std::tm* out) { return out && BreakDown(seconds, out); }

bool LocalTimeOf(std::int64_t seconds, std::tm* out) {
  if (!out) return false;
  if (std::optional<int> zone = FixedZone()) {
    if (!BreakDown(seconds + static_cast<std::int64_t>(*zone) * 60, out)) return false;
    out->tm_isdst = 0;
    return true;
  }
  InitialiseSystemZone();
  auto t = static_cast<std::time_t>(seconds);
  return localtime_r(&t, out) != nullptr;
}

std::int64_t SecondsFromUtc(const std::tm& utc) { return Compose(utc); }

std::int64_t SecondsFromLocal(const std::tm& local) {
  if (std::optional<int> zone = FixedZone()) return Compose(local) - static_cast<std::int64_t>(*zone) * 60;
  InitialiseSystemZone();
  // mktime normalises the fields it is given, so it works on a copy.
  std::tm copy = local;
  copy.tm_isdst = -1;
  return static_cast<std::int64_t>(mktime(&copy));
}

std::string FormatTime(const char* format, const std::tm& when) {
  if (!format || !*format) return {};
  // strftime's 0 means both "did not fit" and "empty result": try growing buffers.
  for (std::size_t size = 128; size <= 4096; size *= 2) {
    std::string out(size, '\0');
    // The size includes the closing zero, so 4095 bytes is the longest result. A format that
    // really yields nothing goes through all six sizes before "" is returned.
    std::size_t n = strftime_l(out.data(), size, format, &when, CLocale());
    if (n > 0) {
      out.resize(n);
      return out;
    }
  }
  return {};
}

SYSTEMTIME SystemTimeOf(const std::tm& when, int milliseconds) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(when.tm_year + 1900);
  t.wMonth = static_cast<WORD>(when.tm_mon + 1);
  t.wDayOfWeek = static_cast<WORD>(when.tm_wday);
  t.wDay = static_cast<WORD>(when.tm_mday);
  t.wHour = static_cast<WORD>(when.tm_hour);
  t.wMinute = static_cast<WORD>(when.tm_min);
  t.wSecond = static_cast<WORD>(when.tm_sec);
  t.wMilliseconds = static_cast<WORD>(milliseconds);
  return t;
}

int MillisecondsOfDay(const SYSTEMTIME& t) {
  return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
}

void SetFixedClock(std::int64_t utcMilliseconds) {
  std::lock_guard lock(State().mutex);
  State().fixedMs = utcMilliseconds;
}

void AdvanceClock(std::int64_t milliseconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.fixedMs) {
    *s.fixedMs += milliseconds;
  } else {
    s.offsetMs += milliseconds;
  }
  // Moved in every mode, so that the count goes on from the advanced value when it is not frozen.
  s.tickOffsetMs += milliseconds;
  if (s.frozenTickMs) *s.frozenTickMs += milliseconds;
}

void SetFixedTimeZone(int minutesEastOfUtc) {
  std::lock_guard lock(State().mutex);
  State().zoneMinutes = minutesEastOfUtc;
}

void SetTickCount(DWORD value) {
  std::int64_t elapsed = ElapsedMilliseconds();
  std::lock_guard lock(State().mutex);
  // Chosen so that elapsed plus offset is value right now; for a value below the elapsed time the
  // offset is negative.
  State().tickOffsetMs = static_cast<std::int64_t>(value) - elapsed;
}

void FreezeTickCount() {
  std::int64_t elapsed = ElapsedMilliseconds();
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  // Stops at the count of this moment, so a timer already running sees no jump.
  s.frozenTickMs = elapsed + s.tickOffsetMs;
}

void ResetClock() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.fixedMs.reset();
  s.frozenTickMs.reset();
  s.offsetMs = 0;
  s.zoneMinutes.reset();
  s.tickOffsetMs = 0;
}

}  // namespace platform

namespace {

void Now(SYSTEMTIME* out, bool local) {
  if (!out) return;
  // Read once and split below: two readings could pair the milliseconds of one second with the
  // next second.
  std::int64_t ms = platform::CurrentTimeMilliseconds();
  std::int64_t seconds = platform::FloorDiv(ms, 1000);
  std::tm when{};
  bool ok = local ? platform::LocalTimeOf(seconds, &when) : platform::UtcTimeOf(seconds, &when);
  *out = ok ? platform::SystemTimeOf(when, static_cast<int>(ms - seconds * 1000)) : SYSTEMTIME{};
}

}  // namespace

void GetSystemTime(SYSTEMTIME* utc) { Now(utc, false); }
void GetLocalTime(SYSTEMTIME* local) { Now(local, true); }

ULONGLONG GetTickCount64() {
  // Read even when the count is frozen; the first call fixes the starting point of the count.
  std::int64_t elapsed = platform::ElapsedMilliseconds();
  std::int64_t offset;
  {
    std::lock_guard lock(platform::State().mutex);
    if (platform::State().frozenTickMs) return static_cast<ULONGLONG>(*platform::State().frozenTickMs);
    offset = platform::State().tickOffsetMs;
  }
  return static_cast<ULONGLONG>(elapsed + offset);
}

// Keeps the low 32 bits. Differences taken in DWORD stay right across the wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
