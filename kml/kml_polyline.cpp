/*
 * The reshaping passes refill the polyline from a copy of itself, so each corner is worked out
 * from its original neighbours, even after the points before it were replaced. Directions are in
 * radians, anticlockwise from the positive x axis. New points get altitudes interpolated along the
 * legs, and WriteTour writes these ids as the coordinates' altitudes.
 */
#include "kml/kml_polyline.h"

#include <algorithm>
#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/import_status.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/text_file.h"
#include "geo/geo_point.h"
#include "geo/geometry_constants.h"
#include "geo/grid_arc.h"
#include "geo/projection.h"
#include "messages/trace_text.h"

namespace {

// The centre's distance from a corner whose cosine is 0.
constexpr double kCentreLimit = 1000000.0;
// Taken off the tangent length, so that neighbouring arcs never meet.
constexpr double kTangentMargin = 1.0;
// Neighbouring corners use at most 0.6 of their common leg together, so their cuts cannot meet.
// CutCorners places the altitudes with literal 0.7 and 0.3 to match.
constexpr double kCutShare = 0.3;
// The report line kind of a tour coordinate.
constexpr LONG kTourReportLine = 3;

struct Leg {
  double dx, dy, length, direction;
};

Leg LegBetween(const FDecPoint& from, const FDecPoint& to) {
  const double dx = to.GetX() - from.GetX();
  const double dy = to.GetY() - from.GetY();
  const double length = std::hypot(dx, dy);
  return Leg{dx, dy, length, length > 0 ? std::atan2(dy, dx) : 0.0};
}

// 0 .. pi.
double TurnAngle(double d1, double d2) {
  // Directions of 170 and -170 degrees differ by 340, the long way round; the turn is 20.
  const double x = std::fabs(d1 - d2);
  return x < kTwoPi - x ? x : kTwoPi - x;
}

// Right turns are clockwise with the northing upwards.
bool TurnsClockwise(const Leg& in, const Leg& out) { return in.dx * out.dy - in.dy * out.dx < 0; }

// A negative distance moves the opposite way, which CutCorners uses for its second point.
FDecPoint Moved(const FDecPoint& from, double distance, double direction) {
  return FDecPoint(from.GetX() + distance * std::cos(direction), from.GetY() + distance * std::sin(direction));
}

// The arc's points at the step angle: whole steps in the sweep, one more for a rest above a tenth
// of a step; one step or fewer gives the two ends. A step outside (0, pi/4) gives no points.
void StepArc(const FGridArc& arc, double step, FDecPolyline& points) {
  if (step <= 0 || step >= kPi / 4) {
    ReportLogic(step <= 0 ? "GrdArc:ExtPoly1:E001A" : "GrdArc:ExtPoly1:E001B", FormatByPicture(step, kDecimalPicture));
    return;
  }
  const double sweep = arc.GetSweepRadians();
  int steps = static_cast<int>(std::floor(sweep / step));
  // At steps of 5 degrees a sweep of 91 gives 19 steps, while 90.4 stays at 18.
  if (sweep - steps * step > step / 10) ++steps;
  if (steps <= 1) {
    points.AddPoint(arc.GetStart(), TRUE);
    points.AddPoint(arc.GetEnd(), TRUE);
    return;
  }
  arc.ExtendPolylineByCount(points, steps, TRUE);
}

}  // namespace

void FKMLPolyline::AddPointWithValue(const FDecPoint& point, LONG value) {
  AddPoint(FDecPoint(point.GetX(), point.GetY(), value), TRUE);
}

