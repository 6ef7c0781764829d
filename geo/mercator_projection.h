#pragma once
// FMercatorProjection: the spherical Mercator of radius 6371000 m. The origin, false origin
// and scale factor of its definition take no part in the conversions.
#include "geo/projection.h"

class FMercatorProjection : public FProjection {
 public:
  FMercatorProjection();
  ~FMercatorProjection() override = default;

  static constexpr const char* kDefinition = "Mercator,2,b,0.0,0.0,0.0,0.0,1.0,(85.0,-180.0,-85.0,180.0)";
  static constexpr double kRadius = 6371000.0;

  // The definition's factor over the cosine of the latitude.
  double GetPointScale(const FGeoPoint& point) const override;
  FGridPoint GeoToGrid(const FGeoPoint& point) const override;
  FGeoPoint GridToGeo(const FGridPoint& point) const override;

 protected:
  // For tests of definitions whose other fields differ.
  explicit FMercatorProjection(const CString& definition) : FProjection(definition) {}
};
