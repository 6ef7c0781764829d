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
  // GetString of a value made with this picture, without making one.
  static CString Format(double value, const CString& picture);

  // Units: the unit chosen for the units list of that name (the dictionary's units). An empty
  // name converts nothing; a name no list has is reported by the lookup and gives 0.
  // The value converted into the unit, then formatted; with appendLabel the unit's label
  // follows after a blank. The value keeps the converted number.
  virtual CString GetStringInUnits(const CString& unitsName, const CString& picture, BOOL appendLabel);
  // Value times the unit's factor; returns the new value.
  double ConvertToUnits(const CString& unitsName);
  // Value divided by the unit's factor (guarded).
  void ConvertFromUnits(const CString& unitsName);
  // As ConvertFromUnits with the unit at the index of the list of that key; 0 and no change
  // when either is missing.
  int ConvertFromListUnits(const CString& key, int index);

  double GetValue() const { return Value; }
  void SetValue(double value) { Value = value; }
  // Rounded half away from zero and cut to 16 bits.
  SHORT GetShort() const;
  BOOL IsBetweenZeroAnd(double limit) const { return Value >= 0 && Value <= limit; }
  BOOL IsBelowLimit(double limit) const { return Value >= 0 && Value < limit; }

 protected:
  double Value = 0.0;
};
