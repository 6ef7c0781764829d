/*
 * Does the arithmetic of a rectangle held as four plain sides: intersecting, growing, moving,
 * aligning, mirroring and measuring it as a line. One side outside the coordinate limits makes the
 * whole rectangle undefined, so intersecting and including test for that before they compare
 * sides. Moves to a given position shift by wrapped differences and so keep the size. Aligning
 * chains those moves in a fixed order, centre, left, top, right, bottom, so the last one on an
 * axis wins.
 */
#include "foundation/rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "foundation/integer_range.h"
#include "foundation/p_decimal.h"
#include "foundation/rounded_division.h"
#include "platform/core/rect_functions.h"

namespace {

// 2a - b, wrapping.
LONG WrappedReflection(LONG a, LONG b) { return WrappedDifference(WrappedSum(a, a), b); }

// Maps one edge by its distance from the start of the source frame. The frame lengths are
// subtracted as doubles, so frames with far apart ends cannot overflow a LONG.
LONG MappedEdge(LONG v, LONG fromStart, LONG fromEnd, LONG toStart, LONG toEnd) {
  const int offset = MulDivRounded(WrappedDifference(v, fromStart), static_cast<double>(toEnd) - toStart,
                                   static_cast<double>(fromEnd) - fromStart);
  return WrappedSum(offset, toStart);
}

}  // namespace

// Tests each side on its own and says nothing of their order: an inverted rectangle passes.
BOOL RectWithinCoordinateLimits(const RECT& r) {
  return IsValidCoordinate(r.left) && IsValidCoordinate(r.top) && IsValidCoordinate(r.right) &&
         IsValidCoordinate(r.bottom);
}

FRect& FRect::CopyFrom(const RECT& rect) {
  left = rect.left;
  top = rect.top;
  right = rect.right;
  bottom = rect.bottom;
  return *this;
}

// The new rectangle is complete before it is assigned, so r may be this rectangle itself.
FRect& FRect::SetNormalised(const RECT& r) {
  return *this = FRect(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                       std::max(r.top, r.bottom));
}

// Works on copies, so a or b may be this rectangle. IntersectRect takes a rectangle with bottom <
// top as empty, hence both are turned upright first and the result is turned back: (0, 10, 10, 0)
// with (5, 20, 20, 5) meets as (5, 5, 10, 10) and returns (5, 10, 10, 5). Only the vertical sense
// is handled; left > right still counts as empty.
FRect& FRect::SetToIntersection(const FRect& a, const FRect& b) {
  if (!RectWithinCoordinateLimits(a) || !RectWithinCoordinateLimits(b)) return SetUndefined();
  FRect first(a);
  FRect second(b);
  const int firstInverted = first.NormaliseVertical();
  if (firstInverted != second.NormaliseVertical()) return SetUndefined();
  IntersectRect(this, &first, &second);
  if (firstInverted) SwapVertical();
  return *this;
}

// The limits are tested before the sides are added in 32 bits.
FPoint FRect::Centre() const {
  if (!RectWithinCoordinateLimits(*this)) return FPoint();
  return FPoint((left + right) / 2, (top + bottom) / 2);
}

FPoint FRect::GetRoundedCentre() const {
  return FPoint::Guarded(RoundedDivision64(static_cast<LONGLONG>(left) + right, 2, FALSE),
                         RoundedDivision64(static_cast<LONGLONG>(top) + bottom, 2, FALSE));
}

FPoint FRect::Size() const {
  if (!RectWithinCoordinateLimits(*this)) return FPoint::Raw(0, 0);
  return FPoint::Raw(right - left, bottom - top);
}

BOOL FRect::IsUndefined() const { return !RectWithinCoordinateLimits(*this); }

// An inverted rectangle is empty too, since IsRectEmpty wants positive width and height.
BOOL FRect::IsEmpty() const { return !RectWithinCoordinateLimits(*this) || IsRectEmpty(this); }

bool FRect::operator==(const FRect& other) const {
  return TopLeft() == other.TopLeft() && BottomRight() == other.BottomRight();
}

BOOL FRect::Contains(const FPoint& point) const { return PtInRect(this, point); }

