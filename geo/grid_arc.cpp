/*
 * Measures, tests and traces an arc, held as a circle with two ends and a direction. The chord
 * alone cannot tell the short way round from the long one, so the sweep is found from the chord's
 * length together with the sweep class. Angles grow anticlockwise, and clockwise arcs are handled
 * by swapping the roles of the ends. Turning the arc into a polyline uses the sweep and then
 * checks that the last point really reaches the end, tracing and reporting a miss.
 */
#include "geo/grid_arc.h"

#include <algorithm>
#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "geo/angle.h"
#include "geo/dec_polyline.h"
#include "geo/grid_vector.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "geo/string_ids.h"

void FGridArc::TraceDetail() const {
  WriteTraceLine(StrDescribeDecCircle(*this));
  WriteTraceLine(StrJoin(StrDescribeDecPoint(start_), StrDescribeDecPoint(end_), StrTraceDouble(GetChord().Length()),
                         StrTraceInt(direction_)));
}

// The circle's own line must come first, so the base is called before the arc's line is written.
CString FGridArc::Dump(const CString& detail) {
  FGridCircle::Dump(detail);
  WriteTraceLine(StrJoin(StrAngleBracket(StrLoad(kIdsArcWord), CString()), StrDescribeDecPoint(start_),
                         StrDescribeDecPoint(end_), StrTraceDouble(GetChord().Length()), StrTraceInt(direction_),
                         StrTraceInt(GetSweepClass())));
  return detail;
}

// Ends and direction must change together: swapping the ends alone would describe the rest of the
// circle.
void FGridArc::Reverse() {
  std::swap(start_, end_);
  direction_ = direction_ ? kArcAnticlockwise : kArcClockwise;
}

FGridArc FGridArc::GetReversed() const {
  FGridArc reversed(*this);
  reversed.Reverse();
  return reversed;
}

// A clockwise quarter circle gives 90, an anticlockwise one -90.
float FGridArc::GetSweepDegrees() const {
  const double degrees = GetSweepRadians() * 180 / kPi;
  return static_cast<float>(IsClockwise() ? degrees : -degrees);
}

float FGridArc::GetStartDegrees() const { return FAngle::FromPoints(centre_, start_).GetClockwiseDegrees(); }

BOOL FGridArc::IsRisingAtStart() const { return IsRisingAt(start_, TRUE); }

BOOL FGridArc::IsRisingAtEnd() const { return IsRisingAt(end_, FALSE); }

BOOL FGridArc::IsRisingAt(const FGridPoint& point, BOOL belowRises) const {
  // Straight above or below the centre the direction of travel does not matter: leaving the lowest
  // point always climbs, and so does arriving at the highest.
  if (point.GetX() == centre_.GetX()) return belowRises ? point.GetY() < centre_.GetY() : point.GetY() > centre_.GetY();
  // Clockwise travel climbs west of the centre and anticlockwise travel east of it; quadrants 1
  // and 4 are taken as the western half.
  switch (GetQuadrant(point)) {
    case 1:
    case 4:
      return IsClockwise();
    case 2:
    case 3:
      return !IsClockwise();
    default:
      return FALSE;
  }
}

int FGridArc::GetSweepClass() const { return GetArcSweepClass(GetChord(), centre_, radius_, direction_); }

double FGridArc::GetSweepRadians() const {
  // Asked before validity, so equal ends give 0 without a report even when the circle is
  // undefined.
  if (IsFullCircle()) return 0;
  if (!IsValid()) {
    ReportLogic("GrdArc:Radns:E001", CString());
    return 0;
  }
  // The chord once, for the class and the length.
  const FGridLine chord = GetChord();
  const int sweepClass = GetArcSweepClass(chord, centre_, radius_, direction_);
  // Answered by the class alone, without the arcsine, which is very sensitive to small errors when
  // the half chord is close to the radius.
  if (sweepClass == kSweepHalf) return kPi;
  double half = chord.Length() / 2;
  // A tenth of a unit is forgiven for rounding: with radius 100, a half chord of 100.05 passes and
  // is clamped to 100, while 100.2 is reported and gives -1.
  if (radius_ + 0.1 < half) {
    TraceDetail();
    ReportLogic("GrdArc:Radns:E002", CString());
    return -1;
  }
  // Without the clamp a forgiven excess would give asin an argument above 1, and so NaN.
  half = std::clamp(half, 0.0, radius_);
  // Half the sweep. With radius 100 and a chord of 100 it is asin(0.5), 30 degrees, so the arc
  // sweeps 60 degrees or, the long way round, 300.
  const double s = std::asin(half / radius_);
  switch (sweepClass) {
    case kSweepLessThanHalf:
      return 2 * s;
    case kSweepMoreThanHalf:
      return kTwoPi - 2 * s;
    default:
      ReportLogic("GrdArc:Radns:E003", FormatByPicture(sweepClass, kIntegerPicture));
      return 0;
  }
}

