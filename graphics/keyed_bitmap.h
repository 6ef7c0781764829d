#pragma once
// A bitmap resource drawn as a symbol: centred on a rectangle, its key colour's pixels in the
// colour the caller gives. The plain drawing copies the whole bitmap; the masked drawing (a
// selected row's) leaves the bitmap's mid grey pixels showing what lies below.
#include "platform/core/types.h"

class CDC;
class FRect;

int DrawKeyedBitmap(CDC* dc, int resourceId, const FRect& rect, COLORREF key, COLORREF colour, BOOL masked);
