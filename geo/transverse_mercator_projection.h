#pragma once
// FTransverseMercatorProjection: the ellipsoidal Transverse Mercator with the series the
// Ordnance Survey publishes (terms I to VI forward, VII to XIIA inverse). It always converts
// with F0 = 0.9996012717 built into the ellipsoid constants, whatever scale factor the
// definition gives; that factor serves only GetPointScale. Undefined or non-finite input, and
// a result off the globe, give the undefined point.
#include "geo/projection.h"

// An ellipsoid's constants as the series use them: the semi-axes times F0, n = (a - b) / (a + b)
// and the eccentricity squared.
struct FEllipsoidConstants {
  double aF0;
  double bF0;
  double n;
  double e2;
};

constexpr FEllipsoidConstants kWGS84Ellipsoid{6375593.856, 6354217.697, 0.001679220406, 0.0066943800229};
constexpr FEllipsoidConstants kAiryEllipsoid{6375020.481, 6353722.49, 0.00167322025, 0.006670539762};

class FTransverseMercatorProjection : public FProjection {
 public:
  // On the WGS84 ellipsoid.
  explicit FTransverseMercatorProjection(const CString& definition);
  ~FTransverseMercatorProjection() override = default;

  // The definition's factor over the cosine of the angular distance from the central meridian.
  double GetPointScale(const FGeoPoint& point) const override;
  FGridPoint GeoToGrid(const FGeoPoint& point) const override;
  // Iterates the meridional arc to 1 mm.
  FGeoPoint GridToGeo(const FGridPoint& point) const override;

  void SetWGS84Ellipsoid() { ellipsoid_ = kWGS84Ellipsoid; }
  void SetAiryEllipsoid() { ellipsoid_ = kAiryEllipsoid; }

  // The WGS84 position of a point held on the OSGB36 datum: its grid point on the Airy
  // ellipsoid read back through this projection's own GridToGeo (on the national grid, with
  // the grid corrections removed). Outside the bounds, a copy of the point. The projection is
  // never changed, so other threads may convert through it meanwhile.
  FGeoPoint ConvertOSGB36ToWGS84(const FGeoPoint& point) const;
  FGeoPoint ConvertFromOSGB36(const FGeoPoint& point) const { return ConvertOSGB36ToWGS84(point); }

 protected:
  FGridPoint GeoToGridOn(const FEllipsoidConstants& ellipsoid, const FGeoPoint& point) const;
  // The meridional arc from the origin latitude to phi.
  double MeridionalArc(const FEllipsoidConstants& ellipsoid, double phi) const;

  FEllipsoidConstants ellipsoid_ = kWGS84Ellipsoid;
};
