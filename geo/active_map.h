#pragma once
// FActiveMap: the map the program shows, as the values and tables below the windows read it:
// the conversions through its current chart, and that chart's projection and name. The map
// document above installs it as it is made; until then no point converts, the projection is the
// chart's own (1) and the chart has no name. (Its views hear of a change through the run:
// messages/active_views.h.)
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
};

// The map stays the program's until another is installed.
void InstallActiveMap(const FActiveMap* map);
// Null until one is installed.
const FActiveMap* GetActiveMap();

// What the values and tables below the windows ask of it, with the answers they take without
// one: the current chart's projection (1 without a chart), whether there is a chart and its
// name (empty without).
WORD ActiveChartProjectionId();
bool HasActiveChart();
CString ActiveChartName();
