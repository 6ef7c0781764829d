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
  // Of towards, once: a search tries many radii about each turn.
  double towardsCos = 0;
  double towardsSin = 0;
  bool found = false;

  // FFixCursor::FitTurnCircle's circle for a radius above 0; none for a straight line.
  FGridCircle CircleOf(double radius) const;
  // Its centre alone (undefined where there is no circle), for searches that sum centres.
  FDecPoint CentreOf(double radius) const;
};

// A wind's drift each way, its cosines and sines worked out once for the fixes under it rather
// than for every corner moved (the same values, so the same corners).
struct FWindDrift {
  explicit FWindDrift(const FVector& wind);
  double forwardMagnitude, forwardCos, forwardSin;
  double backMagnitude, backCos, backSin;
};

// The earlier fix, the fix and the later fix of a turn; with a wind the outer two moved against
// and with it by their seconds from the fix.
struct FTurnCorners {
  FDecPoint a, b, c;
};

// False unless all three corners are defined and neither outer one repeats the middle one (as
// FFixCursor::MakeTurnTriangle's polygon would keep them).
bool FindTurnCorners(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later, const FWindDrift* drift,
                     FTurnCorners& corners);

// The bisector of the turn at the fix, as FitTurnCircle finds it (not found without three
// distinct corners).
FTurnBisector FindTurnBisector(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later,
                               BOOL direction, const FVector* wind);
// The same with the wind's drift worked out by the caller (once for the fixes under one wind).
FTurnBisector FindTurnBisector(const FFixCursor& at, const FFixCursor& earlier, const FFixCursor& later,
                               BOOL direction, const FWindDrift* drift);
// The same from the corner and the bearings (atan2) of the legs into and out of it, for a walk
// that has already worked them out.
FTurnBisector TurnBisectorOfLegs(double cornerX, double cornerY, double inBearing, double outBearing,
                                 BOOL direction);
