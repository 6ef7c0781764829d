#pragma once
// Flag words and PWord, a 16-bit value whose small bit fields the flight analysis packs (two
// 2-bit fields under the masks 3 and 12).
#include "platform/core/types.h"

// flags and mask share a bit, or, with exact, flags equal mask (so two zero words match).
BOOL TestFlags(DWORD flags, DWORD mask, BOOL exact);
// Every bit of the mask is set.
BOOL HasAllBits(DWORD flags, DWORD mask);
void ToggleBits(DWORD& flags, DWORD mask);
WORD LowWordOf(DWORD flags);
BOOL EitherIsNull(const void* a, const void* b);

class PWord {
 public:
  // The low 16 bits of x (and the mask).
  explicit PWord(DWORD x) : value_(x & 0xFFFFu) {}
  static PWord PWordMasked(DWORD x, DWORD mask) { return PWord(x & mask); }

  DWORD GetValue() const { return value_; }
  BOOL Differs(const PWord& other) const { return value_ != other.value_; }
  // The bits under the mask shifted down to bit 0; masks start at bit 0, 1 or 2.
  DWORD GetField(DWORD mask) const;
  BOOL FieldsEqual(DWORD maskA, DWORD maskB) const { return GetField(maskA) == GetField(maskB); }

 private:
  DWORD value_;
};
