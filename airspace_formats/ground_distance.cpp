#include "airspace_formats/ground_distance.h"

#include <cmath>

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

bool CircleLeavesTheWorld(const FGridPoint& centre, double groundMetres) {
  if (!(groundMetres <= kLargestGroundRadius)) return true;
  const FProjection* projection = ChartProjection();
  if (!projection || centre.IsUndefined()) return false;
  const double radius = GroundToGridAt(centre, groundMetres);
  if (!std::isfinite(radius)) return true;
  const double dx[] = {radius, -radius, 0, 0};
  const double dy[] = {0, 0, radius, -radius};
  for (int i = 0; i < 4; ++i) {
    const FGeoPoint side = projection->GridToGeo(FGridPoint(centre.GetX() + dx[i], centre.GetY() + dy[i]));
    if (side.IsUndefined() || !(std::fabs(side.GetLatitude()) <= 90) || !(std::fabs(side.GetLongitude()) <= 180))
      return true;
  }
  return false;
}

double GridToGroundAt(const FGridPoint& at, double metres) {
  const FProjection* projection = ChartProjection();
  if (!projection || at.IsUndefined() || !(metres > 0)) return metres;
  return projection->GridToGround(projection->GridToGeo(at), metres);
}
