#pragma once
// Distances and bearings on the WGS84 ellipsoid (Vincenty's formulae): where an airspace file's
// radii and bearings put a point on the ground. FGeoPoint's own distance and course are those of
// a sphere, good to some tenths of a percent.
#include "geo/geo_point.h"

// The point the ground distance away along the initial bearing (degrees clockwise from true
// north); undefined for an undefined start or a distance or bearing that is no number.
FGeoPoint GeodesicDestination(const FGeoPoint& from, double bearingDegrees, double metres);

struct FGeodesicLeg {
  double metres = -1;
  // Initial bearing, degrees clockwise from true north in 0 .. 360.
  double bearingDegrees = 0;
};

// The same on the sphere of FGeoPoint's distances, the sphere of the chart's Mercator grid.
FGeoPoint GreatCircleDestination(const FGeoPoint& from, double bearingDegrees, double metres);

// The ground distance and initial bearing from one point to the other; -1 metres when either
// is undefined, 0 and 0 for coinciding points. Nearly antipodal points, where the ellipsoid's
// iteration does not settle, take the sphere's great circle.
FGeodesicLeg GeodesicInverse(const FGeoPoint& from, const FGeoPoint& to);
