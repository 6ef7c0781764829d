#pragma once
// FAngle: radians counter-clockwise from +x (east), kept in -pi..pi by every changing
// operation; the constructors from points, deltas and lines keep the atan2 value as it is.
// FAnglePair: the direction before a turn and after it.
#include "foundation/rect.h"
#include "geo/dec_point.h"

class FDecLine;

// 0 when both are 0, else atan2(y, x).
double Atan2OrZero(double y, double x);
// Into -pi..pi with the system's pi; pi itself becomes -pi and -pi becomes pi.
double NormaliseAngle(double a);
// a + pi below 0, else a - pi.
double ReverseAngle(double a);
// The direction between two, without normalising.
double BisectAngles(double a, double b);

class FAngle {
 public:
  FAngle() = default;
  explicit FAngle(double radians) : value_(NormaliseAngle(radians)) {}

  static FAngle FromPoints(const FDecPoint& from, const FDecPoint& to);
  static FAngle FromDeltas(double dx, double dy);
  static FAngle FromLine(const FDecLine& line);
  // The pixel rectangle read as a line from (left, top) to (right, bottom), y turned upwards.
  static FAngle FromPixelLine(const RECT& line);

  double GetValue() const { return value_; }
  double GetDegrees() const;
  // The sense the drawing layer uses, single precision.
  float GetClockwiseDegrees() const;
  double GetX(double length) const;
  double GetY(double length) const;
  BOOL IsPositive() const { return value_ > 0; }
  BOOL IsNegative() const { return value_ < 0; }
  BOOL IsNonZero() const { return value_ != 0; }

  void Normalise() { value_ = NormaliseAngle(value_); }
  FAngle Rotate(double delta, BOOL subtract);
  FAngle Opposite() const;
  // The direction that halves the turn; the opposite of it without the flag.
  FAngle Bisect(const FAngle& other, BOOL flag) const;
  // The bounds of a pixel rectangle turned by the angle about its top-left corner.
  FRect RotateRect(const RECT& rect) const;
  // Degrees "%.2f" and the degree sign.
  CString GetText() const;

 private:
  static FAngle Raw(double radians) {
    FAngle angle;
    angle.value_ = radians;
    return angle;
  }
  double value_ = 0;
};

// For traces: "<[1.57079633] 90.00°>", radians then degrees.
CString StrDescribeAngle(const FAngle& angle);

class FAnglePair {
 public:
  FAnglePair() = default;
  FAnglePair(const FAngle& first, const FAngle& second) : first_(first), second_(second) {}
  void Set(const FAngle& first, const FAngle& second) {
    first_ = first;
    second_ = second;
  }
  void FromLines(const FDecLine& first, const FDecLine& second);
  const FAngle& GetFirst() const { return first_; }
  const FAngle& GetSecond() const { return second_; }

  double GetSmallestDifference() const;
  // Equal directions count as clockwise.
  BOOL IsClockwise() const;

 private:
  FAngle first_;
  FAngle second_;
};
