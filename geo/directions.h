#pragma once
// Conversions between the direction conventions of the system: a course (or bearing) runs
// clockwise from north, a direction (as FAngle) anticlockwise from east, both in radians;
// compass degrees are a bearing in degrees. The constants are the system's own pi values, so a
// round trip through compass degrees does not come back exactly.
#include "geo/dec_point.h"

// half pi - the angle, into -pi..pi: a course into a direction and a direction into a course.
double CourseToMathAngle(double angle);
double CompassDegreesToMathAngle(double degrees);
// 0 up to (not including) 360 for a direction in -pi..pi.
double MathAngleToCompassDegrees(double angle);
// dy / dx, 0 for dy 0 and plus or minus 1000000 for dx 0.
double SlopeBetween(const FDecPoint& from, const FDecPoint& to);
// atan2(dy, dx); 0 when both are 0.
double DirectionBetween(const FDecPoint& from, const FDecPoint& to);
