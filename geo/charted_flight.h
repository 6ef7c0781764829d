#pragma once
// FChartedFlight: a flight as the chart choice sees it: its geographic rectangle, the position
// of its take-off fix and its description for a report. The flight (flight/) is one; the charts
// (charts/) read it: it stands below both, so the flight's model includes no chart.
#include "geo/geo_point.h"
#include "geo/geo_rect.h"
#include "platform/core/cstring.h"

class FChartedFlight {
 public:
  virtual ~FChartedFlight() = default;
  // Undefined for a flight without positions.
  virtual const FGeoRect& GetBoundingGeoRect() const = 0;
  // The position of the first fix of the flying range.
  virtual FGeoPoint GetTakeOffPosition() = 0;
  virtual CString Describe() const = 0;
};
