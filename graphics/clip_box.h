#pragma once
#include "foundation/rect.h"

class CDC;

// The clip box of a device context, with the region kind GetClipBox gave (0 without a
// context); the box stays undefined unless the kind is 1 to 3.
class FClipBox : public FRect {
 public:
  explicit FClipBox(CDC* dc);
  FClipBox& operator=(const FRect& rect) {
    FRect::operator=(rect);
    return *this;
  }

  int kind = 0;
};
