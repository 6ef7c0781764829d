/*
 * Builds circles from rectangles and point lists, tests points against them and cuts them with
 * lines. The line crossings share one path: the line is moved so that the centre becomes the
 * origin, a helper solves the quadratic, and the results are moved back. AddPointsAlong steps a
 * turning vector into a polyline; it takes only the validity check from the circle, since origin,
 * length and angle come from the caller.
 */
#include "geo/grid_circle.h"

#include <cmath>

#include "geo/angle.h"
#include "geo/dec_polyline.h"
#include "geo/grid_vector.h"
#include "geo/gridpoint_list.h"
#include "geo/string_ids.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FGridCircle::FGridCircle(const FDecRect& rect) {
  if (rect.IsUndefined() || rect.IsEmpty()) return;
  centre_ = rect.GetCentre();
  // Half the diagonal: a rectangle 20 wide and 10 high gives sqrt(500) / 2 = sqrt(125).
  radius_ = rect.GetFirst().DistanceTo(rect.GetSecond()) / 2;
}

// The circle starts unset, so Contains is FALSE for the first point. A single point, or points on
// one level, leave the bounds empty and the circle unset until a later point gives them both width
// and height. With (0, 0) and (30, 40) the centre is (15, 20) and the radius 25.
FGridCircle::FGridCircle(const FGridpointList& points) {
  FGridRect bounds;
  for (int i = 0; i < points.GetPointCount(); ++i) {
    const FGridPoint point = points.GetAt(i);
    if (Contains(point)) continue;
    bounds.Include(point);
    *this = FGridCircle(static_cast<const FDecRect&>(bounds));
  }
}

FGridRect FGridCircle::GetBounds() const {
  return FGridRect(FGridPoint(GetWestPoint().GetX(), GetNorthPoint().GetY()),
                   FGridPoint(GetEastPoint().GetX(), GetSouthPoint().GetY()));
}

FGridRect FGridCircle::GetBoundsWithMargin(double margin) const {
  FGridRect bounds = GetBounds();
  if (margin != 0) bounds.Inflate(margin, margin);
  return bounds;
}

CString FGridCircle::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrAngleBracket(StrLoad(kIdsCircleWord), CString()), StrQuoted(Describe(), false),
                         StrDescribeDecPoint(centre_), StrTraceDouble(radius_)));
  // The detail goes back to the caller unchanged and is not part of the trace line.
  return detail;
}

int FGridCircle::GetQuadrant(const FDecPoint& point) const {
  if (centre_.IsUndefined() || point.IsUndefined()) return 0;
  return FGridPoint(point.Minus(centre_)).GetQuadrant();
}

BOOL FGridCircle::Contains(const FDecPoint& point) const {
  // The squared distance is 0 when either point is undefined, so without this check an unset
  // circle (radius -1, limit 0.81) would seem to contain everything.
  if (centre_.IsUndefined() || point.IsUndefined()) return FALSE;
  return centre_.DistanceSquaredTo(point) <= (radius_ + 0.1) * (radius_ + 0.1);
}

BOOL FGridCircle::ContainsAll(const FGridpointList& points) const {
  for (int i = 0; i < points.GetPointCount(); ++i)
    if (!Contains(points.GetAt(i))) return FALSE;
  // An empty list counts as contained, even for an unset circle.
  return TRUE;
}

BOOL FGridCircle::IsOnCircle(const FDecPoint& point) const {
  if (point.IsUndefined() || !IsDefined()) return FALSE;
  // The tolerance applies to squares, so the accepted band narrows as the radius grows, to roughly
  // 0.1 / (2 * radius) each side: about 0.01 for radius 5.
  return std::fabs(GetRadiusSquared() - centre_.DistanceSquaredTo(point)) <= 0.1;
}

FGridPoint FGridCircle::ProjectPoint(const FDecPoint& point) const {
  // The centre has no direction, and its distance of 0 would be the divisor below.
  if (!IsDefined() || point.IsUndefined() || point == centre_) return FGridPoint();
  const double factor = radius_ / centre_.DistanceTo(point);
  return FGridPoint(centre_.GetX() + (point.GetX() - centre_.GetX()) * factor,
                    centre_.GetY() + (point.GetY() - centre_.GetY()) * factor);
}

FGridLine FGridCircle::GetRadiusLineTowards(const FDecPoint& point, BOOL toCircle) const {
  const FGridLine line(centre_, point);
  // Without two defined ends there is no direction to stretch along, so the line goes back as it
  // is.
  if (!toCircle || !line.HasBothEnds()) return line;
  return FGridLine(centre_, FDecVector(line, radius_).GetEndPoint(-1));
}