// r lies inside when cutting it with this rectangle leaves it unchanged. (2, 2, 11, 10) against
// (0, 0, 10, 10) is cut to (2, 2, 10, 10), so it is not contained. Rectangles of opposite vertical
// sense give an undefined overlap, which differs from a defined r.
BOOL FRect::ContainsRect(const FRect& r) const {
  FRect overlap;
  overlap.SetToIntersection(*this, r);
  return overlap == r;
}

// Normalising first lets rectangles of opposite sense meet. Shared edges do not count, and an
// undefined operand gives an undefined overlap, whose equal sides make it empty.
BOOL FRect::Intersects(const FRect& r) const {
  FRect first;
  FRect second;
  first.SetNormalised(*this);
  second.SetNormalised(r);
  FRect overlap;
  overlap.SetToIntersection(first, second);
  return !IsRectEmpty(&overlap);
}

BOOL FRect::IsAlignedWith(const FRect& r, DWORD flags) const {
  if ((flags & kSideCentre) && !(Centre() == r.Centre())) return FALSE;
  if ((flags & kSideLeft) && left != r.left) return FALSE;
  if ((flags & kSideTop) && top != r.top) return FALSE;
  if ((flags & kSideRight) && right != r.right) return FALSE;
  if ((flags & kSideBottom) && bottom != r.bottom) return FALSE;
  return TRUE;
}

// Converts the exclusive right side to an inclusive end: 0 to 10 becomes 0..9.
FIntegerRange FRect::GetXRange() const { return right > left ? FIntegerRange(left, right - 1) : FIntegerRange(); }

FIntegerRange FRect::GetYRange() const { return bottom > top ? FIntegerRange(top, bottom - 1) : FIntegerRange(); }

FIntegerRange FRect::GetXSpan() const { return FIntegerRange(left, right); }

FIntegerRange FRect::GetYSpan() const { return FIntegerRange(top, bottom); }

// Doubles before rounding, unlike GetRoundPlusRadius: a smaller side of 12 gives 6.93 and so 7,
// where rounding the root first would give 6.
LONG FRect::GetCornerSize() const {
  const LONGLONG width = std::llabs(static_cast<LONGLONG>(right) - left);
  const LONGLONG height = std::llabs(static_cast<LONGLONG>(bottom) - top);
  return PDecimal(2.0 * std::sqrt(static_cast<double>(std::min(width, height)))).ToInt();
}

double FRect::GetLength() const {
  const double dx = static_cast<double>(static_cast<LONGLONG>(right) - left);
  const double dy = static_cast<double>(static_cast<LONGLONG>(bottom) - top);
  return std::sqrt(dx * dx + dy * dy);
}

