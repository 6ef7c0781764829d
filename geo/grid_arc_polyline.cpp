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
  AddChordsAround(polyline, std::sqrt(8 * deviation * radius_), start_, end_, IsClockwise(), "GrdArc:GetPoly:E003",
                  "GrdArc:GetPoly:E004");
}
