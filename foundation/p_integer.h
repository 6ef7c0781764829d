#pragma once
// PInteger: a plain signed 32-bit integer with the library's rounding, range and bit
// operations (the integer counterpart of PDecimal). Only the Store operations, SetBits and
// ClearBits change it; the others answer from it.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class PInteger {
 public:
  explicit PInteger(LONG value = 0) : value_(value) {}

  LONG GetValue() const { return value_; }
  PInteger& StoreInt(LONG x);
  PInteger& StoreRoundedInt(double x);  // half away from zero
  // The text read as a number (without the locale) and rounded half away from zero.
  PInteger& StoreFromText(const CString& text);
  // Upper-case hexadecimal digits read from the right; a character that is not one restarts
  // the number with what stands left of it: "7F" is 127, "1G" 1, "G1" 0, "7f" 7.
  PInteger& StoreFromHex(const CString& text);
  PInteger& StoreHalves(LONG low, LONG high);  // high × 65536 + the low 16 bits of low
  PInteger& StoreEven(LONG x);                 // an odd x moves one away from zero

  // v + 1, or, away from zero, v - 1 for a negative v; v itself when apply is false.
  LONG Increment(BOOL apply, BOOL awayFromZero) const;
  LONG Times(LONG x) const;
  BOOL IsEven() const { return value_ % 2 == 0; }
  BOOL IsOdd() const { return value_ % 2 != 0; }
  BOOL IsBetweenZeroAnd(LONG b) const;
  // count > 0 and 0 <= v < count.
  BOOL IsIndexFor(LONG count) const { return count > 0 && value_ >= 0 && value_ < count; }
  BOOL IsWithinRange(LONG a, LONG b) const;
  DWORD DistanceTo(LONG x) const;
  LONG DivideRounded(LONG divisor, BOOL truncate) const;
  LONG DivideNearest(LONG divisor) const { return DivideRounded(divisor, FALSE); }
  // As RoundAwayToMultiple, except that 0 with force becomes one step.
  LONG RoundAwayToMultiple(LONG step, BOOL force) const;
  LONG TruncateToMultiple(LONG step) const;

  void SetBits(DWORD mask) { value_ = static_cast<LONG>(static_cast<DWORD>(value_) | mask); }
  void ClearBits(DWORD mask) { value_ = static_cast<LONG>(static_cast<DWORD>(value_) & ~mask); }
  BOOL HasAllBits(DWORD mask) const;
  BOOL TestFlags(DWORD mask, BOOL exact) const;
  SHORT LowWord() const { return static_cast<SHORT>(value_ & 0xFFFF); }
  SHORT HighWord() const { return static_cast<SHORT>(static_cast<DWORD>(value_) >> 16); }

  // By the digit picture, "9999999990" when it is empty.
  CString FormatIntegerText(const CString& picture) const;

 private:
  LONG value_;
};
