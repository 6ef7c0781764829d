#pragma once
// The numbers every geometric value shares. The angle constants are the system's own literal
// values, not full-precision ones, so that stored and computed angles agree everywhere.

constexpr double kPi = 3.1415926535;
constexpr double kTwoPi = 6.283185307;
// Not exactly half of kPi; perpendicular offsets rely on this value.
constexpr double kHalfPi = 1.5707963268;
// A coordinate at or below this counts as undefined.
constexpr double kUndefinedDecCoordinate = -2147483647.0;
// Slopes are limited to plus or minus this; the tolerance for slopes and axis crossings.
constexpr double kSlopeLimit = 1000000.0;
constexpr double kSlopeTolerance = 0.00001;

inline bool IsUndefinedDecCoordinate(double value) { return value <= kUndefinedDecCoordinate; }
