#pragma once
// The least and greatest stored coordinates of a flight block's fixes (1/60000 degree, or grid
// units): the block's rectangles are made from them when asked for, so that appending a fix
// compares four integers rather than widening a rectangle of points.
#include <limits>

#include "platform/core/types.h"

class FStoredBounds {
 public:
  // Empty bounds hold the greatest low and the least high, so that the first value taken
  // replaces both without a test of its own on every append.
  bool IsEmpty() const { return lowX_ > highX_; }
  // A bound is written only when it moves: a track widens a few of them a fix.
  void Take(LONG x, LONG y) {
    if (x < lowX_) lowX_ = x;
    if (x > highX_) highX_ = x;
    if (y < lowY_) lowY_ = y;
    if (y > highY_) highY_ = y;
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
