/*
 * Small bit tests on flag words, and the reading of a packed field.
 */
#include "foundation/flag_words.h"

BOOL TestFlags(DWORD flags, DWORD mask, BOOL exact) { return (flags & mask) != 0 || (exact && flags == mask); }

BOOL HasAllBits(DWORD flags, DWORD mask) { return (flags & mask) == mask; }

void ToggleBits(DWORD& flags, DWORD mask) { flags ^= mask; }

WORD LowWordOf(DWORD flags) { return static_cast<WORD>(flags & 0xFFFFu); }

BOOL EitherIsNull(const void* a, const void* b) { return !a || !b; }

// Value 13 under mask 12 leaves 12, and two shifts give 3. A zero mask gives 0.
DWORD PWord::GetField(DWORD mask) const {
  DWORD field = value_ & mask;
  for (int shift = 0; shift < 2 && mask != 0 && (mask & 1) == 0; ++shift) {
    field >>= 1;
    mask >>= 1;
  }
  return field;
}