FGridLine FGridCircle::GetHorizontalChord(double y) const {
  const double dy = y - centre_.GetY();
  // The square of half the chord. Radius 5 gives 0 at dy = 5, a chord of no length, and -11 at dy
  // = 6, a miss.
  const double h = radius_ * radius_ - dy * dy;
  if (centre_.IsUndefined() || IsUndefinedDecCoordinate(y) || h < 0) return FGridLine();
  const double w = std::sqrt(h);
  return FGridLine(FGridPoint(centre_.GetX() - w, y), FGridPoint(centre_.GetX() + w, y));
}

FGridLine FGridCircle::GetVerticalChord(double x) const {
  const double dx = x - centre_.GetX();
  const double h = radius_ * radius_ - dx * dx;
  if (centre_.IsUndefined() || IsUndefinedDecCoordinate(x) || h < 0) return FGridLine();
  const double w = std::sqrt(h);
  return FGridLine(FGridPoint(x, centre_.GetY() + w), FGridPoint(x, centre_.GetY() - w));
}

namespace {

// The two roots of (m² + 1) t² + 2 m b t + b² - r² = 0 along the line u = m t + b; false
// when the line misses the circle.
bool CrossingParameters(double m, double b, double r, double& t1, double& t2) {
  // For m = 1, b = 1, r = 5: q = 2, k = 0.5, d = 12.25, so t1 = -4 and t2 = 3, the points (-4, -3)
  // and (3, 4).
  const double q = m * m + 1;
  const double k = m * b / q;
  const double d = (m * m * b * b / q + r * r - b * b) / q;
  // A NaN compares false with 0, so it needs its own test to count as a miss.
  if (d < 0 || std::isnan(d)) return false;
  t1 = -std::sqrt(d) - k;
  t2 = std::sqrt(d) - k;
  return true;
}

}  // namespace

FGridLine FGridCircle::CrossShallowLine(const FDecLine& line, BOOL onSegment) const {
  const FDecLine moved = line.MakeRelativeTo(centre_);
  const double m = moved.GetSlope();
  const double b = moved.GetYAxisCrossing().GetY();
  double x1 = 0;
  double x2 = 0;
  if (!CrossingParameters(m, b, radius_, x1, x2)) return FGridLine();
  FGridPoint first(x1, m * x1 + b);
  FGridPoint second(x2, m * x2 + b);
  // Each crossing is judged alone, so a segment that ends inside the circle gives a line with one
  // undefined end.
  if (onSegment && !moved.IsXWithin(x1)) first = FGridPoint();
  if (onSegment && !moved.IsXWithin(x2)) second = FGridPoint();
  return FGridLine(first.Plus(centre_), second.Plus(centre_));
}

FGridLine FGridCircle::CrossSteepLine(const FDecLine& line, BOOL onSegment) const {
  const FDecLine moved = line.MakeRelativeTo(centre_);
  // Easting as a function of northing, so a vertical line has m = 0 instead of an unbounded slope.
  const double m = moved.GetInverseSlope();
  const double b = moved.GetXAxisCrossing().GetX();
  double y1 = 0;
  double y2 = 0;
  if (!CrossingParameters(m, b, radius_, y1, y2)) return FGridLine();
  FGridPoint first(m * y1 + b, y1);
  FGridPoint second(m * y2 + b, y2);
  if (onSegment && !moved.IsYWithin(y1)) first = FGridPoint();
  if (onSegment && !moved.IsYWithin(y2)) second = FGridPoint();
  return FGridLine(first.Plus(centre_), second.Plus(centre_));
}

void FGridCircle::AddPointsAlong(FDecPolyline& polyline, const FGridVector& vector, double sweep, BOOL clockwise,
                                 int count, BOOL clear) const {
  AddPointsAlong(polyline, vector.GetOrigin(), vector.GetMagnitude(), vector.GetAngleValue(), sweep, clockwise, count,
                 clear);
}

void FGridCircle::AddPointsAlong(FDecPolyline& polyline, const FDecPoint& origin, double length, double angle,
                                 double sweep, BOOL clockwise, int count, BOOL clear) const {
  // This comes before the clearing, so a refused call leaves the polyline as it was even with
  // clear set.
  if (!IsDefined() || count <= 0) return;
  if (clear) polyline.Assign(FDecPolyline());
  polyline.Reserve(polyline.GetCount() + count + 1);
  // The vector turned and its tip taken as FVector::Rotate and FDecVector::GetEndPoint do it,
  // without a vector object per point: the track's interpolation steps thousands of arcs.
  const double start = NormaliseAngle(angle);
  for (int i = 0; i <= count; ++i) {
    // Taken from i each time rather than summed, so rounding does not build up and the last step
    // lands on the whole sweep.
    const double delta = i * sweep / count;
    const double turned = NormaliseAngle(clockwise ? start - delta : start + delta);
    polyline.AddPoint(FDecPoint(origin.GetX() + std::cos(turned) * length, origin.GetY() + std::sin(turned) * length),
                      FALSE);
  }
}
