#include "geo/grid_rect.h"

#include <algorithm>
#include <memory>

#include "foundation/pointer_list.h"
#include "foundation/rounded_division.h"
#include "messages/str_build.h"

BOOL FGridRect::ContainsPoint(const POINT* point) const {
  if (!point || IsUndefined()) return FALSE;
  return Bottom() <= point->y && point->y <= Top() && Left() <= point->x && point->x <= Right();
}

BOOL FGridRect::Intersects(const FDecRect& a, const FDecRect& b, BOOL touching) {
  const FGridRect overlap(a, b);
  if (touching) return !overlap.IsUndefined();
  return !overlap.IsUndefined() && overlap.Width() > 0 && overlap.Height() > 0;
}

void FGridRect::MatchAspect(LONG w, LONG h) {
  const double width = Width();
  const double height = Height();
  if (height * w < width * h)
    SetHeight(width * h / w);
  else if (height * w > width * h)
    SetWidth(height * w / h);
}

namespace {

BOOL ClosedRangesMeet(double a1, double a2, double b1, double b2) {
  return std::max(std::min(a1, a2), std::min(b1, b2)) <= std::min(std::max(a1, a2), std::max(b1, b2));
}

}  // namespace

BOOL FGridRect::OverlapsInX(const FDecLine& line) const {
  if (IsUndefined() || !line.HasBothEnds()) return FALSE;
  return ClosedRangesMeet(line.GetStart().GetX(), line.GetEnd().GetX(), Left(), Right());
}

BOOL FGridRect::OverlapsInY(const FDecLine& line) const {
  if (IsUndefined() || !line.HasBothEnds()) return FALSE;
  return ClosedRangesMeet(line.GetStart().GetY(), line.GetEnd().GetY(), Bottom(), Top());
}

RECT FGridRect::GetRoundedCorners() const {
  return RECT{RoundToNearestInt(Left()), RoundToNearestInt(Top()), RoundToNearestInt(Right()),
              RoundToNearestInt(Bottom())};
}

int FGridRect::GetNextSide(int side, BOOL clockwise) {
  switch (side) {
    case kGridSideNorth:
      return clockwise ? kGridSideEast : kGridSideWest;
    case kGridSideEast:
      return clockwise ? kGridSideSouth : kGridSideNorth;
    case kGridSideSouth:
      return clockwise ? kGridSideWest : kGridSideEast;
    default:
      return clockwise ? kGridSideNorth : kGridSideSouth;
  }
}

FGridPoint FGridRect::GetSideEnd(int side, BOOL clockwise) const {
  switch (side) {
    case kGridSideNorth:
      return clockwise ? GetTopRight() : GetTopLeft();
    case kGridSideEast:
      return clockwise ? GetBottomRightCorner() : GetTopRight();
    case kGridSideSouth:
      return clockwise ? GetBottomLeft() : GetBottomRightCorner();
    default:
      return clockwise ? GetTopLeft() : GetBottomLeft();
  }
}

double FGridRect::GetDiagonalSlope(int corner) const {
  const double slope = FGridLine(GetCentre(), GetTopRight()).GetSlope();
  return corner == kGridSideNorth + kGridSideWest || corner == kGridSideSouth + kGridSideEast ? -slope : slope;
}

int FGridRect::GetExitSide(const FDecPoint& point) const {
  const FGridLine ray(GetCentre(), point);
  const double s = ray.GetSlope();
  int corner = kGridSideNorth + kGridSideWest;
  if (ray.HasBothEnds()) {
    const double a = ray.GetAngle();
    if (a <= -kHalfPi)
      corner = kGridSideSouth + kGridSideWest;
    else if (a <= 0)
      corner = kGridSideSouth + kGridSideEast;
    else if (a <= kHalfPi)
      corner = kGridSideNorth + kGridSideEast;
  }
  const bool diagonalAtLeast = GetDiagonalSlope(corner) >= s;
  switch (corner) {
    case kGridSideNorth + kGridSideEast:
      return diagonalAtLeast ? kGridSideEast : kGridSideNorth;
    case kGridSideSouth + kGridSideWest:
      return diagonalAtLeast ? kGridSideWest : kGridSideSouth;
    case kGridSideSouth + kGridSideEast:
      return diagonalAtLeast ? kGridSideSouth : kGridSideEast;
    default:
      return diagonalAtLeast ? kGridSideNorth : kGridSideWest;
  }
}

void FGridRect::IncludeLine(const FDecLine& line) {
  Include(line.GetStart());
  Include(line.GetEnd());
}

FGridLine FGridRect::ClipLine(const FDecLine& line) const { return ClipAlongSlope(line, true); }

FGridLine FGridRect::ClipLineUnlimitedSlope(const FDecLine& line) const { return ClipAlongSlope(line, false); }

FGridLine FGridRect::ClipAlongSlope(const FDecLine& line, bool limitedSlope) const {
  if (IsUndefined() || !line.HasBothEnds()) return FGridLine();
  // First on x, with A the western end.
  const bool turned = line.GetEnd().GetX() < line.GetStart().GetX();
  FGridPoint a = turned ? line.GetEnd() : line.GetStart();
  FGridPoint b = turned ? line.GetStart() : line.GetEnd();
  const double m = limitedSlope ? FDecLine(a, b).GetSlope()
                                : SafeDivide(b.GetY() - a.GetY(), b.GetX() - a.GetX(), kSlopeLimit);
  if (Left() > b.GetX()) return FGridLine();
  if (Left() > a.GetX()) a = FGridPoint(Left(), a.GetY() + (Left() - a.GetX()) * m);
  if (Right() < a.GetX()) return FGridLine();
  if (Right() < b.GetX()) b = FGridPoint(Right(), a.GetY() + (Right() - a.GetX()) * m);

  // Then on y, with L the lower end in the line's own order.
  const FGridPoint s = turned ? b : a;
  const FGridPoint e = turned ? a : b;
  const bool swapped = line.GetEnd().GetY() < line.GetStart().GetY();
  FGridPoint lower = swapped ? e : s;
  FGridPoint upper = swapped ? s : e;
  if (Top() < lower.GetY()) return FGridLine();
  if (Top() < upper.GetY()) upper = FGridPoint(a.GetX() + SafeDivide(Top() - a.GetY(), m, kSlopeLimit), Top());
  if (Bottom() > upper.GetY()) return FGridLine();
  if (Bottom() > lower.GetY())
    lower = FGridPoint(a.GetX() + SafeDivide(Bottom() - a.GetY(), m, kSlopeLimit), Bottom());
  return swapped ? FGridLine(upper, lower) : FGridLine(lower, upper);
}

void AddGridRectToList(FPointerList& list, const FDecRect& rect) {
  if (rect.IsUndefined()) return;
  auto copy = std::make_unique<FGridRect>(rect);
  list.AddAndRelease(copy);
}

BOOL AnyGridRectIntersects(FPointerList& list, const FDecRect& rect) {
  FGridrectCursor cursor(&list);
  while (cursor.Next())
    if (FGridRect::Intersects(*cursor.GetRect(), rect, TRUE)) return TRUE;
  return FALSE;
}

CString StrDescribeGridRect(const FDecRect& rect) {
  return StrAngleBracket(StrJoin(StrDescribeDecPoint(rect.GetFirst()), StrDescribeDecPoint(rect.GetSecond())), CString());
}
