#pragma once
// FGridLine: a segment between two grid points (task legs, airspace and NOTAM edges,
// rectangle sides, measuring lines). It adds to the decimal line what the grid shapes need:
// equal-slope tests, angles between lines, the pair of rectangle sides it runs towards, side
// offsets, nearness and snapping, and the stepping of a leg into polyline points.
//
// Side codes, shared with FGridRect: 1 west (left), 2 north (top), 4 east (right), 8 south
// (bottom); corners and exit pairs are sums of two.
#include "geo/dec_line.h"
#include "geo/grid_point.h"

class FDecPolyline;
class FGridPolyline;
class FGridRect;
class FObjectList;

constexpr int kGridSideWest = 1;
constexpr int kGridSideNorth = 2;
constexpr int kGridSideEast = 4;
constexpr int kGridSideSouth = 8;

class FGridLine : public FDecLine {
 public:
  // The undefined line.
  FGridLine() = default;
  FGridLine(const FDecPoint& start, const FDecPoint& end, const CString& name = CString())
      : FDecLine(start, end, name) {}
  // The other line's or rectangle's identity and two points; a non-empty name replaces its own.
  FGridLine(const FDecTwoPoint& item, const CString& name);
  FGridLine(const FDecLine& line) : FDecLine(line) {}  // NOLINT: grid lines are plane lines
  FGridLine(const FGridLine&) = default;
  FGridLine& operator=(const FGridLine&) = default;
  ~FGridLine() override = default;

  static FGridLine Undefined() { return FGridLine(); }

  FGridPoint GetStartPoint() const { return first_; }
  FGridPoint GetEndPoint() const { return second_; }
  // The midpoint, unnamed.
  FGridPoint GetCentre() const { return GetMidpoint(); }

  // Both ends moved by -v (an end undefined where it or v is).
  FGridLine operator-(const FDecPoint& v) const;
  FGridLine& operator-=(const FDecPoint& v);

  // Both ends defined, different, and not within 0.1 of each other.
  BOOL HasLength() const;
  // 0 when an end is undefined.
  double GetLength() const;
  // -1 when an end is undefined.
  double Length() const { return FDecLine::GetLength(); }
  BOOL HasSameSlope(const FDecLine& other) const;
  BOOL HasSameInverseSlope(const FDecLine& other) const;
  BOOL SpansX(double x) const { return IsXWithin(x); }
  BOOL SpansY(double y) const { return IsYWithin(y); }
  // 0 .. pi between the two directions; 0 when either lacks an end.
  double GetAngleBetween(const FDecLine& other) const;
  // 0 .. pi/2 between the lines whatever their directions.
  double GetAngleBetweenLines(const FDecLine& other) const;
  // The same of two lines with both ends given by their angles (GetAngle), for a walk that
  // keeps each side's angle for the next corner.
  static double AngleBetweenLineAngles(double angle, double otherAngle);
  // The pair of sides the line runs towards: 9, 12, 6 or 3; 0 when an end is undefined.
  int GetExitSides() const;

  FGridLine Reversed() const { return FGridLine(second_, first_); }
  // From the point to its foot on the line (an undefined end when the flag asks for the
  // segment and the foot is outside it).
  FGridLine GetPerpendicularFrom(const FDecPoint& point, BOOL onSegment) const {
    return Perpendicular(point, onSegment);
  }
  // The parallel at the distance on the left (right) looking from start to end.
  FGridLine GetOffsetLeft(double distance) const { return OffsetLeft(distance); }
  FGridLine GetOffsetRight(double distance) const { return OffsetRight(distance); }

  // Adds the start and then n evenly spaced points up to the end, repeats skipped; clear
  // empties the polyline first. A negative n, or steps that miss the end by 0.1 m or more,
  // are logic errors (the points stay added).
  void ExtendPolyline(FGridPolyline& polyline, int steps, BOOL clear) const;

  // The smallest rectangle holding both (defined) ends; grown by a non-zero margin.
  FGridRect GetBounds() const;
  virtual FGridRect GetBoundsWithMargin(double margin) const;

  // -2147483647 for a horizontal (vertical) line.
  double GetXAtY(double y) const { return XAtY(y); }
  double GetYAtX(double x) const { return YAtX(x); }
  BOOL IsCollinear(const FDecLine& other) const { return IsColinear(other); }
  BOOL IsCollinearWith(const FDecLine& other) const { return IsColinear(other); }
  // The crossing point, of the segments only when asked; undefined for parallel lines or a
  // line without both ends; degenerate lines cross only where their midpoints coincide.
  FGridPoint Intersection(const FDecLine& other, BOOL segmentsOnly) const {
    return FDecLine::Intersection(other, segmentsOnly);
  }
  // The crossing of the unbounded lines, kept only where the flags ask it to lie on this
  // segment (1) and on the other's (2), each within 0.1 m.
  FGridPoint SegmentIntersection(const FDecLine& other, int flags) const;
  // Within 0.1 m: the distances from the point to the ends add up to the length.
  BOOL ContainsPoint(const FDecPoint& point) const;
  // To the foot of the perpendicular, on the segment when asked; -1 when there is none.
  double DistanceToPoint(const FDecPoint& point, BOOL segmentOnly) const {
    return FDecLine::DistanceToPoint(point, segmentOnly);
  }
  // Within the distance of the line (segment) or of either end.
  BOOL IsNearPoint(const FDecPoint& point, BOOL segmentOnly, double distance) const;
  // The foot of the perpendicular when nearer than the tolerance, else an end within it;
  // undefined otherwise.
  FGridPoint SnapPoint(const FDecPoint& point, BOOL segmentOnly, double tolerance) const;
  FGridPoint FindNearestPoint(const FDecPoint& point, double tolerance) const {
    return SnapPoint(point, TRUE, tolerance);
  }
  // The continuation beyond the end (or, with the flag, before the start) at the distance.
  FGridPoint GetPointBeyond(double distance, BOOL beforeStart) const;

  // Shared borders of neighbouring outlines, found within 500 m. The ends of a stretch carry
  // a code in their identifier: 1 this line's own end lies on the other, 2 the other's
  // vertex lies on this line (the point is its match here), 3 both.
  // The point of this line that answers to the polygon's vertex: an end, a crossing with a
  // neighbouring edge, or the foot of the perpendicular; undefined when the vertex is far.
  FGridPoint GetVertexMatch(const FDecPolyline& polygon, int index) const;
  // The part of this line that runs along the polygon's edge, in the edge's direction.
  FGridLine GetSharedStretchWithEdge(const FDecPolyline& polygon, int edge) const;
  // The part of this line that runs along the other within the tolerance; longer than 500 m.
  FGridLine GetCommonStretch(const FDecLine& other, double tolerance) const;
  // The same for any length beyond the tolerance: the part of this line that runs along the
  // other, in the other's direction; 1 in an end's identifier when it is this line's end, 2
  // when it answers to the other's end, 3 both.
  FGridLine CommonPart(const FDecLine& other, double tolerance) const;
};

// Appends a named copy of a line that has both ends; nothing otherwise.
void AddGridLineToList(FObjectList& list, const FDecLine& line, const CString& name);
