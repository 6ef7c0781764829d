#pragma once
// The least and greatest stored coordinates of a flight block's fixes (1/60000 degree, or grid
// units): the block's rectangles are made from them when asked for, so that appending a fix
// compares four integers rather than widening a rectangle of points.
#include <algorithm>

#include "platform/core/types.h"

class FStoredBounds {
 public:
  bool IsEmpty() const { return !taken_; }
  void Take(LONG x, LONG y) {
    if (!taken_) {
      lowX_ = highX_ = x;
      lowY_ = highY_ = y;
      taken_ = true;
      return;
    }
    lowX_ = std::min(lowX_, x);
    highX_ = std::max(highX_, x);
    lowY_ = std::min(lowY_, y);
    highY_ = std::max(highY_, y);
  }
  void Forget() { taken_ = false; }

  LONG GetLowX() const { return lowX_; }
  LONG GetHighX() const { return highX_; }
  LONG GetLowY() const { return lowY_; }
  LONG GetHighY() const { return highY_; }

 private:
  bool taken_ = false;
  LONG lowX_ = 0;
  LONG highX_ = 0;
  LONG lowY_ = 0;
  LONG highY_ = 0;
};
