// Setting, checking and parsing the parts of a date.
#include <cstdint>
#include <cstring>
#include <ctime>

#include "foundation/date.h"
#include "foundation/date_picture.h"
#include "foundation/message_boxes.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "platform/core/clock.h"
#include "platform/core/time_value.h"
#include "foundation/string_ids.h"

namespace {

// The text's last characters (at most the width) laid over the right end of the base.
CString LaidOver(const CString& base, const CString& text) {
  const int width = base.GetLength();
  const CString tail = text.Right(width);
  return base.Left(width - tail.GetLength()) + tail;
}

// From the local calendar rather than its formatted text, broken down once a year at most: every
// two-digit year read widens by it (an IGC file has one to three) and each breakdown converts
// by the time zone. The year holds until a day and two hours before the local year's end, more
// than the clock changes on the way can move it (a breakdown at the end of each day would leave
// the last hours of every day to break down at each call); a clock set back looks it up again.
int CurrentYear() {
  thread_local std::int64_t from = 1;
  thread_local std::int64_t until = 0;
  thread_local int year = 0;
  const std::int64_t t = CTime::GetCurrentTime().GetTime();
  if (t >= from && t < until) return year;
  // As CTime::GetYear gives it, 0 when the time cannot be broken down.
  std::tm local{};
  const bool broken = platform::LocalTimeOf(t, &local);
  if (!broken) local.tm_year = -1900;
  year = local.tm_year + 1900;
  from = t;
  // Without a breakdown, a day at most.
  const std::int64_t daysAfterToday = broken ? (IsLeapYear(year) ? 366 : 365) - 1 - local.tm_yday : 1;
  const std::int64_t toYearEnd =
      (24 - local.tm_hour) * 3600 - local.tm_min * 60 - local.tm_sec + daysAfterToday * 86400;
  until = t + toYearEnd - 86400 - 7200;
  return year;
}

CString FourDigits(int year) {
  if (year < 0 || year > 9999) {
    CString text;
    text.Format("%04d", year);
    return text;
  }
  // Without the formatter: every two-digit year read (each IGC file has one to three) comes here.
  const char digits[] = {static_cast<char>('0' + year / 1000 % 10), static_cast<char>('0' + year / 100 % 10),
                         static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
  return CString(digits, 4);
}

int DaysInMonth(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsDigitsOfLength(const CString& text, int length) {
  if (text.GetLength() != length) return false;
  for (int i = 0; i < length; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The year whose last digits (fewer than the scale's zeros) are given, in the century that puts
// it at most 10 years after the current year.
int WidenedYear(int lastDigits, int scale) {
  const int now = CurrentYear();
  int year = now / scale * scale + lastDigits;
  while (year > now + 10) year -= 100;
  while (year < now - 90) year += 100;
  return year;
}

// The number of n digit characters.
int StoredNumber(const char* digits, int n) {
  int value = 0;
  for (int i = 0; i < n; ++i) value = value * 10 + (digits[i] - '0');
  return value;
}

bool AreDigits(const char* text, int n) {
  for (int i = 0; i < n; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The leading run of digits, at most two.
int LeadingDigits(const CString& text) {
  int n = 0;
  while (n < 2 && n < text.GetLength() && text[n] >= '0' && text[n] <= '9') ++n;
  return n;
}

}  // namespace

// Two digits at the offset, from a text that is all digits and of the expected length (when
// that is 0 or more); otherwise the flag of the fault and nothing stored.
BOOL FDate::SetTwoDigits(const CString& text, int expectedLength, int offset, LONG notNumeric, LONG wrongLength) {
  if (!StrIsDigits(text)) {
    Id |= notNumeric;
    return FALSE;
  }
  if (expectedLength >= 0 && expectedLength != text.GetLength()) {
    Id |= wrongLength;
    return FALSE;
  }
  std::memcpy(Digits + offset, LaidOver("00", text).GetString(), 2);
  return TRUE;
}

BOOL FDate::SetDay(const CString& text, int expectedLength) {
  return SetTwoDigits(text, expectedLength, 6, kDateDayNotNumeric, kDateDayLength);
}

BOOL FDate::SetMonth(const CString& text, int expectedLength) {
  if (expectedLength == 3) {
    CString number;
    number.Format("%02d", MonthOfName(text));
    std::memcpy(Digits + 4, number.GetString(), 2);
    return TRUE;
  }
  return SetTwoDigits(text, expectedLength, 4, kDateMonthNotNumeric, kDateMonthLength);
}

BOOL FDate::SetYear(const CString& text, int expectedLength) {
  if (!StrIsDigits(text)) {
    Id |= kDateYearNotNumeric;
    return FALSE;
  }
  const int length = text.GetLength();
  if ((expectedLength >= 0 && expectedLength != length) || (length != 4 && length != 2)) {
    Id |= kDateYearLength;
    return FALSE;
  }
  CString year = text;
  if (length == 2) {
    // The century that puts the year at most 10 years ahead.
    const int now = CurrentYear();
    int expanded = now / 100 * 100 + PDecimal::FromText(text).ToInt();
    if (expanded > now + 10) expanded -= 100;
    year = FourDigits(expanded);
  }
  std::memcpy(Digits, year.GetString(), 4);
  return TRUE;
}

UINT FDate::SetPartsOneByOne(const CString& day, const CString& month, const CString& year) {
  // A part that is refused leaves the digits before it, so it fails the date on its own.
  UINT refused = 0;
  CString yearText = year.Right(4);
  if (!StrIsDigits(yearText) && !yearText.IsEmpty()) {
    Id |= kDateYearNotNumeric;
    refused = kIdsYearNotNumeric;
  } else {
    if (yearText.GetLength() < 4) {
      // The current year's last digits replaced by the text's, by number rather than by text.
      int scale = 1;
      for (int i = 0; i < yearText.GetLength(); ++i) scale *= 10;
      yearText = FourDigits(WidenedYear(StoredNumber(yearText.GetString(), yearText.GetLength()), scale));
    }
    if (!SetYear(yearText, -1)) refused = kIdsYearNotNumeric;
  }
  // Two characters already stand as they would be laid over "01".
  if (!SetMonth(month.GetLength() == 2 ? month : LaidOver("01", month), -1)) refused = kIdsMonthNotNumeric;
  if (!SetDay(day.GetLength() == 2 ? day : LaidOver("01", day), -1)) refused = kIdsDayNotNumeric;
  return refused;
}

UINT FDate::SetFromParts(const CString& day, const CString& month, const CString& year, BOOL showMessage) {
  if (day == "00" && month == "00" && year == "0000") {
    Clear();
    return 0;
  }
  UINT refused = 0;
  if (IsDigitsOfLength(day, 2) && IsDigitsOfLength(month, 2) && IsDigitsOfLength(year, 4)) {
    // As the parts stand: every date copied or stamped comes this way, and padding and
    // checking each part again would store the same digits.
    std::memcpy(Digits, year.GetString(), 4);
    std::memcpy(Digits + 4, month.GetString(), 2);
    std::memcpy(Digits + 6, day.GetString(), 2);
  } else {
    refused = SetPartsOneByOne(day, month, year);
  }
  UINT result = Validate();
  if (result == 0) result = refused;
  if (result != 0) {
    Clear();
    if (showMessage) ShowStringMessage(result, 0);
  }
  return result;
}

UINT FDate::SetFromDayMonthShortYear(int day, int month, int shortYear) {
  const auto twoDigits = [](int value, char* at) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
  };
  std::memcpy(Digits, FourDigits(WidenedYear(shortYear % 100, 100)).GetString(), 4);
  twoDigits(month, Digits + 4);
  twoDigits(day, Digits + 6);
  const UINT result = Validate();
  if (result != 0) Clear();
  return result;
}

UINT FDate::Validate() {
  UINT first = 0;
  auto add = [&first](UINT message) {
    if (first == 0) first = message;
  };
  if (Id & kDateSpuriousText) add(kIdsSpuriousText);
  // Read in place: every date set or copied is checked here.
  const bool dayDigits = AreDigits(Digits + 6, 2);
  const bool monthDigits = AreDigits(Digits + 4, 2);
  const bool yearDigits = AreDigits(Digits, 4);
  if (!dayDigits) {
    Id |= kDateDayNotNumeric;
    add(kIdsDayNotNumeric);
  }
  if (!monthDigits) {
    Id |= kDateMonthNotNumeric;
    add(kIdsMonthNotNumeric);
  }
  if (!yearDigits) {
    Id |= kDateYearNotNumeric;
    add(kIdsYearNotNumeric);
  }
  const int month = monthDigits ? StoredNumber(Digits + 4, 2) : GetMonth();
  if (month < 1 || month > 12) {
    Id |= kDateMonthRange;
    add(kIdsMonthOutOfRange);
  } else if ((dayDigits ? StoredNumber(Digits + 6, 2) : GetDay()) >
             DaysInMonth(month, yearDigits ? StoredNumber(Digits, 4) : GetYear())) {
    Id |= kDateDayRange;
    add(kIdsDayOutOfRange);
  }
  return first;
}

void FDate::Parse(const CString& text, const CString& picture) {
  const FDatePicList pieces(picture);
  if (pieces.IsFaulty()) return;
  CString rest = text;
  auto take = [&rest](int count) {
    const CString part = rest.Left(count);
    rest = rest.Mid(count);
    return part;
  };
  for (POSITION pos = pieces.GetHeadPosition(); pos;) {
    const auto* piece = static_cast<const FItem*>(FPointerList::ElementAt(pieces.GetNext(pos)));
    switch (piece->GetId()) {
      case kDateDay: SetDay(take(LeadingDigits(rest)), -1); break;
      case kDateMonth: SetMonth(take(LeadingDigits(rest)), -1); break;
      case kDateDayTwo: SetDay(take(2), 2); break;
      case kDateMonthTwo: SetMonth(take(2), 2); break;
      case kDateYearFour: SetYear(take(4), 4); break;
      case kDateYearTwo: SetYear(take(2), 2); break;
      case kDateMonthName: SetMonth(take(3), 3); break;
      case kDateLiteral: take(piece->GetNameRef().GetLength()); break;
      default:
        ReportLogic("Dat:Prse:E001", StrJoin(StrDescribeItem(piece), rest, picture, StrDescribeItem(this)));
        return;
    }
  }
  if (!rest.IsEmpty()) Id |= kDateSpuriousText;
  Validate();
}
