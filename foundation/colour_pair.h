#pragma once
// Two small forms of the 32-bit pair: FColourPair (the first colour low, the second high) and
// FIntegerItem (an id and a value).
#include "foundation/ularge.h"

class FColourPair : public FULarge {
 public:
  FColourPair(COLORREF first, COLORREF second) : FULarge(first, second) {}
  explicit FColourPair(const FULarge& pair) : FULarge(pair) {}

  COLORREF GetFirst() const { return low_; }
  COLORREF GetSecond() const { return high_; }
  // One report line: both colours, opaque.
  void Trace(int width, INT_PTR value) override;
};

class FIntegerItem : public FULarge {
 public:
  FIntegerItem(LONG id, LONG value) : FULarge(static_cast<DWORD>(id), static_cast<DWORD>(value)) {}

  LONG GetId() const { return GetLowInt(); }
  LONG GetValue() const { return GetHighInt(); }
  // One trace line: the id in hexadecimal and the value.
  CString Dump(const CString& detail) override;
};
