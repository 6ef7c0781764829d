#pragma once
// The least and greatest stored coordinates a flight block's rectangle was widened by: a fix
// within them would leave the rectangle as it is, so it is passed over without making a point.
#include <algorithm>

#include "platform/core/types.h"

class FHeldCoordinates {
 public:
  bool Holds(LONG x, LONG y) const { return held_ && x >= lowX_ && x <= highX_ && y >= lowY_ && y <= highY_; }
  void Take(LONG x, LONG y) {
    if (!held_) {
      lowX_ = highX_ = x;
      lowY_ = highY_ = y;
      held_ = true;
      return;
    }
    lowX_ = std::min(lowX_, x);
    highX_ = std::max(highX_, x);
    lowY_ = std::min(lowY_, y);
    highY_ = std::max(highY_, y);
  }
  void Forget() { held_ = false; }

 private:
  bool held_ = false;
  LONG lowX_ = 0;
  LONG highX_ = 0;
  LONG lowY_ = 0;
  LONG highY_ = 0;
};
