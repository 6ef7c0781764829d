/*
 * Converts directions between radians and compass degrees and measures slope and direction between
 * two points.
 */
#include "geo/directions.h"

#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/angle.h"

double CourseToMathAngle(double angle) { return NormaliseAngle(kHalfPi - angle); }

double CompassDegreesToMathAngle(double degrees) { return NormaliseAngle(kHalfPi - degrees * kPi / 180); }

// Starting from 450, not 90, keeps fmod's operand positive over -pi..pi; east, 0, gives 90.
double MathAngleToCompassDegrees(double angle) { return std::fmod(450 - angle * 180 / kPi, 360); }

double SlopeBetween(const FDecPoint& from, const FDecPoint& to) {
  return SafeDivide(to.GetY() - from.GetY(), to.GetX() - from.GetX(), kSlopeLimit);
}

double DirectionBetween(const FDecPoint& from, const FDecPoint& to) {
  return Atan2OrZero(to.GetY() - from.GetY(), to.GetX() - from.GetX());
}
