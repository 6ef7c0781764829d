#pragma once
// The least and greatest stored coordinates of a flight block's fixes (1/60000 degree, or grid
// units): the block's rectangles are made from them when asked for, so that appending a fix
// compares four integers rather than widening a rectangle of points.
#include <algorithm>
#include <limits>

#include "platform/core/types.h"

class FStoredBounds {
 public:
  // Empty bounds hold the greatest low and the least high, so that the first value taken
  // replaces both without a test of its own on every append.
  bool IsEmpty() const { return lowX_ > highX_; }
  void Take(LONG x, LONG y) {
    lowX_ = std::min(lowX_, x);
    highX_ = std::max(highX_, x);
    lowY_ = std::min(lowY_, y);
    highY_ = std::max(highY_, y);
  }
  void Forget() { *this = FStoredBounds(); }

  LONG GetLowX() const { return lowX_; }
  LONG GetHighX() const { return highX_; }
  LONG GetLowY() const { return lowY_; }
  LONG GetHighY() const { return highY_; }

 private:
  static constexpr LONG kNoLow = std::numeric_limits<LONG>::max();
  static constexpr LONG kNoHigh = std::numeric_limits<LONG>::min();

  LONG lowX_ = kNoLow;
  LONG highX_ = kNoHigh;
  LONG lowY_ = kNoLow;
  LONG highY_ = kNoHigh;
};
