#pragma once
// FTransformChart: what the map transform reads of the chart it belongs to, which stands above
// geo/ (charts/chart.h implements it): grid points placed geographically, the two zoom scale
// lists, the chart's name and the text of a scale.
#include "geo/geo_point.h"
#include "platform/core/cstring.h"

class FGridPoint;
class FScale;
class FScaleList;

class FTransformChart {
 public:
  virtual ~FTransformChart() = default;

  // The metres per pixel a map transform takes when it is first defined.
  static double GetDefaultScale() { return 32.0; }

  virtual FGeoPoint GridToGeo(const FGridPoint& point) const = 0;
  // Either may be missing.
  virtual const FScaleList* GetFirstZoomScales() const = 0;
  virtual const FScaleList* GetSecondZoomScales() const = 0;
  virtual CString GetName() const = 0;
  virtual CString GetScaleText(const FScale& scale) const = 0;
};
