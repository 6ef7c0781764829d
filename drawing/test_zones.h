#pragma once
// Synthetic airspace-like zones for the reference checks and the benchmarks: star-shaped
// outlines round a centre, each edge a line or (at the given share) an arc bulging outwards.
#include <cmath>
#include <memory>
#include <random>

#include "shapes/drawing_entity.h"
#include "geo/geometry_constants.h"

inline std::unique_ptr<FDrawingEntity> MakeSyntheticZone(std::mt19937& random, const FGridPoint& centre,
                                                         double size, double arcShare) {
  std::uniform_int_distribution<int> vertexCount(12, 30);
  std::uniform_real_distribution<double> reach(0.5 * size, size);
  std::uniform_real_distribution<double> chance(0, 1);
  const int n = vertexCount(random);
  auto zone = std::make_unique<FDrawingEntity>(3, nullptr, nullptr, "zone", CString());
  FGridPoint first;
  for (int k = 0; k <= n; ++k) {
    FGridPoint vertex = first;
    if (k < n) {
      const double angle = kTwoPi * k / n;
      const double r = reach(random);
      vertex = FGridPoint(centre.GetX() + r * std::cos(angle), centre.GetY() + r * std::sin(angle));
    }
    if (k == 0) {
      first = vertex;
      zone->MoveTo(vertex);
      continue;
    }
    const FGridPoint from = zone->GetCurrentPoint();
    if (chance(random) >= arcShare) {
      zone->AddLineTo(vertex);
      continue;
    }
    // The centre lies towards the zone's, so the anticlockwise arc bulges outwards.
    const double dx = vertex.GetX() - from.GetX();
    const double dy = vertex.GetY() - from.GetY();
    const double chord = std::hypot(dx, dy);
    const double radius = 1.5 * chord;
    const double inset = std::sqrt(radius * radius - chord * chord / 4);
    const FGridPoint arcCentre((from.GetX() + vertex.GetX()) / 2 - dy / chord * inset,
                               (from.GetY() + vertex.GetY()) / 2 + dx / chord * inset);
    zone->AddArcTo(vertex, arcCentre, radius, FALSE);
  }
  return zone;
}
