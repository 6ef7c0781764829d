#pragma once
// FGridRect: the axis-parallel rectangle of the grid (chart and tile extents, the area a view
// covers, search areas, bounding boxes). Its first corner is the north-west (smallest x,
// largest y), its second the south-east; only the constructors that compute corners enforce
// that. Lists of grid rectangles (owning FObjectLists walked with FGridrectCursor) serve the
// proximity search.
#include "foundation/list_cursor.h"
#include "geo/dec_rect.h"
#include "geo/grid_line.h"

class FGridArc;
class FGridCircle;
class FGridPolyline;
class FPointerList;

// A segment as plain coordinates, from (x1, y1) to (x2, y2).
struct FPlainSegment {
  double x1, y1, x2, y2;
};

class FGridRect : public FDecRect {
 public:
  // The undefined rectangle.
  FGridRect() = default;
  // The corners as given.
  FGridRect(const FDecPoint& first, const FDecPoint& second) : FDecRect(first, second) {}
  // Second corner = corner + (width, -height).
  FGridRect(const FDecPoint& corner, double width, double height) : FDecRect(corner, width, height) {}
  // Both corners at the point (its identity included), grown by a positive margin.
  FGridRect(const FDecPoint& point, double margin) : FDecRect(point, margin) {}
  // The overlap of two rectangles: touching ones give zero width or height; undefined when
  // they do not meet or either is undefined.
  FGridRect(const FDecRect& a, const FDecRect& b) : FDecRect(FDecRect::Intersection(a, b)) {}
  // (x1, y1) and (x2, y2) as given.
  FGridRect(LONG x1, LONG y1, LONG x2, LONG y2) : FDecRect(FDecPoint(x1, y1), FDecPoint(x2, y2)) {}
  FGridRect(const FDecRect& rect) : FDecRect(rect) {}  // NOLINT: grid rectangles are plane rectangles
  // The grid area a window covers at m metres per pixel, centred on the point unless the
  // alignment code is 1, 2, 3, 4, 6, 8, 9 or 12 (then at (0, 0)).
  FGridRect(const RECT& pixels, const FDecPoint& point, double metresPerPixel, int code)
      : FDecRect(FDecRect::FromPixels(pixels, point, metresPerPixel, code)) {}
  FGridRect(const FGridRect&) = default;
  FGridRect& operator=(const FGridRect&) = default;
  ~FGridRect() override = default;

  static FGridRect Undefined() { return FGridRect(); }

  // Edges inside; false for no point or an undefined rectangle.
  BOOL ContainsPoint(const POINT* point) const;
  // With touching set, rectangles sharing only an edge intersect.
  static BOOL Intersects(const FDecRect& a, const FDecRect& b, BOOL touching);
  FGridPoint GetCentre() const { return FDecRect::GetCentre(); }
  FGridPoint GetTopLeft() const { return first_; }
  FGridPoint GetTopRight() const { return FGridPoint(Right(), Top()); }
  FGridPoint GetBottomRightCorner() const { return second_; }
  FGridPoint GetBottomLeft() const { return FGridPoint(Left(), Bottom()); }

  // The height (width) grown about the centre to the window's proportions w : h.
  void MatchAspect(LONG w, LONG h);
  // The closed ranges of x (y) of the line and the rectangle share a value.
  BOOL OverlapsInX(const FDecLine& line) const;
  BOOL OverlapsInY(const FDecLine& line) const;
  // First corner x, y, second corner x, y, rounded half away from zero.
  RECT GetRoundedCorners() const;

  // Sides clockwise around the rectangle, each from its first corner to its second: west
  // from south-west to north-west, north to north-east, east to south-east, south to
  // south-west.
  FGridLine GetLeftSide() const { return FGridLine(GetBottomLeft(), GetTopLeft()); }
  FGridLine GetTopSide() const { return FGridLine(GetTopLeft(), GetTopRight()); }
  FGridLine GetRightSide() const { return FGridLine(GetTopRight(), GetBottomRightCorner()); }
  FGridLine GetBottomSide() const { return FGridLine(GetBottomRightCorner(), GetBottomLeft()); }
  // The side after this one going round clockwise (west, north, east, south) or the other
  // way; any other code counts as west.
  static int GetNextSide(int side, BOOL clockwise);

  // The corner reached at the end of the side going round clockwise (or anticlockwise); any
  // code other than north, east and south counts as west.
  FGridPoint GetSideEnd(int side, BOOL clockwise) const;
  // The slope from the centre to the north-east corner, negated for the corners 3 and 12.
  double GetDiagonalSlope(int corner) const;
  // The side through which a line from the centre towards the point leaves.
  int GetExitSide(const FDecPoint& point) const;
  // Grown to hold the line's ends.
  void IncludeLine(const FDecLine& line);

  // The part of the segment inside (edges inside), in the line's own direction; undefined
  // when none.
  FGridLine ClipLine(const FDecLine& line) const;
  // The same clip moving the ends along the plain dy/dx of the segment (+-1000000 only when
  // dx is 0), as the map view clips what it draws.
  FGridLine ClipLineUnlimitedSlope(const FDecLine& line) const;
  // The clip of both on plain coordinates against the edges given, ends moved in place; false
  // when the segment lies outside.
  static bool ClipSegment(double left, double top, double right, double bottom, bool limitedSlope,
                          FPlainSegment& segment);
  // The part inside, with the parts before and after it in the line's direction (each
  // undefined when empty); a line that never enters is all before.
  FGridLine ClipLine(const FDecLine& line, FGridLine& before, FGridLine& after) const;

  // The corners passed going round the boundary from one point on it to another
  // ("polyBoundary"), and the whole path: from point, corners, to point ("polyClockwise",
  // "polyAnticlock"). Empty when either point is undefined.
  FGridPolyline BoundaryCornersClockwise(const FDecPoint& from, const FDecPoint& to) const;
  FGridPolyline BoundaryCornersAnticlockwise(const FDecPoint& from, const FDecPoint& to) const;
  FGridPolyline BoundaryPathClockwise(const FDecPoint& from, const FDecPoint& to) const;
  FGridPolyline BoundaryPathAnticlockwise(const FDecPoint& from, const FDecPoint& to) const;
  // The arc's start, its crossings with the edges in order along it (tangent and corner
  // points left out), its end.
  FGridPolyline IntersectArc(const FGridArc& arc) const;
  // Pieces of the arc alternately outside and inside, starting outside: an unset arc at the
  // head stands for an empty outside piece. An undefined rectangle or an invalid arc adds
  // a copy of the arc to the list as it is.
  void ClipArc(const FGridArc& arc, FPointerList& list) const;
  // The shape's bounds lie inside, edges included.
  BOOL ContainsArc(const FGridArc& arc) const;
  BOOL ContainsCircle(const FGridCircle& circle) const;

 private:
  FGridLine ClipAlongSlope(const FDecLine& line, bool limitedSlope) const;
};

class FGridrectCursor : public FConstantCursor {
 public:
  explicit FGridrectCursor(FPointerList* list) : FConstantCursor(list) {}
  FGridRect* GetRect() const { return static_cast<FGridRect*>(GetCurrent()); }
};

// "<(x y id) (x y id)>": the two corners.
CString StrDescribeGridRect(const FDecRect& rect);

// Appends a copy of a defined rectangle.
void AddGridRectToList(FPointerList& list, const FDecRect& rect);
// Some element intersects the rectangle, touching included.
BOOL AnyGridRectIntersects(FPointerList& list, const FDecRect& rect);
