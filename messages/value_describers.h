#pragma once
// Texts of 32-bit pairs for error details and traces: a range as "[2 : 9 (7)]", a ratio as
// "[4 2 0.50000000]" (low, high, high ÷ low; "[empty]" when either word is 0), a colour as
// "[80FF (255,255,128,0) 152]" (the reference, alpha, red, green, blue, brightness).
#include "platform/core/cstring.h"

class FColour;
class FULarge;

// "[%d : %d (%d)]": low, high, high - low.
CString StrTraceRange(const FULarge& range);
CString StrDescribeRatioFields(const FULarge& ratio);
// "[null]" for none.
CString StrDescribeRatio(const FULarge* ratio);
// "[empty]" for no colour.
CString StrDescribeColour(const FColour& colour);
