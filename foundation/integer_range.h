#pragma once
// FIntegerRange: a signed range low..high; undefined is (0x80000000, 0x80000000).
#include "foundation/ularge.h"

class FIndexRange;
class FIntegerRangeList;

class FIntegerRange : public FULarge {
 public:
  // Undefined.
  FIntegerRange() : FULarge(kLargeUndefined, kLargeUndefined) {}
  FIntegerRange(LONG low, LONG high) : FULarge(static_cast<DWORD>(low), static_cast<DWORD>(high)) {}
  explicit FIntegerRange(const FULarge& pair) : FULarge(pair) {}
  // 1-based indexes to 0-based positions: (low - 1, high - 1).
  explicit FIntegerRange(const FIndexRange& range);

  // An undefined range becomes (value, value); otherwise it widens to the value.
  void Include(LONG value);
  void IncludeRange(const FULarge& range);
  // The value brought into the range (either order of the ends); unchanged for an undefined
  // range, low for a range of one value.
  LONG Clamp(LONG value) const;
  void Offset(LONG delta);
  // low + fraction × (high - low), and high - that distance, rounded half away from zero; a
  // fraction outside 0..1 is reported and gives 0.
  LONG Along(double fraction) const;
  LONG Back(double fraction) const;
  // The parts of this range outside the other, in ascending order.
  FIntegerRangeList Subtract(const FULarge& other) const;
};
