#pragma once
// FDecLine: a planar segment from a start to an end. Slopes are limited to plus or minus
// 1000000 and compared with a tolerance of 0.00001; a degenerate line (both ends equal)
// counts as horizontal. Lines that operations make have identifier 0 and no name.
#include "geo/dec_two_point.h"

class FDecLine : public FDecTwoPoint {
 public:
  // The undefined line.
  FDecLine() = default;
  FDecLine(const FDecPoint& start, const FDecPoint& end, const CString& name = CString())
      : FDecTwoPoint(start, end, name) {}
  // A copy; a non-empty name replaces the copied one.
  FDecLine(const FDecLine& line, const CString& name);
  FDecLine(const FDecLine&) = default;
  FDecLine& operator=(const FDecLine&) = default;
  ~FDecLine() override = default;

  const FDecPoint& GetStart() const { return first_; }
  const FDecPoint& GetEnd() const { return second_; }
  double GetDeltaY() const { return second_.GetY() - first_.GetY(); }

  BOOL operator==(const FDecLine& other) const { return first_ == other.first_ && second_ == other.second_; }
  // Equal, or equal to the other reversed; both need both ends.
  BOOL IsSameLine(const FDecLine& other) const;
  BOOL IsDegenerate() const { return HasBothEnds() && first_ == second_; }
  BOOL IsEmpty() const { return !HasBothEnds() || IsDegenerate(); }
  FDecPoint GetMidpoint() const;
  // The identifiers of the ends interpolated at the fraction.
  double InterpolateId(double fraction) const;
  double GetAngle() const;
  // 0 / -1 when an end is undefined.
  double GetLengthSquared() const;
  double GetLength() const;
  double GetSlope() const;
  double GetInverseSlope() const;
  BOOL IsHorizontal() const;
  BOOL IsVertical() const;
  BOOL IsShallow() const;
  BOOL IsXWithin(double x) const;
  BOOL IsYWithin(double y) const;
  BOOL IsParallel(const FDecLine& other) const;
  BOOL IsColinear(const FDecLine& other) const;
  BOOL IsSameDirection(const FDecLine& other) const;
  // Within a relative tolerance of 0.00001 of the length; a degenerate line holds nothing.
  BOOL ContainsPoint(const FDecPoint& point) const;

  // (x0, 0) and (0, y0), each the average of the two ends' estimates; undefined for a
  // horizontal (vertical) line.
  FDecPoint GetXAxisCrossing() const;
  FDecPoint GetYAxisCrossing() const;
  // -2147483647.0 for a horizontal (vertical) line.
  double XAtY(double y) const;
  double YAtX(double x) const;
  // Extrapolated beyond the ends; undefined for a line without length.
  FDecPoint PointFromStart(double distance) const;
  FDecPoint PointFromEnd(double distance) const;

  FDecPoint Intersection(const FDecLine& other, BOOL segmentsOnly) const;
  BOOL Intersects(const FDecLine& other) const { return Intersection(other, TRUE).IsDefined(); }
  // From the point to its foot on the line; an undefined end when there is no foot.
  FDecLine Perpendicular(const FDecPoint& point, BOOL segmentOnly) const;
  // -1 when there is no foot.
  double DistanceToPoint(const FDecPoint& point, BOOL segmentOnly) const {
    return Perpendicular(point, segmentOnly).GetLength();
  }

  FDecLine Reversed() const { return FDecLine(second_, first_); }
  void Reverse() { *this = Reversed(); }
  void AlignDirectionWith(const FDecLine& other);
  FDecLine MakeRelativeTo(const FDecPoint& point) const;
  // Parallel lines at the distance; a negative distance goes to the other side.
  FDecLine OffsetLeft(double distance) const;
  FDecLine OffsetRight(double distance) const;

 private:
  FDecLine OffsetBy(double distance, double turn) const;
};
