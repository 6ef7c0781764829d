#include "geo/grid_rect.h"

namespace {

FGridPoint FirstDefined(const FGridPoint& a, const FGridPoint& b) { return a.IsDefined() ? a : b; }

}  // namespace

FGridLine FGridRect::ClipLine(const FDecLine& line, FGridLine& before, FGridLine& after) const {
  before = FGridLine();
  after = FGridLine();
  const FGridLine whole(line);
  const FGridPoint s = whole.GetStartPoint();
  const FGridPoint e = whole.GetEndPoint();
  const int quadrant = whole.GetExitSides();
  if (quadrant == 0) {
    before = whole;
    return FGridLine();
  }
  const FGridPoint top = whole.Intersection(GetTopSide(), TRUE);
  const FGridPoint right = whole.Intersection(GetRightSide(), TRUE);
  const FGridPoint bottom = whole.Intersection(GetBottomSide(), TRUE);
  const FGridPoint left = whole.Intersection(GetLeftSide(), TRUE);

  FGridPoint entry;
  FGridPoint leave;
  switch (quadrant) {
    case kGridSideNorth + kGridSideWest:
      entry = FirstDefined(right, bottom);
      leave = FirstDefined(left, FirstDefined(top, e));
      break;
    case kGridSideNorth + kGridSideEast:
      entry = FirstDefined(bottom, left);
      leave = FirstDefined(top, FirstDefined(right, e));
      break;
    case kGridSideSouth + kGridSideWest:
      entry = FirstDefined(top, right);
      leave = FirstDefined(bottom, FirstDefined(left, e));
      break;
    default:
      entry = FirstDefined(left, top);
      leave = FirstDefined(right, FirstDefined(bottom, e));
      break;
  }
  if (Contains(s)) entry = s;

  // A line along an edge's own line meets that edge nowhere in particular: it enters and
  // leaves where it passes the corners.
  const bool alongHorizontal = whole.IsCollinearWith(GetTopSide()) || whole.IsCollinearWith(GetBottomSide());
  const bool alongVertical = whole.IsCollinearWith(GetRightSide()) || whole.IsCollinearWith(GetLeftSide());
  const bool eastwards = s.GetX() <= e.GetX();
  const bool northwards = s.GetY() <= e.GetY();
  if (entry.IsUndefined()) {
    if (alongHorizontal) {
      if (eastwards && s.GetX() < Left() && e.GetX() > Left())
        entry = FGridPoint(Left(), s.GetY());
      else if (!eastwards && s.GetX() > Right() && e.GetX() < Right())
        entry = FGridPoint(Right(), s.GetY());
    }
    if (entry.IsUndefined() && alongVertical) {
      if (northwards && s.GetY() < Bottom() && e.GetY() > Bottom())
        entry = FGridPoint(s.GetX(), Bottom());
      else if (!northwards && s.GetY() > Top() && e.GetY() < Top())
        entry = FGridPoint(s.GetX(), Top());
    }
  }
  if (entry.IsUndefined()) {
    before = whole;
    return FGridLine();
  }
  if (!(entry == s)) before = FGridLine(s, entry);

  if (leave == e) {
    if (alongHorizontal) {
      if (eastwards && e.GetX() > Right())
        leave = FGridPoint(Right(), s.GetY());
      else if (!eastwards && e.GetX() < Left())
        leave = FGridPoint(Left(), s.GetY());
    }
    if (leave == e && alongVertical) {
      if (northwards && e.GetY() > Top())
        leave = FGridPoint(s.GetX(), Top());
      else if (!northwards && e.GetY() < Bottom())
        leave = FGridPoint(s.GetX(), Bottom());
    }
  }
  if (!(leave == e)) after = FGridLine(leave, e);
  return FGridLine(entry, leave);
}
