#pragma once
// FOSGBProjection: the British national grid, a Transverse Mercator on WGS84 (origin 49 N,
// 2 W, false origin 400000, -100000) whose grid points are shifted by the easting and
// northing corrections. Going back, both corrections are taken at the given grid point itself.
#include "geo/transverse_mercator_projection.h"

class FOSGBProjection : public FTransverseMercatorProjection {
 public:
  FOSGBProjection();
  ~FOSGBProjection() override = default;

  static constexpr const char* kDefinition =
      "Ordnance Survey,0,a,49.0,-2.0,400000.0,-100000.0,0.9996012717,(85.0,-32.0,-85.0,28.0)";

  FGridPoint GeoToGrid(const FGeoPoint& point) const override;
  FGeoPoint GridToGeo(const FGridPoint& point) const override;
};
