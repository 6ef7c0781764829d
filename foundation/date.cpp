/*
 * Builds, copies, compares and prints calendar dates held as eight digit characters, year first.
 * Text, numbers and a CTime are brought into day, month and year parts for SetFromParts, which
 * checks them and leaves zeros when they fail. Text with a picture goes through Parse instead, and
 * FromTextAndPicture then judges the result itself. Copying checks the digits again, so a copy can
 * be undefined where its source was not.
 */
#include "foundation/date.h"

#include <algorithm>
#include <cstring>

#include "foundation/clock_text.h"
#include "foundation/date_picture.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/str_search.h"
#include "platform/core/time_value.h"
#include "foundation/string_ids.h"

namespace {

constexpr char kZeroDate[] = "00000000";

CString WithoutLeadingZero(const CString& digits) { return digits.Left(1) == "0" ? digits.Mid(1) : digits; }

int Number(const CString& text) { return PDecimal::FromText(text).ToInt(); }

CString NumberText(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

// At least the width in digits, zeros in front, as "%0*d" gives for a number not below 0.
CString ZeroPadded(int value, int width) {
  // A negative value takes the formatter, because value % 10 would be negative below and give
  // characters before '0'.
  if (value < 0) return NumberText(value);
  char digits[16];
  int n = 0;
  // Digits are written from the buffer's right end: 5 with width 2 puts '5' at index 15 and '0' at
  // index 14, and the last n = 2 characters are the result "05". The do-while gives 0 its one
  // digit.
  do {
    digits[sizeof digits - ++n] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || n < width);
  return CString(digits + sizeof digits - n, n);
}

FDate FromSplit(const CString& text, char separator, int dayAt, int monthAt, int yearAt) {
  const FStringList parts = FStringList::SplitAtChar(text, separator, TRUE);
  return FDate::FromParts(parts.GetAt(dayAt), parts.GetAt(monthAt), parts.GetAt(yearAt));
}

bool AllDigits(const char* digits) {
  return std::all_of(digits, digits + 8, [](char c) { return platform::IsAsciiDigit(static_cast<unsigned char>(c)); });
}

}  // namespace

BOOL IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

FDate::FDate() { Clear(); }

FDate::FDate(const FDate& other) : FItem(other) {
  // Digits has no initial value, and a part refused in SetFromPartsOf leaves the characters before
  // it, which Validate would then read.
  Clear();
  SetFromPartsOf(other);
}

FDate& FDate::operator=(const FDate& other) {
  // The item's part leaves the digits as they are, even in an assignment to itself.
  FItem::operator=(other);
  SetFromPartsOf(other);
  return *this;
}

void FDate::SetFromPartsOf(const FDate& other) {
  if (!AllDigits(other.Digits)) {
    SetFromParts(other.GetDayText(FALSE), other.GetMonthText(FALSE), other.GetYearText(FALSE), FALSE);
    return;
  }
  // As SetFromParts takes digit parts: all zeros clear the date unchecked, others are checked.
  std::memmove(Digits, other.Digits, 8);
  // Eight zeros skip Validate, which would find month 00 out of range and add kDateMonthRange to
  // the flags. For other digits Validate also looks at the flags taken over from the other date,
  // so one marked kDateSpuriousText is copied as undefined even when its digits are good.
  if (!CompareToZeroDate() && Validate() != 0) Clear();
}

FDate FDate::FromParts(const CString& day, const CString& month, const CString& year) {
  FDate date;
  date.SetFromParts(day, month, year, FALSE);
  return date;
}

FDate FDate::FromNumbers(int day, int month, int year) {
  // Day and month in two digits, as they are stored: "5" would be padded part by part, which
  // every flight's import stamp paid for.
  return FromParts(ZeroPadded(day, 2), ZeroPadded(month, 2), ZeroPadded(year, 1));
}

FDate FDate::FromTime(const CTime& time) {
  SYSTEMTIME local;
  if (!time.GetAsSystemTime(local)) {
    ReportSystem("Dat:Cstr7:E001", CString());
    return FDate();
  }
  return FromNumbers(local.wDay, local.wMonth, local.wYear);
}

FDate FDate::FromText(const CString& text, char separator) {
  if (text.IsEmpty()) return FToday();
  if (separator != 0) return FromSplit(text, separator, 0, 1, 2);
  // A text that ends early leaves empty parts, which SetFromParts fills from its defaults:
  // "201605" has no day and gives 2016-05-01.
  return FromParts(text.Mid(6, 2), text.Mid(4, 2), text.Left(4));
}

FDate FDate::FromTextAndPicture(const CString& text, const CString& picture) {
  FDate date;
  if (picture.IsEmpty()) {
    StrCopyToBuffer(text, date.Digits, 8);
  } else {
    date.Parse(text, picture);
  }
  // Parse returns no verdict, so the date is checked again here. A faulty picture leaves the zeros
  // from the constructor, and their month 00 fails as well.
  if (date.Validate() != 0) {
    // Validate has just recorded its faults in Id, and Clear resets only the digits.
    date.Id = 0;
    date.Clear();
  }
  return date;
}

CString FDate::GetYearText(BOOL shortForm) const { return shortForm ? CString(Digits + 2, 2) : CString(Digits, 4); }

CString FDate::GetMonthText(BOOL dropZero) const {
  const CString month(Digits + 4, 2);
  return dropZero ? WithoutLeadingZero(month) : month;
}

CString FDate::GetDayText(BOOL dropZero) const {
  const CString day(Digits + 6, 2);
  return dropZero ? WithoutLeadingZero(day) : day;
}

int FDate::GetYear() const { return Number(GetYearText(FALSE)); }
int FDate::GetMonth() const { return Number(GetMonthText(FALSE)); }
int FDate::GetDay() const { return Number(GetDayText(FALSE)); }

BOOL FDate::CompareToZeroDate() const { return std::memcmp(Digits, kZeroDate, 8) == 0; }

BOOL FDate::Equals(const FDate& other) const {
  return IsDefined() && other.IsDefined() && std::memcmp(Digits, other.Digits, 8) == 0;
}

BOOL FDate::IsBefore(const FDate& other) const {
  // With the year first, byte order is calendar order: "20160529" and "20160601" first differ at
  // '5' against '6'. Two undefined dates are neither before, after nor equal to each other, so a
  // false result does not imply the opposite order.
  return IsDefined() && other.IsDefined() && std::memcmp(Digits, other.Digits, 8) < 0;
}

BOOL FDate::IsAfter(const FDate& other) const {
  return IsDefined() && other.IsDefined() && std::memcmp(Digits, other.Digits, 8) > 0;
}

void FDate::CopyDigitsTo(char* buffer) const {
  if (buffer) std::memcpy(buffer, Digits, 8);
}

CString FDate::GetShortDigits() const { return GetShortYearText() + GetMonthText(FALSE) + GetDayText(FALSE); }

CString FDate::GetString(const CString& picture) const {
  // This test comes before the one for an undefined date, so an empty picture gives "00000000" for
  // it, while a picture with text gives an empty string.
  if (picture.IsEmpty()) return GetDigits();
  if (!IsDefined()) return CString();
  const FDatePicList pieces(picture);
  if (pieces.IsEmpty() || pieces.IsFaulty()) return GetDigits();

  CString text;
  // Each piece adds its own text in picture order: 20160505 with "d mon yy" gives "5", a blank,
  // "MAY", a blank and "16".
  for (POSITION pos = pieces.GetHeadPosition(); pos;) {
    const auto* piece = static_cast<const FItem*>(FPointerList::ElementAt(pieces.GetNext(pos)));
    switch (piece->GetId()) {
      case kDateDay: text += GetDayText(TRUE); break;
      case kDateDayTwo: text += GetDayText(FALSE); break;
      case kDateMonth: text += GetMonthText(TRUE); break;
      case kDateMonthTwo: text += GetMonthText(FALSE); break;
      case kDateYearFour: text += GetYearText(FALSE); break;
      case kDateYearTwo: text += GetYearText(TRUE); break;
      case kDateMonthName: {
        const CString name = MonthName(GetMonth());
        text += name.IsEmpty() ? StrLoad(kIdsErrorWord) : name;
        break;
      }
      case kDateLiteral: text += piece->GetName(); break;
      default:
        ReportLogic("Dat:GetStr:E001", StrJoin(StrDescribeItem(piece), text, picture, StrDescribeItem(this)));
        // The text gathered so far goes into the report only; the caller gets the error word
        // alone.
        return StrLoad(kIdsErrorWord);
    }
  }
  return text;
}

CString FDate::FormatYearMonthDay(char separator) const {
  CString text = GetYearText(FALSE);
  StrAppendSeparated(text, GetMonthText(FALSE), separator);
  return StrAppendSeparated(text, GetDayText(FALSE), separator);
}

CString FDate::FormatDayMonthYear(char separator) const {
  // Stored digits and a separator that is no digit join as they stand, as each import writes its
  // dates; anything else goes through the separated join.
  if (AllDigits(Digits) && separator != kStrNoSeparator &&
      !platform::IsAsciiDigit(static_cast<unsigned char>(separator))) {
    // The array has no terminator, so the length 8 must be passed with it.
    const char text[] = {Digits[6], Digits[7], separator, Digits[4], Digits[5], separator, Digits[2], Digits[3]};
    return CString(text, 8);
  }
  CString text = GetDayText(FALSE);
  StrAppendSeparated(text, GetMonthText(FALSE), separator);
  return StrAppendSeparated(text, GetShortYearText(), separator);
}

CString FDate::FormatAmerican() const {
  CString text = GetMonthText(FALSE);
  StrAppendSeparated(text, GetDayText(FALSE), '/');
  return StrAppendSeparated(text, GetShortYearText(), '/');
}

void FDate::Clear() { std::memcpy(Digits, kZeroDate, 8); }

// The three numbers are the places of day, month and year among the split parts: in "2016/05/29"
// the day is part 2 and the year part 0.
FReverseDate::FReverseDate(const CString& text, char separator) : FDate(FromSplit(text, separator, 2, 1, 0)) {}

FAmericanDate::FAmericanDate(const CString& text, char separator) : FDate(FromSplit(text, separator, 1, 0, 2)) {}

FToday::FToday() {
  const CString today = FormatTimeNow("%Y%m%d");
  // The clock text is already in stored order and is copied without Validate. With any other
  // length the date keeps the zeros of the base constructor and so stays undefined.
  if (today.GetLength() == 8) std::memcpy(Digits, today.GetString(), 8);
}
