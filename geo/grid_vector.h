#pragma once
// FGridVector: a magnitude and an angle from an origin grid point.
#include "geo/grid_point.h"
#include "geo/vector.h"

class FGridVector : public FDecVector {
 public:
  FGridVector(double magnitude, double angle, const FDecPoint& origin) : FDecVector(magnitude, angle, origin) {}
  FGridVector(const FVector& vector, const FDecPoint& origin) : FDecVector(vector, origin) {}
  // From the line's start along its direction; -1 takes the line's own length.
  FGridVector(const FDecLine& line, double magnitude) : FDecVector(line, magnitude) {}
  FGridVector(const FGridVector&) = default;
  FGridVector& operator=(const FGridVector&) = default;
  ~FGridVector() override = default;

  FGridPoint GetGridOrigin() const { return GetOrigin(); }
  FGridPoint GetGridEndPoint(double length) const { return GetEndPoint(length); }
};
