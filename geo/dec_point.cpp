#include "geo/dec_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/rounded_division.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "messages/string_ids.h"

namespace {

LONG ClampToLong(LONGLONG value) {
  return static_cast<LONG>(std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

}  // namespace

FDecPoint::FDecPoint(const FDecPoint& point, LONG id, const CString& name) : FDecPoint(point) {
  if (id != 0) Id = id;
  if (!name.IsEmpty()) Name = name;
}

FDecPoint::FDecPoint(const FDecPoint* point) {
  if (point) *this = *point;
}

FDecPoint& FDecPoint::operator=(const FDecPoint& other) {
  if (this != &other) {
    FItem::operator=(other);
    X = other.X;
    Y = other.Y;
  }
  return *this;
}

FDecPoint FDecPoint::FromPixel(const FPoint& pixel, double scale) {
  double x = pixel.x;
  double y = -static_cast<double>(pixel.y);
  if (scale >= 0) {
    x *= scale;
    y *= scale;
  }
  return FDecPoint(x, y);
}

FDecPoint FDecPoint::WithShortOffset(const FDecPoint& point, SHORT dx, SHORT dy) {
  return FDecPoint(point.X + dx, point.Y + dy);
}

BOOL FDecPoint::operator==(const FDecPoint& other) const {
  return IsDefined() && other.IsDefined() && X == other.X && Y == other.Y;
}

void FDecPoint::ToPixel(FPoint& pixel) const {
  pixel.x = RoundToNearestInt(X);
  pixel.y = RoundToNearestInt(Y);
}

FPoint FDecPoint::GetPixelOffset(const FDecPoint& other) const {
  // Worked in 64 bits so that far-apart points clamp instead of overflowing.
  return FPoint(ClampToLong(LONGLONG{RoundToNearestInt(X)} - RoundToNearestInt(other.X)),
                ClampToLong(LONGLONG{RoundToNearestInt(Y)} - RoundToNearestInt(other.Y)));
}

BOOL FDecPoint::GetShortOffset(SHORT& dx, SHORT& dy, const FDecPoint& other) const {
  const LONGLONG ox = LONGLONG{RoundToNearestInt(X)} - RoundToNearestInt(other.X);
  const LONGLONG oy = LONGLONG{RoundToNearestInt(Y)} - RoundToNearestInt(other.Y);
  if (ox < -32768 || ox > 32767 || oy < -32768 || oy > 32767) return FALSE;
  dx = static_cast<SHORT>(ox);
  dy = static_cast<SHORT>(oy);
  return TRUE;
}

FDecPoint FDecPoint::Plus(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return FDecPoint();
  return FDecPoint(X + other.X, Y + other.Y);
}

FDecPoint FDecPoint::Minus(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return FDecPoint();
  return FDecPoint(X - other.X, Y - other.Y);
}

void FDecPoint::Offset(const FDecPoint& other) {
  if (IsDefined() && other.IsDefined()) *this = Plus(other);
}

double FDecPoint::DistanceSquaredTo(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return 0;
  const double dx = X - other.X;
  const double dy = Y - other.Y;
  return dx * dx + dy * dy;
}

double FDecPoint::DistanceSquared() const { return IsUndefined() ? 0 : X * X + Y * Y; }

double FDecPoint::DistanceTo(const FDecPoint& other) const {
  if (IsUndefined() || other.IsUndefined()) return -1;
  return std::sqrt(DistanceSquaredTo(other));
}

BOOL FDecPoint::IsWithin(const FDecPoint& other, double radius) const {
  if (IsUndefined() || other.IsUndefined() || radius < 0) return FALSE;
  if (radius == 0) return *this == other;
  return DistanceSquaredTo(other) <= radius * radius;
}

FDecPoint FDecPoint::Nearer(const FDecPoint& a, const FDecPoint& b) const {
  if (a.IsUndefined()) return b;
  if (b.IsUndefined() || IsUndefined()) return a;
  return DistanceSquaredTo(b) < DistanceSquaredTo(a) ? b : a;
}

CString FDecPoint::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), StrDescribeDecPoint(*this), StrTraceHex(static_cast<DWORD>(Id))));
  return detail;
}

CString StrDecCoordinate(double value) {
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
