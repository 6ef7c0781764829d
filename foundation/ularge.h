#pragma once
// FULarge: a pair of 32-bit words (low first), and its forms; FIndexRange is a range of
// 1-based indexes where 0 means none.
#include "foundation/object.h"

class FULarge : public FObject {
 public:
  FULarge() = default;
  FULarge(DWORD low, DWORD high) : Low(low), High(high) {}
  FULarge(const FULarge&) = default;
  FULarge& operator=(const FULarge&) = default;
  ~FULarge() override = default;

  DWORD GetLow() const { return Low; }
  DWORD GetHigh() const { return High; }
  // Undefined when either word holds 0x80000000.
  BOOL IsUndefined() const { return Low == 0x80000000u || High == 0x80000000u; }

 protected:
  DWORD Low = 0;
  DWORD High = 0;
};

class FIndexRange : public FULarge {
 public:
  FIndexRange() = default;
  // The larger index (unsigned) is high; low is b when b is set and a is not below it, else a:
  // (7, 3) and (3, 7) give (3, 7), (5, 0) gives (5, 5), (0, 5) stays (0, 5).
  FIndexRange(DWORD a, DWORD b) : FULarge(b != 0 && a >= b ? b : a, a > b ? a : b) {}
  BOOL IsEmpty() const { return Low == 0 || High == 0; }
};
