/*
 * Turns an arc into polyline points, either by a turning step in radians or by how far a chord may
 * stray from the curve. Short arcs give just their two ends; longer ones go on to the routines
 * that step round the circle.
 */
#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "geo/dec_polyline.h"
#include "geo/grid_arc.h"

namespace {

constexpr double kLargestStep = 0.7853981634;

}  // namespace

void FGridArc::ExtendPolylineByStep(FDecPolyline& polyline, double step, BOOL clear) const {
  if (!IsValid()) return;
  if (step <= 0 || step >= kLargestStep) {
    ReportLogic(step <= 0 ? "GrdArc:ExtPoly1:E001A" : "GrdArc:ExtPoly1:E001B", FormatByPicture(step, kDecimalPicture));
    return;
  }
  if (clear) polyline.Assign(FDecPolyline());
  const double sweep = GetSweepRadians();
  int steps = static_cast<int>(std::floor(sweep / step));
  // A remainder above a tenth of a step earns a step of its own: a sweep of 1.571 by 0.5 leaves
  // 0.071 and takes 4 steps, but by 0.78 leaves 0.011 and takes 2.
  if (sweep - steps * step > step / 10) ++steps;
  if (steps > 1) {
    ExtendPolylineByCount(polyline, steps, clear);
    return;
  }
  polyline.AddPoint(start_, TRUE);
  polyline.AddPoint(end_, TRUE);
}

void FGridArc::GetPolyline(FDecPolyline& polyline, double deviation, BOOL clear) const {
  if (clear) polyline.Assign(FDecPolyline());
  if (deviation <= 0.1) {
    ReportLogic("GrdArc:GetPoly:E001", CString());
    return;
  }
  if (deviation > radius_) return;
  // A chord c bulges about c * c / (8 * radius) from its circle, so a deviation of 100 at radius
  // 10000 allows chords of 2828.
  const double chord = std::sqrt(8 * deviation * radius_);
  if (IsWithinOneChord(chord)) {
    // The first chord already passes the end.
    polyline.AddPoint(start_, TRUE);
    polyline.AddPoint(end_, TRUE);
    return;
  }
  AddChordsAround(polyline, chord, start_, end_, IsClockwise(), "GrdArc:GetPoly:E003", "GrdArc:GetPoly:E004");
}

BOOL FGridArc::IsWithinOneChord(double chord) const {
  if (!IsValid() || !(chord > 0)) return FALSE;
  const double sx = start_.GetX() - centre_.GetX();
  const double sy = start_.GetY() - centre_.GetY();
  const double ex = end_.GetX() - centre_.GetX();
  const double ey = end_.GetY() - centre_.GetY();
  const double gap = std::hypot(ex - sx, ey - sy);
  // Ends on the circle, a short way apart in the arc's direction, and far from both the
  // chord's length and nothing: well clear of where rounding could decide otherwise.
  const auto onCircle = [&](double x, double y) { return std::fabs(std::hypot(x, y) - radius_) <= 0.01 * radius_; };
  if (!onCircle(sx, sy) || !onCircle(ex, ey) || gap >= chord / 4 || gap <= 1e-6 * radius_) return FALSE;
  // The sign tells which way the short gap turns. If that is against the arc's direction, the arc
  // goes the long way round and has to be stepped.
  const double turn = sx * ey - sy * ex;
  return IsClockwise() ? turn < 0 : turn > 0;
}
