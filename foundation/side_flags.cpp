/*
 * Reduces side flags to a single answer by treating them as two opposite pairs, 1 with 4 and 2
 * with 8. PickDockingSide weighs both pairs before falling back to a fixed order.
 */
#include "foundation/side_flags.h"

#include <initializer_list>

namespace {

DWORD PickPair(DWORD flags, DWORD first, DWORD second) {
  if ((flags & first) && (flags & second)) return first | second;
  if (flags & first) return first;
  if (flags & second) return second;
  return (flags & 0x10) ? 16 : 0;
}

}  // namespace

DWORD PickAlignmentFlags(DWORD flags) { return PickPair(flags, 1, 4); }

DWORD PickFarAlignmentFlags(DWORD flags) { return PickPair(flags, 2, 8); }

DWORD PickDockingSide(DWORD flags) {
  flags &= 0xFFFF;
  const DWORD across = PickAlignmentFlags(flags);
  const DWORD down = PickFarAlignmentFlags(flags);
  // Flags 7 give across 5 and down 2, so the answer is 2. With all four sides set neither test
  // holds, and the loop picks 1.
  if (across == 5 && (down == 2 || down == 8)) return down;
  if (down == 10 && (across == 1 || across == 4)) return across;
  for (DWORD side : {1u, 2u, 4u}) {
    if (flags & side) return side;
  }
  return 8;
}

int NextQuadrant(int quadrant) { return quadrant >= 1 && quadrant <= 4 ? quadrant % 4 + 1 : 0; }
