// What of FGeoPoint needs the application's projection list, and the Mercator bounds.
#include "geo/geo_formats.h"
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "geo/mercator_bounds.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "geo/transverse_mercator_projection.h"

namespace {

constexpr DWORD kMercatorProjectionId = 2;
constexpr DWORD kNationalGridProjectionId = 0;

const FProjection* FindProjection(DWORD id) { return FindProgramProjection(id); }

}  // namespace

FMercatorBounds::FMercatorBounds() {
  // Taken once: the projection list does not change after start-up.
  const FProjection* mercator = FindProjection(kMercatorProjectionId);
  if (!mercator) return;
  const FGeoRect bounds = mercator->GetGeoBounds();
  if (bounds.IsUndefined()) return;
  // The first corner is the north-west one, as the rectangle's own test takes it.
  north_ = bounds.GetFirstCorner().GetLatitude();
  west_ = bounds.GetFirstCorner().GetLongitude();
  south_ = bounds.GetSecondCorner().GetLatitude();
  east_ = bounds.GetSecondCorner().GetLongitude();
}

BOOL FGeoPoint::IsInMercatorBounds() const {
  const FProjection* mercator = FindProjection(kMercatorProjectionId);
  return mercator && mercator->ContainsGeoPoint(*this);
}

void FGeoPoint::ConvertFromDatum(DWORD datum) {
  if ((datum & 0xFFFF) != static_cast<DWORD>(kDatumOSGB36)) return;
  const auto* grid = dynamic_cast<const FTransverseMercatorProjection*>(FindProjection(kNationalGridProjectionId));
  if (grid) *this = grid->ConvertFromOSGB36(*this);
}
