#pragma once
// FShapeRect: one filled rectangle of a rectangular symbol, read from "x,y,w,h,flags": its
// centre and size in thousandths of the cell, and letters B (black), W (white; B wins),
// S and T (an even width or height made odd by growing the right or bottom edge, or by moving
// the left or top edge in) and X (widened on every side by half its smaller side, then clipped
// to the cell).
#include "foundation/rect.h"

class FShapeRect : public FRect {
 public:
  // Placed in the cell. A corner beyond the coordinate limits ("ShpRect:Cstr:E001A"), no area
  // ("ShpRect:Cstr:E001B") or neither B nor W ("ShpRect:Cstr:E002", colour -1) is a definition
  // error; the rectangle is complete either way.
  FShapeRect(const CString& text, const FRect& cell);

  COLORREF GetColour() const { return colour_; }
  // False for a rectangle outside the limits or without area: filling it would only fail.
  BOOL IsPaintable() const { return paintable_; }

 private:
  COLORREF colour_ = static_cast<COLORREF>(-1);
  BOOL paintable_ = TRUE;
};
