/*
 * Converts between a count of seconds and calendar fields, leaving time zones and clock reading to
 * the platform functions. Only the seconds are stored, so every getter breaks the time down
 * afresh.
 */
#include "platform/core/time_value.h"

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int daylightSaving) {
  (void)daylightSaving;
  std::tm local{};
  // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  t_ = platform::SecondsFromLocal(local);
}

CTime::CTime(const SYSTEMTIME& local, int daylightSaving)
    : CTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, daylightSaving) {}

CTime CTime::GetCurrentTime() { return CTime(platform::CurrentTime()); }

std::tm CTime::Local() const {
  std::tm when{};
  if (!platform::LocalTimeOf(t_, &when)) {
    when = std::tm{};
    // These values cancel the offsets the getters add, so year, month and weekday come out as 0
    // like the other fields.
    when.tm_year = -1900;
    when.tm_mon = -1;
    when.tm_wday = -1;
  }
  return when;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& local) const {
  std::tm when{};
  // SYSTEMTIME covers the years 1601 to 30827. On FALSE the caller's structure is left untouched.
  if (!platform::LocalTimeOf(t_, &when) || when.tm_year + 1900 < 1601 || when.tm_year + 1900 > 30827) return FALSE;
  local = platform::SystemTimeOf(when, 0);
  return TRUE;
}

CString CTime::Format(const char* format) const {
  std::tm when{};
  if (!platform::LocalTimeOf(t_, &when)) return CString();
  return CString(platform::FormatTime(format, when));
}

CString CTime::FormatGmt(const char* format) const {
  std::tm when{};
  if (!platform::UtcTimeOf(t_, &when)) return CString();
  return CString(platform::FormatTime(format, when));
}
