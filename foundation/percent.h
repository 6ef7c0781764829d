#pragma once
// FPercent: part of a whole in percent, written with its own picture "99990" and a '%' sign
// ("25%"). A whole of 0 makes it undefined (an empty text), never a division by zero.
#include "foundation/decimal.h"

class FPercent : public FDecimal {
 public:
  FPercent(double part, double whole);
  static FPercent FromInts(int part, int whole) { return FPercent(part, whole); }

  // The number by the picture (the own one when empty), '%' after a non-empty text.
  CString GetString(const CString& picture) const override;
  // A non-empty picture becomes the own one; '%' follows a non-empty text only with the flag.
  // Percentages have no units.
  CString GetStringInUnits(const CString& unitsName, const CString& picture, BOOL appendLabel) override;
};
