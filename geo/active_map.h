#pragma once
// FActiveMap: the map the program shows, as the values and tables below the windows read it:
// the conversions through its current chart, that chart's projection and name, and its views
// told of a change. The map document above installs it as it is made; until then no point
// converts, the projection is the chart's own (1), the chart has no name and no view hears.
#include "geo/geo_point.h"
#include "geo/grid_point.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class FActiveMap {
 public:
  virtual ~FActiveMap() = default;
  // Both undefined without a document; through the chart's projection (id 1) or the program's.
  virtual FGridPoint GeoToGrid(const FGeoPoint& point) const = 0;
  virtual FGeoPoint GridToGeo(const FGridPoint& point, WORD projectionId) const = 0;
  // The current chart's projection id and name; false (both left alone) without a chart.
  virtual bool ReadChart(WORD& projectionId, CString& name) const = 0;
  // The views of the document hear the hint, without a hint object.
  virtual void UpdateViews(LPARAM hint) const = 0;
};

// The map stays the program's until another is installed.
void InstallActiveMap(const FActiveMap* map);
// Null until one is installed.
const FActiveMap* GetActiveMap();

// What the values and tables below the windows ask of it, with the answers they take without
// one: the current chart's projection (1 without a chart), whether there is a chart, its name
// (empty without), and the views told of a change.
WORD ActiveChartProjectionId();
bool HasActiveChart();
CString ActiveChartName();
void UpdateActiveMapViews(LPARAM hint);
