#pragma once
// FGeoCoordinate: one latitude or one longitude read from and written to the coordinate texts
// of the system. A value (degrees, positive north or east), the positive sense letter ('N' or
// 'E') and the negative one ('S' or 'W'), the text last parsed, and an error code: 0, or the
// string id of the message that says why the text could not be read (9082 to 9085, %1 the
// text). A failed read leaves the value undefined and both letters NUL; nothing is reported.
//
// Format codes (bits): 1 degrees-minutes-seconds family (clear: radians); 2 with 1: decimal
// degrees; 4 sense letter last (clear: first); 8 fields separated by white space (clear: fixed
// widths); 16 decimal minutes without seconds; 64 with 16 in the fixed layout: the minutes keep
// their own point (clear: the point falls after two minute digits).
#include "foundation/integer_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The coordinate forms of exports: waypoint record columns, WinPilot and CUP files.
constexpr int kGeoFormatSpaced = 29;
constexpr int kGeoFormatColon = 117;
constexpr int kGeoFormatPacked = 149;

class FGeoCoordinate {
 public:
  // An axis letter other than 'N' or 'E' is a logic error; the coordinate is made all the same.
  FGeoCoordinate(char axis, double value);

  static FGeoCoordinate ParseLatitude(const CString& text, int format);
  static FGeoCoordinate ParseLongitude(const CString& text, int format);

  void CopyFrom(const FGeoCoordinate& other) { *this = other; }
  // The error code is only ever set, so parse into a fresh coordinate.
  void Parse(const CString& text, int format);
  void SetError(UINT messageId);

  double GetValue() const { return value_; }
  char GetPositiveLetter() const { return positive_; }
  char GetNegativeLetter() const { return negative_; }
  const CString& GetText() const { return text_; }
  UINT GetError() const { return errorCode_; }
  char GetSenseLetter() const { return value_ >= 0 ? positive_ : negative_; }

  // N52°30.500' (three decimals of a minute); outside -180..180 the plain number.
  CString Format() const;
  // N52°30'.
  CString FormatWholeMinutes() const;
  // 29: "52 30.500 N", 117: "52:30.500N", 149: "5230.500N"; other codes as Format.
  CString FormatAs(int code) const;
  // "523015N", longitudes with three degree digits.
  CString FormatDMSFixed() const;
  // "52:30:15 N".
  CString FormatDMSColons() const;
  CString GetDegreesPicture() const { return positive_ == 'E' ? "000" : "00"; }
  // Sense letter (character code), degrees, minutes, thousandths of a minute; empty outside
  // -180..180.
  FIntegerList GetDegreesMinutes() const;
  // Sense letter, degrees, minutes, seconds; empty outside -180..180.
  FIntegerList GetDegreesMinutesSeconds() const;

 private:
  void ParseRadians(const CString& text);
  void ParseDecimalDegrees(const CString& text);
  void ParseDegreesMinutesSeconds(const CString& text, int format);
  void ApplySense(char sense);
  BOOL IsInFormatRange() const { return value_ >= -180 && value_ <= 180; }

  double value_;
  char positive_;
  char negative_;
  CString text_;
  UINT errorCode_ = 0;
};
