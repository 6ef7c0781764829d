/*
 * Tests, clips and goes round axis-parallel rectangles in which y grows to the north. The range
 * tests and the clips answer FALSE or an undefined line for an undefined rectangle or a line
 * without both ends, before they use a coordinate. Both public clips run through ClipAlongSlope,
 * which unpacks the line into plain coordinates, lets ClipSegment move the ends and builds a new
 * line from the result. The exit side is found in two steps, first the quadrant of the ray and
 * then its slope against the diagonal.
 */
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
  // Rectangles that only touch still have a defined overlap, so the strict test also needs a
  // positive width and height.
  return !overlap.IsUndefined() && overlap.Width() > 0 && overlap.Height() > 0;
}

void FGridRect::MatchAspect(LONG w, LONG h) {
  const double width = Width();
  const double height = Height();
  // Cross-multiplying compares the proportions without dividing. A rectangle 100 wide and 50 high
  // for a window of 1 : 1 gives 50 < 100, so the height grows to 100; the side that is already
  // long enough is kept.
  if (height * w < width * h)
    SetHeight(width * h / w);
  else if (height * w > width * h)
    SetWidth(height * w / h);
}

namespace {

BOOL ClosedRangesMeet(double a1, double a2, double b1, double b2) {
  // The ends of each range may come in either order. The ranges meet if the higher lower end does
  // not pass the lower upper end, so 0 to 5 and 5 to 9 meet at 5.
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

// The end of one side is the start of the next, so this and GetNextSide with the same direction
// visit the corners in turn.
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
  // The two diagonals are equally steep and differ only in sign, so one slope serves all four
  // corners.
  const double slope = FGridLine(GetCentre(), GetTopRight()).GetSlope();
  return corner == kGridSideNorth + kGridSideWest || corner == kGridSideSouth + kGridSideEast ? -slope : slope;
}

int FGridRect::GetExitSide(const FDecPoint& point) const {
  const FGridLine ray(GetCentre(), point);
  const double s = ray.GetSlope();
  // North-west is the starting value because it covers both the angles above a quarter turn and a
  // ray without both ends.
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
  // With a diagonal slope of 1 to the north-east, a ray of slope 0.5 is flatter and leaves through
  // the east side. To the north-west the slopes are negative, so -1 >= -2 picks out the steeper
  // ray, which leaves through the north.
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
  const FDecPoint& start = line.GetFirst();
  const FDecPoint& end = line.GetSecond();
  FPlainSegment segment{start.GetX(), start.GetY(), end.GetX(), end.GetY()};
  if (!ClipSegment(Left(), Top(), Right(), Bottom(), limitedSlope, segment)) return FGridLine();
  return FGridLine(FGridPoint(segment.x1, segment.y1), FGridPoint(segment.x2, segment.y2));
}

bool FGridRect::ClipSegment(double left, double top, double right, double bottom, bool limitedSlope,
                            FPlainSegment& segment) {
  // First on x, with A the western end. Negating both sides of dy/dx changes nothing, and a
  // vertical segment is never turned, so the slope from A to B is the segment's own.
  const bool turned = segment.x2 < segment.x1;
  double ax = turned ? segment.x2 : segment.x1;
  double ay = turned ? segment.y2 : segment.y1;
  double bx = turned ? segment.x1 : segment.x2;
  double by = turned ? segment.y1 : segment.y2;
  // A vertical segment has no difference in x, and SafeDivide then falls back on kSlopeLimit
  // instead of dividing by 0.
  double m = SafeDivide(by - ay, bx - ax, kSlopeLimit);
  if (limitedSlope) m = std::clamp(m, -kSlopeLimit, kSlopeLimit);
  if (left > bx) return false;
  if (left > ax) {
    // The y has to move before ax is overwritten, since the step is measured from the old ax. From
    // (0, 0) to (10, 5) with left at 2, ay becomes 2 * 0.5 = 1.
    ay += (left - ax) * m;
    ax = left;
  }
  if (right < ax) return false;
  if (right < bx) {
    by = ay + (right - ax) * m;
    bx = right;
  }

  // Then on y, with L the lower end in the segment's own order.
  const bool swapped = segment.y2 < segment.y1;
  const double sx = turned ? bx : ax, sy = turned ? by : ay;
  const double ex = turned ? ax : bx, ey = turned ? ay : by;
  double lx = swapped ? ex : sx, ly = swapped ? ey : sy;
  double ux = swapped ? sx : ex, uy = swapped ? sy : ey;
  if (top < ly) return false;
  if (top < uy) {
    // Both cuts on y measure from A, which they leave unchanged, so neither disturbs the other. A
    // level segment does not get here with m = 0: its ly equals uy, so the test before has already
    // rejected it.
    ux = ax + SafeDivide(top - ay, m, kSlopeLimit);
    uy = top;
  }
  if (bottom > uy) return false;
  if (bottom > ly) {
    lx = ax + SafeDivide(bottom - ay, m, kSlopeLimit);
    ly = bottom;
  }
  // The segment is written only here, so a rejected one keeps its coordinates. Undoing the swap
  // restores the caller's direction.
  segment = swapped ? FPlainSegment{ux, uy, lx, ly} : FPlainSegment{lx, ly, ux, uy};
  return true;
}

void AddGridRectToList(FPointerList& list, const FDecRect& rect) {
  if (rect.IsUndefined()) return;
  auto copy = std::make_unique<FGridRect>(rect);
  list.AddAndRelease(copy);
}

BOOL AnyGridRectIntersects(FPointerList& list, const FDecRect& rect) {
  FGridrectCursor cursor(&list);
  // The search stops at the first hit, and an empty list gives FALSE. GetRect casts without a
  // check, so the list may hold nothing but grid rectangles.
  while (cursor.Next())
    if (FGridRect::Intersects(*cursor.GetRect(), rect, TRUE)) return TRUE;
  return FALSE;
}

CString StrDescribeGridRect(const FDecRect& rect) {
  return StrAngleBracket(StrJoin(StrDescribeDecPoint(rect.GetFirst()), StrDescribeDecPoint(rect.GetSecond())), CString());
}
