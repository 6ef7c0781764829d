/*
 * Connects a date-and-time picker control to FDate and FTime values. Both SubclassItem methods
 * attach, set the display format and then store the first value; a refused format ends the work
 * before that. Reading maps a picker without a valid moment to the default-constructed, undefined
 * value.
 */
#include "ui/date_picker.h"

#include <cstdint>
#include <ctime>

#include "foundation/date.h"
#include "foundation/time_of_day.h"
#include "graphics/application.h"
#include "platform/win/date_time_picker.h"

namespace {

const char kDateFormat[] = "' 'ddd' 'd' 'MMM' 'yyy";
const char kTimeFormat[] = "'  'HH' : 'mm' : 'ss";

void ReportLogic(const char* site) {
  if (FApplication* app = GetApplication()) app->ReportLogicError(site, CString());
}

// Attached to the dialog's item and showing the format; the site reports a refused format.
bool AttachWithFormat(CDateTimeCtrl& picker, UINT id, CWnd* dialog, const char* format, const char* site) {
  // A missing item fails without a report; a refused format is reported.
  if (!picker.SubclassDlgItem(id, dialog)) return false;
  if (picker.SetFormat(format)) return true;
  ReportLogic(site);
  return false;
}

}  // namespace

int FDatePicker::SubclassItem(UINT id, CWnd* dialog, const FDate* date) {
  if (!AttachWithFormat(*this, id, dialog, kDateFormat, "DatePkr:Sub:E001")) return 0;
  SetDate(date);
  return 1;
}

int FDatePicker::SetDate(const FDate* date) {
  SYSTEMTIME t;
  if (date) {
    t.wYear = static_cast<WORD>(date->GetYear());
    t.wMonth = static_cast<WORD>(date->GetMonth());
    t.wDay = static_cast<WORD>(date->GetDay());
  }
  if (!CDateTimeCtrl::SetTime(&t)) {
    ReportLogic("DatePkr:SetDat:E001");
    return 0;
  }
  return 1;
}

FDate FDatePicker::GetDate() const {
  SYSTEMTIME t;
  if (CDateTimeCtrl::GetTime(&t) != static_cast<DWORD>(GDT_VALID)) return FDate();
  return FDate::FromNumbers(t.wDay, t.wMonth, t.wYear);
}

int FTimePicker::SubclassItem(UINT id, CWnd* dialog, const FTime* time) {
  if (!AttachWithFormat(*this, id, dialog, kTimeFormat, "TimePkr:Sub:E001")) return 0;
  SetTime(time);
  return 1;
}

int FTimePicker::SetTime(const FTime* time) {
  const std::int64_t seconds = time ? time->GetSeconds() : kTimeUndefinedSeconds;
  std::tm utc{};
  BOOL done;
  if (platform::UtcTimeOf(seconds, &utc)) {
    const SYSTEMTIME t = platform::SystemTimeOf(utc, 0);
    done = CDateTimeCtrl::SetTime(&t);
  } else {
    // Seconds that cannot be split into a UTC date and time clear the picker instead: a null
    // SYSTEMTIME means no value.
    done = CDateTimeCtrl::SetTime(nullptr);
  }
  if (!done) {
    ReportLogic("TimePkr:SetTim:E001");
    return 0;
  }
  return 1;
}

FTime FTimePicker::GetTime() const {
  SYSTEMTIME t;
  if (CDateTimeCtrl::GetTime(&t) != static_cast<DWORD>(GDT_VALID)) return FTime();
  std::tm utc{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. The day is kept
  // as well, so 90061 seconds come back whole and not as 01:01:01.
  utc.tm_year = t.wYear - 1900;
  utc.tm_mon = t.wMonth - 1;
  utc.tm_mday = t.wDay;
  utc.tm_hour = t.wHour;
  utc.tm_min = t.wMinute;
  utc.tm_sec = t.wSecond;
  const auto seconds = static_cast<std::uint32_t>(platform::SecondsFromUtc(utc));
  return FTime::FromSeconds(static_cast<LONG>(seconds));
}
