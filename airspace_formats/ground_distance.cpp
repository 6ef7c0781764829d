/*
 * Converts distances between ground metres and the chart grid's metres at a point, and tests
 * whether shapes stay within the projection's bounds. Each call fetches the chart airspace's
 * projection anew, so a result fits only the chart that was current then.
 */
#include "airspace_formats/ground_distance.h"

#include <cmath>

#include "airspace/airspace.h"
#include "geo/grid_point.h"
#include "geo/grid_rect.h"
#include "geo/projection.h"

namespace {

const FProjection* ChartProjection() {
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  return airspace ? airspace->GetProjection() : nullptr;
}

}  // namespace

double GroundToGridAt(const FGridPoint& at, double metres) {
  const FProjection* projection = ChartProjection();
  // The negated comparison holds for NaN too, which a plain metres <= 0 would let through to the
  // projection.
  if (!projection || at.IsUndefined() || !(metres > 0)) return metres;
  return projection->GroundToGrid(projection->GridToGeo(at), metres);
}

bool CircleLeavesTheWorld(const FGridPoint& centre, double groundMetres) {
  // NaN and infinity fail this comparison as well, and are turned away even without a chart.
  if (!(groundMetres <= kLargestGroundRadius)) return true;
  if (!ChartProjection() || centre.IsUndefined()) return false;
  const double radius = GroundToGridAt(centre, groundMetres);
  if (!std::isfinite(radius)) return true;
  return !InsideTheWorld(FGridRect(centre, radius));
}

bool InsideTheWorld(const FGridRect& bounds) {
  const FProjection* projection = ChartProjection();
  if (!projection || projection->GetGridBounds().IsUndefined()) return true;
  return projection->GetGridBounds().ContainsRect(bounds) != 0;
}

double GridToGroundAt(const FGridPoint& at, double metres) {
  const FProjection* projection = ChartProjection();
  if (!projection || at.IsUndefined() || !(metres > 0)) return metres;
  return projection->GridToGround(projection->GridToGeo(at), metres);
}
