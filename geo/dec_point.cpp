/*
 * Does arithmetic, distances, pixel conversion and trace texts for points held as two doubles.
 * Sums, differences and distances look for the undefined marker first and answer with an undefined
 * point, 0, -1 or false, so that it is not calculated with. Offsets in pixels round each
 * coordinate before subtracting in 64 bits, then either clamp or refuse what does not fit. Copying
 * carries the id and name along, while arithmetic starts from a fresh point.
 */
#include "geo/dec_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/rounded_division.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

// Out of range values take the nearest limit; a plain cast of 3000000000 would come out negative.
// The explicit type is needed because std::clamp wants all three arguments alike.
LONG ClampToLong(LONGLONG value) {
  return static_cast<LONG>(std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

}  // namespace

// Zero and the empty name mean "keep", so this constructor cannot clear an id or name.
FDecPoint::FDecPoint(const FDecPoint& point, LONG id, const CString& name) : FDecPoint(point) {
  if (id != 0) Id = id;
  if (!name.IsEmpty()) Name = name;
}

FDecPoint::FDecPoint(const FDecPoint* point) {
  if (point) *this = *point;
}

FDecPoint& FDecPoint::operator=(const FDecPoint& other) {
  if (this != &other) {
    // Brings the id and name along, which is also how Offset resets them: it assigns a result that
    // has neither.
    FItem::operator=(other);
    x_ = other.x_;
    y_ = other.y_;
  }
  return *this;
}

FDecPoint FDecPoint::FromPixel(const FPoint& pixel, double scale) {
  double x = pixel.x;
  // Widened before the sign changes, as the negative of the smallest LONG does not fit a LONG.
  double y = -static_cast<double>(pixel.y);
  if (scale >= 0) {
    x *= scale;
    y *= scale;
  }
  return FDecPoint(x, y);
}

FDecPoint FDecPoint::WithShortOffset(const FDecPoint& point, SHORT dx, SHORT dy) {
  return FDecPoint(point.x_ + dx, point.y_ + dy);
}

BOOL FDecPoint::operator==(const FDecPoint& other) const {
  return IsDefined() && other.IsDefined() && x_ == other.x_ && y_ == other.y_;
}

// The sign of y is kept, so this does not undo FromPixel, which turns it.
void FDecPoint::ToPixel(FPoint& pixel) const {
  pixel.x = RoundToNearestInt(x_);
  pixel.y = RoundToNearestInt(y_);
}

// Rounding first gives the step between the two pixels: 1.4 and 0.6 both round to 1, so the offset
// is 0 although 0.8 would round to 1.
FPoint FDecPoint::GetPixelOffset(const FDecPoint& other) const {
  // Worked in 64 bits so that far-apart points clamp instead of overflowing.
  return FPoint(ClampToLong(LONGLONG{RoundToNearestInt(x_)} - RoundToNearestInt(other.x_)),
                ClampToLong(LONGLONG{RoundToNearestInt(y_)} - RoundToNearestInt(other.y_)));
}

BOOL FDecPoint::GetShortOffset(SHORT& dx, SHORT& dy, const FDecPoint& other) const {
  const LONGLONG ox = LONGLONG{RoundToNearestInt(x_)} - RoundToNearestInt(other.x_);
  const LONGLONG oy = LONGLONG{RoundToNearestInt(y_)} - RoundToNearestInt(other.y_);
  // Both parts are tested before either is written, so the caller's values survive a refusal.
  if (ox < -32768 || ox > 32767 || oy < -32768 || oy > 32767) return FALSE;
  dx = static_cast<SHORT>(ox);
  dy = static_cast<SHORT>(oy);
  return TRUE;
}

FDecPoint FDecPoint::Plus(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return FDecPoint();
  return FDecPoint(x_ + other.x_, y_ + other.y_);
}

FDecPoint FDecPoint::Minus(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return FDecPoint();
  return FDecPoint(x_ - other.x_, y_ - other.y_);
}

void FDecPoint::Offset(const FDecPoint& other) {
  // Without this test an undefined argument would make Plus return the undefined point and wipe
  // out this one.
  if (IsDefined() && other.IsDefined()) *this = Plus(other);
}

double FDecPoint::DistanceSquaredTo(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return 0;
  const double dx = x_ - other.x_;
  const double dy = y_ - other.y_;
  return dx * dx + dy * dy;
}

double FDecPoint::DistanceSquared() const { return IsUndefined() ? 0 : x_ * x_ + y_ * y_; }

double FDecPoint::DistanceTo(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return -1;
  return std::sqrt(DistanceSquaredTo(other));
}

BOOL FDecPoint::IsWithin(const FDecPoint& other, double radius) const {
  // Must come first: the squared distance of an undefined point is 0 and would pass, and a
  // negative radius would turn positive when squared.
  if (IsUndefined() || other.IsUndefined() || radius < 0) return FALSE;
  // Squares of tiny differences vanish: 1e-200 squared is 0 and would count as no distance at all.
  if (radius == 0) return *this == other;
  return DistanceSquaredTo(other) <= radius * radius;
}

FDecPoint FDecPoint::Nearer(const FDecPoint& a, const FDecPoint& b) const {
  if (a.IsUndefined()) return b;
  if (b.IsUndefined() || IsUndefined()) return a;
  // The strict comparison is what gives a tie to a.
  return DistanceSquaredTo(b) < DistanceSquaredTo(a) ? b : a;
}

CString FDecPoint::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), StrDescribeDecPoint(*this), StrTraceHex(static_cast<DWORD>(Id))));
  return detail;
}

CString StrDecCoordinate(double value) {
  // Compares exactly, so other undefined values such as -2147483647.5 still show their number in a
  // trace.
  if (value == kUndefinedDecCoordinate) return StrLoad(kIdsNullWord);
  CString text;
  text.Format("%f", value);
  return text;
}

CString StrDescribeDecPoint(const FDecPoint& point) {
  CString id;
  id.Format("%d", static_cast<int>(point.GetId()));
  return StrInParentheses(StrJoin(StrDecCoordinate(point.GetX()), StrDecCoordinate(point.GetY()), id));
}

FDecPoint::operator FPoint() const { return IsDefined() ? FPoint::FromDoubles(x_, y_) : FPoint(); }
