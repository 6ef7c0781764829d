/*
 * Merges points into a list ordered by angle along an arc, one walk serving both the nearness test
 * and the search for the place.
 */
#include "geo/grid_arc.h"
#include "geo/gridpoint_list.h"

void FGridpointList::InsertAlongArc(const FDecPoint& point, const FGridArc& arc) {
  constexpr double kNear = 60;
  if (point.IsUndefined() || point.IsWithin(arc.GetStart(), kNear) || point.IsWithin(arc.GetEnd(), kNear)) return;
  const double angle = arc.GetAngleFromStart(point);
  FGridpointUpdator updator(this);
  while (updator.Next()) {
    const FGridPoint* listed = updator.Get();
    // Comes before the angle test so that the first point past the insertion place is checked for
    // nearness too.
    if (listed->IsWithin(point, kNear)) return;
    if (arc.GetAngleFromStart(*listed) > angle) {
      updator.InsertCopyBefore(point);
      return;
    }
  }
  AddPoint(point);
}

void FGridpointList::InsertLineEnds(const FDecLine& line, const FGridArc& arc) {
  InsertAlongArc(line.GetStart(), arc);
  InsertAlongArc(line.GetEnd(), arc);
}
