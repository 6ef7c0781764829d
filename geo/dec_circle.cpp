/*
 * Builds circles and arcs from a chord and a near point, and measures how far an arc sweeps. An
 * arc hands its start and end to the circle's constructor as the chord, which settles centre and
 * radius. GetSweepRadians then takes the sweep class from the chord's length and the turn of the
 * triangle, and the angle from half the chord over the radius.
 */
#include "geo/dec_circle.h"

#include <algorithm>
#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "geo/angle.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

FDecCircle::FDecCircle(const FDecLine& chord, const FDecPoint& near) {
  if (!chord.HasBothEnds() || near.IsUndefined()) return;
  // A chord without length has no perpendicular bisector to search, so the near point itself
  // becomes the centre.
  if (chord.IsDegenerate()) {
    centre_ = near;
    radius_ = near.DistanceTo(chord.GetStart());
    return;
  }
  const double radius = (near.DistanceTo(chord.GetEnd()) + near.DistanceTo(chord.GetStart())) / 2;
  const FDecPoint middle = chord.GetMidpoint();
  // The search runs relative to the chord's midpoint, and the chosen centre is moved back at the
  // end.
  const FDecLine relative = chord.MakeRelativeTo(middle);
  const FDecPoint q = near.Minus(middle);
  // The squared height of the centre above the chord, by Pythagoras: chord (0, 0) to (10, 0) with
  // near point (5, 5) gives 50 - 25 = 25, so the candidates are (0, 5) and (0, -5) from the
  // midpoint. Rounding can take the difference below 0, where the square root has no value.
  const double h2 = std::max(radius * radius - relative.GetStart().DistanceSquared(), 0.0);
  const double dx = chord.Width();
  const double dy = chord.GetDeltaY();
  FDecPoint first;
  FDecPoint second;
  // The two points of the perpendicular bisector at the height that puts both ends at the
  // radius; when the radius is short of half the chord they fall on the midpoint.
  if (chord.IsShallow()) {
    // The larger extent of the chord is the divisor in either branch, which keeps k between -1 and
    // 1.
    const double k = -(dy / dx);
    const double t = std::sqrt(h2 / (k * k + 1));
    first = FDecPoint(t * k, t);
    second = FDecPoint(-t * k, -t);
  } else {
    const double k = -(dx / dy);
    const double t = std::sqrt(h2 / (k * k + 1));
    first = FDecPoint(t, t * k);
    second = FDecPoint(-t, -t * k);
  }
  centre_ = q.Nearer(first, second);
  centre_.Offset(middle);
  centre_.Clear();
  radius_ = radius;
}

CString FDecCircle::Dump(const CString& detail) {
  WriteTraceLine(StrJoin(StrQuoted(Describe(), false), StrDescribeDecPoint(centre_), StrTraceDouble(radius_)));
  return detail;
}

FDecArc::FDecArc(const FDecPoint& near, const FDecPoint& start, const FDecPoint& end, LONG direction)
    : FDecCircle(FDecLine(start, end), near), start_(start), end_(end), direction_(direction) {}

// The centre of the bounds serves as the near point, so the radius is the mean distance of the two
// points from it, whatever the size of the bounds.
FDecArc FDecArc::FromPixelArc(const RECT& bounds, const FPoint& first, const FPoint& second) {
  return FDecArc(FDecPoint::FromPixel(FRect(bounds).Centre(), -1), FDecPoint::FromPixel(first, -1),
                 FDecPoint::FromPixel(second, -1), 0);
}

