#pragma once
// FTurnBisector: the fix at a turn and the direction towards its circle's centre, which do not
// depend on the radius, so that circles of many radii about one turn are fitted once.
#include "geo/angle.h"
#include "geo/dec_point.h"
#include "geo/grid_circle.h"
#include "platform/core/types.h"

class FFixCursor;
class FVector;

struct FTurnBisector {
  FDecPoint corner;
  FAngle towards;
  bool found = false;

  // FFixCursor::FitTurnCircle's circle for a radius above 0; none for a straight line.
  FGridCircle CircleOf(double radius) const;
};

// The bisector of the turn at the fix, as FitTurnCircle finds it (not found without three
// distinct corners).
FTurnBisector FindTurnBisector(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later,
                               BOOL direction, const FVector* wind);
