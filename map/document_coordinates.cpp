// The map document's conversions through the projection of the current chart.
#include "charts/chart.h"
#include "geo/geo_rect.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "map/map_document.h"

namespace {

// The application's projection of the id; id 1 stands for the chart's own.
const FProjection* ChartProjection(const FChart* chart, DWORD id) {
  if (!chart) return nullptr;
  if (id == 1) return chart->GetProjection();
  return FindProgramProjection(id);
}

}  // namespace

FGridPoint ROroDocument::GeoToGrid(const FGeoPoint& point) const {
  const FProjection* projection = ChartProjection(GetCurrentChart(), 1);
  return projection ? projection->GeoToGrid(point) : FGridPoint::Undefined();
}

FGridRect ROroDocument::GeoRectToGrid(const FGeoRect& rect) const {
  const FProjection* projection = ChartProjection(GetCurrentChart(), 1);
  if (!projection) return FGridRect(FGridPoint::Undefined(), FGridPoint::Undefined());
  return projection->GeoRectToGrid(rect);
}

FGeoPoint ROroDocument::GridToGeo(const FGridPoint& point, DWORD projectionId) const {
  const FProjection* projection = ChartProjection(GetCurrentChart(), projectionId);
  return projection ? projection->GridToGeo(point) : FGeoPoint::Undefined();
}
