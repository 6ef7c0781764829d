/*
 * Keeps one 32-bit value. Each Store operation works out its number and hands it to StoreInt,
 * which returns the object so that calls can be chained. The queries only read the value, many of
 * them passing it on to the shared rounding, range and flag functions.
 */
#include "foundation/p_integer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/decimal.h"
#include "foundation/flag_words.h"
#include "foundation/p_decimal.h"
#include "foundation/range_tests.h"
#include "foundation/rounded_division.h"

PInteger& PInteger::StoreInt(LONG x) {
  value_ = x;
  return *this;
}

PInteger& PInteger::StoreRoundedInt(double x) { return StoreInt(RoundToNearestInt(x)); }

// Going through a double lets "12.5" store 13, and a number beyond the int range is held at its
// end.
PInteger& PInteger::StoreFromText(const CString& text) { return StoreInt(PDecimal::FromText(text).ToInt()); }

PInteger& PInteger::StoreFromHex(const CString& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::uint32_t number = 0;
  int place = 0;
  // "1A" adds 10 for the A at place 0, then 1 << 4 = 16, and stores 26.
  for (int i = text.GetLength() - 1; i >= 0; --i) {
    const char c = text[i];
    // strchr also finds the terminating zero, so a '\0' in the text must be kept from passing as
    // digit 16.
    const char* digit = c != '\0' ? std::strchr(kDigits, c) : nullptr;
    if (!digit) {
      number = 0;
      place = 0;
      continue;
    }
    // Places beyond 32 bits fall off, as they would from the 32-bit value.
    if (place < 8) number += static_cast<std::uint32_t>(digit - kDigits) << (4 * place);
    ++place;
  }
  return StoreInt(static_cast<LONG>(number));
}

PInteger& PInteger::StoreHalves(LONG low, LONG high) {
  // Masking low keeps a negative one out of the upper half: high 1 and low -1 give 0x1FFFF,
  // 131071.
  return StoreInt(static_cast<LONG>((static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFFu)));
}

PInteger& PInteger::StoreEven(LONG x) {
  // INT32_MAX has no even neighbour further out.
  if (x % 2 != 0) x = x < 0 ? x - 1 : x == INT32_MAX ? x - 1 : x + 1;
  return StoreInt(x);
}

LONG PInteger::Increment(BOOL apply, BOOL awayFromZero) const {
  if (!apply) return value_;
  return awayFromZero && value_ < 0 ? value_ - 1 : value_ + 1;
}

// Unsigned multiplication wraps in 32 bits, where signed overflow would be undefined.
LONG PInteger::Times(LONG x) const { return static_cast<LONG>(static_cast<std::uint32_t>(value_) * static_cast<std::uint32_t>(x)); }

BOOL PInteger::IsBetweenZeroAnd(LONG b) const { return IsBetweenZeroAndInt(value_, b); }

BOOL PInteger::IsWithinRange(LONG a, LONG b) const { return ::IsWithinRange(value_, a, b); }

DWORD PInteger::DistanceTo(LONG x) const {
  // In 64 bits the widest distance, 4294967295 between the two ends of LONG, is exact and still
  // fits DWORD.
  return static_cast<DWORD>(std::llabs(static_cast<std::int64_t>(value_) - x));
}

LONG PInteger::DivideRounded(LONG divisor, BOOL truncate) const { return RoundedIntegerDivision(value_, divisor, truncate); }

LONG PInteger::RoundAwayToMultiple(LONG step, BOOL force) const {
  if (value_ == 0 && force) return step;
  return ::RoundAwayToMultiple(value_, step, force);
}

LONG PInteger::TruncateToMultiple(LONG step) const { return ::TruncateToMultiple(value_, step); }

BOOL PInteger::HasAllBits(DWORD mask) const { return ::HasAllBits(static_cast<DWORD>(value_), mask); }

BOOL PInteger::TestFlags(DWORD mask, BOOL exact) const { return ::TestFlags(static_cast<DWORD>(value_), mask, exact); }

CString PInteger::FormatIntegerText(const CString& picture) const {
  return FDecimal(value_, 0, CString(), kIntegerPicture).GetString(picture.IsEmpty() ? CString(kIntegerPicture) : picture);
}
