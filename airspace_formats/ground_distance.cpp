#include "airspace_formats/ground_distance.h"

#include "airspace/airspace.h"
#include "geo/grid_point.h"
#include "geo/projection.h"

namespace {

const FProjection* ChartProjection() {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  return airspace ? airspace->GetProjection() : nullptr;
}

}  // namespace

double GroundToGridAt(const FGridPoint& at, double metres) {
  const FProjection* projection = ChartProjection();
  if (!projection || at.IsUndefined() || !(metres > 0)) return metres;
  return projection->GroundToGrid(projection->GridToGeo(at), metres);
}

double GridToGroundAt(const FGridPoint& at, double metres) {
  const FProjection* projection = ChartProjection();
  if (!projection || at.IsUndefined() || !(metres > 0)) return metres;
  return projection->GridToGround(projection->GridToGeo(at), metres);
}