namespace {

// Which side of direction a the direction b lies: 1 anticlockwise, -1 clockwise, 0 when the
// two are too close to parallel (or one is nought) for the sign to be sure.
int SureSide(double ax, double ay, double bx, double by) {
  const double cross = ax * by - ay * bx;
  const double scale = (std::fabs(ax) + std::fabs(ay)) * (std::fabs(bx) + std::fabs(by));
  // The limit grows with both vectors, so the answer does not depend on the unit of length.
  // Written as a negated comparison, it also returns 0 for NaN.
  if (!(std::fabs(cross) > 1e-9 * scale)) return 0;
  return cross > 0 ? 1 : -1;
}

}  // namespace

BOOL FGridArc::ContainsDirectionOf(const FDecPoint& point) const {
  if (!IsValid() || point.IsUndefined()) return FALSE;
  // Sides of the ends' directions decide most points without angles; directions near an end,
  // and half or full circles, take the angles below.
  const double ox = centre_.GetX();
  const double oy = centre_.GetY();
  const double px = point.GetX() - ox;
  const double py = point.GetY() - oy;
  const double sx = start_.GetX() - ox;
  const double sy = start_.GetY() - oy;
  const double ex = end_.GetX() - ox;
  const double ey = end_.GetY() - oy;
  // The span runs anticlockwise from the first to the second.
  const int spanSide = IsClockwise() ? SureSide(ex, ey, sx, sy) : SureSide(sx, sy, ex, ey);
  // Both sides are taken in the anticlockwise sense, so one rule below serves either direction.
  const int fromFirst = IsClockwise() ? SureSide(ex, ey, px, py) : SureSide(sx, sy, px, py);
  const int toSecond = IsClockwise() ? SureSide(px, py, sx, sy) : SureSide(px, py, ex, ey);
  // One unsure sign is enough to fall through to the angles.
  if (spanSide != 0 && fromFirst != 0 && toSecond != 0) {
    const bool after = fromFirst > 0;
    const bool before = toSecond > 0;
    // A span under half a turn needs the point past the first end and before the second; a longer
    // one needs only either. Anticlockwise from east (1, 0) to south (0, -1), the point (-1, -1)
    // is not after the first but is before the second, so it is inside; (1, -1) is neither.
    return (spanSide > 0 ? after && before : after || before) ? TRUE : FALSE;
  }
  const double toStart = FGridLine(centre_, start_).GetAngle();
  const double toEnd = FGridLine(centre_, end_).GetAngle();
  // The span runs anticlockwise from c to d.
  const double c = IsClockwise() ? toEnd : toStart;
  const double d = IsClockwise() ? toStart : toEnd;
  const double e = FGridLine(centre_, point).GetAngle();
  // When d is smaller than c, the span crosses the place where angles start over, so the point may
  // lie on either side of it.
  if (d >= c) return c <= e && e <= d;
  return e >= c || e <= d;
}

double FGridArc::GetAngleFromStart(const FDecPoint& point) const {
  const double a = FGridLine(centre_, start_).GetAngle();
  const double b = FGridLine(centre_, point).GetAngle();
  // Subtracting in the direction of travel: with the start at 90 degrees and the point at 0, a
  // clockwise arc sweeps 90, an anticlockwise one 0 + 360 - 90 = 270.
  double first = IsClockwise() ? a : b;
  const double second = IsClockwise() ? b : a;
  if (first < second) first += kTwoPi;
  return first - second;
}

// The sweep is worked out (and what it finds reported) only for a valid arc and a count.
void FGridArc::ExtendPolylineByCount(FDecPolyline& polyline, int count, BOOL clear) const {
  ExtendPolylineBySweep(polyline, count >= 0 ? GetValidSweep() : 0, count, clear);
}

void FGridArc::ExtendPolylineBySweep(FDecPolyline& polyline, double sweep, int count, BOOL clear) const {
  if (!IsValid()) return;
  // ExtendPolylineByCount passes negative counts on unchanged, so this is where they are reported.
  if (count < 0) {
    ReportLogic("GrdArc:ExtPoly2:E001", CString());
    return;
  }
  // Covers equal ends as well as the -1 that GetSweepRadians gives for a chord that is too long.
  if (sweep <= 0) {
    polyline.AddPoint(start_, TRUE);
    return;
  }
  // The vector from the centre to the start, as FGridVector takes it from that line.
  const FGridLine toStart(centre_, start_);
  // The radius is measured from the centre to the start, not read from radius_, so the points
  // begin at the start itself.
  AddPointsAlong(polyline, centre_, toStart.Length(), toStart.GetAngle(), sweep, IsClockwise(), count, clear);
  const FDecPoint last = polyline.GetLastPoint();
  // The steps follow the sweep and never look at the end, so this is the check that sweep, centre
  // and ends agree. The points stay in the polyline even when it fails.
  if (last.IsWithin(end_, 0.1)) return;
  for (int i = 0; i < polyline.GetCount(); ++i) WriteTraceLine(StrDescribeDecPoint(polyline.GetAt(i)));
  TraceDetail();
  CString detail = FormatByPicture(last.DistanceTo(end_), kDecimalPicture);
  // An empty polyline has no last point to measure from, so a text replaces the distance.
  if (polyline.IsEmpty()) detail.LoadString(kIdsNullPolygon);
  ReportLogic("GrdArc:ExtPoly2:E002", detail);
}
