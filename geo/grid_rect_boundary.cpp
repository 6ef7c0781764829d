#include "geo/grid_arc.h"
#include "geo/grid_polyline.h"
#include "geo/grid_rect.h"

namespace {

constexpr const char* kCornersName = "polyBoundary";

// Round the boundary as an arc about the centre: each side's far corner is taken while the
// arc from the one point to the other still covers its direction.
FGridPolyline BoundaryCorners(const FGridRect& rect, const FDecPoint& from, const FDecPoint& to, BOOL clockwise) {
  FGridPolyline corners(kCornersName);
  if (from.IsUndefined() || to.IsUndefined()) return corners;
  const FGridArc arc(rect.GetCentre(), from, to, clockwise ? kArcClockwise : kArcAnticlockwise);
  const int first = rect.GetExitSide(from);
  int side = first;
  do {
    const FGridPoint corner = rect.GetSideEnd(side, clockwise);
    if (!arc.ContainsDirectionOf(corner)) break;
    corners.AddPoint(corner, TRUE);
    side = FGridRect::GetNextSide(side, clockwise);
  } while (side != first);
  return corners;
}

FGridPolyline BoundaryPath(const FGridRect& rect, const FDecPoint& from, const FDecPoint& to, BOOL clockwise,
                           const char* name) {
  FGridPolyline path(name);
  if (from.IsUndefined() || to.IsUndefined()) return path;
  path.AddPoint(from, TRUE);
  path.AddPoints(BoundaryCorners(rect, from, to, clockwise), TRUE);
  path.AddPoint(to, TRUE);
  return path;
}

}  // namespace

FGridPolyline FGridRect::BoundaryCornersClockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryCorners(*this, from, to, TRUE);
}

FGridPolyline FGridRect::BoundaryCornersAnticlockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryCorners(*this, from, to, FALSE);
}

FGridPolyline FGridRect::BoundaryPathClockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryPath(*this, from, to, TRUE, "polyClockwise");
}

FGridPolyline FGridRect::BoundaryPathAnticlockwise(const FDecPoint& from, const FDecPoint& to) const {
  return BoundaryPath(*this, from, to, FALSE, "polyAnticlock");
}

BOOL FGridRect::ContainsArc(const FGridArc& arc) const { return ContainsRect(arc.GetBounds()); }

BOOL FGridRect::ContainsCircle(const FGridCircle& circle) const { return ContainsRect(circle.GetBounds()); }
