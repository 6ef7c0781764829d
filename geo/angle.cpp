/*
 * Makes directions from points, deltas and lines through atan2, turns and halves them, and finds
 * the bounds of a turned rectangle. The factories store the atan2 value raw, while Rotate,
 * Opposite and Bisect pass theirs through NormaliseAngle. A missing end gives the default angle 0,
 * which the value alone does not tell from east.
 */
#include "geo/angle.h"

#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/dec_line.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

double Atan2OrZero(double y, double x) { return (x == 0 && y == 0) ? 0 : std::atan2(y, x); }

// fmod keeps the sign of its dividend, so each sign is shifted by pi its own way, wrapped and
// shifted back: 7 becomes about 0.72 and -7 about -0.72.
double NormaliseAngle(double a) {
  if (a >= 0) return std::fmod(a + kPi, kTwoPi) - kPi;
  return std::fmod(a - kPi, kTwoPi) + kPi;
}

double ReverseAngle(double a) { return a < 0 ? a + kPi : a - kPi; }

// The mean of b and the reverse of a, halfway between the way back and the way on: 1 and 0 give (1
// - pi) / 2, about -1.07.
double BisectAngles(double a, double b) { return a > b ? (a + b - kPi) / 2 : (a + b + kPi) / 2; }

FAngle FAngle::FromPoints(const FDecPoint& from, const FDecPoint& to) {
  if (from.IsUndefined() || to.IsUndefined()) return FAngle();
  return Raw(Atan2OrZero(to.GetY() - from.GetY(), to.GetX() - from.GetX()));
}

FAngle FAngle::FromDeltas(double dx, double dy) { return Raw(Atan2OrZero(dy, dx)); }

FAngle FAngle::FromLine(const FDecLine& line) {
  if (!line.HasBothEnds()) return FAngle();
  return Raw(Atan2OrZero(line.GetDeltaY(), line.Width()));
}

FAngle FAngle::FromPixelLine(const RECT& line) {
  if (!IsValidCoordinate(line.left) || !IsValidCoordinate(line.top) || !IsValidCoordinate(line.right) ||
      !IsValidCoordinate(line.bottom))
    return FAngle();
  return FromLine(FDecLine(FDecPoint::FromPixel(FPoint(line.left, line.top), -1),
                           FDecPoint::FromPixel(FPoint(line.right, line.bottom), -1)));
}

double FAngle::GetDegrees() const { return value_ * 180 / kPi; }

float FAngle::GetClockwiseDegrees() const { return static_cast<float>(-(value_ * 180 / kPi)); }

double FAngle::GetX(double length) const { return std::cos(value_) * length; }

double FAngle::GetY(double length) const { return std::sin(value_) * length; }

// Turns this angle itself and returns a copy of the result.
FAngle FAngle::Rotate(double delta, BOOL subtract) {
  value_ = NormaliseAngle(subtract ? value_ - delta : value_ + delta);
  return *this;
}

// Steps towards the other sign, so the sum stays in range: pi / 2 gives -pi / 2. Zero goes up to
// pi, which the constructor turns into -pi.
FAngle FAngle::Opposite() const { return FAngle(value_ > 0 ? value_ - kPi : value_ + kPi); }

FAngle FAngle::Bisect(const FAngle& other, BOOL flag) const {
  const double a = value_;
  const double b = other.value_;
  const FAngle halfway(b < a ? (a + b - kPi) / 2 : (a + b + kPi) / 2);
  return flag ? halfway : halfway.Opposite();
}

FRect FAngle::RotateRect(const RECT& rect) const {
  if (value_ == 0) return FRect(rect);
  const double w = static_cast<double>(rect.right) - rect.left;
  const double h = static_cast<double>(rect.bottom) - rect.top;
  const double c = std::cos(value_);
  const double s = std::sin(value_);
  const double sa = std::sin(std::fabs(value_));
  const LONG width = RoundToNearestInt(c * w + sa * h);
  const LONG height = RoundToNearestInt(c * h + sa * w);
  LONG shiftX = 0;
  LONG shiftY = 0;
  // A counter-clockwise turn lifts the top-right corner by w * s, so the box moves up; a clockwise
  // one carries the bottom-left corner to the left, s being negative. For 100 by 20 at pi / 2 the
  // top moves to -100.
  if (value_ > 0)
    shiftY = -RoundToNearestInt(w * s);
  else
    shiftX = RoundToNearestInt(h * s);
  const LONG left = rect.left + shiftX;
  const LONG top = rect.top + shiftY;
  return FRect(left, top, left + width, top + height);
}

CString FAngle::GetText() const {
  CString text;
  text.Format("%.2f\xC2\xB0", GetDegrees());
  return text;
}

CString StrDescribeAngle(const FAngle& angle) {
  return StrAngleBracket(StrJoin(StrTraceDouble(angle.GetValue()), angle.GetText()), CString());
}

void FAnglePair::FromLines(const FDecLine& first, const FDecLine& second) {
  first_ = FAngle::FromLine(first);
  second_ = FAngle::FromLine(second);
}

// Measures the gap both ways round the circle: 3 and -3 are 6 apart one way and about 0.28 the
// other.
double FAnglePair::GetSmallestDifference() const {
  const double d = std::fabs(first_.GetValue() - second_.GetValue());
  const double other = kTwoPi - d;
  return d < other ? d : other;
}

// With one sign the smaller second value is the clockwise turn. Across signs the reverse of the
// first is the border: for 1 it is about -2.14, and -1 lies above it, so clockwise; for 3 it is
// about -0.14, and -3 lies below.
BOOL FAnglePair::IsClockwise() const {
  const double a = first_.GetValue();
  const double b = second_.GetValue();
  if ((a >= 0) == (b >= 0)) return b <= a;
  return ReverseAngle(a) < b;
}
