#pragma once
// Describers of the graphics objects for error details and traces, in the shapes of
// messages/object_describers.h: colour lists, device contexts and bitmaps.
#include "platform/core/cstring.h"

class CDC;
class FBitmap;
class FColourList;

// "<" each entry as a colour of opacity 255 (StrDescribeColour) ">", no count: an entry of
// opacity 0 reads as no colour ("[empty]"); "<empty>" for an empty list.
CString StrDescribeColourList(const FColourList& colours);
// "<" map mode, raster capabilities, window origin, window extent, clip-box kind, clip
// rectangle ">"; "<>" for no context (or one without a handle, which has nothing to read).
CString StrDescribeDCFields(CDC& dc);
CString StrDescribeDC(CDC* dc);
// "<" display name, width, height, bits per pixel, 1 or 0 for holding a handle ">"; "<null>"
// for none.
CString StrDescribeBitmapFields(const FBitmap& bitmap);
CString StrDescribeBitmap(const FBitmap* bitmap);
