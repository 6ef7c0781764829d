/*
 * Builds axis-aligned rectangles from corners, sizes, margins or pixel windows, then clips, tests,
 * moves and grows them. The geometry lives in the two inherited corners; width, height and centre
 * are worked out on demand, so a method that moves a corner first saves what it still needs.
 * Inflate does the growing for the margin constructor and FitAspect, CentreOn the placing for
 * FromPixels.
 */
#include "geo/dec_rect.h"

#include <algorithm>

// Height is subtracted because y grows upwards: (0, 10) with 4 by 3 puts the second corner at (4,
// 7).
FDecRect::FDecRect(const FDecPoint& first, double width, double height)
    : FDecTwoPoint(first, first.Plus(FDecPoint(width, -height))) {}

FDecRect::FDecRect(const FDecPoint& point, double margin) : FDecTwoPoint(point, point) {
  if (margin > 0) Inflate(margin, margin);
}

FDecRect FDecRect::Intersection(const FDecRect& a, const FDecRect& b) {
  FDecRect result;
  if (a.IsUndefined() || b.IsUndefined()) return result;
  const double left = std::max(a.Left(), b.Left());
  const double right = std::min(a.Right(), b.Right());
  const double top = std::min(a.Top(), b.Top());
  const double bottom = std::max(a.Bottom(), b.Bottom());
  // Inverted input fails here too, since its own edges are already crossed.
  if (left <= right && bottom <= top) result = FDecRect(FDecPoint(left, top), FDecPoint(right, bottom));
  return result;
}

FDecRect FDecRect::FromPixels(const RECT& pixels, const FDecPoint& point, double scale, int code) {
  // Widened before subtracting, so extreme edges cannot overflow LONG.
  const double width = static_cast<double>(pixels.right) - pixels.left;
  const double height = static_cast<double>(pixels.bottom) - pixels.top;
  FDecRect result(FDecPoint(0, 0), FDecPoint(scale * width, -scale * height));
  switch (code) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 12:
      break;
    default:
      result.CentreOn(FDecRect(point, 0.0));
  }
  return result;
}

FDecPoint FDecRect::GetCentre() const { return FDecPoint((Left() + Right()) / 2, (Top() + Bottom()) / 2); }

BOOL FDecRect::Contains(const FDecPoint& point) const {
  if (IsUndefined() || point.IsUndefined()) return FALSE;
  return Bottom() <= point.GetY() && point.GetY() <= Top() && Left() <= point.GetX() && point.GetX() <= Right();
}

BOOL FDecRect::ContainsRect(const FDecRect& other) const {
  if (other.IsUndefined()) return FALSE;
  return Contains(other.first_) && Contains(other.second_);
}

void FDecRect::SetWidth(double width) {
  // Read before SetLeft shifts the centre: 0..10 set to width 4 keeps centre 5 and becomes 3..7.
  const FDecPoint centre = GetCentre();
  SetLeft(centre.GetX() - width / 2);
  SetRight(Left() + width);
}

void FDecRect::SetHeight(double height) {
  const FDecPoint centre = GetCentre();
  SetTop(centre.GetY() + height / 2);
  SetBottom(Top() - height);
}

void FDecRect::Offset(double dx, double dy) {
  const FDecPoint by(dx, dy);
  first_.Offset(by);
  second_.Offset(by);
}

BOOL FDecRect::Inflate(double dx, double dy) {
  if (IsUndefined()) return TRUE;
  first_.Move(-dx, dy);
  second_.Move(dx, -dy);
  return FALSE;
}

void FDecRect::CentreOn(const FDecRect& other) {
  // The size is saved before first_ is overwritten, as both measures depend on it.
  const double width = Width();
  const double height = Height();
  first_ = other.GetCentre().Plus(FDecPoint(-width / 2, height / 2));
  second_ = first_.Plus(FDecPoint(width, -height));
}

void FDecRect::MoveInside(const FDecRect& limit) {
  // Right and bottom are corrected first, so left and top, measured afterwards, win for an
  // oversized rectangle: -5..45 in 0..20 shifts to -30..20, then to 0..50.
  const double dxRight = limit.Right() - Right();
  const double dyBottom = limit.Bottom() - Bottom();
  Offset(dxRight < 0 ? dxRight : 0, dyBottom > 0 ? dyBottom : 0);
  const double dxLeft = limit.Left() - Left();
  const double dyTop = limit.Top() - Top();
  Offset(dxLeft > 0 ? dxLeft : 0, dyTop < 0 ? dyTop : 0);
}

void FDecRect::FitAspect(double cx, double cy) {
  if (IsUndefined() || cx <= 0 || cy <= 0) return;
  const double width = Width();
  const double height = Height();
  if (height * cx == width * cy) return;
  // A 10 by 10 square fitted to 200 : 100 compares 2000 with 1000, so the width grows by 5 on each
  // side.
  if (height * cx < width * cy)
    Inflate(0, (width * cy / cx - height) / 2);
  else
    Inflate((height * cx / cy - width) / 2, 0);
}

void FDecRect::Include(const FDecPoint& point) {
  if (point.IsUndefined()) return;
  if (IsUndefined()) {
    *this = FDecRect(point, 0.0);
    return;
  }
  // The edges are taken before the corners are cleared, since point may refer to a corner of this
  // very rectangle.
  const double left = std::min(point.GetX(), Left());
  const double top = std::max(point.GetY(), Top());
  const double right = std::max(point.GetX(), Right());
  const double bottom = std::min(point.GetY(), Bottom());
  // Rebuilt in place, as a new rectangle of plain corners would be: bounds grow over every
  // command of a chart, and building one for each copied three items with their names.
  FItem::Clear();
  first_.Clear();
  second_.Clear();
  first_.SetXY(left, top);
  second_.SetXY(right, bottom);
}

void FDecRect::Include(const FDecRect& other) {
  if (other.IsUndefined()) return;
  // An undefined rectangle takes over the other's name and identifier too; a defined one loses its
  // own in the point overload.
  if (IsUndefined()) {
    *this = other;
    return;
  }
  Include(other.first_);
  Include(other.second_);
}
