#pragma once
// FWaypoint: one waypoint as the map shows it: its geographic point, its grid point on the
// current chart, its name (the map label) and its display name.
#include "foundation/object.h"
#include "geo/geo_point.h"
#include "geo/grid_point.h"

class FWaypoint : public FObject {
 public:
  FWaypoint() = default;
  FWaypoint(const FGeoPoint& geoPoint, const FGridPoint& gridPoint, const CString& name, const CString& displayName)
      : geoPoint_(geoPoint), gridPoint_(gridPoint), name_(name), displayName_(displayName) {}
  FWaypoint(const FWaypoint&) = default;
  FWaypoint& operator=(const FWaypoint&) = default;
  ~FWaypoint() override = default;

  const FGeoPoint& GetGeoPoint() const { return geoPoint_; }
  const FGridPoint& GetGridPoint() const { return gridPoint_; }
  const CString& GetWaypointName() const { return name_; }
  CString GetDisplayName() const override { return displayName_; }

 private:
  FGeoPoint geoPoint_;
  FGridPoint gridPoint_;
  CString name_;
  CString displayName_;
};
