#pragma once
// Texts of 32-bit pairs for error details and traces: a range as "[2 : 9 (7)]", a ratio as
// "[4 2 0.50000000]" (low, high, high ÷ low; "[empty]" when either word is 0), a colour as
// "[80FF (255,255,128,0) 152]" (the reference, alpha, red, green, blue, brightness), a pixel
// point as "(10,20)".
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FColour;
class FDate;
class FIndexRange;
class FIntegerItem;
class FTimeRange;
class FPoint;
class FRect;
class FULarge;

// "[%d : %d (%d)]": low, high, high - low.
CString StrTraceRange(const FULarge& range);
CString StrDescribeRatioFields(const FULarge& ratio);
// "[null]" for none.
CString StrDescribeRatio(const FULarge* ratio);
// "[empty]" for no colour.
CString StrDescribeColour(const FColour& colour);

// "(low : high - span)", each by "%d".
CString StrDescribeRange(const FULarge& range);
// "(5 : 9 - 4)" by the integer picture; "null" for an index 0 (and for the span then), "empty"
// as the span when low is not below high.
CString StrDescribeIndexRange(const FIndexRange& range);
CString StrDescribeBytePair(BYTE first, BYTE second);                       // "<[1 1] [2 2]>"
CString StrDescribeColourPair(const FColour& first, const FColour& second);
CString StrDescribeTriple(double a, double b, double c);                    // "<[a] [b] [c]>"
CString StrDescribeQuadruple(double a, double b, double c, double d);
// The eight stored characters in square brackets; "[null]" for none.
CString StrDescribeDateFields(const FDate& date);
CString StrDescribeDate(const FDate* date);
// "<start - end (duration)>", the times in 24-hour form, the duration as hours:minutes:seconds.
CString StrDescribeTimeRange(const FTimeRange& range);
CString StrDescribeIntegerItem(const FIntegerItem& item);                   // "<[x id] [value]>"
// "null" for an undefined coordinate.
CString StrDescribePoint(const FPoint& point);
// "(0,0 - 640,480)": the corners as StrDescribePoint without the parentheses, taken as they
// are.
CString StrDescribeWinRect(const RECT& rect);
// The same from the guarded corners, so an out-of-range one shows "null".
CString StrDescribeRect(const FRect& rect);
// "(null)" for none.
CString StrDescribeRectOrNull(const FRect* rect);
