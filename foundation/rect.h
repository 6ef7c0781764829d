#pragma once
// FRect: a pixel rectangle laid out as RECT (left, top, right, bottom), handed directly to the
// Windows calls. Right and bottom are exclusive where a Windows call is involved; a rectangle
// with bottom < top is inverted (y-up map modes). It is defined when both corners are (see
// FPoint); the undefined rectangle has all four at -147483648. It also serves as a line from
// its first corner to its second.
//
// Side flags: 1 left, 2 top, 4 right, 8 bottom, 0x10 centre; 0xC0000000 aligns outside.
#include "foundation/point.h"

class FIntegerRange;

constexpr DWORD kSideLeft = 1;
constexpr DWORD kSideTop = 2;
constexpr DWORD kSideRight = 4;
constexpr DWORD kSideBottom = 8;
constexpr DWORD kSideCentre = 0x10;
constexpr DWORD kAlignOutside = 0xC0000000u;

class FRect : public RECT {
 public:
  // The undefined rectangle.
  FRect() : RECT{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate} {}
  FRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  FRect(const FPoint& first, const FPoint& second) : RECT{first.x, first.y, second.x, second.y} {}
  explicit FRect(const RECT& rect) : RECT(rect) {}
  FRect(const FRect&) = default;
  FRect& operator=(const FRect&) = default;
  FRect& CopyFrom(const RECT& rect);

  FRect& SetUndefined() { return *this = FRect(); }
  // (0, 0, size.x, size.y).
  FRect& SetFromSize(const FPoint& size) { return *this = FRect(0, 0, size.x, size.y); }
  // r with its sides swapped where needed so that left <= right and top <= bottom.
  FRect& SetNormalised(const RECT& r);
  // Undefined when a corner of either is undefined or one of them is inverted and the other
  // not; else the Windows intersection ((0, 0, 0, 0) without overlap), inverted again when
  // both were.
  FRect& SetToIntersection(const FRect& a, const FRect& b);

  // Guarded points.
  FPoint TopLeft() const { return FPoint(left, top); }
  FPoint TopRight() const { return FPoint(right, top); }
  FPoint BottomRight() const { return FPoint(right, bottom); }
  FPoint BottomLeft() const { return FPoint(left, bottom); }
  // Halves truncated toward zero; undefined when a corner is.
  FPoint Centre() const;
  // Halves rounded half away from zero; no corner test.
  FPoint GetRoundedCentre() const;
  FPoint LeftMiddle() const { return FPoint(left, Centre().y); }
  FPoint RightMiddle() const { return FPoint(right, Centre().y); }
  FPoint TopMiddle() const { return FPoint(Centre().x, top); }
  FPoint BottomMiddle() const { return FPoint(Centre().x, bottom); }

  // (width, height), or (0, 0) unless all four coordinates are defined.
  FPoint Size() const;
  // A corner undefined.
  BOOL IsUndefined() const;
  // A corner undefined, or the Windows IsRectEmpty.
  BOOL IsEmpty() const;
  BOOL IsInverted() const { return bottom < top; }
  // Corners compared as guarded points, so two out-of-range corners are equal.
  bool operator==(const FRect& other) const;
  BOOL Contains(const FPoint& point) const;  // PtInRect
  BOOL ContainsRect(const FRect& r) const;
  BOOL Intersects(const FRect& r) const;
  // Every side of the flags (0x10: the centres) equal; true without flags.
  BOOL IsAlignedWith(const FRect& r, DWORD flags) const;
  // left..right - 1, or the undefined range unless right > left; likewise top..bottom - 1.
  FIntegerRange GetXRange() const;
  FIntegerRange GetYRange() const;
  FIntegerRange GetXSpan() const;
  FIntegerRange GetYSpan() const;
  // Twice the square root of the smaller side, rounded: the corner of rounded rectangles.
  LONG GetCornerSize() const;

  // The rectangle as a line from its first corner to its second.
  double GetLength() const;
  // Radians anticlockwise from +x with y up; 0 for a line of no length.
  double GetDirection() const;
  BOOL IsMoreHorizontal() const;
  FRect Reversed() const { return FRect(right, bottom, left, top); }
  // Doubled backwards through the start, or forwards through the end.
  FRect ExtendBackward() const;
  FRect ExtendForward() const;
  // The even-sided square around the circle whose diameter the line is.
  FRect GetEnclosingSquare() const;

  // Moving and sizing, in place.
  FRect Offset(const FPoint& p);  // OffsetRect, raw; returns the moved rectangle
  FRect& OffsetBy(const FPoint& p);
  FRect& MoveTo(const FPoint& p);
  FRect& MoveLeftTo(LONG px);
  FRect& MoveTopTo(LONG py);
  FRect& MoveRightTo(LONG px);
  FRect& MoveBottomTo(LONG py);
  FRect& CentreOn(const FPoint& p);
  FRect& CentreOnRect(const FRect& r) { return CentreOn(r.Centre()); }
  // Pulled back when it sticks out right or below, then pushed in when it sticks out left or
  // above: a larger rectangle ends on r's left and top edges.
  FRect& MoveInside(const RECT& r);
  FRect& Inflate(LONG dx, LONG dy);
  FRect& Inflate(LONG n) { return Inflate(n, n); }
  FRect& Grow(LONG dx, LONG dy);
  FRect& Grow(LONG n) { return Grow(n, n); }
  FRect& SwapVertical();
  // Upright again; 1 when it was inverted.
  int NormaliseVertical();
  FRect& IncludePoint(const FPoint& p);
  FRect& Include(const FRect& r);
  // Proportionally from one frame to the other.
  FRect& MapBetween(const RECT& from, const RECT& to);
  // A copy reflected across its own edge given by one side flag; any other value copies.
  FRect MirrorAcross(DWORD side) const;
  // A copy widened by |factor| × height for slanted text, keeping its left edge for a positive
  // factor and its right edge for a negative one.
  FRect WidenBySlant(float factor, LONG height) const;
  FRect& AlignToPoint(const FPoint& p, DWORD flags);
  FRect& AlignToRect(const FRect& r, DWORD flags);
  // The square of the smaller side (taken as a signed 16-bit value), centred.
  FRect GetCentredSquare() const;

  // Twice the rounded square root of the smaller side, at most a quarter of it: the corner
  // radius of DrawRoundPlus (graphics/rect_plus_drawing.h).
  LONG GetRoundPlusRadius() const;
};

// Both corners defined.
BOOL RectWithinCoordinateLimits(const RECT& r);
