#pragma once
// FDecimal: a double that formats itself by a digit picture (digit_picture.h). A picture
// character other than '9', '0' and '2' where the zero suppression reaches it is reported as
// a logic error ("Dec:GetStr:E001" in the decimals, "Dec:GetStr:E002" in the integer part)
// and the text built so far is returned.
#include "foundation/digit_picture.h"
#include "foundation/value.h"

class FDecimal : public FValue {
 public:
  FDecimal(double value, LONG state, const CString& text, const CString& picture)
      : FValue(state, text, picture), Value(value) {}
  static FDecimal FromWord(WORD value, LONG state, const CString& text, const CString& picture);
  static FDecimal FromInt(LONG value, LONG state, const CString& text, const CString& picture);
  static FDecimal FromUnsigned(DWORD value, LONG state, const CString& text, const CString& picture);
  // The text read as the C library's atof reads it, whatever the locale (0.0 when it holds
  // no number).
  static FDecimal FromText(const CString& valueText, LONG state, const CString& text, const CString& picture);

  CString GetString(const CString& picture) const override;

  double GetValue() const { return Value; }
  void SetValue(double value) { Value = value; }
  // Rounded half away from zero and cut to 16 bits.
  SHORT GetShort() const;
  BOOL IsBetweenZeroAnd(double limit) const { return Value >= 0 && Value <= limit; }
  BOOL IsBelowLimit(double limit) const { return Value >= 0 && Value < limit; }

 protected:
  double Value = 0.0;
};