double FRect::GetDirection() const {
  const LONGLONG dx = static_cast<LONGLONG>(right) - left;
  // Subtracted the other way round from dx because screen y grows downwards, so a line going up
  // gets a positive angle.
  const LONGLONG dy = static_cast<LONGLONG>(top) - bottom;
  if (dx == 0 && dy == 0) return 0.0;
  return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

// A diagonal with equal extents counts as horizontal.
BOOL FRect::IsMoreHorizontal() const {
  return std::llabs(static_cast<LONGLONG>(right) - left) >= std::llabs(static_cast<LONGLONG>(bottom) - top);
}

FRect FRect::ExtendBackward() const {
  const FPoint start = FPoint::Raw(left, top);
  const FPoint end = FPoint::Raw(right, bottom);
  return FRect(start - (end - start), end);
}

FRect FRect::ExtendForward() const {
  const FPoint start = FPoint::Raw(left, top);
  const FPoint end = FPoint::Raw(right, bottom);
  return FRect(start, end.Plus(end - start));
}

// The line (0, 0, 3, 4) has length 5, made even as 6; 3 on each side of the centre (1, 2) gives
// (-2, -1, 4, 5).
FRect FRect::GetEnclosingSquare() const {
  const LONGLONG dx = static_cast<LONGLONG>(right) - left;
  const LONGLONG dy = static_cast<LONGLONG>(bottom) - top;
  const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  LONG side = PDecimal(length).ToInt();
  // The conversion may have rounded down, which would leave the square smaller than the circle.
  if (side < length) ++side;
  // An even side halves exactly for Inflate.
  if (side % 2 != 0) ++side;
  const FPoint centre = Centre();
  FRect square(centre, centre);
  return square.Inflate(side / 2);
}

// Returns a copy, unlike the other moves: a call chained to the result changes that copy, not this
// rectangle.
FRect FRect::Offset(const FPoint& p) {
  OffsetRect(this, p.x, p.y);
  return *this;
}

FRect& FRect::OffsetBy(const FPoint& p) {
  const FPoint first = FPoint::Raw(left, top).Plus(p);
  const FPoint second = FPoint::Raw(right, bottom).Plus(p);
  return *this = FRect(first, second);
}

FRect& FRect::MoveTo(const FPoint& p) {
  OffsetRect(this, WrappedDifference(p.x, left), WrappedDifference(p.y, top));
  return *this;
}

FRect& FRect::MoveLeftTo(LONG px) {
  OffsetRect(this, WrappedDifference(px, left), 0);
  return *this;
}

FRect& FRect::MoveTopTo(LONG py) {
  OffsetRect(this, 0, WrappedDifference(py, top));
  return *this;
}

FRect& FRect::MoveRightTo(LONG px) {
  OffsetRect(this, WrappedDifference(px, right), 0);
  return *this;
}

FRect& FRect::MoveBottomTo(LONG py) {
  OffsetRect(this, 0, WrappedDifference(py, bottom));
  return *this;
}

// Halving truncates, so an odd pixel falls to the right and below: width 11 centred on 0 runs from
// -5 to 6. The far sides are computed from the new near ones to keep the size exact.
FRect& FRect::CentreOn(const FPoint& p) {
  const LONG width = WrappedDifference(right, left);
  const LONG height = WrappedDifference(bottom, top);
  left = WrappedDifference(p.x, width / 2);
  top = WrappedDifference(p.y, height / 2);
  right = WrappedSum(left, width);
  bottom = WrappedSum(top, height);
  return *this;
}

// The second shift reads the sides the first one left, so the order decides which edges win. A 200
// wide rectangle at 0 against 10..110 goes to -90, then by 100 to 10..210.
FRect& FRect::MoveInside(const RECT& r) {
  OffsetRect(this, std::min(WrappedDifference(r.right, right), 0), std::min(WrappedDifference(r.bottom, bottom), 0));
  OffsetRect(this, std::max(WrappedDifference(r.left, left), 0), std::max(WrappedDifference(r.top, top), 0));
  return *this;
}

FRect& FRect::Inflate(LONG dx, LONG dy) {
  InflateRect(this, dx, dy);
  return *this;
}

// Moves the far sides only: Grow(1) widens by 1, Inflate(1) by 2.
FRect& FRect::Grow(LONG dx, LONG dy) {
  right = WrappedSum(right, dx);
  bottom = WrappedSum(bottom, dy);
  return *this;
}

FRect& FRect::SwapVertical() {
  std::swap(top, bottom);
  return *this;
}

// The result tells the caller whether to swap back afterwards, as SetToIntersection does.
int FRect::NormaliseVertical() {
  if (!IsInverted()) return 0;
  SwapVertical();
  return 1;
}

// The first defined point replaces an undefined rectangle with one of no size at that point. The
// largest x and y become right and bottom themselves, so PtInRect does not count points on them as
// inside.
FRect& FRect::IncludePoint(const FPoint& p) {
  if (p.IsUndefined()) return *this;
  if (!RectWithinCoordinateLimits(*this)) return *this = FRect(p, p);
  left = std::min(left, p.x);
  top = std::min(top, p.y);
  right = std::max(right, p.x);
  bottom = std::max(bottom, p.y);
  return *this;
}

// A defined but empty r still counts: (0, 0, 0, 0), the result of an intersection without overlap,
// stretches this rectangle to the origin.
FRect& FRect::Include(const FRect& r) {
  if (!RectWithinCoordinateLimits(r)) return *this;
  if (!RectWithinCoordinateLimits(*this)) return *this = r;
  left = std::min(left, r.left);
  top = std::min(top, r.top);
  right = std::max(right, r.right);
  bottom = std::max(bottom, r.bottom);
  return *this;
}

// Each edge is rounded by itself, so rectangles sharing an edge still share it afterwards, while
// sizes may vary by a pixel. The frames are read again after left has changed, so neither may be
// this rectangle.
FRect& FRect::MapBetween(const RECT& from, const RECT& to) {
  left = MappedEdge(left, from.left, from.right, to.left, to.right);
  right = MappedEdge(right, from.left, from.right, to.left, to.right);
  top = MappedEdge(top, from.top, from.bottom, to.top, to.bottom);
  bottom = MappedEdge(bottom, from.top, from.bottom, to.top, to.bottom);
  return *this;
}

// The mirrored edge lands at twice the axis minus the opposite edge: (10, 20, 30, 60) across its
// left side starts at 2 * 10 - 30 = -10 and ends at 10.
FRect FRect::MirrorAcross(DWORD side) const {
  switch (side) {
    case kSideLeft: return FRect(WrappedReflection(left, right), top, left, bottom);
    case kSideTop: return FRect(left, WrappedReflection(top, bottom), right, top);
    case kSideRight: return FRect(right, top, WrappedReflection(right, left), bottom);
    case kSideBottom: return FRect(left, bottom, right, WrappedReflection(bottom, top));
    default: return *this;
  }
}

FRect FRect::WidenBySlant(float factor, LONG height) const {
  if (factor == 0.0f) return *this;
  const double width = static_cast<double>(static_cast<LONGLONG>(right) - left);
  // The magnitude is used for both signs; the sign only picks the side that moves. Width 10 with
  // factor 0.25 and height 10 gives 12.5, rounded to 13.
  const LONG widened = PDecimal(std::fabs(static_cast<double>(factor)) * height + width).ToInt();
  FRect result(*this);
  if (factor > 0) {
    result.right = WrappedSum(left, widened);
  } else {
    result.left = WrappedDifference(right, widened);
  }
  return result;
}

// Centres first, so an axis without a flag stays centred on the point. With both left and right
// set, right is applied last and wins.
FRect& FRect::AlignToPoint(const FPoint& p, DWORD flags) {
  CentreOnRect(FRect(p, p));
  if (flags & kSideLeft) MoveLeftTo(p.x);
  if (flags & kSideTop) MoveTopTo(p.y);
  if (flags & kSideRight) MoveRightTo(p.x);
  if (flags & kSideBottom) MoveBottomTo(p.y);
  return *this;
}

FRect& FRect::AlignToRect(const FRect& r, DWORD flags) {
  if (flags & kSideCentre) CentreOnRect(r);
  // Both bits of the mask are needed; one alone aligns inside. Outside puts a side against the
  // opposite side of r, so the two rectangles touch.
  const bool outside = (flags & kAlignOutside) == kAlignOutside;
  if (flags & kSideLeft) MoveLeftTo(outside ? r.right : r.left);
  if (flags & kSideTop) MoveTopTo(outside ? r.bottom : r.top);
  if (flags & kSideRight) MoveRightTo(outside ? r.left : r.right);
  if (flags & kSideBottom) MoveBottomTo(outside ? r.top : r.bottom);
  return *this;
}

FRect FRect::GetCentredSquare() const {
  const LONG side = static_cast<SHORT>(std::min(WrappedDifference(right, left), WrappedDifference(bottom, top)));
  FRect square(0, 0, side, side);
  return square.CentreOnRect(*this);
}

// The quarter cap governs small sides: 40 gives 12 capped to 10, while 100 gives 20, below its cap
// of 25.
LONG FRect::GetRoundPlusRadius() const {
  const LONG w = std::labs(right - left);
  const LONG h = std::labs(bottom - top);
  const LONG m = w < h ? w : h;
  const LONG r = 2 * static_cast<LONG>(std::lround(std::sqrt(static_cast<double>(m))));
  return r < m / 4 ? r : m / 4;
}
