#pragma once
// FDate: a calendar date as eight digit characters, year, month and day ("20160529"); the
// eight zeros are the undefined date. The item's id is the date's flags word: what went wrong
// while parts were set or checked (kDate... below); flags are set, never cleared, by those
// operations. Dates are read and written by date pictures (date_picture.h) such as
// "dd/mm/yyyy" or "d mon yy".
//
// In a block buffer a date stores only its item part; files that keep dates store the eight
// digits (CopyDigitsTo) and read them back with FromTextAndPicture and an empty picture.
//
// Two-digit years and short year texts take the century that puts them at most 10 years
// after the current year (by the settable clock): in 2016 "26" is 2026 and "27" is 1927.
#include "foundation/item.h"

class CTime;

// Flags of a date.
constexpr LONG kDateDayNotNumeric = 0x1;
constexpr LONG kDateDayLength = 0x2;
constexpr LONG kDateDayRange = 0x4;
constexpr LONG kDateMonthNotNumeric = 0x100;
constexpr LONG kDateMonthLength = 0x200;
constexpr LONG kDateMonthRange = 0x400;
constexpr LONG kDateYearNotNumeric = 0x1000;
constexpr LONG kDateYearLength = 0x2000;
constexpr LONG kDateSpuriousText = 0x10000;

// Divisible by 4 and either not by 100 or by 400.
BOOL IsLeapYear(int year);

class FDate : public FItem {
 public:
  FDate();
  // The other's flags, then its parts set anew: a date that does not validate is copied as
  // the undefined date.
  FDate(const FDate& other);
  FDate& operator=(const FDate& other);
  ~FDate() override = default;

  // SetFromParts without a message: an invalid date stays undefined.
  static FDate FromParts(const CString& day, const CString& month, const CString& year);
  static FDate FromNumbers(int day, int month, int year);
  // The local date of the time; a time that cannot be broken down is a system error
  // ("Dat:Cstr7:E001") and gives the undefined date.
  static FDate FromTime(const CTime& time);
  // Day, month and year split at the separator; with separator 0 the text is "yyyymmdd". An
  // empty text is today.
  static FDate FromText(const CString& text, char separator);
  // Read by the picture, or, with an empty picture, the eight stored digits; undefined (flags
  // 0) unless the result validates.
  static FDate FromTextAndPicture(const CString& text, const CString& picture);

  LONG GetFlags() const { return Id; }
  CString GetDigits() const { return CString(Digits, 8); }
  CString GetYearText(BOOL shortForm) const;
  CString GetShortYearText() const { return GetYearText(TRUE); }
  CString GetMonthText(BOOL dropZero) const;
  CString GetDayText(BOOL dropZero) const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;

  // The digits are "00000000".
  BOOL CompareToZeroDate() const;
  BOOL IsDefined() const { return !CompareToZeroDate(); }
  // False when either date is undefined.
  BOOL Equals(const FDate& other) const;
  BOOL IsBefore(const FDate& other) const;
  BOOL IsAfter(const FDate& other) const;
  // The eight digits into an 8-byte buffer (no terminator).
  void CopyDigitsTo(char* buffer) const;
  // "160529": short year, month, day, for file names.
  CString GetShortDigits() const;

  // By the picture. An empty picture gives the eight digits; an undefined date an empty
  // text; a faulty picture the eight digits.
  CString GetString(const CString& picture) const;
  CString FormatYearMonthDay(char separator) const;  // 2016-05-29
  CString FormatDayMonthYear(char separator) const;  // 29/05/16
  CString FormatAmerican() const;                    // 05/29/16

  void Clear();
  // Parts that are not all digits, or not of the expected length (when it is 0 or more),
  // set their flag and are not stored. A month of expected length 3 is a month name ("MAY",
  // any case); a name not known stores month "00". Return whether the part was stored.
  BOOL SetDay(const CString& text, int expectedLength);
  BOOL SetMonth(const CString& text, int expectedLength);
  // Four digits, or two expanded to the century described above.
  BOOL SetYear(const CString& text, int expectedLength);
  // Short texts are laid over the right end of the current year and "01": in 2016 the year
  // "9" is 2019, the month "7" is 07, empty parts give 2016-01-01. A date that does not
  // validate, or a part that is not all digits, clears the digits and returns its message
  // (shown and logged when asked); 0 for a good date. "00", "00", "0000" clear the date.
  UINT SetFromParts(const CString& day, const CString& month, const CString& year, BOOL showMessage);
  // As SetFromParts with two-digit texts of these numbers (the year 0–99 given its century),
  // without a message: files that write six-digit dates read every one of them.
  UINT SetFromDayMonthShortYear(int day, int month, int shortYear);
  // The first fault of the stored digits: spurious text, a part not numeric, the month, the
  // day beyond the month's length; 0 when valid (a day of 0 passes).
  UINT Validate();
  // Reads the text by the picture (a faulty picture changes nothing), flags what is left
  // over, then validates.
  void Parse(const CString& text, const CString& picture);

 protected:
  BOOL SetTwoDigits(const CString& text, int expectedLength, int offset, LONG notNumeric, LONG wrongLength);
  // Each part padded, a short year given its century: the first refusal's message, or 0.
  UINT SetPartsOneByOne(const CString& day, const CString& month, const CString& year);
  // SetFromParts with the other's parts, read in place when they are digits (every date copied).
  void SetFromPartsOf(const FDate& other);

  char Digits[8];
};

// A date from "yyyy/mm/dd" and "mm/dd/yyyy" texts split at the separator.
class FReverseDate : public FDate {
 public:
  FReverseDate(const CString& text, char separator);
};

class FAmericanDate : public FDate {
 public:
  FAmericanDate(const CString& text, char separator);
};

// The local date now, as the clock gives it.
class FToday : public FDate {
 public:
  FToday();
};
