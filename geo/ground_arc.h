#pragma once
// FGroundArc: an arc of an airspace file as it lies on the ground, about a centre from a
// bearing, its distance from the centre going evenly with the angle swept from the start's to
// the end's (a "DB" arc whose end lies off the radius its start gives meets that end without a
// step). The chart's grid draws an arc as a circle at its centre's scale, good while the scale
// changes little across it: GridCircleStray says how far that circle lies from the arc, and
// FlattenGroundArc gives points at their geodesic distance and bearing from the centre.
#include <vector>

#include "geo/geo_point.h"
#include "geo/grid_point.h"

class FProjection;

// The chords of a flattened arc stray at most this far from it, in ground metres.
inline constexpr double kGroundArcSag = 2.0;
// A grid circle this close to its arc on the ground, in metres, stays as it is: within about
// the second of arc that airspace files round their coordinates to.
inline constexpr double kGridCircleHolds = 25.0;

struct FGroundArc {
  FGeoPoint centre;
  // Degrees clockwise from true north.
  double startBearing = 0;
  // Degrees swept, 0 .. 360.
  double sweep = 0;
  bool clockwise = true;
  double startMetres = 0;
  double endMetres = 0;

  // The whole circle from true north, clockwise.
  static FGroundArc Circle(const FGeoPoint& centre, double metres);
  // From one bearing to the other at one distance; equal bearings sweep the whole circle.
  static FGroundArc Between(const FGeoPoint& centre, double metres, double fromBearing, double toBearing, bool clockwise);
  // From the start to the end, their bearings and distances on the ellipsoid, or on the
  // program's sphere; equal ends sweep the whole circle.
  static FGroundArc Through(const FGeoPoint& centre, const FGeoPoint& start, const FGeoPoint& end, bool clockwise,
                            bool onSphere);

  // The point the share (0 .. 1) of the sweep along, on the ellipsoid or on the sphere.
  FGeoPoint At(double share, bool onSphere) const;
};

// The ground metres (at the centre's scale) by which the grid circle about the grid centre
// misses the arc drawn on the program's sphere, the sphere of the grid's projection, at the
// ends and points between them; the largest of them.
double GridCircleStray(const FGroundArc& sphereArc, const FGridPoint& centre, double gridRadius,
                       const FProjection& projection);

// Grid points from the start to the end along the arc on the ellipsoid, each chord within
// kGroundArcSag of it; empty when a point leaves the projection's bounds (a circle round a
// pole, or past the date line).
std::vector<FGridPoint> FlattenGroundArc(const FGroundArc& arc, const FProjection& projection);
