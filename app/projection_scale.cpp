/*
 * Looks a projection up by id through the application object and lets it scale the distance.
 */
#include "app/projection_scale.h"

#include "app/oro_application.h"
#include "geo/projection.h"

double ScaleByProjection(const FGeoPoint& point, double distance, DWORD projectionId) {
  // The test reads the low 16 bits, so 0x10001 returns the distance unchanged just as 1 does, with
  // no lookup.
  if (static_cast<WORD>(projectionId) == 1) return distance;
  const ROroApplication* app = GetOroApplication();
  const FProjection* projection = app ? app->FindProjection(projectionId) : nullptr;
  return projection ? projection->GroundToGrid(point, distance) : distance;
}
