#pragma once
// FULarge: a pair of 32-bit words, low first. By operation the words are a signed integer range
// (low..high; undefined when either is 0x80000000), a ratio (value × high ÷ low, used to zoom
// sizes and points) or two colours. In a block buffer: low then high, signed 32-bit, 8 bytes.
//
// Zooming works in 64 bits, so no product or sum of 32-bit values overflows; a zoomed value
// that does not fit 32 bits is reported and the value comes back unchanged.
#include "foundation/object.h"

class FIntegerList;
class FIntegerRange;

constexpr DWORD kLargeUndefined = 0x80000000u;

class FULarge : public FObject {
 public:
  FULarge() = default;
  FULarge(DWORD low, DWORD high) : low_(low), high_(high) {}
  FULarge(const FULarge&) = default;
  FULarge& operator=(const FULarge&) = default;
  ~FULarge() override = default;

  // A copy, or (0, 0) for none.
  static FULarge FromPointer(const FULarge* other);
  // "(3,2)": the first number is high, the second low, so the ratio 3/2; a missing or empty
  // part reads as 0.
  static FULarge FromText(const CString& text);
  FULarge& Set(const FULarge& other);

  DWORD GetLow() const { return low_; }
  DWORD GetHigh() const { return high_; }
  LONG GetLowInt() const { return static_cast<LONG>(low_); }
  LONG GetHighInt() const { return static_cast<LONG>(high_); }
  BOOL IsUndefined() const { return low_ == kLargeUndefined || high_ == kLargeUndefined; }
  // Either word negative, taken signed (a time range without a time).
  BOOL IsNegative() const { return GetLowInt() < 0 || GetHighInt() < 0; }
  // Compared unsigned.
  DWORD GetLarger() const { return low_ > high_ ? low_ : high_; }
  DWORD GetSmaller() const { return low_ < high_ ? low_ : high_; }
  // Low and high as a point (x, y) or a size.
  POINT GetPair() const { return POINT{GetLowInt(), GetHighInt()}; }
  BOOL Equals(const FULarge& other) const { return low_ == other.low_ && high_ == other.high_; }
  // high ÷ low, both unsigned: 0 when high is 0, 1000000 when low is 0.
  double GetRatio() const;
  static int GetBufferSize() { return 8; }

  // Signed integer ranges; an undefined range contains nothing.
  BOOL Contains(LONG value) const;
  BOOL ContainsRange(const FULarge& other) const;
  BOOL Overlaps(const FULarge& other) const;
  BOOL SpansAtLeast(LONG count) const;
  BOOL IsAscending() const;
  BOOL IsInverted() const;
  BOOL IsNotAscending() const;
  // Undefined when either is undefined or they do not meet.
  FIntegerRange IntersectRange(const FULarge& other) const;

  // Ratios: low is the denominator, high the numerator; low 0 leaves values unchanged.
  // Rounded half away from zero; a result beyond 32 bits or of the other sign is reported.
  LONG Zoom(LONG value) const;
  // The same with high and low taken unsigned; used for sizes, points and lists.
  LONG Zoom64(LONG value) const;
  // value × low ÷ high; high 0 leaves the value unchanged, and so does a result beyond 32 bits.
  LONG Unzoom(LONG value) const;
  POINT ZoomPoint(const POINT& point) const;
  FIntegerList ZoomIntegerList(const FIntegerList& values) const;

  // Storage: modes 0 and 10 only.
  using FObject::AssignTo;
  using FObject::ExtractFrom;
  BOOL AssignTo(FBuffer* buffer, int mode) const;
  BOOL ExtractFrom(FBuffer* buffer, int mode);
  static BOOL Skip(FBuffer* buffer);

  // One trace line: both words in hexadecimal and the ratio.
  CString Dump(const CString& detail) override;

 protected:
  DWORD low_ = 0;
  DWORD high_ = 0;
};
