#pragma once
// Distances measured on a chart's grid, brought to the ground at a point.
#include "platform/core/types.h"

class FGeoPoint;

// The distance times the projection's point scale at the point; unchanged for projection 1
// (the chart's own) or an id the application's projection list lacks.
double ScaleByProjection(const FGeoPoint& point, double distance, DWORD projectionId);
