// The members of FGeoPoint that need the application's projection list.
#include "app/oro_application.h"
#include "geo/geo_formats.h"
#include "geo/geo_point.h"
#include "geo/transverse_mercator_projection.h"

namespace {

constexpr DWORD kMercatorProjectionId = 2;
constexpr DWORD kNationalGridProjectionId = 0;

const FProjection* FindProjection(DWORD id) {
  const ROroApplication* application = GetOroApplication();
  return application ? application->FindProjection(id) : nullptr;
}

}  // namespace

BOOL FGeoPoint::IsInMercatorBounds() const {
  const FProjection* mercator = FindProjection(kMercatorProjectionId);
  return mercator && mercator->ContainsGeoPoint(*this);
}

void FGeoPoint::ConvertFromDatum(DWORD datum) {
  if ((datum & 0xFFFF) != static_cast<DWORD>(kDatumOSGB36)) return;
  const auto* grid = dynamic_cast<const FTransverseMercatorProjection*>(FindProjection(kNationalGridProjectionId));
  if (grid) *this = grid->ConvertFromOSGB36(*this);
}