void FKMLPolyline::Smooth(double limit, double angle) {
  if (limit <= 0) {
    ReportLogic("KMLPoly:Smth:E001", FormatByPicture(limit, kDecimalPicture));
    return;
  }
  const FGridPolyline copy(*this);
  RemoveAll();
  const int n = copy.GetCount();
  for (int i = 0; i < n; ++i) {
    const FGridPoint v = copy.GetAt(i);
    if (i == 0 || i == n - 1) {
      AddPointWithValue(v, v.GetId());
      continue;
    }
    const FGridPoint a = copy.GetAt(i - 1);
    const FGridPoint b = copy.GetAt(i + 1);
    const Leg in = LegBetween(a, v);
    const Leg out = LegBetween(v, b);
    const double turn = TurnAngle(in.direction, out.direction);
    const double shorter = in.length < out.length ? in.length : out.length;
    // Legs of 300 and 2000 with a limit of 250 give 150 - 1 = 149. A result above 0 also means
    // that both legs are longer than 2, so the divisions by their lengths below are never by zero.
    const double tangent = (limit < shorter / 2 ? limit : shorter / 2) - kTangentMargin;
    const bool foldsBack = in.dx * out.dy - in.dy * out.dx == 0;
    if (turn < angle || tangent <= 0 || foldsBack) {
      AddPointWithValue(v, v.GetId());
      continue;
    }
    const FDecPoint p1 = Moved(v, tangent, in.direction + kPi);
    const FDecPoint p2 = Moved(v, tangent, out.direction);
    // The centre on the inner bisector, between the directions back along each leg.
    const double backIn = in.direction + kPi;
    double bisector = (backIn + out.direction) / 2;
    // The plain mean points outwards when the directions are more than pi apart: for 270 and 0
    // degrees it is 135, and half a turn more gives the inner 315.
    if (std::fabs(backIn - out.direction) > kPi) bisector += kPi;
    const double reach = SafeDivide(tangent, std::cos((kPi - turn) / 2), kCentreLimit);
    const FDecPoint centre = Moved(v, reach, bisector);
    const FGridArc arc(FDecLine(p1, p2), FGridCircle(centre, centre.DistanceTo(p1)),
                       TurnsClockwise(in, out) ? kArcClockwise : kArcAnticlockwise);
    FDecPolyline points;
    StepArc(arc, angle, points);

    // With altitudes 1000, 1200 and 1100, legs of 1000 and a tangent of 249, the tangent points
    // get 1200 - 50 = 1150 and 1200 - 25 = 1175.
    const LONG va = v.GetId() - RoundToNearestInt(tangent / in.length * (v.GetId() - a.GetId()));
    const LONG vb = v.GetId() + RoundToNearestInt(tangent / out.length * (b.GetId() - v.GetId()));
    const int m = points.GetCount();
    // The step is whole, so the last arc point can miss vb: 25 / 18 rounds to 1, and 1150 ends at
    // 1168. When StepArc refuses the angle, m is 0 and the corner drops out.
    const LONG step = m > 1 ? RoundedIntegerDivision(vb - va, m - 1, FALSE) : 0;
    for (int j = 0; j < m; ++j) AddPointWithValue(points.GetAt(j), va + j * step);
  }
}

void FKMLPolyline::AverageCorners() {
  if (GetCount() <= 2) return;
  const FGridPolyline copy(*this);
  RemoveAll();
  const int n = copy.GetCount();
  AddPointWithValue(copy.GetAt(0), copy.GetAt(0).GetId());
  for (int i = 1; i < n - 1; ++i)
    AddPointWithValue(FDecLine(copy.GetAt(i - 1), copy.GetAt(i + 1)).GetMidpoint(), copy.GetAt(i).GetId());
  AddPointWithValue(copy.GetAt(n - 1), copy.GetAt(n - 1).GetId());
}

void FKMLPolyline::CutCorners(double limit) {
  const FGridPolyline copy(*this);
  RemoveAll();
  const int n = copy.GetCount();
  if (n == 0) return;
  AddPointWithValue(copy.GetAt(0), copy.GetAt(0).GetId());
  for (int i = 1; i < n - 1; ++i) {
    const FGridPoint a = copy.GetAt(i - 1);
    const FGridPoint v = copy.GetAt(i);
    const FGridPoint b = copy.GetAt(i + 1);
    const Leg in = LegBetween(a, v);
    const Leg out = LegBetween(v, b);
    double beta = out.direction < in.direction ? (in.direction + out.direction - kPi) / 2
                                               : (in.direction + out.direction + kPi) / 2;
    beta = std::fmod(beta + kTwoPi, kTwoPi);
    // A quarter turn from the inner bisector to the incoming side: a left turn from north to west
    // has its bisector at 225 degrees and across at 315.
    const double across = beta + (TurnsClockwise(in, out) ? -kHalfPi : kHalfPi);
    const double before = std::min(limit, kCutShare * in.length);
    const double after = std::min(limit, kCutShare * out.length);
    AddPointWithValue(Moved(v, before, across), static_cast<LONG>(a.GetId() + 0.7 * (v.GetId() - a.GetId())));
    AddPointWithValue(Moved(v, -after, across), static_cast<LONG>(v.GetId() + 0.3 * (b.GetId() - v.GetId())));
  }
  // A single point was already added as the first.
  if (n > 1) AddPointWithValue(copy.GetAt(n - 1), copy.GetAt(n - 1).GetId());
}

int FKMLPolyline::WriteTour(FTextFile* file, const FProjection* projection, FImportStatus* report) {
  if (!file) return 0;
  const BOOL reporting = FFlagOption("REPORTS,KML,0,tour").IsSet();
  for (int i = 0; i < GetCount(); ++i) {
    const FGridPoint point = GetAt(i);
    const FGeoPoint geo = projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
    const CString line = geo.GetKMLString(point.GetId());
    // Leaving before the report line keeps a coordinate that failed to be written out of the
    // report.
    if (!file->WriteLine(line, 0)) break;
    if (reporting && report) report->AddReportLine(kTourReportLine, "(" + geo.Format() + ") " + StrTraceText(line));
  }
  return 1;
}