namespace {

// The turn of the triangle of the chord's ends and the centre, found as the polygon of those
// points finds it (at its highest corner, repeats left out), without building the polygon:
// every arc drawn asks this.
bool IsTriangleClockwise(const FDecLine& chord, const FDecPoint& centre) {
  // The corners where they lie, not copies.
  const FDecPoint* corners[3] = {};
  int count = 0;
  // Compares a corner just with the one before it, so the centre can still repeat the chord's
  // start.
  const auto add = [&](const FDecPoint& point) {
    if (point.IsUndefined() || (count > 0 && *corners[count - 1] == point)) return;
    corners[count++] = &point;
  };
  if (chord.HasBothEnds()) {
    add(chord.GetFirst());
    add(chord.GetSecond());
  }
  add(centre);
  if (count < 3) return false;
  // On a tie the first of the highest corners is kept.
  int highest = 0;
  for (int i = 1; i < 3; ++i) {
    if (corners[i]->GetY() > corners[highest]->GetY()) highest = i;
  }
  const FDecPoint& top = *corners[highest];
  const auto samePlace = [&](const FDecPoint& p) { return p.GetX() == top.GetX() && p.GetY() == top.GetY(); };
  const FDecPoint& after = *corners[(highest + 1) % 3];
  const FDecPoint& before = *corners[(highest + 2) % 3];
  // Where one neighbour lies on the top corner itself, the other stands in for it, as a side
  // without length has no direction.
  const FDecPoint& next = samePlace(after) ? before : after;
  const FDecPoint& previous = samePlace(before) ? after : before;
  // A level side running left from the top is anticlockwise. atan2 gives pi for it, which the
  // comparison below would take for clockwise.
  if (next.GetY() == top.GetY() && next.GetX() < top.GetX()) return false;
  const double out = Atan2OrZero(next.GetY() - top.GetY(), next.GetX() - top.GetX());
  const double in = Atan2OrZero(top.GetY() - previous.GetY(), top.GetX() - previous.GetX());
  // For (0, 1), (1, 0), (0, 0) the way in is pi / 2, its reverse -pi / 2 and the way out -pi / 4,
  // which lies above: clockwise.
  return out > ReverseAngle(in);
}

}  // namespace

int GetArcSweepClass(const FDecLine& chord, const FDecPoint& centre, double radius, LONG direction) {
  // An exact comparison, without tolerance: a chord slightly off the diameter is classed by the
  // triangle.
  if (chord.GetLengthSquared() == 4 * radius * radius) return kSweepHalf;
  return IsTriangleClockwise(chord, centre) == (direction != 0) ? kSweepLessThanHalf : kSweepMoreThanHalf;
}

int FDecArc::GetSweepClass() const { return GetArcSweepClass(GetChord(), centre_, radius_, direction_); }

double FDecArc::GetSweepRadians() const {
  // Comes before the measuring, as a full turn has a chord of length 0, which the arcsine would
  // read as no sweep.
  if (start_.IsDefined() && start_ == end_) return -1;
  if (!IsValid()) {
    ReportLogic("DecArc:Radns:E001", CString());
    return 0;
  }
  const int sweepClass = GetSweepClass();
  if (sweepClass == kSweepHalf) return kPi;
  double half = GetChord().GetLength() / 2;
  if (radius_ + 0.1 < half) {
    ReportLogic("DecArc:Radns:E002", StrDescribeDecArc(*this));
    return -1;
  }
  // A radius up to 0.1 short of half the chord is let through above. With radius 5 and half 5.05
  // the clamp gives the arcsine 1 instead of 1.01, for which it has no value.
  half = std::clamp(half, 0.0, radius_);
  // Half the chord over the radius is the sine of half the sweep: a quarter of the unit circle
  // gives 0.7071, pi / 4 and so pi / 2.
  const double sweep = 2 * std::asin(SafeDivide(half, radius_, kSlopeLimit));
  switch (sweepClass) {
    case kSweepLessThanHalf:
      return sweep;
    case kSweepMoreThanHalf:
      return kTwoPi - sweep;
    default:
      ReportLogic("DecArc:Radns:E003", FormatByPicture(sweepClass, kIntegerPicture));
      return -1;
  }
}

CString FDecArc::Dump(const CString& detail) {
  FDecCircle::Dump(detail);
  WriteTraceLine(StrJoin(StrDescribeDecPoint(start_), StrDescribeDecPoint(end_), StrTraceDouble(GetChord().GetLength()),
                         StrTraceInt(GetSweepClass()), StrTraceInt(direction_)));
  return detail;
}

CString StrDescribeDecCircle(const FDecCircle& circle) {
  return StrAngleBracket(StrJoin(StrDescribeDecPoint(circle.GetCentre()), StrTraceDouble(circle.GetRadius())), CString());
}

CString StrDescribeDecArc(const FDecArc& arc) {
  return StrAngleBracket(StrJoin(StrDescribeDecPoint(arc.GetCentre()), StrTraceDouble(arc.GetRadius()),
                                 StrDescribeDecPoint(arc.GetStartPoint()), StrDescribeDecPoint(arc.GetEndPoint()),
                                 StrTraceInt(arc.GetDirection())),
                         CString());
}
