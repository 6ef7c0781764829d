#pragma once
// Side flags: 1 left, 2 top, 4 right, 8 bottom, for docked windows and for the alignment of
// drawn text; 0x10 passes through as 16. Text drawing takes 1 as left, 4 as right, 2 as top,
// 8 as bottom and anything else as centred.
#include "platform/core/types.h"

// 5 with both 1 and 4, else 1 or 4, else 16 for 0x10, else 0.
DWORD PickAlignmentFlags(DWORD flags);
// 10 with both 2 and 8, else 2 or 8, else 16 for 0x10, else 0.
DWORD PickFarAlignmentFlags(DWORD flags);
// A side spanning the width (1 and 4) docks at its top or bottom, one spanning the height at
// its left or right; otherwise the first of left, top, right, else bottom.
DWORD PickDockingSide(DWORD flags);
// 1 → 2 → 3 → 4 → 1; anything else 0.
int NextQuadrant(int quadrant);
