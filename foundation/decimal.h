#pragma once
// FDecimal: a double that formats itself by a digit picture. A picture is '9', '0' and '2'
// positions with at most one '.': the positions after it fix the decimals, and each position
// says what becomes of a zero there, from the outside in: '0' keeps it, '9' drops it, '2'
// blanks it. "9999999990" prints an integer, "99999999990.0999999999999999" a number with as
// many decimals as it needs, "2220" an integer right-aligned in four columns.
//
// A number never loses a significant digit to its picture: one that does not fit is widened
// (12345 with "9990" is "12345", -1234 is "-1234"); numbers that fit keep the picture's text.
#include "foundation/digit_picture.h"
#include "foundation/value.h"


class FDecimal : public FValue {
 public:
  FDecimal(double value, LONG state, const CString& text, const CString& picture)
      : FValue(state, text, picture), Value(value) {}
  static FDecimal FromInt(LONG value, LONG state, const CString& text, const CString& picture);
  static FDecimal FromUnsigned(DWORD value, LONG state, const CString& text, const CString& picture);
  // The text read as the C library's atof reads it (0.0 when it holds no number).
  static FDecimal FromText(const CString& valueText, LONG state, const CString& text, const CString& picture);

  CString GetString(const CString& picture) const override;

  double GetValue() const { return Value; }
  void SetValue(double value) { Value = value; }

 protected:
  double Value = 0.0;
};
