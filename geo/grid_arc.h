#pragma once
// FGridArc: see grid_circle.h. The direction is 1 (clockwise) or 0 (anticlockwise).
#include "geo/grid_circle.h"

constexpr LONG kArcClockwise = 1;
constexpr LONG kArcAnticlockwise = 0;

class FGridArc : public FGridCircle {
 public:
  // Undefined centre and ends, radius -1, anticlockwise.
  FGridArc() = default;
  // The circle through start and end on the side of the point near the centre.
  FGridArc(const FDecPoint& near, const FDecPoint& start, const FDecPoint& end, LONG direction)
      : FGridCircle(FDecLine(start, end), near), start_(start), end_(end), direction_(direction) {}
  // The circle as given, the chord's ends as the arc's.
  FGridArc(const FDecLine& chord, const FGridCircle& circle, LONG direction)
      : FGridCircle(circle), start_(chord.GetStart()), end_(chord.GetEnd()), direction_(direction) {}
  // A copy, or the unset arc for none.
  explicit FGridArc(const FGridArc* arc) : FGridArc(arc ? *arc : FGridArc()) {}
  FGridArc(const FGridArc&) = default;
  FGridArc& operator=(const FGridArc&) = default;
  ~FGridArc() override = default;

  BOOL operator==(const FGridArc& other) const {
    return FGridCircle::operator==(other) && start_ == other.start_ && end_ == other.end_ && direction_ == other.direction_;
  }
  BOOL IsValid() const { return FGridCircle::IsDefined() && start_.IsDefined() && end_.IsDefined(); }
  BOOL IsFullCircle() const { return start_.IsDefined() && start_ == end_; }
  FGridPoint GetStart() const { return start_; }
  FGridPoint GetEnd() const { return end_; }
  LONG GetDirection() const { return direction_; }
  BOOL IsClockwise() const { return direction_ != 0; }
  FGridLine GetChord() const { return FGridLine(start_, end_); }
  FGridLine GetStartRadius() const { return FGridLine(centre_, start_); }
  FGridLine GetEndRadius() const { return FGridLine(centre_, end_); }
  // The same points traced the other way.
  void Reverse();
  FGridArc GetReversed() const;

  // 179, 180 or 181: shorter than, exactly or longer than half the circle.
  int GetSweepClass() const;
  // 0 .. 2 pi; 0 for equal ends, an invalid arc or an unknown class, -1 for a chord longer
  // than the diameter (the last three reported).
  double GetSweepRadians() const;
  // The sweep in degrees as the drawing layer takes it: positive clockwise, negative
  // anticlockwise, single precision.
  float GetSweepDegrees() const;
  // The direction from the centre to the start in degrees, negated for pixel rows that count
  // downwards; 0 when either is undefined.
  float GetStartDegrees() const;
  float GetStartAngleDegrees() const { return GetStartDegrees(); }
  // The direction from the centre to the point lies within the sweep, ends included.
  BOOL ContainsDirectionOf(const FDecPoint& point) const;
  // The angle swept from the start to the point's direction, 0 .. 2 pi.
  double GetAngleFromStart(const FDecPoint& point) const;
  // Whether the arc's drawing runs upwards at its start (end): by the end's quadrant when it
  // lies east or west of the centre (the western half for a clockwise arc, the eastern for an
  // anticlockwise one), else by the end lying below (start) or above (end) the centre.
  BOOL IsRisingAtStart() const;
  BOOL IsRisingAtEnd() const;
  // count equal steps from the start to the end (count + 1 points); only the start when the
  // arc sweeps nothing.
  void ExtendPolylineByCount(FDecPolyline& polyline, int count, BOOL clear) const;
  // The same with the sweep GetSweepRadians gave, already known.
  void ExtendPolylineBySweep(FDecPolyline& polyline, double sweep, int count, BOOL clear) const;
  // Two trace lines: centre and radius; ends, chord length and direction.
  void TraceDetail() const;
  // The circle's trace line, then "<arc>" with the ends, the chord length, the direction and
  // the sweep class.
  CString Dump(const CString& detail) override;

  // The sweep of a valid arc; 0 for an invalid one, without the report GetSweepRadians makes.
  double GetValidSweep() const { return IsValid() ? GetSweepRadians() : 0; }
  // Not valid, or sweeping no angle.
  BOOL IsEmpty() const { return GetValidSweep() <= 0; }
  // Halfway along the arc; the start for equal ends, undefined for an invalid arc.
  FGridPoint GetMidpoint() const;
  // The stretch both arcs share when their circles agree within the tolerance, in the
  // other's direction; undefined when there is none or it is 500 m or shorter.
  FGridArc GetOverlap(const FGridArc& other, double tolerance) const;
  // The same for any length beyond the tolerance (the shared border of two outlines).
  FGridArc CommonPart(const FGridArc& other, double tolerance) const;
  // The ends and the circle's extreme points that the arc passes.
  FGridRect GetBounds() const;
  FGridRect GetBoundsWithMargin(double margin) const override;
  // The circle's crossings that the arc (and the other arc) covers.
  FGridLine IntersectLine(const FDecLine& line, BOOL bounded) const;
  FGridLine IntersectArc(const FGridArc& other) const;
  // The line's ends that the arc covers, the others undefined.
  FGridLine KeepCovered(const FGridLine& crossings) const;
  // Crossings with the horizontal line through the point at or west of it: 0, 1 or 2.
  int CountCrossingsWest(const FDecPoint& point) const;
  // The circle's chord at the northing (west end first) or easting (north end first), each
  // end undefined unless the arc covers it.
  void CrossHorizontal(double y, FGridPoint& west, FGridPoint& east) const;
  void CrossVertical(double x, FGridPoint& north, FGridPoint& south) const;
  // Within the region between the arc and its chord, chord included.
  BOOL SegmentContains(const FDecPoint& point) const;
  BOOL ContainsRectCorners(const FDecRect& rect) const;
  // Steps of about the angle from the start to the end.
  void ExtendPolylineByStep(FDecPolyline& polyline, double step, BOOL clear) const;
  // Chords that stray at most the deviation from the arc; at most 10000 points in the
  // polyline, those it held before included.
  void GetPolyline(FDecPolyline& polyline, double deviation, BOOL clear) const;

 private:
  BOOL IsRisingAt(const FGridPoint& point, BOOL belowRises) const;
  // Sweeping well less than one chord of the given length takes from the start.
  BOOL IsWithinOneChord(double chord) const;
  // The overlap when it is longer than the minimum.
  FGridArc SharedPart(const FGridArc& other, double tolerance, double minimum) const;

  FGridPoint start_;
  FGridPoint end_;
  LONG direction_ = kArcAnticlockwise;
};
