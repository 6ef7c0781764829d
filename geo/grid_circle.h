#pragma once
// FGridCircle: a circle of the grid plane (airspace and task zones, NOTAM areas, thermal
// circles), a centre in metres and a radius. FGridArc: the part of such a circle from a
// start to an end point, clockwise (1) or anticlockwise (0) on a north-up map; equal defined
// ends make a full circle. Angles are radians anticlockwise from east.
#include "geo/dec_circle.h"
#include "geo/grid_line.h"
#include "geo/grid_rect.h"

class FDecPolyline;
class FGridArc;
class FGridpointList;
class FGridVector;

class FGridCircle : public FDecCircle {
 public:
  // The unset circle: undefined centre, radius -1.
  FGridCircle() = default;
  FGridCircle(const FDecPoint& centre, double radius) : FDecCircle(centre, radius) {}
  // Through both ends of the chord, on the side of the point.
  FGridCircle(const FDecLine& chord, const FDecPoint& near) : FDecCircle(chord, near) {}
  // Through the four corners; unset for an undefined or empty rectangle.
  explicit FGridCircle(const FDecRect& rect);
  // Grown point by point to hold every point of the list.
  explicit FGridCircle(const FGridpointList& points);
  FGridCircle(const FGridCircle&) = default;
  FGridCircle& operator=(const FGridCircle&) = default;
  ~FGridCircle() override = default;

  BOOL operator==(const FGridCircle& other) const { return centre_ == other.centre_ && radius_ == other.radius_; }
  BOOL operator!=(const FGridCircle& other) const { return !(*this == other); }
  BOOL IsDefined() const { return FDecCircle::IsValid(); }

  FGridPoint GetCentre() const { return centre_; }
  double GetRadiusSquared() const { return radius_ * radius_; }
  void ScaleRadius(double factor) { radius_ *= factor; }
  FGridPoint GetNorthPoint() const { return FGridPoint(centre_.GetX(), centre_.GetY() + radius_); }
  FGridPoint GetSouthPoint() const { return FGridPoint(centre_.GetX(), centre_.GetY() - radius_); }
  FGridPoint GetEastPoint() const { return FGridPoint(centre_.GetX() + radius_, centre_.GetY()); }
  FGridPoint GetWestPoint() const { return FGridPoint(centre_.GetX() - radius_, centre_.GetY()); }
  FGridCircle GetCopy() const { return *this; }
  FGridRect GetBounds() const;
  FGridRect GetBoundsNoMargin() const { return FGridCircle::GetBounds(); }
  virtual FGridRect GetBoundsWithMargin(double margin) const;
  // Offsets from the centre.
  double GetXOffset(double x) const { return x - centre_.GetX(); }
  double GetYOffset(double y) const { return y - centre_.GetY(); }
  double GetXOffsetOf(const FDecPoint& point) const { return GetXOffset(point.GetX()); }
  double GetYOffsetOf(const FDecPoint& point) const { return GetYOffset(point.GetY()); }

  // 0 when either is undefined.
  double DistanceSquaredTo(const FDecPoint& point) const { return centre_.DistanceSquaredTo(point); }
  // 1 to 4 seen from the centre (each half-axis in exactly one), 0 at the centre.
  int GetQuadrant(const FDecPoint& point) const;
  // Within radius + 0.1.
  BOOL Contains(const FDecPoint& point) const;
  BOOL ContainsAll(const FGridpointList& points) const;
  // Squared radius and squared distance within 0.1 of each other.
  BOOL IsOnCircle(const FDecPoint& point) const;
  // The point of the circle in the point's direction; undefined at the centre.
  FGridPoint ProjectPoint(const FDecPoint& point) const;
  // From the centre to the point, or with toCircle to the circle in its direction.
  FGridLine GetRadiusLineTowards(const FDecPoint& point, BOOL toCircle) const;
  // West to east (north to south) at that northing (easting); undefined where it misses.
  FGridLine GetHorizontalChord(double y) const;
  FGridLine GetVerticalChord(double x) const;
  // The crossings of a line of slope at most 1 in size (steeper lines) by easting
  // (northing), the smaller parameter first; with onSegment a crossing outside the line's
  // own range is undefined. Undefined where the line misses.
  FGridLine CrossShallowLine(const FDecLine& line, BOOL onSegment) const;
  FGridLine CrossSteepLine(const FDecLine& line, BOOL onSegment) const;
  // count + 1 tips of the vector turned in count equal steps through the sweep, repeats
  // kept; clear empties the polyline first. Nothing for an unset circle or count <= 0.
  void AddPointsAlong(FDecPolyline& polyline, const FGridVector& vector, double sweep, BOOL clockwise, int count,
                      BOOL clear) const;
  // The same for the vector of that length and angle from the origin.
  void AddPointsAlong(FDecPolyline& polyline, const FDecPoint& origin, double length, double angle, double sweep,
                      BOOL clockwise, int count, BOOL clear) const;

  // Where a line (segment) meets the circle; a tangent gives one point twice.
  FGridLine IntersectLine(const FDecLine& line, BOOL bounded) const;
  FGridLine IntersectCircle(const FGridCircle& other) const;
  // The circle crossings that lie within the arc's sweep.
  FGridLine IntersectArc(const FGridArc& arc) const;
  // The point moved onto the circle when it lies within the tolerance of it.
  FGridPoint SnapPoint(const FDecPoint& point, double tolerance) const;
  FGridPoint FindNearestPoint(const FDecPoint& point, double tolerance) const { return SnapPoint(point, tolerance); }
  // A clockwise ring from the north point back to it whose chords stray at most the
  // deviation from the circle; at most 10000 points.
  void GetPolygon(FDecPolyline& polyline, double deviation) const;
  // Round the whole circle clockwise from north in steps of about the angle.
  void ExtendPolylineByStep(FDecPolyline& polyline, double step, BOOL clear) const;

  // One trace line: "<circle>", the description, the centre and the radius.
  CString Dump(const CString& detail) override;
  CString AddDetail(const CString& detail) { return Dump(detail); }

 protected:
  // Chords of the given length round the circle from the start until one passes the end's
  // bearing, then the end, on the circle or not; for a full turn (start equal to end) the first
  // chord never ends it. The
  // sites name the reports for a full polyline and an undefined step.
  void AddChordsAround(FDecPolyline& polyline, double chord, const FGridPoint& start, const FGridPoint& end,
                       BOOL clockwise, const char* fullSite, const char* undefinedSite) const;
};
