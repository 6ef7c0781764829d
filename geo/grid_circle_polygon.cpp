#include <cmath>

#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "geo/dec_polyline.h"
#include "geo/grid_circle.h"
#include "geo/grid_vector.h"

namespace {

constexpr int kMostRingPoints = 10000;
// A step of a quarter turn or more would cut corners off the circle.
constexpr double kLargestStep = 0.7853981634;

}  // namespace

void FGridCircle::GetPolygon(FDecPolyline& polyline, double deviation) const {
  if (deviation <= 0.1) {
    ReportLogic("GrdCirc:GetPoly:E001", CString());
    return;
  }
  if (deviation > radius_) return;
  polyline.Assign(FGridPolygon());
  // The chord whose sagitta is the deviation.
  AddChordsAround(polyline, std::sqrt(8 * deviation * radius_), GetNorthPoint(), GetNorthPoint(), TRUE,
                  "GrdCirc:GetPoly:E003", "GrdCirc:GetPoly:E004");
}

void FGridCircle::AddChordsAround(FDecPolyline& polyline, double chord, const FGridPoint& start, const FGridPoint& end,
                                  BOOL clockwise, const char* fullSite, const char* undefinedSite) const {
  const int before = polyline.GetCount();
  const double turn = clockwise ? -kHalfPi : kHalfPi;
  // The walk ends where it passes the end's bearing, wherever the end lies on it: real files
  // round an arc's end to whole seconds, a few metres off the circle, often inside it.
  FGridLine endRadius(centre_, end);
  const double reach = centre_.DistanceTo(end);
  if (reach > 0 && reach < 2 * radius_) {
    const double stretch = 2 * radius_ / reach;
    endRadius = FGridLine(centre_, FGridPoint(centre_.GetX() + (end.GetX() - centre_.GetX()) * stretch,
                                              centre_.GetY() + (end.GetY() - centre_.GetY()) * stretch));
  }
  FGridPoint p = start;
  for (;;) {
    if (polyline.GetCount() >= kMostRingPoints) {
      ReportLogic(fullSite, CString());
      return;
    }
    if (p.IsUndefined()) {
      ReportLogic(undefinedSite, CString());
      return;
    }
    polyline.AddPoint(p, TRUE);
    const double a = FGridLine(centre_, p).GetAngle() + turn;
    const FGridPoint tip(p.GetX() + chord * std::cos(a), p.GetY() + chord * std::sin(a));
    p = GetRadiusLineTowards(tip, TRUE).GetEndPoint();
    if (polyline.GetCount() == before + 1 && start == end) continue;
    if (FGridLine(polyline.GetLastPoint(), p).Intersection(endRadius, TRUE).IsDefined()) {
      polyline.AddPoint(end, TRUE);
      return;
    }
  }
}

void FGridCircle::ExtendPolylineByStep(FDecPolyline& polyline, double step, BOOL clear) const {
  if (step <= 0 || step >= kLargestStep) {
    ReportLogic(step <= 0 ? "GrdCirc:ExtPoly1:E001A" : "GrdCirc:ExtPoly1:E001B", FormatByPicture(step, kDecimalPicture));
    return;
  }
  int steps = static_cast<int>(std::floor(kTwoPi / step));
  if (kTwoPi - steps * step > step / 10) ++steps;
  AddPointsAlong(polyline, FGridVector(radius_, kHalfPi, centre_), kTwoPi, TRUE, steps, clear);
}
